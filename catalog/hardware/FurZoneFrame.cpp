/*
 * Shows and edits the rows of one hardware zone, corner or side, in a grid grouped by purpose.
 * LoadZone keeps the kit, group and zone as the target and reopens the query for them; new rows
 * and pasted rows take their keys from that target, so a zone has to be loaded before either.
 * Changes go from the grid through the cached dataset and its update object into the write
 * transaction, while reading stays in the read transaction. Copy and save share one writing path,
 * paste and load one reading path, and the clipboard here is a file that depends on the zone kind.
 */
#include "catalog/hardware/FurZoneFrame.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/FileChoice.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/hardware/SelFurGrp.h"
#include "catalog/hardware/ZoneRowOrder.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/Command.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/UiHandler.h"
#include "platform/win/IniFile.h"

#include <QColor>
#include <QFile>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using vh::db::Value;

// What differs between the corner and the side rows.
struct TZoneTable {
    const char *Table, *Select, *Generator, *Parameters, *Filter;
};

// Both descriptions are built once, on the first call, and handed out by reference. Besides naming
// the table in the delete and in the move to a group, Table gives the storing procedure its name,
// so FUR_EDGES needs a procedure FUR_EDGES_IU beside it. Parameters is passed to that procedure by
// position: its order may change only together with the procedure's own.
const TZoneTable &ZoneTable(TZoneKind kind)
{
    static const TZoneTable corners{
        "FUR_EDGES", "select * from FUR_EDGES_S(:TREE_ID, :ZONE, :GROUP_ID)", "GEN_FUR_EDGES_ID",
        "ID, TREE_ID, ZONE, COMPON_ID, DW, DH, DISBL, ORD, PURP, OP_GROUP, GROUP_ID", "Фурнитура (углы) (*.bfed)"};
    static const TZoneTable sides{
        "FUR_COMPL", "select * from FUR_SIDE_S(:TREE_ID, :ZONE, :GROUP_ID)", "GEN_FUR_COMPL_ID",
        "ID, TREE_ID, COMPON_ID, H1, H2, L1, L2, ZONE, CNT, CODE, HAND, DISBL, UDLIN, PURP, OP_GROUP, GROUP_ID",
        "Фурнитура (стороны) (*.bfsd)"};
    return kind == TZoneKind::Corners ? corners : sides;
}

// Insert and update through the table's storing procedure, with the dataset's own ID so that a
// stored row can be changed again before the zone is read anew.
void SetUpWrites(TvhIBUpdateSQL &u, const TZoneTable &table)
{
    // The split looks for a comma and exactly one space, as the lists above are written. "ID,
    // TREE_ID, ZONE" becomes ":ID", ":TREE_ID" and ":ZONE"; a name after a bare comma would stay
    // glued to the one before it and get no colon.
    QStringList params;
    for (const QString &c : QString::fromLatin1(table.Parameters).split(QStringLiteral(", ")))
        params << u':' + c;
    const QString store = QStringLiteral("execute procedure %1_IU(%2)")
                              .arg(QLatin1String(table.Table), params.join(QStringLiteral(", ")));
    // Insert and modify share one statement, so the procedure itself has to tell a new row from a
    // stored one. For corners the text begins "execute procedure FUR_EDGES_IU(:ID, :TREE_ID,
    // :ZONE".
    u.insertSql().setText(store);
    u.modifySql().setText(store);
    u.deleteSql().setText(QStringLiteral("delete from %1 where ID = :OLD_ID").arg(QLatin1String(table.Table)));
}

QString FileDialogPath(QWidget *parent, TZoneKind kind, QFileDialog::AcceptMode mode)
{
    // The extension passed on agrees with the one in the kind's filter, bfed for corners and bfsd
    // for sides, so the two must be changed together.
    return ChooseFile(parent, "ZoneFileDialog", QString::fromUtf8(ZoneTable(kind).Filter), mode,
                      kind == TZoneKind::Corners ? QStringLiteral("bfed") : QStringLiteral("bfsd"));
}

} // namespace

