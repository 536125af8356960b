/*
 * Keeps four editable lists and a price grid in step with the current supplier and net type.
 * Scrolling either of these two lists reopens what depends on it, draws the grid with headers only
 * and starts a timer that loads the cells of the chosen layer. Unsaved prices live in the grid
 * alone: ShowTable fills it, GridTable reads it back and FModified marks cell edits waiting to be
 * saved. FLoading mutes the scroll and item handlers while code rather than the user moves rows or
 * fills cells. Leaving the grid ends in a save or a reload.
 */
#include "catalog/materials/NetFrame.h"

#include "catalog/business/SelectKProd.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/CatalogWrite.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using vh::db::DataSet;
using vh::db::QueryDataSet;
using vh::db::Value;

namespace {

// A list with cached updates whose every post and delete goes into TrW at once.
void SetUpList(TDM &dm, QueryDataSet &ds, TvhIBUpdateSQL &u, const QString &select, const char *generator,
               const QString &insert, const QString &modify, const QString &remove)
{
    SetUpCachedList(dm, ds, u, select, QLatin1String(generator), insert, modify, remove);
    ds.afterPost = [&dm](DataSet &d) { dm.Apply(d, false); };
    ds.afterDelete = ds.afterPost;
}

// Works on its own copy of the column, so the builder calls in SetUpLists can be wrapped in place.
vh::ui::DataSetColumn ReadOnly(vh::ui::DataSetColumn column)
{
    column.readOnly = true;
    return column;
}

} // namespace

TfrMos::TfrMos(TDM &dm, QWidget *parent) : QWidget(parent), FDM(dm)
{
    setObjectName(QStringLiteral("frMos"));
    SetUpLists();
    SetUpGrid();
    // Starting a running QTimer restarts it, so quick scrolling loads the cells once, 200 ms after
    // the last move. Passing five types at 100 ms each gives five header refreshes but a single
    // LoadNetLayer, which matters because that call runs one query per cell.
    RefreshTimer.setSingleShot(true);
    RefreshTimer.setInterval(200);
    connect(&RefreshTimer, &QTimer::timeout, this, [this] { RunCommand([this] { cbCostTypeChange(); }); });

    auto *top = new QSplitter(Qt::Horizontal);
    top->addWidget(GridWithNavigator(top, tvProv, MosProv, true));
    top->addWidget(GridWithNavigator(top, tvTypes, MosTypes, true));
    top->addWidget(GridWithNavigator(top, tvDelta, MosDelta, true));
    auto *elems = new QWidget;
    auto *elemsBox = new QVBoxLayout(elems);
    elemsBox->setContentsMargins(0, 0, 0, 0);
    elemsBox->addWidget(new QLabel(QStringLiteral("Состав москитной сетки"), elems));
    elemsBox->addWidget(tvElems);
    top->addWidget(elems);

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Тип цен"), this));
    bar->addWidget(cbCostType);
    bar->addWidget(btRefresh);
    bar->addWidget(btSave);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addLayout(bar);
    layout->addWidget(MosGrid);
}

// The grids go before the datasets they follow.
TfrMos::~TfrMos()
{
    // Stopped first, so that no delayed cell load can start while the grids and datasets are being
    // taken down.
    RefreshTimer.stop();
    for (QTableView *grid : {tvProv, tvTypes, tvDelta, tvElems})
        delete grid;
    // Dependent lists close before the lists that filter them: materials and allowances, then
    // types, then suppliers.
    for (QueryDataSet *ds : {&MosElems, &MosDelta, &MosTypes, &MosProv})
        ds->close();
}

