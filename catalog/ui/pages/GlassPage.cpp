/*
 * Builds the glass-unit settings page and carries out its edits. The constructor makes the grids,
 * the button and one context menu; Bind comes later, lays them out on the page and puts a model
 * over each data set. Until then DM is null, and the click handlers return without doing anything.
 * The supported-glass grid mixes thickness rows, whose GRP holds a sign, with glass rows, whose
 * GRP is blank, and that field decides the colours, the folding, the menu caption and what gets
 * added. Expanded keeps the unfolded thickness between queries and goes, with the current
 * supplier, into each reopening.
 */
#include "catalog/ui/pages/GlassPage.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/ui/MainForm.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Command.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using vh::db::Value;

namespace {

// Reads the row by number and leaves the current record where it is, so painting can call it for
// any row. "+" marks a folded thickness, "-" the unfolded one; a field of blanks trims to empty
// and means a glass row.
QString GroupSign(const vh::db::DataSet &rows, int row)
{
    return rows.valueAt(row, rows.fieldByName(QStringLiteral("GRP")).index()).asString().trimmed();
}

// Thickness rows stand out: a folded one as a button face, the unfolded one as a highlighted menu
// item, both bold; glass rows as the window.
class TSupportRowDelegate : public TColumnChoiceDelegate {
public:
    TSupportRowDelegate(vh::db::DataSet &rows, QObject *parent) : TColumnChoiceDelegate(parent), FRows(rows) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TColumnChoiceDelegate::initStyleOption(option, index);
        // An index may have no record behind it while the data set is closed or shorter than the
        // view believes; such a cell keeps the base look.
        if (!FRows.active() || index.row() >= FRows.recordCount())
            return;
        const QString sign = GroupSign(FRows, index.row());
        if (sign.isEmpty())
            return;
        // Only "+" takes the button face; any other non-empty sign is painted as the highlight.
        option->backgroundBrush =
            QApplication::palette().brush(sign == QLatin1String("+") ? QPalette::Button : QPalette::Highlight);
        // The highlight needs its matching text colour to stay readable; a folded row keeps the
        // text colour set by the base class.
        if (sign == QLatin1String("-"))
            option->palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::HighlightedText));
        option->font.setBold(true);
    }

private:
    // Held by reference, so the data set has to outlive the delegate.
    vh::db::DataSet &FRows;
};

} // namespace

TGlassPage::TGlassPage(TForm1 &form) : QObject(&form), Form(form)
{
    setObjectName(QStringLiteral("GlassPage"));
    DBGridEh7 = RowGrid("DBGridEh7", QAbstractItemView::SingleSelection);
    DBGridEh8 = RowGrid("DBGridEh8", QAbstractItemView::SingleSelection);
    DBGridEh10 = RowGrid("DBGridEh10", QAbstractItemView::ExtendedSelection);
    DBGridEh9 = RowGrid("DBGridEh9", QAbstractItemView::ExtendedSelection);
    btAnySize = new QToolButton;
    btAnySize->setObjectName(QStringLiteral("btAnySize"));
    btAnySize->setText(QStringLiteral("…"));
    btAnySize->setToolTip(QStringLiteral("Любой размер"));
    // Only the fillers and the frame sizes get the key handling of eventFilter; the other two
    // grids keep the standard keys.
    for (QTableView *grid : {DBGridEh10, DBGridEh9})
        grid->installEventFilter(this);

    PopupMenu5 = new QMenu(DBGridEh8);
    PopupMenu5->setObjectName(QStringLiteral("PopupMenu5"));
    SizeGlassItm = new vh::ui::Command(QStringLiteral("Добавить размер"), this);
    SizeGlassItm->setObjectName(QStringLiteral("SizeGlassItm"));
    SizeGlassItm->handle(this, [this] { AddSizeOrGlassClick(); });
    miGlassTypes = new vh::ui::Command(QStringLiteral("Типы стекол"), this);
    miGlassTypes->setObjectName(QStringLiteral("miGlassTypes"));
    // Checked once, here: the entry gets its handler only if the dialog is already supplied when
    // the page is made.
    if (Form.Dialogs().GlassTpEdit)
        miGlassTypes->handle(this, [this] { RunCommand([this] { Form.Dialogs().GlassTpEdit(); }); });
    PopupMenu5->addAction(SizeGlassItm);
    PopupMenu5->addAction(miGlassTypes);
    // Three grids share the menu, but its first entry depends on the current row of DBGridEh8,
    // whichever grid was clicked. UpdateMenu has to run before the popup, or the caption of the
    // previous row would show.
    for (QTableView *grid : {DBGridEh8, DBGridEh10, DBGridEh9})
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &at) {
            UpdateMenu();
            PopupMenu5->popup(grid->viewport()->mapToGlobal(at));
        });
    connect(DBGridEh8, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { RunCommand([this, index] { SupportCellClick(index); }); });
    connect(DBGridEh10, &QAbstractItemView::doubleClicked, this, [this] { RunCommand([this] { AddFillerClick(); }); });
    connect(btAnySize, &QToolButton::clicked, this, [this] { RunCommand([this] { AnySizeClick(); }); });
}