TFurZoneFrame::TFurZoneFrame(TDM &dm, TZoneKind kind, QWidget *parent) : QWidget(parent), Kind(kind), FDM(dm)
{
    const bool corners = kind == TZoneKind::Corners;
    setObjectName(corners ? QStringLiteral("FurEdgeF") : QStringLiteral("FurSideF"));
    const TZoneTable &table = ZoneTable(kind);
    Rows.setParent(this);
    Components.setParent(this);
    RowsU.setParent(this);
    SetUpQuery(Rows, dm.TrR, QString::fromLatin1(table.Select));
    // Changes wait in a cache until applyUpdates sends them through RowsU. The two handlers below
    // do that after each post and delete, so a row does not wait for a later save, yet nothing
    // here commits it.
    Rows.setCachedUpdates(true);
    Rows.setGeneratorField(QStringLiteral("ID"), QLatin1String(table.Generator));
    SetUpWrites(RowsU, table);
    RowsU.SetUpdateTransaction(&dm.TrW);
    Rows.setUpdateObject(&RowsU);
    Rows.afterPost = [](vh::db::DataSet &d) { d.applyUpdates(); };
    Rows.afterDelete = Rows.afterPost;
    // The handler reads FTarget when a row is added, not when it is installed, so a new row
    // belongs to the zone loaded last. A null kit or group in the target is stored as null.
    Rows.onNewRecord = [this](vh::db::DataSet &d) {
        d.fieldByName(QStringLiteral("TREE_ID")).setValue(FTarget.Kit);
        d.fieldByName(QStringLiteral("GROUP_ID")).setValue(FTarget.Group);
        d.fieldByName(QStringLiteral("ZONE")).setAsInteger(FTarget.Zone);
    };
    SetUpQuery(Components, dm.TrR,
               QStringLiteral("select F.ID, F.ART, F.DESCR,\n"
                              "  coalesce(F.ART, '') || ' ' || coalesce(F.DESCR, '') as ART_DESCR,\n"
                              "  coalesce(F.DESCR, '') || ' (' || coalesce(C.DESCR, '') || ')' as FULL_DESCR\n"
                              "from FUR_COMPONENTS F left join COLORS C on C.ID = F.COLOR order by F.DESCR, F.ID"));

    auto *model = new vh::ui::DataSetModel(&Rows, this);
    // Both lookup columns edit the same field, COMPON_ID: one finds the component by article, the
    // other by description and colour. A choice in either changes what both show.
    std::vector<vh::ui::DataSetColumn> columns{
        LookupColumn("COMPON_ID", "Арт.", Components, "ID", "ART_DESCR"),
        LookupColumn("COMPON_ID", corners ? "Компоненты" : "Компонент", Components, "ID", "FULL_DESCR")};
    // The stored codes are single characters, and N means unknown here, not "no". RowBackground
    // tests the same N.
    const std::vector<std::pair<Value, QString>> disabled{
        {Value(QStringLiteral("N")), QStringLiteral("Неизвестно")},
        {Value(QStringLiteral("D")), QStringLiteral("Запрет")},
        {Value(QStringLiteral("!")), QStringLiteral("Предупреждение")}};
    if (corners) {
        columns.push_back(GridColumn("DW", "Уменьш. шир."));
        columns.push_back(GridColumn("DH", "Уменьш. выс."));
        columns.push_back(ChoiceColumn("DISBL", "Запрещ. диап.", disabled));
    } else {
        for (const char *size : {"L1", "L2", "H1", "H2"})
            columns.push_back(GridColumn(size, size));
        columns.push_back(GridColumn("CNT", "Кол-во"));
        columns.push_back(ChoiceColumn("DISBL", "Запрещ.", disabled));
        columns.push_back(CheckColumn("UDLIN", "+ удлин", Value(QStringLiteral("+")), Value(QStringLiteral("-"))));
        // PEREKR comes with the side select but is not among the parameters of the storing
        // procedure, so an edit of it could not be saved. The column therefore only shows "!" for
        // "+" and is locked on the next line.
        columns.push_back(ChoiceColumn("PEREKR", "", {{Value(QStringLiteral("+")), QStringLiteral("!")}}));
        columns.back().readOnly = true;
    }
    model->setColumns(columns);
    FGroups = new vh::ui::DataSetGroupModel(this);
    // The view does not see the flat model directly: rows pass from Rows through the dataset model
    // into the group model, which gathers them by PURP. A row number of the view is therefore not
    // a row number of Rows.
    FGroups->setSourceModel(model);
    FGroups->setEditable(true);
    FGroups->setGrouping(QStringLiteral("PURP"), QString());
    FGroups->rowBackground = [this](int row) { return RowBackground(row); };
    grZone = new QTreeView;
    grZone->setObjectName(QStringLiteral("grZone"));
    grZone->setSelectionBehavior(QAbstractItemView::SelectRows);
    grZone->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grZone->setItemDelegate(new TColumnChoiceDelegate(grZone));
    grZone->setContextMenuPolicy(Qt::CustomContextMenu);
    grZone->setModel(FGroups);
    // A tree view forgets its expanded nodes when its model is reset, so the groups are opened
    // again each time.
    connect(FGroups, &QAbstractItemModel::modelReset, grZone, &QTreeView::expandAll);
    FollowFocusedRow(grZone, Rows);

    pmZone = new QMenu(grZone);
    pmZone->setObjectName(QStringLiteral("pmZone"));
    auto command = [this](const char *name, const char *text, void (TFurZoneFrame::*click)()) {
        auto *item = new vh::ui::Command(QString::fromUtf8(text), this);
        item->setObjectName(QLatin1String(name));
        // The handler keeps the member pointer and calls it through RunCommand, so the five menu
        // entries below share one way of running.
        item->handle(this, [this, click] { RunCommand([this, click] { (this->*click)(); }); });
        pmZone->addAction(item);
        return item;
    };
    miCopy = command("miCopy", "Копировать", &TFurZoneFrame::CopyClick);
    miPaste = command("miPaste", "Вставить", &TFurZoneFrame::PasteClick);
    miSave = command("miSave", "Сохранить...", &TFurZoneFrame::SaveClick);
    miLoad = command("miLoad", "Загрузить...", &TFurZoneFrame::LoadClick);
    miToGroup = command("miToGroup", "В группу V2...", &TFurZoneFrame::ToGroupClick);
    connect(grZone, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The clipboard file can appear or vanish between two openings of the menu, for instance
        // by a copy in another frame of the same kind, so it is looked for just before the popup.
        UpdateMenu();
        pmZone->popup(grZone->viewport()->mapToGlobal(at));
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *grid = GridWithNavigator(this, grZone, Rows, true);
    if (corners) {
        auto *row = new QHBoxLayout;
        row->addWidget(grid);
        auto *buttons = new QVBoxLayout;
        btUp = new QToolButton;
        btUp->setObjectName(QStringLiteral("btUp"));
        btUp->setArrowType(Qt::UpArrow);
        btDown = new QToolButton;
        btDown->setObjectName(QStringLiteral("btDown"));
        btDown->setArrowType(Qt::DownArrow);
        buttons->addWidget(btUp);
        buttons->addWidget(btDown);
        buttons->addStretch();
        row->addLayout(buttons);
        layout->addLayout(row);
        // A failed move is undone in the database and shows nothing.
        for (auto [button, up] : {std::pair{btUp, true}, std::pair{btDown, false}}) {
            // A plain copy is needed because C++17 does not let a lambda capture a structured
            // binding.
            const bool moveUp = up;
            connect(button, &QToolButton::clicked, this, [this, moveUp] {
                try {
                    MoveZoneRow(FDM, Rows, moveUp);
                } catch (...) {
                }
            });
        }
    } else {
        layout->addWidget(grid);
    }
}

QVariant TFurZoneFrame::RowBackground(int row) const
{
    if (!FRowColours)
        return {};
    // The unknown state is tested before the overlap, so a side row with both is grey, not red.
    // DISBL values D and ! get no colour of their own.
    if (Rows.valueAt(row, Rows.fieldByName(QStringLiteral("DISBL")).index()).asString() == QLatin1String("N"))
        return QColor(Qt::lightGray);
    // The kind is tested first because only the side query is expected to bring PEREKR; asking a
    // corner row for it has to be avoided.
    if (Kind == TZoneKind::Sides &&
        Rows.valueAt(row, Rows.fieldByName(QStringLiteral("PEREKR")).index()).asString() == QLatin1String("+"))
        return QColor(255, 160, 160);
    return {};
}

void TFurZoneFrame::LoadZone(const Value &kit, const Value &group, int zone)
{
    // The target is set before the rows are opened, so that it already fits them when the user can
    // add one. The components are read first because the lookup columns take their texts from
    // them.
    FTarget = TZoneTarget{kit, group, zone};
    Reopen(Components);
    // The query is closed while its three parameters change and then runs once with the complete
    // key, so it does not run with a new kit and an old zone.
    Rows.close();
    Rows.setParam(QStringLiteral("TREE_ID"), kit);
    Rows.setParam(QStringLiteral("ZONE"), Value(zone));
    Rows.setParam(QStringLiteral("GROUP_ID"), group);
    Rows.open();
}

QList<int> TFurZoneFrame::SelectedRows() const
{
    QList<int> rows;
    for (int row : SelectedDataRows(grZone))
        rows << row;
    return rows;
}

void TFurZoneFrame::WriteSelected(const QString &path)
{
    // The rows are numbers in the dataset, not in the tree, and go to the file writer as they are.
    // Without a selection, or with the dataset closed, no file is written or replaced.
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty() || !Rows.active())
        return;
    ZoneRowsFile(Rows, rows, Kind).save(path);
}