void TfrMos::SetUpLists()
{
    SetUpList(FDM, MosProv, MosProvU, QStringLiteral("select ID, DESCR from MOSKIT_PROV order by DESCR"),
              "GEN_MOSKIT_PROV_ID", QStringLiteral("insert into MOSKIT_PROV (ID, DESCR) values (:ID, :DESCR)"),
              QStringLiteral("update MOSKIT_PROV set DESCR = :DESCR where ID = :OLD_ID"),
              QStringLiteral("delete from MOSKIT_PROV where ID = :OLD_ID"));
    // Serves as both the insert and the update statement: the procedure gets the full row with its
    // ID either way. A column added to the types has to be passed here once for both.
    const QString typeWrite = QStringLiteral("execute procedure MOSKIT_TYPES_IU(:ID, :DESCR, :COLOR_ID, :USED, :PROV)");
    SetUpList(FDM, MosTypes, MosTypesU, QStringLiteral("select * from MOSKIT_TYPES_S(:PROV_IN)"), "GEN_MOSKIT_TYPES_ID",
              typeWrite, typeWrite, QStringLiteral("delete from MOSKIT_TYPES where ID = :OLD_ID"));
    // The update leaves MOSKIT_ID and PROV alone, so editing an allowance cannot move it to
    // another type or supplier; only the insert sets them.
    SetUpList(FDM, MosDelta, MosDeltaU,
              QStringLiteral("select * from MOSKIT_DELTA where MOSKIT_ID = :MOSKIT_ID and PROV = :PROV order by ID"),
              "GEN_MOSKIT_DELTA_ID",
              QStringLiteral("insert into MOSKIT_DELTA (ID, MOSKIT_ID, PROF_SYS, DELTA, PROV, DELTA_H)\n"
                             "values (:ID, :MOSKIT_ID, :PROF_SYS, :DELTA, :PROV, :DELTA_H)"),
              QStringLiteral("update MOSKIT_DELTA set PROF_SYS = :PROF_SYS, DELTA = :DELTA, DELTA_H = :DELTA_H\n"
                             "where ID = :OLD_ID"),
              QStringLiteral("delete from MOSKIT_DELTA where ID = :OLD_ID"));
    SetUpList(FDM, MosElems, MosElemsU,
              QStringLiteral("select ID, MOS_TYPE_ID, PROF_ID, S, W, H, CNT from MOSKIT_TYPE_ELEMS\n"
                             "where MOS_TYPE_ID = :MOS_TYPE_ID order by ID"),
              "GEN_MOSKIT_TYPE_ELEMS_ID",
              QStringLiteral("insert into MOSKIT_TYPE_ELEMS (ID, MOS_TYPE_ID, PROF_ID, S, W, H, CNT)\n"
                             "values (:ID, :MOS_TYPE_ID, :PROF_ID, :S, :W, :H, :CNT)"),
              QStringLiteral("update MOSKIT_TYPE_ELEMS set PROF_ID = :PROF_ID, S = :S, W = :W, H = :H, CNT = :CNT\n"
                             "where ID = :OLD_ID"),
              QStringLiteral("delete from MOSKIT_TYPE_ELEMS where ID = :OLD_ID"));
    SetUpQuery(PSysLookup, FDM.TrR,
               QStringLiteral("select ID, coalesce(COMPANY, '') || ' ' || coalesce(DESCR, '') as FULL_NAME\n"
                              "from PROF_SYSTM order by 2"));
    SetUpQuery(MosColors, FDM.TrR, QStringLiteral("select ID, DESCR from COLORS where SIDES = 13 order by DESCR"));
    SetUpQuery(ProfLookup, FDM.TrR, QStringLiteral("select ID, ART, DESCR from PROFILE order by ID"));

    // A new supplier changes the types first and only then what hangs on the type, since
    // MoskitAfterScroll reads the current type from MosTypes. During OpenLookups the handler stays
    // silent, as that method does the same steps itself.
    MosProv.afterScroll = [this](DataSet &) {
        if (!FLoading)
            RunCommand([this] {
                ReopenWith(MosTypes, QStringLiteral("PROV_IN"), ProvId());
                MoskitAfterScroll();
            });
    };
    MosTypes.afterScroll = [this](DataSet &) {
        // Only a scroll in Browse state reloads. While a type is being inserted or edited, its
        // allowances, materials and prices stay as they are.
        if (!FLoading && MosTypes.state() == vh::db::DataSetState::Browse)
            RunCommand([this] { MoskitAfterScroll(); });
    };
    // PROV has no column in the grid, so the user could not fill it; without this the new type
    // would belong to no supplier. USED starts at 0, the unticked value of the check column.
    MosTypes.afterInsert = [this](DataSet &d) {
        d.fieldByName(QStringLiteral("PROV")).setValue(ProvId());
        d.fieldByName(QStringLiteral("USED")).setValue(0);
    };
    // Ties the new allowance to the current type and supplier. Neither field is shown in tvDelta,
    // and the list's query filters by both, so a row without them would be gone after the next
    // reopening.
    MosDelta.afterInsert = [this](DataSet &d) {
        d.fieldByName(QStringLiteral("MOSKIT_ID")).setValue(TypeId());
        d.fieldByName(QStringLiteral("PROV")).setValue(ProvId());
    };

    tvProv = DataSetGrid("tvProv", MosProv, {GridColumn("DESCR", "Поставщики")}, this);
    tvTypes = DataSetGrid("tvTypes", MosTypes,
                       {GridColumn("DESCR", "Типы москитных сеток"), LookupColumn("COLOR_ID", "Цвет", MosColors),
                        CheckColumn("USED", "Исп.", Value(1), Value(0))},
                       this);
    tvDelta = DataSetGrid("tvDelta", MosDelta,
                       {LookupColumn("PROF_SYS", "Система профилей", PSysLookup, "ID", "FULL_NAME"),
                        GridColumn("DELTA", "Г. припуск"), GridColumn("DELTA_H", "В. припуск")},
                       this);
    // Three columns show the one field PROF_ID, as the number, the article and the description.
    // They are read-only because a material is replaced through the menu and its picker; only the
    // coefficients and the count are typed in place.
    tvElems = DataSetGrid(
        "tvElems", MosElems,
        {ReadOnly(GridColumn("PROF_ID", "ID")), ReadOnly(LookupColumn("PROF_ID", "Артикул", ProfLookup, "ID", "ART")),
         ReadOnly(LookupColumn("PROF_ID", "Материал", ProfLookup, "ID", "DESCR")), GridColumn("S", "Коэф. S"),
         GridColumn("W", "Коэф. W"), GridColumn("H", "Коэф. H"), GridColumn("CNT", "Кол-во")},
        this);
    tvElems->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pmElems = new QMenu(this);
    pmElems->addAction(QStringLiteral("Добавить"), this, [this] { RunCommand([this] { miAddMosElemClick(); }); });
    pmElems->addAction(QStringLiteral("Изменить"), this, [this] { RunCommand([this] { miCngMosElemClick(); }); });
    pmElems->addAction(QStringLiteral("Удалить"), this, [this] { RunCommand([this] { miDelMosElemClick(); }); });
    connect(tvElems, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmElems->popup(tvElems->viewport()->mapToGlobal(at)); });
}

