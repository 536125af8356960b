/*
 * Edits the wood sorts, the cutters and the table of which cutter serves which operation. The
 * constructor builds the widgets and menus; Bind and SetData then supply the data module and
 * lists, and FillWoodCutterGrid, a separate call, builds the pair grid from three of those lists.
 * A double click or menu command passes through ToggleCutterCell, which changes the grid first,
 * evens out the defaults in that column, and writes each changed pair through StorePair. The
 * grid's caption cells carry the record IDs, so CutterOf and OperationOf can turn a cell position
 * back into database keys.
 */
#include "catalog/ui/pages/WoodCutterPage.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/ui/MainForm.h"
#include "platform/ui/Command.h"

#include <QApplication>
#include <QHeaderView>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>

using vh::db::Value;

namespace {

// One role serves both kinds of caption: in column 0 it holds the cutter ID, in row 0 the
// operation ID.
constexpr int CutterIdRole = Qt::UserRole;

// An empty cell means that no pair is stored. Text other than these two letters also counts as not
// served, so a plain toggle turns it into "N".
bool Served(const QString &cell) { return cell == QLatin1String("D") || cell == QLatin1String("N"); }

// The pair cells: grey for the default, a mark on every served pair, a frame on the selected one.
class TCutterCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Row 0 and column 0 hold captions and keep the normal text painting.
        if (index.row() == 0 || index.column() == 0)
            return QStyledItemDelegate::paint(painter, option, index);
        const QString cell = index.data().toString();
        painter->save();
        // Filling the whole cell replaces the standard painting, so the letters "D" and "N" are
        // never drawn; they reach the user only as colour and mark.
        painter->fillRect(option.rect, cell == QLatin1String("D") ? QColor(Qt::gray) : QColor(Qt::white));
        if (option.state & QStyle::State_Selected)
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
        // The pen is 2 pixels wide and straddles its line, so the frame is drawn 1 pixel inside
        // the cell to keep from spilling into the neighbours.
        if (option.state & QStyle::State_Selected)
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        if (Served(cell)) {
            // The tick is placed relative to the centre and does not scale with the cell. For a
            // centre at (50, 10) it runs from (45, 10) through (49, 14) to (56, 6), which fits the
            // 20-pixel rows set in the constructor.
            const QPointF c = QRectF(option.rect).center();
            QPainterPath mark;
            mark.moveTo(c + QPointF(-5, 0));
            mark.lineTo(c + QPointF(-1, 4));
            mark.lineTo(c + QPointF(6, -4));
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(Qt::black, 2));
            painter->drawPath(mark);
        }
        // The view goes on painting other cells with the same painter, so the pen and the
        // antialiasing hint must not leak out of this one.
        painter->restore();
    }
};

// "Корр длины" stands out in red.
class TRedTextDelegate : public TColumnChoiceDelegate {
public:
    using TColumnChoiceDelegate::TColumnChoiceDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills the option, palette included, so the red has to be set after it.
        // Both text roles are changed to keep the column red in a selected row too.
        TColumnChoiceDelegate::initStyleOption(option, index);
        option->palette.setColor(QPalette::Text, Qt::red);
        option->palette.setColor(QPalette::HighlightedText, Qt::red);
    }
};

// Reads from a given record number through a const data set, so the grid can be filled without
// stepping the current record.
Value FieldOf(const vh::db::DataSet &ds, int row, const char *field)
{
    return ds.valueAt(row, ds.fieldByName(QLatin1String(field)).index());
}

} // namespace

