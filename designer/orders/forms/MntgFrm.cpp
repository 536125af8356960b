/*
 * Shows the installation store's datasets in three grids: the positions, the current position's
 * operations in groups, and the order's contents, which can be dragged. Selecting a row moves the
 * matching dataset's current record, and the store's methods then act on that record, so the move
 * has to come first. Grid rows count from 0 and records from 1. Operation indexes pass through a
 * grouping model and must be mapped to source rows before use. The provider and house type
 * handlers are detached while the program itself changes those lists.
 */
#include "designer/orders/forms/MntgFrm.h"

#include "platform/text/Numbers.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/DataSetModel.h"

#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

TMntgFrm *MntgFrm = nullptr;

namespace {

const QString MoneyFormat = QStringLiteral(",0.00;-,0.00");

// The column of the operations grid that holds the check box.
constexpr int UseColumn = 0;

// The order's contents, whose rows are dragged onto the positions.
class TDragRowsModel : public vh::ui::DataSetModel {
public:
    using DataSetModel::DataSetModel;
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // A view starts a drag only from items with this flag, so enabling dragging on the grid
        // would not be enough by itself.
        return DataSetModel::flags(index) | Qt::ItemIsDragEnabled;
    }
};

// Paints an order-content cell on the background the window gives it.
class TMarkDelegate : public QStyledItemDelegate {
public:
    // The form is kept by reference. The delegate belongs to grInOrder, which the form's
    // destructor deletes, so the reference does not outlive the form.
    TMarkDelegate(const TMntgFrm &form, QObject *parent) : QStyledItemDelegate(parent), m_form(form) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call comes first because it fills the option from the model and would overwrite
        // a brush set before it. An invalid background leaves the usual one.
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant background = m_form.ContentBackground(index);
        if (background.isValid())
            option->backgroundBrush = background.value<QColor>();
    }

private:
    const TMntgFrm &m_form;
};

} // namespace

TMntgFrm::TMntgFrm(TOVBase &base, TFurDM &fur, QWidget *parent) : QDialog(parent), TMntgStore(base, fur)
{
    setObjectName(QStringLiteral("MntgFrm"));
    setWindowTitle(QStringLiteral("Расчет монтажа"));
    // The datasets are constructed before this body runs, so the models made here can be bound to
    // them at once.
    BuildLayout();
    OpenLookups(true);
}

TMntgFrm::~TMntgFrm()
{
    // The views and their models go before the datasets they show.
    delete cxGrid2;
    // Left to Qt's parent ownership these would go too late: bases are destroyed in reverse order,
    // so TMntgStore is gone before QDialog deletes its children. OperGroups goes before OperModel,
    // the source it reads from.
    delete cxGrid3;
    delete grInOrder;
    delete OperGroups;
    delete OperModel;
    delete PosModel;
    delete InOrderModel;
}