void TfrMos::SetUpGrid()
{
    cbCostType = new QComboBox(this);
    cbCostType->setObjectName(QStringLiteral("cbCostType"));
    for (const TNetPriceLayer &layer : NetPriceLayers)
        cbCostType->addItem(QString::fromUtf8(layer.Caption));
    // Connected after the items are added: the first addItem moves the current index from -1 to 0
    // and emits the signal, which would run cbCostTypeChange before MosGrid exists.
    connect(cbCostType, &QComboBox::currentIndexChanged, this, [this] { RunCommand([this] { cbCostTypeChange(); }); });
    btRefresh = new QPushButton(QStringLiteral("Обновить"), this);
    btRefresh->setObjectName(QStringLiteral("btRefresh"));
    btSave = new QPushButton(QStringLiteral("Сохранить"), this);
    btSave->setObjectName(QStringLiteral("btSave"));
    connect(btRefresh, &QPushButton::clicked, this, [this] { RunCommand([this] { btRefreshClick(); }); });
    connect(btSave, &QPushButton::clicked, this, [this] { RunCommand([this] { btSaveClick(); }); });

    MosGrid = new QTableWidget(1, 1, this);
    MosGrid->setObjectName(QStringLiteral("MosGrid"));
    MosGrid->horizontalHeader()->hide();
    MosGrid->verticalHeader()->hide();
    MosGrid->horizontalHeader()->setDefaultSectionSize(60);
    MosGrid->verticalHeader()->setDefaultSectionSize(18);
    // Lets eventFilter see the grid's keys and its loss of focus without a subclass of
    // QTableWidget.
    MosGrid->installEventFilter(this);
    // Items put in by ShowTable also raise itemChanged; FLoading keeps them from counting as user
    // edits.
    connect(MosGrid, &QTableWidget::itemChanged, this, [this] {
        if (!FLoading)
            FModified = true;
    });
    connect(MosGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (FLayer == NetCoefficientLayer && row > 0 && column > 0)
            RunCommand([this] { PickCellSet(); });
    });
    MosGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    pmGrid = new QMenu(this);
    pmGrid->addAction(QStringLiteral("Добавить ширину"), this, [this] { RunCommand([this] { N42Click(); }); });
    pmGrid->addAction(QStringLiteral("Добавить высоту"), this, [this] { RunCommand([this] { N43Click(); }); });
    pmGrid->addAction(QStringLiteral("Удалить ширину"), this, [this] { RunCommand([this] { N45Click(); }); });
    pmGrid->addAction(QStringLiteral("Удалить высоту"), this, [this] { RunCommand([this] { N46Click(); }); });
    connect(MosGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmGrid->popup(MosGrid->viewport()->mapToGlobal(at)); });
}