TWoodCutterPage::TWoodCutterPage(TForm1 &form) : QObject(&form), Form(form)
{
    setObjectName(QStringLiteral("WoodCutterPage"));
    tvWoodSorts = RowGrid("tvWoodSorts", QAbstractItemView::SingleSelection);
    tvFrez = RowGrid("tvFrez", QAbstractItemView::SingleSelection);
    WoodGrid = new QTableWidget;
    WoodGrid->setObjectName(QStringLiteral("WoodGrid"));
    WoodGrid->horizontalHeader()->hide();
    WoodGrid->verticalHeader()->hide();
    WoodGrid->verticalHeader()->setDefaultSectionSize(20);
    WoodGrid->setShowGrid(true);
    // Typing into cells is off, since a cell's text mirrors a stored pair and must change together
    // with it.
    WoodGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WoodGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    WoodGrid->setItemDelegate(new TCutterCellDelegate(WoodGrid));
    WoodGrid->setContextMenuPolicy(Qt::CustomContextMenu);

    mnWoodFrez = new QMenu(WoodGrid);
    mnWoodFrez->setObjectName(QStringLiteral("mnWoodFrez"));
    // Creates a command owned by the page and adds it to the menu; the caller attaches the
    // handler. The object name is set separately from the visible caption.
    auto command = [this](QMenu *menu, const char *name, const char *text) {
        auto *c = new vh::ui::Command(QString::fromUtf8(text), this);
        c->setObjectName(QLatin1String(name));
        menu->addAction(c);
        return c;
    };
    miFrezSet = command(mnWoodFrez, "miFrezSet", "Установить");
    miFrezDefault = command(mnWoodFrez, "miFrezDefault", "Установить по умолчанию");
    miFrezClear = command(mnWoodFrez, "miFrezClear", "Снять");
    // Setting and clearing run the same toggle, which decides by the cell's present state.
    // UpdateMenu shows at most one of the two items, so the caption matches what will happen.
    miFrezSet->handle(this, [this] { RunCommand([this] { ToggleCutterCell(false); }); });
    miFrezClear->handle(this, [this] { RunCommand([this] { ToggleCutterCell(false); }); });
    miFrezDefault->handle(this, [this] { RunCommand([this] { ToggleCutterCell(true); }); });
    connect(WoodGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The items must be adjusted before the menu opens. They follow the grid's current cell,
        // not the point passed in, which only places the menu.
        UpdateMenu();
        mnWoodFrez->popup(WoodGrid->viewport()->mapToGlobal(at));
    });
    connect(WoodGrid, &QTableWidget::cellDoubleClicked, this,
            [this] { RunCommand([this] { ToggleCutterCell(false); }); });

    PopupMenu4 = new QMenu(tvFrez);
    PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
    miFrezEdit = command(PopupMenu4, "miFrezEdit", "Изменить");
    // This test runs once, during construction, so the dialog function must already be set for the
    // menu item to get a handler. The click handler below tests it anew each time.
    if (Form.Dialogs().WoodFrezPrm)
        miFrezEdit->handle(this, [this] { RunCommand([this] { EditCutter(); }); });
    connect(tvFrez, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu4->popup(tvFrez->viewport()->mapToGlobal(at)); });
    connect(tvFrez, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // Before SetData there is no cutter model and CutterColumn gives -1, which the column of a
        // clicked cell never equals.
        if (index.column() == CutterColumn("PURP") && Form.Dialogs().WoodFrezPrm)
            RunCommand([this] { EditCutter(); });
    });

    QWidget *page = Form.Page(QStringLiteral("TabSheet18"));
    auto *splitter = new QSplitter(Qt::Vertical, page);
    FLists = new QSplitter(Qt::Horizontal, splitter);
    FLists->addWidget(tvWoodSorts);
    FLists->addWidget(tvFrez);
    FLists->setStretchFactor(1, 1);
    splitter->addWidget(WoodGrid);
    page->layout()->addWidget(splitter);
}

// Positions are looked up by field name because the related-cutter columns are optional: PURP is
// column 7 without them and column 11 with all four.
int TWoodCutterPage::CutterColumn(const char *field) const
{
    if (!FCutters)
        return -1;
    const std::vector<vh::ui::DataSetColumn> &columns = FCutters->columns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].fieldName == QLatin1String(field))
            return int(i);
    return -1;
}

void TWoodCutterPage::EditCutter()
{
    // Checks only that there is a current cutter. The caller must make sure that WoodFrezPrm is
    // set, as the constructor's handlers do.
    if (FData.Frez && FData.Frez->active() && !FData.Frez->isEmpty())
        Form.Dialogs().WoodFrezPrm(CurrentId(*FData.Frez));
}

void TWoodCutterPage::Bind(TDM &dm) { DM = &dm; }

