/*
 * Shows and edits the bead size table as a grid of texts, with gaskets across the top and beads
 * down the side. The constructor builds the widgets, Bind later connects them to the data module,
 * and SetBeadTable replaces the grid's contents. FFilling marks changes made by the code itself,
 * so that they do not count as the user's edits in Form.BeadTableModified. That flag decides
 * whether the user is asked to save when the focus leaves the grid. Saving and deleting run inside
 * RunUndoable and commit TrW afterwards.
 */
#include "catalog/ui/pages/BeadsPage.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/ui/MainForm.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Item data slot for the gasket's id. Row 0 shows the gasket's name as text, while the id stored
// with it is what the procedures receive as REZ_ID.
constexpr int GasketRole = Qt::UserRole;

// A size as the bead procedures take it: none for an empty cell, 0 for a text that is no number.
vh::db::Value SizeOf(const QString &text)
{
    // For example, an empty text gives null, " 12 " gives 12 and "abc" gives 0. A text of spaces
    // is not empty here, so it gives 0 as well.
    if (text.isEmpty())
        return vh::db::Value();
    bool ok = false;
    const int size = text.trimmed().toInt(&ok);
    return vh::db::Value(ok ? size : 0);
}

} // namespace

TBeadsPage::TBeadsPage(TForm1 &form) : QObject(&form), Form(form)
{
    setObjectName(QStringLiteral("BeadsPage"));
    // The grid and the page TabSheet7 belong to the form, which must have created both, the page
    // with a layout, before it constructs this object.
    ShtGrid = Form.ShtGrid;
    ShtGrid->horizontalHeader()->hide();
    ShtGrid->verticalHeader()->hide();
    ShtGrid->verticalHeader()->setDefaultSectionSize(20);
    ShtGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    ShtGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    ShtGrid->installEventFilter(this);
    // Filling or recolouring cells from code raises this signal too, so such code sets FFilling
    // around its changes.
    connect(ShtGrid, &QTableWidget::itemChanged, this, [this] {
        if (!FFilling)
            Form.BeadTableModified = true;
    });
    // Focus is watched for the whole application because a cell's editor is a widget of its own
    // inside the grid; OnFocusChanged can then tell opening an editor from leaving the grid.
    connect(qApp, &QApplication::focusChanged, this, &TBeadsPage::OnFocusChanged);

    // Created without a parent and kept by FUnplaced, because its place on the page is made only
    // in Bind.
    tvShtapik = FUnplaced.keep(new QTableView);
    tvShtapik->setObjectName(QStringLiteral("tvShtapik"));
    tvShtapik->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvShtapik->setSelectionMode(QAbstractItemView::SingleSelection);
    btShtapSave = new QPushButton(QStringLiteral("Сохранить"));
    btShtapSave->setObjectName(QStringLiteral("btShtapSave"));
    btShtapRefresh = new QPushButton(QStringLiteral("Обновить"));
    btShtapRefresh->setObjectName(QStringLiteral("btShtapRefresh"));
    connect(btShtapSave, &QPushButton::clicked, this, [this] { RunCommand([this] { btShtapSaveClick(); }); });
    connect(btShtapRefresh, &QPushButton::clicked, this, [this] { RunCommand([this] { btShtapRefreshClick(); }); });

    // A command that is not available still appears in the menu but gets no handler.
    const auto command = [this](const char *name, const char *text, void (TBeadsPage::*handler)(), bool available) {
        auto *c = new vh::ui::Command(QString::fromUtf8(text), this);
        c->setObjectName(QLatin1String(name));
        if (available)
            c->handle(this, [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
        return c;
    };
    // N19Click calls Dialogs().Shtap without testing it, so the handler is connected only if that
    // function is set. The test happens once, here, so the function must be set before this object
    // is built.
    N19 = command("N19", "Добавить", &TBeadsPage::N19Click, bool(Form.Dialogs().Shtap));
    miDelBead = command("miDelBead", "Удалить штапик", &TBeadsPage::miDelBeadClick, true);
    miDelGasket = command("miDelGasket", "Удалить уплотнение", &TBeadsPage::miDelGasketClick, true);
    PopupMenu6 = new QMenu(ShtGrid);
    PopupMenu6->setObjectName(QStringLiteral("PopupMenu6"));
    PopupMenu6->addAction(N19);
    PopupMenu6->addSeparator();
    PopupMenu6->addAction(miDelBead);
    PopupMenu6->addAction(miDelGasket);
    connect(ShtGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu6->popup(ShtGrid->viewport()->mapToGlobal(at)); });

    QWidget *page = Form.Page(QStringLiteral("TabSheet7"));
    auto *splitter = new QSplitter(Qt::Horizontal, page);
    splitter->setObjectName(QStringLiteral("spShtapik"));
    auto *styles = new QWidget(splitter);
    // Bind finds this panel by its object name and adds to its layout without testing either, so
    // both the name and the layout below are required.
    styles->setObjectName(QStringLiteral("pnShtapStyles"));
    new QVBoxLayout(styles);
    gbShtSizes = new QGroupBox(QStringLiteral(" Таблица размеров "), splitter);
    gbShtSizes->setObjectName(QStringLiteral("gbShtSizes"));
    auto *sizes = new QVBoxLayout(gbShtSizes);
    sizes->addWidget(ShtGrid);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btShtapSave);
    buttons->addWidget(btShtapRefresh);
    buttons->addStretch();
    sizes->addLayout(buttons);
    // Index 1 is the size table, the second widget put into the splitter; it takes the extra width
    // when the window grows.
    splitter->setStretchFactor(1, 3);
    page->layout()->addWidget(splitter);
}