int32_t TfrMos::ProvId() const { return CurrentId(MosProv); }

int32_t TfrMos::TypeId() const { return CurrentId(MosTypes); }

void TfrMos::OpenLookups()
{
    for (QueryDataSet *ds : {&PSysLookup, &MosColors, &ProfLookup})
        Reopen(*ds);
    // The coefficient layer stores only IDs and LoadNetLayer looks their names up in qrKP; with
    // that dataset closed the cells would show no text.
    if (!FDM.qrKP.active())
        FDM.RefreshSaleCoefficients();
    // Opening the suppliers and types moves their current rows. With the handlers muted the
    // dependent data is loaded once, by the call at the end, instead of at each step.
    FLoading = true;
    try {
        Reopen(MosProv);
        ReopenWith(MosTypes, QStringLiteral("PROV_IN"), ProvId());
    } catch (...) {
        // The flag must be cleared on failure too, or every later scroll and cell edit would be
        // ignored.
        FLoading = false;
        throw;
    }
    FLoading = false;
    MoskitAfterScroll();
}

void TfrMos::MoskitAfterScroll()
{
    // MosDelta has two parameters while ReopenWith takes one, so it is closed and given PROV by
    // hand before the MOSKIT_ID call opens it for the new pair.
    MosDelta.close();
    MosDelta.setParam(QStringLiteral("PROV"), ProvId());
    ReopenWith(MosDelta, QStringLiteral("MOSKIT_ID"), TypeId());
    ReopenWith(MosElems, QStringLiteral("MOS_TYPE_ID"), TypeId());
    // Shows the ranges at once with empty cells. The grid is replaced here, so edits not yet saved
    // are gone and FModified is cleared to match; the timer then brings the cells of the current
    // layer.
    ShowTable(LoadNetRanges(FDM, ProvId(), TypeId()), false);
    FModified = false;
    RefreshTimer.start();
}

void TfrMos::cbCostTypeChange()
{
    // The index is -1 when the box has no current item; layer 0 is taken then, as the layer number
    // indexes NetPriceLayers.
    FLayer = std::max(0, cbCostType->currentIndex());
    // The headers come from the grid, not the database, so a range just added and not yet saved
    // survives a change of layer. The cell texts read along with them are overwritten by
    // LoadNetLayer.
    TNetPriceTable table = GridTable();
    LoadNetLayer(FDM, ProvId(), TypeId(), FLayer, table);
    ShowTable(table, true);
    FModified = false;
}