void TWoodCutterPage::SetData(const TWoodCutterData &data)
{
    // Only the pointers are copied, so the lists must stay alive as long as the page uses them. A
    // null list leaves its table without a model.
    FData = data;
    // Each list gets its navigator, so that sorts and cutters can be added and deleted.
    if (FData.WoodSorts) {
        FSorts = new vh::ui::DataSetModel(FData.WoodSorts, this);
        FSorts->setColumns({GridColumn("DESCR", "Сорта"), GridColumn("FAB", "Код")});
        tvWoodSorts->setModel(FSorts);
        FollowFocusedRow(tvWoodSorts, *FData.WoodSorts);
        // The table moves into a wrapper with its navigator, and the wrapper takes the table's old
        // place at index 0, left of the cutters.
        FLists->insertWidget(0, GridWithNavigator(nullptr, tvWoodSorts, *FData.WoodSorts, true));
    }
    if (FData.Frez) {
        const char *depth = ",0.00;-,0.00";
        std::vector<vh::ui::DataSetColumn> columns{GridColumn("DESCR", "Описание"),
                                                   GridColumn("FAB", "Операция"),
                                                   FormattedColumn("CORRECT_LENGTH", "Корр длины", depth),
                                                   FormattedColumn("DEPTH", "Глубина фрезеровки", depth),
                                                   FormattedColumn("DPTH_GLASS", "Глубина под пакет", depth),
                                                   FormattedColumn("DPTH_TRANS", "Глубина под створку", depth),
                                                   FormattedColumn("DPTH_IMPOST", "Глубина под импост", depth)};
        // The four related-cutter columns need a list to choose from and are left out without one,
        // which shifts the columns after them.
        if (FData.FrezLookup)
            for (const auto &[field, caption] : {std::pair{"CONTR", "Контрфреза"}, std::pair{"PIN", "Шип"},
                                                 std::pair{"LUG", "Проушина"}, std::pair{"IMPOST", "Импост"}})
                columns.push_back(LookupColumn(field, caption, *FData.FrezLookup));
        columns.push_back(vh::ui::readOnlyColumn(QStringLiteral("PURP"), QStringLiteral("Парам.")));
        columns.push_back(CheckColumn("CUT_SHTAP", "Выборка штапика", Value(1), Value(0)));
        columns.push_back(GridColumn("LNGTH_PIN", "Корр. длины шипа"));
        columns.push_back(GridColumn("LNGTH_LUG", "Корр. длины проушины"));
        columns.push_back(CheckColumn("OBGON", "Обгонка", Value(1), Value(0)));
        columns.push_back(GridColumn("VOD_BORT", "Водоотлив. борт."));
        columns.push_back(GridColumn("INSTR_DELTA", "Корр инстр"));
        columns.push_back(vh::ui::readOnlyColumn(QStringLiteral("ID"), QStringLiteral("ID")));
        columns.push_back(CheckColumn("ROTATE_ANGLE", "Разворот углов", Value(1), Value(0)));
        FCutters = new vh::ui::DataSetModel(FData.Frez, this);
        FCutters->setColumns(std::move(columns));
        tvFrez->setModel(FCutters);
        // CutterColumn searches FCutters, so this must follow the creation of the model and
        // setColumns; earlier it would return -1.
        tvFrez->setItemDelegateForColumn(CutterColumn("CORRECT_LENGTH"), new TRedTextDelegate(tvFrez));
        FollowFocusedRow(tvFrez, *FData.Frez);
        FLists->insertWidget(1, GridWithNavigator(nullptr, tvFrez, *FData.Frez, true));
        // A stretch factor belongs to the widget at that index, not to the position. The wrapper
        // is a new widget there, so the value given in the constructor has to be set again.
        FLists->setStretchFactor(1, 1);
    }
    Form.PageFilled(QStringLiteral("TabSheet18"));
}

// A position without an item reads as empty text, the same as a cell with no pair.
QString TWoodCutterPage::Cell(int row, int column) const
{
    const QTableWidgetItem *item = WoodGrid->item(row, column);
    return item ? item->text() : QString();
}

void TWoodCutterPage::SetCell(int row, int column, const QString &value)
{
    if (!WoodGrid->item(row, column))
        WoodGrid->setItem(row, column, new QTableWidgetItem);
    WoodGrid->item(row, column)->setText(value);
}

// Gives 0 for the caption row, for a negative row when no cell is current, and for filler captions
// without an ID. Callers therefore treat 0 as "no cutter".
int32_t TWoodCutterPage::CutterOf(int row) const
{
    const QTableWidgetItem *item = row >= 1 ? WoodGrid->item(row, 0) : nullptr;
    return item ? item->data(CutterIdRole).toInt() : 0;
}

int32_t TWoodCutterPage::OperationOf(int column) const
{
    const QTableWidgetItem *item = column >= 1 ? WoodGrid->item(0, column) : nullptr;
    return item ? item->data(CutterIdRole).toInt() : 0;
}

