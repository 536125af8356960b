// The view fillers of the main data module: the compatibility and glass trees, the bead size
// table, the hardware kit tree and the welding-allowance menu of the main window.
#include "catalog/data/CatalogDM.h"

#include "catalog/data/WaitCursor.h"
#include "designer/data/DataSetSetup.h"
#include "platform/text/Numbers.h"

#include <algorithm>

using vh::db::DataSet;

namespace {

// The value of a named column in a row, without moving the cursor.
vh::db::Value At(const DataSet &ds, int row, const char *field)
{
    return ds.valueAt(row, ds.fieldByName(QString::fromLatin1(field)).index());
}

QStringList EmptyRow(int columns)
{
    QStringList cells;
    cells.resize(columns);
    return cells;
}

// The grid's default column width, which column 0 starts from.
constexpr int DefaultColumnWidth = 64;

} // namespace

// Starts a new top node whenever DESCR differs from the row before, so the query must deliver
// equal names next to each other; a name that returns later gets a second node. The top node takes
// COMP_REC_ID and GABAR from the first row of its group, and each row adds a colour child with its
// own COMP_REC_ID.
void TDM::CompatAfterOpen(DataSet &ds)
{
    std::vector<TCatalogTreeNode> nodes;
    QString previous;
    for (int row = 0; row < ds.recordCount(); ++row) {
        const QString descr = At(ds, row, "DESCR").asString();
        const int32_t record = At(ds, row, "COMP_REC_ID").asInt();
        // The row == 0 test matters when the first DESCR is empty: it would equal the empty
        // previous, and nodes.back() below would be called on an empty vector.
        if (row == 0 || descr != previous) {
            const QString gabar = vh::text::floatToStr(At(ds, row, "GABAR").asDouble());
            nodes.push_back({descr + QStringLiteral(" (") + gabar + u')', record, 2});
            previous = descr;
        }
        nodes.back().Children.push_back({At(ds, row, "COLOR").asString(), record, 1});
    }
    Window.SetCompatTree(nodes);
}

// Groups consecutive rows by SZ, so equal sizes must arrive together. Size nodes have image 0 and
// no state image; type nodes have image 1 and state 3 when supported, 2 when not.
void TDM::GlSupportAfterOpen(DataSet &ds)
{
    std::vector<TCatalogTreeNode> nodes;
    int32_t previous = 0;
    bool underSize = false;
    for (int row = 0; row < ds.recordCount(); ++row) {
        const int32_t size = At(ds, row, "SZ").asInt();
        if (size != previous) {
            nodes.push_back({QString::number(size), size, 0});
            previous = size;
            underSize = true;
        }
        TCatalogTreeNode type{At(ds, row, "GL_TYPE").asString(), At(ds, row, "GL_TYPE_ID").asInt(), 1,
                              At(ds, row, "SUPPORT").asInt() != 0 ? 3 : 2};
        // Rows of size 0 before any other size stand at the top level.
        (underSize ? nodes.back().Children : nodes).push_back(std::move(type));
    }
    Window.SetGlassTree(nodes);
}