void TMntgFrm::BuildLayout()
{
    lucbProviders = new QComboBox(this);
    lucbProviders->setObjectName(QStringLiteral("lucbProviders"));
    LU_HouseTp = new QComboBox(this);
    LU_HouseTp->setObjectName(QStringLiteral("LU_HouseTp"));

    PosModel = new vh::ui::DataSetModel(&PosDS, this);
    PosModel->setColumns({vh::ui::readOnlyColumn(QStringLiteral("Descr"), QStringLiteral("Позиция")),
                          vh::ui::readOnlyColumn(QStringLiteral("WinCnt"), QStringLiteral("Кол-во")),
                          vh::ui::readOnlyColumn(QStringLiteral("Cost"), QStringLiteral("Стоимость"), MoneyFormat),
                          vh::ui::readOnlyColumn(QStringLiteral("DATE"), QStringLiteral("Дата"))});
    cxGrid3 = new QTableView(this);
    cxGrid3->setObjectName(QStringLiteral("cxGrid3"));
    cxGrid3->setModel(PosModel);
    cxGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid3->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid3->verticalHeader()->hide();
    // Must follow setModel, which creates the selection model. When no row is current the index is
    // invalid and its row is -1, which PositionChanged ignores.
    connect(cxGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { PositionChanged(current.row()); });

    btAdd = new QPushButton(QStringLiteral("Добавить"), this);
    btDel = new QPushButton(QStringLiteral("Удалить"), this);
    btEdit = new QPushButton(QStringLiteral("Редактировать"), this);
    connect(btAdd, &QPushButton::clicked, this, &TMntgFrm::AddByDialog);
    connect(btDel, &QPushButton::clicked, this, &TMntgFrm::DeletePosition);
    connect(btEdit, &QPushButton::clicked, this, &TMntgFrm::EditByDialog);
    // A double click on a row's cell edits it; headers and empty space give no index.
    connect(cxGrid3, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        // Goes through the button, so the double click does nothing while btEdit is disabled.
        if (index.isValid())
            btEdit->click();
    });
    cxGrid3->setAcceptDrops(true);
    // An item view receives its drag and drop events on the viewport, so the filter is installed
    // there and not on the view.
    cxGrid3->viewport()->installEventFilter(this);

    InOrderModel = new TDragRowsModel(&cdsInOrder, this);
    vh::ui::DataSetColumn mark;
    mark.fieldName = QStringLiteral("CLR_CELL");
    mark.caption = QStringLiteral("Есть");
    mark.check = true;
    mark.readOnly = true;
    // The sense is reversed here: CLR_CELL 0 shows a check mark and 1 shows none.
    mark.checkedValue = vh::db::Value(0);
    mark.uncheckedValue = vh::db::Value(1);
    InOrderModel->setColumns({mark, vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Наименование")),
                              vh::ui::readOnlyColumn(QStringLiteral("WinCnt"), QStringLiteral("Кол-во"))});
    grInOrder = new QTableView(this);
    grInOrder->setObjectName(QStringLiteral("grInOrder"));
    grInOrder->setModel(InOrderModel);
    grInOrder->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Lets several rows be selected and dragged together.
    grInOrder->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grInOrder->setDragEnabled(true);
    grInOrder->setDragDropMode(QAbstractItemView::DragOnly);
    grInOrder->setItemDelegateForColumn(0, new TMarkDelegate(*this, grInOrder));
    grInOrder->verticalHeader()->hide();

    OperModel = new vh::ui::DataSetModel(&OperDS, this);
    vh::ui::DataSetColumn use;
    use.fieldName = QStringLiteral("Use");
    use.caption = QStringLiteral("Выбор");
    use.check = true;
    use.readOnly = true; // switched through ToggleOperation, which reprices
    use.checkedValue = vh::db::Value(true);
    use.uncheckedValue = vh::db::Value(false);
    OperModel->setColumns(
        {use, vh::ui::readOnlyColumn(QStringLiteral("OprDscr"), QStringLiteral("Операция")),
         vh::ui::readOnlyColumn(QStringLiteral("Cost"), QStringLiteral("Стоимость"), QStringLiteral("0.00"))});
    // The data passes from OperDS through OperModel and this grouping model to the tree. An index
    // from the tree is therefore not a record position.
    OperGroups = new vh::ui::DataSetGroupModel(this);
    OperGroups->setSourceModel(OperModel);
    OperGroups->setGrouping(QStringLiteral("GrpDescr"), QString());
    // The single summary defined here is the text UpdateFooter shows.
    OperGroups->setFooterSummaries({{QStringLiteral("Cost"), MoneyFormat}});
    cxGrid2 = new QTreeView(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setModel(OperGroups);
    // Cells are never edited in place; a click in the Use column is what switches an operation.
    cxGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(cxGrid2, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == UseColumn)
            ToggleOperation(index);
    });
    connect(cxGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { OperationChanged(current); });
    // The total can change by a reload of the rows or by a change of single values, so both
    // signals are followed.
    connect(OperGroups, &QAbstractItemModel::modelReset, this, &TMntgFrm::UpdateFooter);
    connect(OperGroups, &QAbstractItemModel::dataChanged, this, &TMntgFrm::UpdateFooter);

    lbFooter = new QLabel(this);
    lbFooter->setObjectName(QStringLiteral("lbFooter"));
    edHandPrice = new QLineEdit(this);
    edHandPrice->setObjectName(QStringLiteral("edHandPrice"));
    edHandPrice->setEnabled(false);
    // Only Enter applies a typed price. Moving to another operation replaces the text without
    // applying it.
    connect(edHandPrice, &QLineEdit::returnPressed, this, &TMntgFrm::ApplyHandPrice);
    btClose = new QPushButton(QStringLiteral("Закрыть"), this);
    connect(btClose, &QPushButton::clicked, this, &QDialog::close);

    auto *choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Поставщик"), this));
    choices->addWidget(lucbProviders, 1);
    choices->addWidget(new QLabel(QStringLiteral("Тип дома"), this));
    choices->addWidget(LU_HouseTp, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btAdd, btDel, btEdit})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(choices);
    leftLayout->addWidget(cxGrid3, 2);
    leftLayout->addLayout(buttons);
    leftLayout->addWidget(new QLabel(QStringLiteral("Содержание заказа"), this));
    leftLayout->addWidget(grInOrder, 1);
    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(cxGrid2, 1);
    auto *sums = new QHBoxLayout;
    sums->addWidget(new QLabel(QStringLiteral("Цена вручную"), this));
    sums->addWidget(edHandPrice);
    sums->addStretch();
    sums->addWidget(lbFooter);
    rightLayout->addLayout(sums);
    auto *split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(right);
    auto *closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(btClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(closing);
    resize(900, 560);
}