void TWoodCutterPage::FillWoodCutterGrid()
{
    if (!FData.Frez || !FData.Oper || !FData.FrezOper)
        return;
    // Lists that are already open are used as they stand; nothing is read again here.
    for (vh::db::DataSet *ds : {FData.Frez, FData.Oper, FData.FrezOper})
        if (!ds->active())
            ds->open();
    const vh::db::DataSet &cutters = *FData.Frez;
    const vh::db::DataSet &operations = *FData.Oper;
    WoodGrid->clear();
    // One extra row and column hold the captions, and at least two of each are kept. Three cutters
    // and four operations give 4 rows by 5 columns; empty lists give 2 by 2, where the filler
    // captions carry no ID and the pair cell cannot be toggled.
    WoodGrid->setRowCount(std::max(cutters.recordCount() + 1, 2));
    WoodGrid->setColumnCount(std::max(operations.recordCount() + 1, 2));
    const QFontMetrics metrics(WoodGrid->font());
    int widest = 0;
    for (int row = 0; row < cutters.recordCount(); ++row) {
        auto *item = new QTableWidgetItem(FieldOf(cutters, row, "DESCR").asString());
        item->setData(CutterIdRole, FieldOf(cutters, row, "ID").asInt());
        WoodGrid->setItem(row + 1, 0, item);
        widest = std::max(widest, metrics.horizontalAdvance(item->text()));
    }
    if (cutters.recordCount() > 0)
        WoodGrid->setColumnWidth(0, widest + 5);
    for (int column = 0; column < operations.recordCount(); ++column) {
        auto *item = new QTableWidgetItem(FieldOf(operations, column, "DESCR").asString());
        item->setData(CutterIdRole, FieldOf(operations, column, "ID").asInt());
        WoodGrid->setItem(0, column + 1, item);
        WoodGrid->setColumnWidth(column + 1, metrics.horizontalAdvance(item->text()) + 5);
    }
    const vh::db::DataSet &pairs = *FData.FrezOper;
    // Every pair cell starts out empty, and the stored pairs are then written over it.
    for (int row = 1; row <= cutters.recordCount(); ++row)
        for (int column = 1; column <= operations.recordCount(); ++column)
            SetCell(row, column, QString());
    for (int pair = 0; pair < pairs.recordCount(); ++pair) {
        const int32_t cutter = FieldOf(pairs, pair, "FREZ").asInt();
        const int32_t operation = FieldOf(pairs, pair, "OPER").asInt();
        const QString def = FieldOf(pairs, pair, "DEF").asString().trimmed();
        // The IDs in the captions are compared, not record positions, so a pair whose cutter or
        // operation is not in the current lists matches no cell and is not shown.
        for (int row = 1; row <= cutters.recordCount(); ++row)
            for (int column = 1; column <= operations.recordCount(); ++column)
                if (CutterOf(row) == cutter && OperationOf(column) == operation)
                    SetCell(row, column, def.isEmpty() ? QStringLiteral("N") : def);
    }
    // With an empty list some captions were not created above. They are added here because the
    // colouring below uses the items without testing for null.
    for (int column = 0; column < WoodGrid->columnCount(); ++column)
        if (!WoodGrid->item(0, column))
            WoodGrid->setItem(0, column, new QTableWidgetItem);
    for (int row = 0; row < WoodGrid->rowCount(); ++row)
        if (!WoodGrid->item(row, 0))
            WoodGrid->setItem(row, 0, new QTableWidgetItem);
    // The captions stand apart from the pairs.
    for (int column = 0; column < WoodGrid->columnCount(); ++column)
        WoodGrid->item(0, column)->setBackground(QApplication::palette().button());
    for (int row = 1; row < WoodGrid->rowCount(); ++row)
        WoodGrid->item(row, 0)->setBackground(QApplication::palette().button());
    if (WoodGrid->item(0, 1))
        WoodGrid->scrollToItem(WoodGrid->item(0, 1));
}

// An empty pair offers setting and making default, an "N" pair clearing and making default, and a
// "D" pair only clearing. Outside the pairs all three items are hidden.
void TWoodCutterPage::UpdateMenu()
{
    const int row = WoodGrid->currentRow(), column = WoodGrid->currentColumn();
    const bool pair = CutterOf(row) != 0 && OperationOf(column) != 0;
    const QString cell = pair ? Cell(row, column) : QString();
    miFrezSet->setVisible(pair && cell.isEmpty());
    miFrezClear->setVisible(pair && Served(cell));
    miFrezDefault->setVisible(pair && cell != QLatin1String("D"));
}