void TBeadsPage::Bind(TDM &dm)
{
    // While DM is null, saving and deleting do nothing and refreshing only clears the modified
    // flag.
    DM = &dm;
    QWidget *styles = Form.Page(QStringLiteral("TabSheet7"))->findChild<QWidget *>(QStringLiteral("pnShtapStyles"));
    styles->layout()->addWidget(GridWithNavigator(styles, tvShtapik, dm.ShtapStyle, true));
    FStyles = new vh::ui::DataSetModel(&dm.ShtapStyle, this);
    FStyles->setColumns({GridColumn("DESCR", "Стили")});
    tvShtapik->setModel(FStyles);
    tvShtapik->horizontalHeader()->setStretchLastSection(true);
    // Moving the style refills the table (the dataset's own scrolling).
    FollowFocusedRow(tvShtapik, dm.ShtapStyle);
    Form.PageFilled(QStringLiteral("TabSheet7"));
}

bool TBeadsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Typing marks the table as edited at once, before an editor commits its text and itemChanged
    // follows. Keys without text, such as the arrows, do not count.
    if (watched == ShtGrid && event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->text().isEmpty())
        Form.BeadTableModified = true;
    // The key is only observed; returning false lets the grid handle it as usual.
    return false;
}

void TBeadsPage::SetBeadTable(const TBeadTable &table)
{
    // Set until the grid is complete, or each inserted item would count as an edit by the user.
    FFilling = true;
    ShtGrid->clear();
    ShtGrid->setRowCount(table.RowCount());
    ShtGrid->setColumnCount(table.ColumnCount());
    for (int row = 0; row < table.RowCount(); ++row)
        for (int column = 0; column < table.ColumnCount(); ++column) {
            // value() gives an empty text, or id 0 below, where a list is shorter than the table.
            // Cells[row] has no such fallback, so Cells must hold RowCount() rows.
            auto *cell = new QTableWidgetItem(table.Cells[row].value(column));
            cell->setData(GasketRole, table.ColumnRezId.value(column));
            ShtGrid->setItem(row, column, cell);
        }
    for (int column = 0; column < table.ColumnCount(); ++column)
        ShtGrid->setColumnWidth(column, table.ColumnWidths.value(column));
    FixNames();
    FFilling = false;
    Form.BeadTableModified = false;
}

void TBeadsPage::FixNames()
{
    // The names are locked only when something lies beside them: a grid of 4 rows and 1 column
    // locks row 0 alone, while 4 rows and 3 columns lock both row 0 and column 0.
    const bool fixedColumn = ShtGrid->columnCount() > 1;
    const bool fixedRow = ShtGrid->rowCount() > 1;
    // The earlier value is restored at the end, so a call from SetBeadTable does not end that
    // method's own filling state.
    const bool filling = FFilling;
    FFilling = true;
    for (int row = 0; row < ShtGrid->rowCount(); ++row)
        for (int column = 0; column < ShtGrid->columnCount(); ++column) {
            QTableWidgetItem *cell = ShtGrid->item(row, column);
            if (!cell)
                continue;
            const bool fixed = (row == 0 && fixedRow) || (column == 0 && fixedColumn);
            // Flags and background are set in both directions, so the outcome depends on the
            // grid's present size and not on the cell's earlier state.
            cell->setFlags(fixed ? cell->flags() & ~Qt::ItemIsEditable : cell->flags() | Qt::ItemIsEditable);
            cell->setBackground(fixed ? ShtGrid->palette().button() : QBrush());
        }
    FFilling = filling;
}