// Builds the whole table in memory and hands it over once. RezForStyle gives the columns,
// ShtForStyle the beads, and ShtapSize is run once for each pair of bead and gasket.
void TDM::FillBeadTable()
{
    TBeadTable table;
    Reopen(RezForStyle);
    // One more than the gaskets, for the bead names in column 0. Without gaskets this is 1 and the
    // loops that start at column 1 do nothing.
    const int columns = RezForStyle.recordCount() + 1;
    table.Cells.append(EmptyRow(columns));
    table.ColumnRezId = QVector<int32_t>(columns, 0);
    table.ColumnWidths = QVector<int>(columns, DefaultColumnWidth);
    for (int c = 1; c < columns; ++c) {
        const QString name = At(RezForStyle, c - 1, "NAME").asString();
        table.Cells[0][c] = name;
        table.ColumnWidths[c] = Window.BeadTextWidth(name) + 10;
        table.ColumnRezId[c] = At(RezForStyle, c - 1, "REZ_ID").asInt();
    }

    // Taken from the parameters RezForStyle was just opened with, so the sizes are asked for the
    // same system and style as the columns.
    const vh::db::Value sys = RezForStyle.param(QStringLiteral("PROF_SYS"));
    const vh::db::Value style = RezForStyle.param(QStringLiteral("STYLE"));
    Reopen(ShtForStyle);
    for (int bead = 0; bead < ShtForStyle.recordCount(); ++bead) {
        const QString name = At(ShtForStyle, bead, "SHT").asString();
        table.ColumnWidths[0] = std::max(table.ColumnWidths[0], Window.BeadTextWidth(name));
        std::vector<std::vector<qint64>> sizes(columns);
        // Starts at 1 so that a bead without sizes still gets a row with its name.
        int band = 1;
        for (int c = 1; c < columns; ++c) {
            ShtapSize.close();
            ShtapSize.setParam(QStringLiteral("SHTAP"), name);
            ShtapSize.setParam(QStringLiteral("REZ_ID"), table.ColumnRezId[c]);
            ShtapSize.setParam(QStringLiteral("PROF_SYS"), sys);
            ShtapSize.setParam(QStringLiteral("STYLE"), style);
            ShtapSize.open();
            for (int row = 0; row < ShtapSize.recordCount(); ++row)
                sizes[c].push_back(vh::text::trunc(At(ShtapSize, row, "SZ").asDouble()));
            ShtapSize.close();
            band = std::max(band, static_cast<int>(sizes[c].size()));
        }
        // The band is as tall as the longest size list. Sizes 20 and 24 under the first gasket and
        // 5 under the second give two rows, "20", "5" and "24", "". A size of 0 leaves its cell
        // blank, like a missing one.
        for (int k = 0; k < band; ++k) {
            QStringList cells = EmptyRow(columns);
            cells[0] = name;
            for (int c = 1; c < columns; ++c)
                if (k < static_cast<int>(sizes[c].size()) && sizes[c][k] != 0)
                    cells[c] = QString::number(sizes[c][k]);
            table.Cells.append(cells);
        }
    }
    // A row or column is fixed only when another one follows it; a table of one cell has neither.
    table.FixedColumn = columns > 1;
    table.FixedRow = table.RowCount() > 1;
    Window.SetBeadTable(table);
}

void TDM::FillFurTree()
{
    TWaitCursor wait;
    FurSystTree.close();
    FurSystTree.setParam(QStringLiteral("FUR_SYST"), FurGroupsSystemId);
    FurSystTree.open();
    TCatalogTreeNode root;
    root.Text = FurSys.active() ? FurSys.fieldByName(QStringLiteral("DESCR")).asString() : QString();
    // An empty result gives 0, at which FillFurSubtree returns at once, so the window gets a root
    // without children.
    root.Data = FurSystTree.isEmpty() ? 0 : FurSystTree.fieldByName(QStringLiteral("ID")).asInteger();
    root.ImageIndex = 0;
    FillFurSubtree(root);
    Window.SetFurTree(root);
}

void TDM::FillFurSubtree(TCatalogTreeNode &node)
{
    std::set<int32_t> path;
    FillFurSubtree(node, path);
}

// Fills the children of node depth first. The path holds the ids from the starting kit down to
// this one and is restored before returning.
void TDM::FillFurSubtree(TCatalogTreeNode &node, std::set<int32_t> &path)
{
    // Kits have ids from 1; 0 would list the roots of every hardware system. A kit that links back
    // to one above it ends the branch.
    if (node.Data == 0 || !path.insert(node.Data).second)
        return;
    FurTree.close();
    FurTree.setParam(QStringLiteral("LNK"), node.Data);
    FurTree.open();
    // All rows are copied into Children before the recursion starts: FurTree is shared by all
    // levels, and the call for a child closes it and reopens it with another LNK.
    for (int row = 0; row < FurTree.recordCount(); ++row) {
        const int image = At(FurTree, row, "IMG").asInt();
        node.Children.push_back({At(FurTree, row, "DESCR").asString(), At(FurTree, row, "ID").asInt(), image});
    }
    FurTree.close();
    for (TCatalogTreeNode &child : node.Children)
        FillFurSubtree(child, path);
    // Taken off the path again so that the same kit can appear in a neighbouring branch; it is
    // barred only below itself.
    path.erase(node.Data);
}

void TDM::FillDeltaWeldMenu()
{
    // A list that is already open is not reread; close qrDWGrp first when its rows have changed.
    if (!qrDWGrp.active())
        qrDWGrp.open();
    TIdTextList items;
    for (int row = 0; row < qrDWGrp.recordCount(); ++row)
        items << TIdText{At(qrDWGrp, row, "DESCR").asString(), At(qrDWGrp, row, "ID").asInt()};
    Window.SetDeltaWeldMenu(items);
}