// On success the pair becomes the current record of FrezOper, and StorePair's edit and delete act
// on that record. FrezOper must not be null.
bool TWoodCutterPage::LocatePair(int32_t cutter, int32_t operation)
{
    return FData.FrezOper->locate(QStringLiteral("FREZ;OPER"), {Value(cutter), Value(operation)});
}

// An existing pair is updated or deleted, a new one is appended. FrezOper must be set and a TDM
// bound, which ToggleCutterCell checks first.
void TWoodCutterPage::StorePair(int32_t cutter, int32_t operation, const QString &value)
{
    vh::db::DataSet &pairs = *FData.FrezOper;
    if (LocatePair(cutter, operation)) {
        if (value.isEmpty()) {
            pairs.deleteRecord();
        } else {
            pairs.edit();
            pairs.fieldByName(QStringLiteral("DEF")).setAsString(value);
            pairs.post();
        }
    } else if (!value.isEmpty()) {
        pairs.append();
        pairs.fieldByName(QStringLiteral("FREZ")).setValue(Value(cutter));
        pairs.fieldByName(QStringLiteral("OPER")).setValue(Value(operation));
        pairs.fieldByName(QStringLiteral("DEF")).setAsString(value);
        pairs.post();
    } else {
        // An empty value for a pair that was never stored changes nothing, so there is nothing to
        // commit.
        return;
    }
    // Changes still waiting in the data set have to be applied before the commit, or the commit
    // would not include them.
    if (pairs.updatesPending())
        pairs.applyUpdates();
    DM->TrW.commitIfActive();
}

void TWoodCutterPage::ToggleCutterCell(bool makeDefault)
{
    if (!DM || !FData.FrezOper || !FData.FrezOper->active())
        return;
    const int r = WoodGrid->currentRow(), c = WoodGrid->currentColumn();
    const int32_t cutter = CutterOf(r), operation = OperationOf(c);
    if (!cutter || !operation)
        return;
    // A plain toggle empties a served cell, whether "N" or "D", and sets any other to "N". Asking
    // for the default overrides both results.
    QString value = Served(Cell(r, c)) ? QString() : QStringLiteral("N");
    if (makeDefault)
        value = QStringLiteral("D");
    // The new value goes into the grid before the scan, so that the loop below counts defaults in
    // the column as it will be.
    SetCell(r, c, value);
    try {
        int defaults = 0, first = -1;
        // Counts the column's defaults and notes the first served row. With rows D, N, N and row 3
        // made the default, row 1 is stored as "N" and row 3 is counted, leaving N, N, D.
        for (int row = 1; row < WoodGrid->rowCount(); ++row) {
            const QString cell = Cell(row, c);
            if (Served(cell) && first < 0)
                first = row;
            if (cell != QLatin1String("D"))
                continue;
            if (row == r) {
                ++defaults;
            } else if (value == QLatin1String("D") || defaults > 0) {
                // A second default: this one serves on as a plain pair.
                if (LocatePair(CutterOf(row), operation)) {
                    SetCell(row, c, QStringLiteral("N"));
                    StorePair(CutterOf(row), operation, QStringLiteral("N"));
                }
            } else {
                ++defaults;
            }
        }
        // No default is left, so the first served row takes over. Clearing row 1 of D, N promotes
        // row 2 to "D". Setting the first pair in an empty column finds that pair itself, so its
        // value becomes "D" before it is stored. If no row is served, no default is needed.
        if (defaults == 0 && first >= 0 && value != QLatin1String("D")) {
            if (first == r && value == QLatin1String("N")) {
                value = QStringLiteral("D");
                SetCell(r, c, value);
            } else if (LocatePair(CutterOf(first), operation)) {
                SetCell(first, c, QStringLiteral("D"));
                StorePair(CutterOf(first), operation, QStringLiteral("D"));
            }
        }
        // The selected pair is stored last because its value may still have changed from "N" to
        // "D" just above.
        StorePair(cutter, operation, value);
    } catch (...) {
        // The grid shows again what the database holds.
        FData.FrezOper->close();
        // FillWoodCutterGrid opens only closed lists, so without this reopening it would rebuild
        // the grid from the rows already held.
        FData.FrezOper->open();
        FillWoodCutterGrid();
        throw;
    }
}