void TFurZoneFrame::PasteFile(const QString &path)
{
    if (!Rows.active())
        return;
    // The file is read inside the try as well, so a load that throws ends as quietly as a failing
    // paste.
    try {
        PasteZoneRows(FDM, Rows, vh::win::IniFile::load(path), Kind, FTarget);
    } catch (...) {
        // The paste is undone whole; as the zone editors always did, nothing is shown.
    }
}

void TFurZoneFrame::CopyClick()
{
    const QString clipboard = ZoneClipboardFile(Kind);
    if (clipboard.isEmpty())
        return;
    // The old file goes before the selection is looked at. A copy with nothing selected thus
    // leaves no clipboard at all, and a later paste cannot bring back rows of an earlier copy.
    QFile::remove(clipboard);
    WriteSelected(clipboard);
}

void TFurZoneFrame::PasteClick()
{
    const QString clipboard = ZoneClipboardFile(Kind);
    if (!clipboard.isEmpty() && QFile::exists(clipboard))
        PasteFile(clipboard);
}

void TFurZoneFrame::SaveClick()
{
    // This is asked before the dialog so that the user does not name a file for nothing;
    // WriteSelected asks again because copying reaches it without this test.
    if (SelectedRows().isEmpty())
        return;
    const QString path = FileDialogPath(this, Kind, QFileDialog::AcceptSave);
    if (!path.isEmpty())
        WriteSelected(path);
}

