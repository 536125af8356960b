#pragma once
#include <QString>
#include <QStringList>

struct TSaveFrame;
struct TDataModuleSet;

// Appends the five parameter lines of a stored design: profile system, colour, hardware system,
// bead style and the extra text; the global data modules unless the set names others.
void GetDesignParamLines(TSaveFrame &saved, QStringList &lines, const QString &material,
                         const TDataModuleSet *modules);