// Meant to run once, on a page that already has a layout: a second call would add another set of
// containers and models. In each grid FollowFocusedRow comes after setModel, because a view gets a
// new selection model along with its model.
void TGlassPage::Bind(TDM &dm)
{
    DM = &dm;
    QWidget *page = Form.Page(QStringLiteral("TabSheet4"));
    // A widget of the page holds the grids: a layout added as an item would leave them without a parent.
    auto *content = new QWidget(page);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    // The suppliers stand above the fillers in the left column; the glass types and the frame
    // sizes each span both rows beside them.
    grid->addWidget(TitledBox(" Поставщики стеклопакетов ", GridWithNavigator(nullptr, DBGridEh7, dm.GlassProv, true)),
                    0, 0);
    grid->addWidget(TitledBox(" Типы стекол ", GridWithNavigator(nullptr, DBGridEh8, dm.GlSupportGrp, true)), 0, 1, 2,
                    1);
    auto *fillers = GridWithNavigator(nullptr, DBGridEh10, dm.Fillers, true);
    fillers->layout()->addWidget(btAnySize);
    grid->addWidget(TitledBox(" Типы заполнителей ", fillers), 1, 0);
    grid->addWidget(TitledBox(" Размеры рамок ", GridWithNavigator(nullptr, DBGridEh9, dm.FrameSz, true)), 0, 2, 2, 1);
    page->layout()->addWidget(content);

    FProviders = new vh::ui::DataSetModel(&dm.GlassProv, this);
    FProviders->setColumns({GridColumn("DESCR", "Поставщики")});
    DBGridEh7->setModel(FProviders);
    FollowFocusedRow(DBGridEh7, dm.GlassProv);

    FSupport = new vh::ui::DataSetModel(&dm.GlSupportGrp, this);
    // GRP has to stay the first column, since SupportCellClick reacts to column 0 only. The check
    // box stores 1 or 0 in SUPPORT.
    FSupport->setColumns({vh::ui::readOnlyColumn(QStringLiteral("GRP"), QStringLiteral(" ")),
                          CheckColumn("SUPPORT", " ", Value(1), Value(0)), GridColumn("SZ", "Разм"),
                          GridColumn("GL_TYPE", "Тип"), GridColumn("GL_ABR", "Абр")});
    DBGridEh8->setModel(FSupport);
    // A view doesn't own its delegate, so the grid is made the parent to delete it.
    DBGridEh8->setItemDelegate(new TSupportRowDelegate(dm.GlSupportGrp, DBGridEh8));
    FollowFocusedRow(DBGridEh8, dm.GlSupportGrp);

    FFillers = new vh::ui::DataSetModel(&dm.Fillers, this);
    FFillers->setColumns({CheckColumn("SUPPORT", " ", Value(1), Value(0)), GridColumn("DESCR", "Типы заполнителей"),
                          GridColumn("SZ", "Разм."), GridColumn("ABR", "Абр")});
    DBGridEh10->setModel(FFillers);
    FollowFocusedRow(DBGridEh10, dm.Fillers);

    FFrames = new vh::ui::DataSetModel(&dm.FrameSz, this);
    FFrames->setColumns({GridColumn("FRAM_SZ", "Размеры рамок")});
    DBGridEh9->setModel(FFrames);
    FollowFocusedRow(DBGridEh9, dm.FrameSz);
    Form.PageFilled(QStringLiteral("TabSheet4"));
}

// False also when the data set is closed or has no current row, so the add command then falls to
// its glass branch. DM must be set; the callers test it first.
bool TGlassPage::CurrentIsSizeRow() const
{
    const vh::db::DataSet &rows = DM->GlSupportGrp;
    return rows.active() && rows.currentRow() >= 0 && !GroupSign(rows, rows.currentRow()).isEmpty();
}

void TGlassPage::ReopenSupport() { DM->OpenGlSupportGrp(CurrentId(DM->GlassProv), Expanded); }