// Rebuilds the whole grid from the table. Row 0 and column 0 are for the headers, so two widths
// and one height make 2 rows by 3 columns. With cells false, or where the table has no matching
// entry, the cell stays empty. FLoading is false on return whatever it was before, so a caller
// that needs it set must set it again.
void TfrMos::ShowTable(const TNetPriceTable &table, bool cells)
{
    FLoading = true;
    const int rows = static_cast<int>(table.Heights.size()) + 1;
    const int columns = static_cast<int>(table.Widths.size()) + 1;
    MosGrid->clear();
    MosGrid->setRowCount(rows);
    MosGrid->setColumnCount(columns);
    // A line counts as a header only when the grid has more lines than that one. With widths but
    // no heights yet there is a single row, and the widths in it stay editable and get no header
    // colour.
    const bool fixedRow = rows > 1, fixedColumn = columns > 1;
    const auto put = [this](int row, int column, const QString &text, bool editable, int32_t id = 0) {
        auto *item = new QTableWidgetItem(text);
        // The set's ID travels with the cell under UserRole, where GridTable and the picker find
        // it; a cell without a set gets no data, which reads back as 0.
        if (id != 0)
            item->setData(Qt::UserRole, id);
        if (!editable)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        MosGrid->setItem(row, column, item);
    };
    // In the coefficient layer the text is only the name of a set, so typing is off and cells
    // change through PickCellSet and ClearCellSet.
    const bool cellsEditable = FLayer != NetCoefficientLayer;
    for (int c = 1; c < columns; ++c)
        put(0, c, table.Widths[c - 1], !fixedRow);
    for (int r = 1; r < rows; ++r) {
        put(r, 0, table.Heights[r - 1], !fixedColumn);
        for (int c = 1; c < columns; ++c) {
            // The row test comes first, so Texts[0] is reached only when there is at least one
            // row.
            const bool known = cells && size_t(r - 1) < table.Texts.size() && size_t(c - 1) < table.Texts[0].size();
            put(r, c, known ? table.Texts[size_t(r - 1)][size_t(c - 1)] : QString(), cellsEditable,
                known ? table.Ids[size_t(r - 1)][size_t(c - 1)] : 0);
        }
    }
    const QBrush header = palette().button();
    for (int c = 0; c < columns && fixedRow; ++c)
        if (MosGrid->item(0, c))
            MosGrid->item(0, c)->setBackground(header);
    for (int r = 0; r < rows && fixedColumn; ++r)
        if (MosGrid->item(r, 0))
            MosGrid->item(r, 0)->setBackground(header);
    FLoading = false;
}

// The reverse of ShowTable: header texts become the ranges, and grid cell (r, c) becomes entry [r
// - 1][c - 1]. Missing items give an empty text and ID 0.
TNetPriceTable TfrMos::GridTable() const
{
    TNetPriceTable table;
    const auto text = [this](int row, int column) {
        const QTableWidgetItem *item = MosGrid->item(row, column);
        return item ? item->text() : QString();
    };
    for (int c = 1; c < MosGrid->columnCount(); ++c)
        table.Widths << text(0, c);
    for (int r = 1; r < MosGrid->rowCount(); ++r)
        table.Heights << text(r, 0);
    // Has to follow the headers and precede the cells: it sizes Texts and Ids to the ranges just
    // read, and the loops below index them directly.
    table.Fit();
    for (int r = 1; r < MosGrid->rowCount(); ++r)
        for (int c = 1; c < MosGrid->columnCount(); ++c) {
            table.Texts[size_t(r - 1)][size_t(c - 1)] = text(r, c);
            const QTableWidgetItem *item = MosGrid->item(r, c);
            table.Ids[size_t(r - 1)][size_t(c - 1)] = item ? item->data(Qt::UserRole).toInt() : 0;
        }
    return table;
}

bool TfrMos::FixedRow() const { return MosGrid->rowCount() > 1; }

bool TfrMos::FixedColumn() const { return MosGrid->columnCount() > 1; }

void TfrMos::btRefreshClick() { MoskitAfterScroll(); }

void TfrMos::btSaveClick()
{
    // If saving throws, the next lines are not reached: the edits stay in the grid and FModified
    // stays set. After success the layer is read again, so the cells show the stored values in
    // their usual format.
    SaveNetLayer(FDM, ProvId(), TypeId(), FLayer, GridTable());
    FModified = false;
    cbCostTypeChange();
}

void TfrMos::N42Click() { AddRange(true); }

void TfrMos::N43Click() { AddRange(false); }

void TfrMos::N45Click() { DeleteRange(true); }