void TMntgFrm::FillProviders()
{
    // Call this with the handlers detached: the first entry added to an empty combo box becomes
    // current, and an attached handler would take it for the user's choice.
    lucbProviders->clear();
    if (!tblMonProv.active())
        return;
    // Column 0 is the number kept as item data, which findData later searches; column 1 is the
    // name shown.
    for (int row = 0; row < tblMonProv.recordCount(); ++row)
        lucbProviders->addItem(tblMonProv.valueAt(row, 1).asString(), tblMonProv.valueAt(row, 0).asInt());
}

void TMntgFrm::FillHouseTypes()
{
    // Refilling selects the first entry here too, so ShowChoices detaches the handlers before
    // calling this.
    LU_HouseTp->clear();
    if (!WinTPTable.active())
        return;
    for (int row = 0; row < WinTPTable.recordCount(); ++row)
        LU_HouseTp->addItem(WinTPTable.valueAt(row, 1).asString(), WinTPTable.valueAt(row, 0).asInt());
}

void TMntgFrm::ShowChoices()
{
    // Remembers whether the handlers were attached, so that showing the stored choices neither
    // selects anything anew nor attaches handlers that were off before.
    const bool attached = FHandlersAttached;
    AttachChoiceHandlers(false);
    FillHouseTypes();
    // A stored number that is not in the list gives -1 from findData, which leaves the box without
    // a choice.
    lucbProviders->setCurrentIndex(lucbProviders->findData(FProvider));
    LU_HouseTp->setCurrentIndex(LU_HouseTp->findData(FHouseTp));
    AttachChoiceHandlers(attached);
}

void TMntgFrm::AttachChoiceHandlers(bool attach)
{
    // May be called before the combo boxes are made, when there is nothing to attach to.
    if (!lucbProviders)
        return;
    // Acts only on a change of state. Connecting a second time would run each selection twice.
    if (attach && !FHandlersAttached) {
        // The list follows its dataset after the lookups were opened again.
        if (lucbProviders->count() != (tblMonProv.active() ? tblMonProv.recordCount() : 0))
            FillProviders();
        // Done before the connection below, so restoring the stored provider does not call
        // SelectProvider.
        lucbProviders->setCurrentIndex(lucbProviders->findData(FProvider));
        connect(lucbProviders, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index >= 0)
                SelectProvider(lucbProviders->itemData(index).toInt());
        });
        connect(LU_HouseTp, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index >= 0)
                SelectHouseType(LU_HouseTp->itemData(index).toInt());
        });
    } else if (!attach && FHandlersAttached) {
        // The lambdas cannot be named here, so the null slot removes all connections from this
        // signal to the window.
        disconnect(lucbProviders, &QComboBox::currentIndexChanged, this, nullptr);
        disconnect(LU_HouseTp, &QComboBox::currentIndexChanged, this, nullptr);
    }
    FHandlersAttached = attach;
}