int32_t TBeadsPage::GasketOf(int column) const
{
    // Only the item in row 0 decides a column's gasket. A missing item, or one without an id,
    // gives 0.
    const QTableWidgetItem *header = ShtGrid->item(0, column);
    return header ? header->data(GasketRole).toInt() : 0;
}

QString TBeadsPage::BeadOf(int row) const
{
    // A row outside the grid, such as -1 when there is no current cell, has no item and gives an
    // empty name.
    const QTableWidgetItem *name = ShtGrid->item(row, 0);
    return name ? name->text() : QString();
}

void TBeadsPage::SetEmptyCell(int row, int column)
{
    auto *cell = new QTableWidgetItem;
    // The id comes from the column's header, so the header must be in place first. The grid takes
    // ownership of the item and deletes the one it replaces.
    cell->setData(GasketRole, GasketOf(column));
    ShtGrid->setItem(row, column, cell);
}

void TBeadsPage::AddColumn(const QString &gasket, int32_t gasketId)
{
    // The count before growing is the index of the new column: with 3 columns the new one is
    // number 3 and the count becomes 4.
    const int column = ShtGrid->columnCount();
    ShtGrid->setColumnCount(column + 1);
    ShtGrid->setColumnWidth(column, Form.BeadTextWidth(gasket) + 10);
    if (ShtGrid->rowCount() == 0)
        ShtGrid->setRowCount(1);
    auto *header = new QTableWidgetItem(gasket);
    header->setData(GasketRole, gasketId);
    // The header goes in before the loop, because SetEmptyCell reads the gasket's id from it.
    ShtGrid->setItem(0, column, header);
    for (int row = 1; row < ShtGrid->rowCount(); ++row)
        SetEmptyCell(row, column);
}

void TBeadsPage::AddRow(const QString &bead)
{
    const int row = ShtGrid->rowCount();
    ShtGrid->setRowCount(row + 1);
    if (ShtGrid->columnCount() == 0)
        ShtGrid->setColumnCount(1);
    // A bead is identified by its text alone, so its name cell carries no gasket id.
    ShtGrid->setItem(row, 0, new QTableWidgetItem(bead));
    for (int column = 1; column < ShtGrid->columnCount(); ++column)
        SetEmptyCell(row, column);
}

void TBeadsPage::N19Click()
{
    const std::optional<TShtapResult> answer = Form.Dialogs().Shtap();
    if (!answer)
        return;
    // Starts from the current cell and moves to whatever is added, so an answer that adds nothing
    // leaves the selection where it was.
    int row = ShtGrid->currentRow();
    int column = ShtGrid->currentColumn();
    FFilling = true;
    bool columnAdded = false;
    if (!answer->GasketText.isEmpty()) {
        bool known = false;
        // Gaskets are compared by id and not by text, from column 1 on because column 0 holds the
        // bead names. A gasket already present gets no second column.
        for (int c = 1; c < ShtGrid->columnCount() && !known; ++c)
            known = GasketOf(c) == answer->GasketId;
        if (!known) {
            AddColumn(answer->GasketText, answer->GasketId);
            column = ShtGrid->columnCount() - 1;
            columnAdded = true;
        }
    }
    bool rowAdded = false;
    if (!answer->BeadName.isEmpty()) {
        bool add = true;
        for (int r = 1; r < ShtGrid->rowCount() && !columnAdded; ++r)
            if (BeadOf(r) == answer->BeadName) {
                // Two rows may share a bead name if the user agrees; btShtapSaveClick recognises
                // such rows and saves them through another procedure.
                add = AppMessageBox(QStringLiteral("Уже есть штапик с таким названием. Добавить еще?"),
                                    vh::ui::MbYesNo | vh::ui::MbIconQuestion) == vh::ui::IdYes;
                break;
            }
        if (add) {
            AddRow(answer->BeadName);
            row = ShtGrid->rowCount() - 1;
            rowAdded = true;
        }
    }
    FFilling = false;
    // itemChanged was muted during the additions, so they are reported here. Otherwise leaving the
    // grid would refill it without asking and the new row or column would be lost.
    if (columnAdded || rowAdded)
        Form.BeadTableModified = true;
    // Runs after the additions because the final size decides which cells are locked.
    FixNames();
    if (row >= 0 && column >= 0)
        ShtGrid->setCurrentCell(row, column);
}

