/*
 * Turns zone rows into an ini file and back, which is how they are copied from one zone to
 * another. Columns gives the fields and their types for a kind, and writing and pasting both walk
 * it, so the two sides agree as long as the same kind is passed. ZoneClipboardFile just names the
 * file; saving and loading it is up to the caller.
 */
#include "catalog/hardware/ZoneFile.h"

#include "catalog/data/CatalogDM.h"
#include "designer/util/FileUtils.h"
#include "platform/dataset/DbDataSet.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <stdexcept>
#include <vector>

namespace {

struct TZoneColumn {
    const char *Name;
    bool Text;
};

// In the order the files name them.
const std::vector<TZoneColumn> &Columns(TZoneKind kind)
{
    // Static, because the function hands out a reference that must outlive the call.
    static const std::vector<TZoneColumn> corners = {
        {"COMPON_ID", false}, {"DW", false}, {"DH", false}, {"DISBL", true}, {"PURP", true}};
    static const std::vector<TZoneColumn> sides = {{"H1", false},        {"H2", false},   {"L1", false},
                                                   {"L2", false},        {"DISBL", true}, {"UDLIN", true},
                                                   {"COMPON_ID", false}, {"PURP", true}};
    return kind == TZoneKind::Corners ? corners : sides;
}

bool ComponentExists(TDM &dm, int32_t id)
{
    // Asked in the write transaction, so a component added there but not yet committed is found
    // too.
    vh::db::Statement query(dm.TrW, QStringLiteral("select count(*) from FUR_COMPONENTS where ID = :ID"));
    query.setParam(QStringLiteral("ID"), vh::db::Value(id));
    query.execute();
    // A count returns a row even when nothing matches, so the value has to be tested as well as
    // the fetch.
    return query.fetch() && query.value(0).asInt() > 0;
}

} // namespace

QStringList ZoneFileColumns(TZoneKind kind)
{
    QStringList names;
    for (const TZoneColumn &column : Columns(kind))
        names << QLatin1String(column.Name);
    return names;
}

QString ZoneClipboardFile(TZoneKind kind)
{
    const QString folder = TempFolder();
    // An empty path would make QDir mean the current directory, and the file would land there.
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(kind == TZoneKind::Corners ? QStringLiteral("~fur_edge.tmp")
                                                            : QStringLiteral("~fur_side.tmp"));
}

vh::win::IniFile ZoneRowsFile(const vh::db::DataSet &rows, const QList<int> &positions, TZoneKind kind)
{
    vh::win::IniFile file;
    int section = 0;
    for (int position : positions) {
        // Sections are numbered by their order in the list, not by row position: positions 4 and 7
        // become "0" and "1".
        const QString name = QString::number(section++);
        for (const TZoneColumn &column : Columns(kind)) {
            const vh::db::Value value = rows.valueAt(position, rows.fieldByName(QLatin1String(column.Name)).index());
            // A null number is written as 0 and comes back as 0; an empty text comes back as null.
            if (column.Text)
                file.writeString(name, QLatin1String(column.Name), value.asString());
            else
                file.writeInteger(name, QLatin1String(column.Name), value.isNull() ? 0 : value.asInt());
        }
    }
    return file;
}

void PasteZoneRows(TDM &dm, vh::db::QueryDataSet &rows, const vh::win::IniFile &file, TZoneKind kind,
                   const TZoneTarget &target)
{
    auto set = [&rows](const char *field, const vh::db::Value &value) {
        rows.fieldByName(QLatin1String(field)).setValue(value);
    };
    try {
        dm.RunUndoable([&] {
            // Names are rebuilt from the count, so sections must run from "0" without gaps.
            for (int section = 0; section < file.sections().size(); ++section) {
                const QString name = QString::number(section);
                const int32_t component = file.readInteger(name, QStringLiteral("COMPON_ID"));
                // Checked before the append, so no row is begun for an unknown component; the
                // throw also undoes the rows already pasted.
                if (!ComponentExists(dm, component))
                    throw std::runtime_error("The zone file names a component that does not exist");
                rows.append();
                for (const TZoneColumn &column : Columns(kind)) {
                    const QString key = QLatin1String(column.Name);
                    if (!column.Text)
                        set(column.Name, vh::db::Value(file.readInteger(name, key)));
                    else if (const QString text = file.readString(name, key); text.isEmpty())
                        set(column.Name, vh::db::Value());
                    else
                        set(column.Name, vh::db::Value(text));
                }
                set("TREE_ID", target.Kit);
                set("GROUP_ID", target.Group);
                set("ZONE", vh::db::Value(target.Zone));
                rows.post();
            }
        });
        // Reached once all sections are posted; a failing commit takes the same way out as a
        // failing row.
        dm.TrW.commitIfActive();
    } catch (...) {
        // The rows written are undone; the dataset forgets them too.
        rows.cancel();
        // The cancel above drops the row still being entered, this the posted ones left in the
        // cache.
        rows.cancelUpdates();
        rows.close();
        rows.open();
        throw;
    }
}