void TfrMos::N46Click() { DeleteRange(false); }

void TfrMos::AddRange(bool width)
{
    QString answer;
    if (!vh::ui::inputQuery(width ? QStringLiteral("Новая ширина") : QStringLiteral("Новая высота"),
                            QStringLiteral("Введите диапазон"), answer) ||
        answer.isEmpty())
        return;
    // The new range goes at the end and exists only in the grid until the layer is saved. Fit
    // gives it empty cells and keeps those already there, so earlier edits stay visible.
    TNetPriceTable table = GridTable();
    (width ? table.Widths : table.Heights) << answer;
    table.Fit();
    ShowTable(table, true);
}

void TfrMos::DeleteRange(bool width)
{
    const int at = width ? MosGrid->currentColumn() : MosGrid->currentRow();
    // Index 0 is the header line and -1 means no current cell; neither names a range to delete.
    if (at < 1)
        return;
    const QTableWidgetItem *header = width ? MosGrid->item(0, at) : MosGrid->item(at, 0);
    const TNetRange range = ParseNetRange(header ? header->text() : QString());
    // Goes to the database at once, without waiting for "Сохранить". A price row holds all the
    // layers as columns, so the range vanishes from each layer, not just the one shown. The reload
    // below also drops unsaved cell edits.
    if (width)
        DeleteNetWidth(FDM, ProvId(), TypeId(), range);
    else
        DeleteNetHeight(FDM, ProvId(), TypeId(), range);
    MoskitAfterScroll();
}

void TfrMos::PickCellSet()
{
    QTableWidgetItem *item = MosGrid->currentItem();
    if (FLayer != NetCoefficientLayer || !item || MosGrid->currentRow() < 1 || MosGrid->currentColumn() < 1)
        return;
    TfmSelectKProd picker(FDM, this);
    picker.SelectedID = item->data(Qt::UserRole).toInt();
    // Choosing the set the cell already has counts as no change, so FModified is not raised for
    // it.
    if (vh::ui::showModal(&picker) != vh::ui::mrOk || picker.SelectedID == item->data(Qt::UserRole).toInt())
        return;
    item->setData(Qt::UserRole, picker.SelectedID);
    item->setText(picker.SelectedDescr);
    FModified = true;
}

void TfrMos::ClearCellSet()
{
    QTableWidgetItem *item = MosGrid->currentItem();
    if (FLayer != NetCoefficientLayer || !item || MosGrid->currentRow() < 1 || MosGrid->currentColumn() < 1)
        return;
    // An empty QVariant reads back as ID 0 and the empty text makes SaveNetLayer write null for
    // the cell.
    item->setData(Qt::UserRole, QVariant());
    item->setText(QString());
    FModified = true;
}

void TfrMos::MosGridExit()
{
    // Both a "no" and an unmodified grid lead to the reload, so leaving the grid puts back what
    // the database holds, ranges included.
    if (FModified && AppMessageBox(QStringLiteral("Сохранить изменения?"), vh::ui::MbYesNo | vh::ui::MbIconQuestion) ==
                         vh::ui::IdYes)
        btSaveClick();
    else
        btRefreshClick();
}

bool TfrMos::eventFilter(QObject *watched, QEvent *event)
{
    // Enter and Delete are taken over only in the coefficient layer, whose cells have no editor.
    // In the other layers they pass on to the grid as usual. Returning true keeps the table from
    // handling the key a second time.
    if (watched == MosGrid && event->type() == QEvent::KeyPress && FLayer == NetCoefficientLayer) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RunCommand([this] { PickCellSet(); });
            return true;
        }
        if (key == Qt::Key_Delete) {
            ClearCellSet();
            return true;
        }
    }
    // Another window taking the focus (a dialog, a menu) is no leaving of the grid.
    if (watched == MosGrid && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The editor of a cell is a child of the grid, so starting to type moves the focus without
        // leaving; the ancestor test keeps that from asking to save.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !MosGrid->isAncestorOf(QApplication::focusWidget()))
            RunCommand([this] { MosGridExit(); });
    }
    return QWidget::eventFilter(watched, event);
}
