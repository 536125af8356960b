#pragma once
#include <QString>
#include <optional>

// The installation folder: the registry value "ConstrPath" of "\SOFTWARE\Orvell\Dealer" without
// a trailing path delimiter. The main window sets it when it is created; every file path of the
// designer starts from it.
extern QString ConstrPath;

// The value as the registry holds it now, without a trailing delimiter; empty when missing.
QString ReadConstrPath();

// ConstrPath + "/" + relative. None while ConstrPath is empty: an installation that names no
// folder finds no plug-ins, templates or libraries, rather than searching the file-system root.
std::optional<QString> InstallPath(const QString &relative);
