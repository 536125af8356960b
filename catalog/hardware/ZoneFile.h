#pragma once
#include "platform/db/Value.h"
#include "platform/win/IniFile.h"

#include <QList>
#include <QString>

class TDM;
namespace vh::db {
class DataSet;
class QueryDataSet;
} // namespace vh::db

// The two kinds of hardware zone: corners (and the strip) keep their rows in FUR_EDGES, sides in FUR_COMPL.
enum class TZoneKind { Corners, Sides };

// Where pasted zone rows go: a kit (version 1) or a hardware group, and a zone.
struct TZoneTarget {
    vh::db::Value Kit;
    vh::db::Value Group;
    int Zone = 0;
};

// The columns a zone file carries for a row of that kind.
QStringList ZoneFileColumns(TZoneKind kind);
// The clipboard file of the kind, "~fur_edge.tmp" or "~fur_side.tmp" in the user's temporary
// folder; empty when that folder is unusable.
QString ZoneClipboardFile(TZoneKind kind);

// The rows at these positions of a zone's dataset as a zone file, one section per row ("0", "1", ...).
vh::win::IniFile ZoneRowsFile(const vh::db::DataSet &rows, const QList<int> &positions, TZoneKind kind);
// Appends and posts one row per section of the file, with the target's kit, group and zone, and
// commits. A damaged file, a row naming a component that does not exist or a failing write
// undoes the whole paste (the rows' dataset is reopened) and is raised.
void PasteZoneRows(TDM &dm, vh::db::QueryDataSet &rows, const vh::win::IniFile &file, TZoneKind kind,
                   const TZoneTarget &target);