void TFurZoneFrame::LoadClick()
{
    const QString path = FileDialogPath(this, Kind, QFileDialog::AcceptOpen);
    if (!path.isEmpty())
        PasteFile(path);
}

void TFurZoneFrame::ToGroupClick()
{
    // The selection is taken before the chooser opens, so the rows to be moved are those marked
    // when the command was given.
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty() || !Rows.active())
        return;
    TSelFurGrp chooser(FDM, this);
    if (vh::ui::showModal(&chooser) != vh::ui::mrOk)
        return;
    const Value group(CurrentId(FDM.FurGroups));
    const int id = Rows.fieldByName(QStringLiteral("ID")).index();
    vh::db::QueryDataSet update;
    // This update goes round RowsU because it changes GROUP_ID alone; TREE_ID and the rest of the
    // row are left as stored. One query serves the whole loop, with both parameters set anew for
    // each row.
    SetUpQuery(
        update, FDM.TrW,
        QStringLiteral("update %1 set GROUP_ID = :GROUP_ID where ID = :ID").arg(QLatin1String(ZoneTable(Kind).Table)));
    // The updates form one undoable unit, and the commit stands after it. An exception that leaves
    // the unit skips the commit, so a part of the selection is not committed by itself.
    FDM.RunUndoable([&] {
        for (int row : rows) {
            update.setParam(QStringLiteral("GROUP_ID"), group);
            update.setParam(QStringLiteral("ID"), Rows.valueAt(row, id));
            update.execSql();
        }
    });
    FDM.TrW.commit();
}

void TFurZoneFrame::UpdateMenu()
{
    const QString clipboard = ZoneClipboardFile(Kind);
    // An empty path counts as no clipboard, the same test PasteClick makes before it reads the
    // file.
    miPaste->setWanted(!clipboard.isEmpty() && QFile::exists(clipboard));
}