void TMntgFrm::showEvent(QShowEvent *event)
{
    FShown = true;
    // No row has this number, so the next valid PositionChanged counts as a move and expands the
    // groups.
    FLastPositionRow = -1;
    QDialog::showEvent(event);
    cxGrid2->expandAll();
    UpdateFooter();
}

void TMntgFrm::hideEvent(QHideEvent *event)
{
    // Closing hides the window too, so the check runs once for either.
    CheckChoices();
    FShown = false;
    QDialog::hideEvent(event);
}

void TMntgFrm::PositionChanged(int row)
{
    // Row -1 means that no position is current; the dataset then keeps its record.
    if (row < 0 || row >= PosDS.recordCount())
        return;
    PosDS.setRecNo(row + 1);
    // Expands only on a move to another row, so groups the user collapsed stay collapsed when the
    // same row is reported again.
    if (FShown && row != FLastPositionRow)
        cxGrid2->expandAll();
    FLastPositionRow = row;
    // The operation picked before belonged to the earlier selection, so the empty index clears and
    // disables the hand price.
    OperationChanged(QModelIndex());
    UpdateFooter();
}

QModelIndex TMntgFrm::OperationIndex(int32_t costId) const
{
    const int idColumn = OperDS.fieldByName(QStringLiteral("ID")).index();
    // Searches the source rows by ID and returns the index in the grouped model, which is the one
    // the tree understands. An unknown ID gives an invalid index.
    for (int row = 0; row < OperDS.recordCount(); ++row)
        if (OperDS.valueAt(row, idColumn).asInt() == costId)
            return OperGroups->indexOfSourceRow(row, UseColumn);
    return {};
}

void TMntgFrm::ToggleOperation(const QModelIndex &index)
{
    // A group heading has no source row and gives a negative number, so clicking one switches
    // nothing.
    const int row = OperGroups->sourceRow(index);
    if (row < 0)
        return;
    // The operation must be current first, since both the reading of Use and SetOperationUse work
    // on the current record.
    OperDS.setRecNo(row + 1);
    SetOperationUse(!OperDS.fieldByName(QStringLiteral("Use")).asBoolean());
    // Switching may change the cost or whether it can be typed, so the hand price field is
    // refreshed.
    OperationChanged(index);
    UpdateFooter();
}

void TMntgFrm::OperationChanged(const QModelIndex &index)
{
    const int row = index.isValid() ? OperGroups->sourceRow(index) : -1;
    if (row >= 0)
        OperDS.setRecNo(row + 1);
    // CanTypeCost is asked only once a real operation has been made current; on a heading it would
    // answer for the record left from before.
    const bool typed = row >= 0 && CanTypeCost();
    edHandPrice->setEnabled(typed);
    edHandPrice->setText(typed ? vh::text::floatToStr(OperDS.fieldByName(QStringLiteral("Cost")).asFloat())
                               : QString());
}

void TMntgFrm::ApplyHandPrice()
{
    // Asked again on Enter, because the field's enabled state dates from the last
    // OperationChanged.
    if (!CanTypeCost())
        return;
    // A text TypeCost does not accept is replaced with 0 in the field.
    if (!TypeCost(edHandPrice->text()))
        edHandPrice->setText(QStringLiteral("0"));
    UpdateFooter();
}

void TMntgFrm::UpdateFooter()
{
    const QStringList texts = OperGroups->footerTexts();
    // Without any summary texts the label is cleared, so no old total remains.
    lbFooter->setText(texts.isEmpty() ? QString() : texts.first());
}
