/*
 * Refills the two plug-in tables through one shared routine; the public loaders differ only in the
 * table, the name pattern and the function that takes a file into a slot. Loaded slots stay packed
 * from the front of the table.
 */
#include "designer/ui/PlugInLoading.h"

#include "designer/util/DecorPlugIn.h"
#include "designer/util/InstallFolder.h"
#include "designer/util/PlugInTables.h"
#include "designer/util/ShapePlugIn.h"

#include <QDir>

namespace {

// An empty slot frees the library and the picture it held.
template <typename Slot, std::size_t Count>
void emptySlots(std::array<Slot, Count> &table)
{
    for (Slot &slot : table)
        slot = Slot();
}

// load(path, slot) takes the file into the slot or leaves the slot as it was.
template <typename Slot, std::size_t Count, typename Load>
void fillSlots(std::array<Slot, Count> &table, const QString &pattern, Load load)
{
    // Emptied before the folder is looked up, so without an installation folder the table ends up
    // empty and does not keep its earlier plug-ins.
    emptySlots(table);
    const std::optional<QString> folder = InstallPath(QStringLiteral("PlugIns"));
    if (!folder)
        return;
    QDir dir(*folder);
    dir.setNameFilters({pattern});
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    std::size_t filled = 0;
    const QStringList files = dir.entryList();
    for (const QString &file : files) {
        if (filled == Count)
            break;
        // The index moves only on success: if the second of three files fails, the first takes
        // slot 0 and the third slot 1.
        if (load(dir.filePath(file), table[filled]))
            ++filled;
    }
}

} // namespace

void LoadShapePlugIns()
{
    fillSlots(GmtPlugins, QStringLiteral("*.gmt"), [](const QString &path, TGmtPlugin &slot) {
        QString reason;
        return LoadShapePlugIn(path, slot, reason);
    });
}

void LoadDecorPlugIns() { fillSlots(DekPlugins, QStringLiteral("*.dek"), LoadDecorPlugIn); }

void FreePlugIns()
{
    emptySlots(GmtPlugins);
    emptySlots(DekPlugins);
}