// Expanded holds a single thickness, so unfolding one folds the other. With 4 unfolded, a click on
// "+" in the row with SZ 6 sets Expanded to 6 and reopens the rows; a click on "-" there sets it
// back to 0. Glass rows and other columns do nothing.
void TGlassPage::SupportCellClick(const QModelIndex &index)
{
    if (!DM || index.column() != 0 || !DM->GlSupportGrp.active())
        return;
    const vh::db::DataSet &rows = DM->GlSupportGrp;
    const QString sign = GroupSign(rows, index.row());
    if (sign.isEmpty())
        return;
    const int32_t size = rows.valueAt(index.row(), rows.fieldByName(QStringLiteral("SZ")).index()).asInt();
    Expanded = sign == QLatin1String("+") ? size : 0;
    ReopenSupport();
}

void TGlassPage::UpdateMenu()
{
    SizeGlassItm->setText(DM && CurrentIsSizeRow() ? QStringLiteral("Добавить размер")
                                                   : QStringLiteral("Добавить стекло"));
}

// The questions come first and only fill in a write function with copies of the answers; nothing
// reaches the database if one of them is cancelled or left empty. The kind of the current row is
// tested here again, not taken from the menu caption.
void TGlassPage::AddSizeOrGlassClick()
{
    if (!DM)
        return;
    const QString caption = QStringLiteral("Добавить...");
    std::function<void()> write;
    if (CurrentIsSizeRow()) {
        QString answer = QStringLiteral("0");
        if (!vh::ui::inputQuery(caption, QStringLiteral("Новый размер стекла:"), answer))
            return;
        const int size = static_cast<int>(vh::text::leadingInt(answer.trimmed()));
        // The question starts with 0, so confirming it unchanged adds nothing.
        if (size == 0)
            return;
        write = [this, size] {
            DM->AddGlSize.setParam(QStringLiteral("SZ"), Value(size));
            DM->AddGlSize.execSql();
        };
    } else {
        QString name, abbreviation;
        if (!vh::ui::inputQuery(caption, QStringLiteral("Новый тип стекла:"), name) || name.isEmpty())
            return;
        if (!vh::ui::inputQuery(caption, QStringLiteral("Абревиатура:"), abbreviation) || abbreviation.isEmpty())
            return;
        write = [this, name, abbreviation] {
            DM->AddGlType.setParam(QStringLiteral("DESCR"), Value(name));
            DM->AddGlType.setParam(QStringLiteral("ABR"), Value(abbreviation));
            DM->AddGlType.execSql();
        };
    }
    // The write is committed before the rows are queried again. On an exception the return skips
    // the reopening, and the grid keeps the rows it had.
    try {
        DM->RunUndoable(write);
        DM->TrW.commitIfActive();
    } catch (...) {
        // Undone without a message.
        return;
    }
    ReopenSupport();
}

// The name is asked before insert, so a cancelled question leaves the data set out of insert mode.
void TGlassPage::AddFillerClick()
{
    if (!DM || !DM->Fillers.active())
        return;
    QString name;
    if (!vh::ui::inputQuery(QStringLiteral("Новое значение"), QStringLiteral("Заполнитель"), name) || name.isEmpty())
        return;
    vh::db::DataSet &fillers = DM->Fillers;
    fillers.insert();
    fillers.fieldByName(QStringLiteral("ID")).setValue(Value(0));
    fillers.fieldByName(QStringLiteral("DESCR")).setValue(Value(name));
    fillers.post();
}

// A null SZ stands for any size. Nothing is posted here: the row stays in editing until something
// posts it, such as Enter in eventFilter.
void TGlassPage::AnySizeClick()
{
    if (!DM || !DM->Fillers.active() || DM->Fillers.isEmpty())
        return;
    EditIfBrowsing(DM->Fillers);
    DM->Fillers.fieldByName(QStringLiteral("SZ")).setValue(Value());
}

// Returning true swallows the key before the grid sees it; false lets it through.
bool TGlassPage::eventFilter(QObject *watched, QEvent *event)
{
    auto *grid = qobject_cast<QTableView *>(watched);
    if (!grid || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    vh::db::DataSet *rows = ViewDataSet(grid);
    if (!rows)
        return false;
    // Enter posts a pending edit or insert. It is swallowed even when there is nothing to post, so
    // the grid never acts on it.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (rows->state() == vh::db::DataSetState::Edit || rows->state() == vh::db::DataSetState::Insert)
            RunCommand([rows] { rows->post(); });
        return true;
    }
    // No row is appended by the keyboard below the last one.
    return key->key() == Qt::Key_Down && grid->currentIndex().row() == grid->model()->rowCount() - 1;
}