void TBeadsPage::btShtapSaveClick()
{
    if (!DM)
        return;
    TDM &dm = *DM;
    const vh::db::Value sys = CurrentId(dm.ProfSys);
    const vh::db::Value style = CurrentId(dm.ShtapStyle);
    try {
        // All or nothing: a failing procedure returns TrW to where the save began.
        dm.RunUndoable([&] {
            for (int row = 1; row < ShtGrid->rowCount(); ++row) {
                const QString bead = BeadOf(row);
                // Tells whether this bead name occurs in one row only. With the names A, B, A, row
                // 2 is single and goes through ShtapEdit, while rows 1 and 3 go through
                // ShtapEdit2.
                bool single = true;
                for (int other = 1; other < ShtGrid->rowCount() && single; ++other)
                    single = other == row || BeadOf(other) != bead;
                for (int column = 1; column < ShtGrid->columnCount(); ++column) {
                    const QTableWidgetItem *cell = ShtGrid->item(row, column);
                    const QString text = cell ? cell->text() : QString();
                    // An empty cell of a repeated bead is skipped, whereas for a single bead it is
                    // sent with a null SZ.
                    if (!single && text.isEmpty())
                        continue;
                    vh::db::QueryDataSet &procedure = single ? dm.ShtapEdit : dm.ShtapEdit2;
                    procedure.setParam(QStringLiteral("PROF_SYS"), sys);
                    procedure.setParam(QStringLiteral("STYLE"), style);
                    procedure.setParam(QStringLiteral("SHTAP"), bead);
                    procedure.setParam(QStringLiteral("REZ_ID"), GasketOf(column));
                    procedure.setParam(QStringLiteral("SZ"), SizeOf(text));
                    procedure.execSql();
                }
            }
        });
    } catch (const std::exception &e) {
        AppMessageBox(QString::fromUtf8(e.what()), vh::ui::MbIconError);
        // Leaving before the commit keeps the modified flag and the texts in the grid, so the user
        // can correct them and save again.
        return;
    }
    dm.TrW.commitIfActive();
    Form.BeadTableModified = false;
}

void TBeadsPage::btShtapRefreshClick()
{
    if (DM)
        DM->FillBeadTable();
    Form.BeadTableModified = false;
}

void TBeadsPage::OnFocusChanged(QWidget *old, QWidget *now)
{
    // A cell editor is a descendant of the grid, so moving between the grid and its editor does
    // not count as leaving.
    const auto inGrid = [this](const QWidget *w) { return w && (w == ShtGrid || ShtGrid->isAncestorOf(w)); };
    // now is null when no widget of the application takes the focus, for example on switching to
    // another program; that raises no question.
    if (inGrid(old) && now && !inGrid(now))
        RunCommand([&] { ShtGridExit(now); });
}

void TBeadsPage::ShtGridExit(QWidget *next)
{
    // The click on either button carries out the user's choice itself, so asking here would put
    // the question before an answer already given.
    if (next == btShtapSave || next == btShtapRefresh)
        return;
    if (Form.BeadTableModified &&
        AppMessageBox(QStringLiteral("Сохранить изменения?"), vh::ui::MbYesNo) == vh::ui::IdYes)
        btShtapSaveClick();
    else
        btShtapRefreshClick();
}

void TBeadsPage::miDelBeadClick()
{
    const QList<QTableWidgetSelectionRange> ranges = ShtGrid->selectedRanges();
    // The topmost selected row counts: with rows 2 to 4 selected, the bead of row 2 is deleted.
    // Without a selection the current row is used.
    const int top = ranges.isEmpty() ? ShtGrid->currentRow() : ranges.first().topRow();
    if (DM)
        DeleteSizes(DM->DelSht, QStringLiteral("SHTAP"), BeadOf(top));
}

void TBeadsPage::miDelGasketClick()
{
    const QList<QTableWidgetSelectionRange> ranges = ShtGrid->selectedRanges();
    // Likewise the leftmost selected column, or the current one, names the gasket.
    const int left = ranges.isEmpty() ? ShtGrid->currentColumn() : ranges.first().leftColumn();
    if (DM)
        DeleteSizes(DM->DelRez, QStringLiteral("REZ_ID"), GasketOf(left));
}

void TBeadsPage::DeleteSizes(vh::db::QueryDataSet &statement, const QString &param, const vh::db::Value &value)
{
    // The callers have checked DM. An exception leaves this method before the commit and the
    // refill, so the grid stays as it was.
    DM->RunUndoable([&] {
        statement.setParam(QStringLiteral("PROF_SYS"), CurrentId(DM->ProfSys));
        statement.setParam(QStringLiteral("STYLE"), CurrentId(DM->ShtapStyle));
        statement.setParam(param, value);
        statement.execSql();
    });
    DM->TrW.commitIfActive();
    // The grid is rebuilt from the data after the deletion, which also drops edits that were not
    // saved.
    btShtapRefreshClick();
}
