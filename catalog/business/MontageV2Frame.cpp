/*
 * Shows the installation price lists as a supplier grid above three tabs: a grouped editor, a flat
 * list of costs and the suppliers of services. The grouped editor is a chain of lists, house
 * types, elements, operation groups and costs, where a row is added under the current row of the
 * list to its left. The datasets belong to the data module, and the grids follow their current
 * rows, so a button handler works on the dataset and not on the view. Button and menu handlers run
 * through RunCommand. Bulk changes first collect ids from the selected rows, then call the bulk
 * routine, reload the list and report the outcome.
 */
#include "catalog/business/MontageV2Frame.h"

#include "catalog/business/MntgBulk.h"
#include "catalog/business/MntgDM.h"
#include "catalog/business/MontCostTbl.h"
#include "catalog/business/MontageAdd.h"
#include "catalog/business/MontageDialogs.h"
#include "catalog/business/MontageGrids.h"
#include "catalog/business/MontageTools.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/UiHandler.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

namespace {

const QString NoHouseType = QStringLiteral("Не создан или не выбран тип объекта!");

// A grid above its buttons.
QWidget *WithButtons(QWidget *grid, std::initializer_list<QPushButton *> buttons)
{
    // The box starts without a parent and takes over the grid and the buttons; whoever places the
    // box, here the splitter, becomes its owner.
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    grid->setParent(box);
    layout->addWidget(grid, 1);
    auto *row = new QHBoxLayout;
    for (QPushButton *button : buttons) {
        button->setParent(box);
        row->addWidget(button);
    }
    // The stretch keeps the buttons together at the left edge when the column is wider than they
    // are.
    row->addStretch();
    layout->addLayout(row);
    return box;
}

QPushButton *Button(const char *name, const char *text)
{
    auto *button = new QPushButton(QString::fromUtf8(text));
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

TfrMontageV2::TfrMontageV2(TDM &dm, TMntgDM &mntg, QWidget *parent) : QWidget(parent), FDM(dm), FMntg(mntg)
{
    setObjectName(QStringLiteral("frMontageV2"));
    // These dialogs are created once and only shown again later, so they are built before any
    // button can open them.
    fMontageAdd = new TfMontageAdd(mntg, this);
    fMontageGrpAdd = new TfMontageGrpAdd(mntg, this);
    fMontageOperAdd = new TfMontageOperAdd(mntg, this);

    tvProv = MontageGrid("tvProv", mntg.MonProv, {GridColumn("DESCR", "Поставщик монтажа")}, this);
    tvAll = MontageGrid(
        "tvAll", mntg.AllList,
        {vh::ui::readOnlyColumn(QStringLiteral("HOUSE_DESCR"), QStringLiteral("Объект")),
         vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Категория")),
         vh::ui::readOnlyColumn(QStringLiteral("TP_DESCR"), QStringLiteral("Тип изделия")),
         vh::ui::readOnlyColumn(QStringLiteral("GEO_DESCR"), QStringLiteral("Геом.")),
         vh::ui::readOnlyColumn(QStringLiteral("OP_TP_DESCR"), QStringLiteral("Группа")),
         vh::ui::readOnlyColumn(QStringLiteral("OP_DESCR"), QStringLiteral("Операция")),
         vh::ui::readOnlyColumn(QStringLiteral("USL_DESCR"), QStringLiteral("Услуга")),
         vh::ui::readOnlyColumn(QStringLiteral("COST_ZAKUP"), QStringLiteral("Закупка"),
                                QStringLiteral(",0.00;-,0.00")),
         vh::ui::readOnlyColumn(QStringLiteral("COST"), QStringLiteral("Прод."), QStringLiteral(",0.00;-,0.00")),
         ChoiceColumn("UNIT", "Ед.", MontageUnitItems()),
         vh::ui::readOnlyColumn(QStringLiteral("INTABLE"), QStringLiteral("Табл")),
         vh::ui::readOnlyColumn(QStringLiteral("HAND"), QStringLiteral("Руч.ввод"))},
        this, QAbstractItemView::ExtendedSelection);
    // The list is for viewing and selecting only, whatever its columns would allow; its prices are
    // changed through the menu action below.
    tvAll->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pmAll = new QMenu(this);
    pmAll->addAction(QStringLiteral("Установить цены"), this, [this] { RunCommand([this] { N2Click(); }); });
    // A scroll area reports the position of this signal in viewport coordinates, so the viewport,
    // not the grid, must map it to the screen.
    connect(tvAll, &QWidget::customContextMenuRequested, pmAll,
            [this](const QPoint &at) { pmAll->popup(tvAll->viewport()->mapToGlobal(at)); });

    // PROVIDER_ID is shown as the NAME of the provider with that ID, taken from qrProviders.
    auto provider = LookupColumn("PROVIDER_ID", "Поставщик", mntg.qrProviders, "ID", "NAME");
    tvUslugi = MontageGrid("tvUslugi", mntg.Uslugi,
                           {vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Услуга")), provider}, this);

    pcMain = new QTabWidget(this);
    tsGroup = GroupingPage();
    tsAll = new QWidget;
    (new QVBoxLayout(tsAll))->addWidget(tvAll);
    tsProv = new QWidget;
    (new QVBoxLayout(tsProv))->addWidget(GridWithNavigator(tsProv, tvUslugi, mntg.Uslugi, false));
    pcMain->addTab(tsGroup, QStringLiteral("Группировка"));
    pcMain->addTab(tsAll, QStringLiteral("Список"));
    pcMain->addTab(tsProv, QStringLiteral("Поставщики"));
    // The starting tab is set before currentChanged is connected, so building the frame does not
    // query the full list. Later, each switch to this tab reloads it, which picks up changes made
    // on the other tabs.
    pcMain->setCurrentWidget(tsAll);
    connect(pcMain, &QTabWidget::currentChanged, this, [this] {
        if (pcMain->currentWidget() == tsAll)
            RunCommand([this] { tsAllShow(); });
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GridWithNavigator(this, tvProv, mntg.MonProv, true));
    layout->addWidget(pcMain, 1);
}

// The grids go before the models they show.
TfrMontageV2::~TfrMontageV2()
{
    // The cost view is a tree, so it cannot stand in the list of table views below and is deleted
    // on its own.
    delete tvCosts;
    for (QTableView *grid : {tvGroups, tvElems, tvHouses, tvAll, tvUslugi, tvProv})
        delete grid;
}

QWidget *TfrMontageV2::GroupingPage()
{
    TMntgDM &m = FMntg;
    // The sorting model orders only what is displayed. Row numbers in this view can therefore
    // differ from those in the dataset.
    tvHouses = SortedMontageGrid("tvHouses", m.Houses,
                                 {vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Типы объектов"))},
                                 this, QStringLiteral("DESCR"), Qt::DescendingOrder);
    // Several elements can be selected here because the template action in the menu works on all
    // of them at once.
    tvElems = SortedMontageGrid(
        "tvElems", m.qGetGrp, {vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Элементы монтажа"))},
        this, QStringLiteral("DESCR"), Qt::AscendingOrder, QAbstractItemView::ExtendedSelection);
    tvGroups = MontageGrid("tvGroups", m.GroupsUsl,
                           {vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Группы"))}, this);
    tvCosts = new QTreeView;
    tvCosts->setObjectName(QStringLiteral("tvCosts"));
    tvCosts->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvCosts->setSelectionMode(QAbstractItemView::SingleSelection);
    tvCosts->setItemDelegate(new TColumnChoiceDelegate(tvCosts));
    auto *costs = new vh::ui::DataSetModel(&m.Costs, this);
    costs->setColumns({vh::ui::readOnlyColumn(QStringLiteral("OPER_DESCR"), QStringLiteral("Операция")),
                       ChoiceColumn("UNIT", "Параметр", MontageUnitItems()),
                       FormattedColumn("COST_ZKUP", "Цена закуп.", ",0.00;-,0.00"),
                       FormattedColumn("COST", "Цена прод.", ",0.00;-,0.00"),
                       CheckColumn("INTABLE", "Таблица", QStringLiteral("Y"), QStringLiteral("N")),
                       CheckColumn("HAND", "Руч.ввод", 1, 0)});
    // The cost columns sit under a grouping model: one level of headings by USLUG_ID, and within a
    // heading the rows are ordered by HAND.
    auto *byService = new vh::ui::DataSetGroupModel(this);
    byService->setSourceModel(costs);
    // Without this call the grouping layer would decide on its own default whether the price, unit
    // and check columns can be edited through it.
    byService->setEditable(true);
    byService->setGroupLevels(
        {{QStringLiteral("USLUG_ID"), Qt::AscendingOrder,
          [&m](const vh::db::Value &service) {
              // The heading shows the name of the service, looked up by its id. While the service
              // list is closed the heading is empty, as there is nothing to look in.
              return m.Uslugi.active()
                         ? m.Uslugi.lookup(QStringLiteral("ID"), {service}, QStringLiteral("DESCR")).asString()
                         : QString();
          }}},
        QStringLiteral("HAND"));
    tvCosts->setModel(byService);
    // A tree view forgets which branches are open when its model resets. Connecting after setModel
    // lets the view handle the reset first, so the expansion is done on the new rows.
    connect(byService, &QAbstractItemModel::modelReset, tvCosts, &QTreeView::expandAll);
    FollowFocusedRow(tvCosts, m.Costs);
    pmElems = new QMenu(this);
    pmElems->addAction(QStringLiteral("Выбрать шаблон"), this, [this] { RunCommand([this] { N1Click(); }); });
    connect(tvElems, &QWidget::customContextMenuRequested, pmElems,
            [this](const QPoint &at) { pmElems->popup(tvElems->viewport()->mapToGlobal(at)); });

    btAddHouseTp = Button("btAddHouseTp", "Добавить");
    btDelHouseTp = Button("btDelHouseTp", "Удалить");
    btEditHouseTp = Button("btEditHouseTp", "Изменить");
    btAddMntg = Button("btAddMntg", "Добавить");
    btDelMntg = Button("btDelMntg", "Удалить");
    btEditElem = Button("btEditElem", "Изменить");
    btAddGroup = Button("btAddGroup", "Добавить");
    btDelGroup = Button("btDelGroup", "Удалить");
    btAddCost = Button("btAddCost", "Добавить");
    btDelCost = Button("btDelCost", "Удалить");
    btCostTable = Button("btCostTable", "Таблица стоимостей...");
    // One table pairs each button with its method, so every handler gets the same RunCommand
    // wrapping from the loop below. A new button needs an entry here to do anything.
    const std::pair<QPushButton *, void (TfrMontageV2::*)()> handlers[] = {
        {btAddHouseTp, &TfrMontageV2::btAddHouseTpClick},
        {btDelHouseTp, &TfrMontageV2::btDelHouseTpClick},
        {btEditHouseTp, &TfrMontageV2::btEditHouseTpClick},
        {btAddMntg, &TfrMontageV2::btAddMntgClick},
        {btDelMntg, &TfrMontageV2::btDelMntgClick},
        {btEditElem, &TfrMontageV2::btEditElemClick},
        {btAddGroup, &TfrMontageV2::btAddGroupClick},
        {btDelGroup, &TfrMontageV2::btDelGroupClick},
        {btAddCost, &TfrMontageV2::btAddCostClick},
        {btDelCost, &TfrMontageV2::btDelCostClick},
        {btCostTable, &TfrMontageV2::tvCostsTBLPropertiesButtonClick},
    };
    for (const auto &entry : handlers) {
        // The method pointer is copied so that the lambda does not refer to the local table, which
        // is gone once the page is built.
        const auto handler = entry.second;
        connect(entry.first, &QPushButton::clicked, this,
                [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
    }
    // The extras editor opens for an element that is an extras group.
    // The button is the context: it may go before the models while the frame is taken down.
    connect(tvElems->selectionModel(), &QItemSelectionModel::currentRowChanged, btEditElem,
            [this] { UpdateElementButtons(); });
    // A reset can change the current element without a currentRowChanged signal, so the button
    // state is worked out on both.
    connect(tvElems->model(), &QAbstractItemModel::modelReset, btEditElem, [this] { UpdateElementButtons(); });
    // Neither signal has to fire before the page is first seen, so the state is set once here.
    UpdateElementButtons();

    auto *page = new QSplitter(Qt::Horizontal);
    page->addWidget(WithButtons(tvHouses, {btAddHouseTp, btDelHouseTp, btEditHouseTp}));
    page->addWidget(WithButtons(tvElems, {btAddMntg, btDelMntg, btEditElem}));
    page->addWidget(WithButtons(tvGroups, {btAddGroup, btDelGroup}));
    // The navigator box is created without a parent because WithButtons gives it one.
    page->addWidget(
        WithButtons(GridWithNavigator(nullptr, tvCosts, m.Costs, false), {btAddCost, btDelCost, btCostTable}));
    return page;
}

void TfrMontageV2::UpdateElementButtons()
{
    const vh::db::DataSet &elems = FMntg.qGetGrp;
    // The order of the tests matters: the field is read only when the list is open and has a row.
    // A MON_GROUP_ID of 3 enables the button; 2 or 4 leaves it disabled.
    btEditElem->setEnabled(elems.active() && !elems.isEmpty() &&
                           elems.fieldByName(QStringLiteral("MON_GROUP_ID")).asInteger() == 3);
}

void TfrMontageV2::RefreshData()
{
    TMntgDM &m = FMntg;
    // The lists are reloaded from the top down, since each query depends on the current row of the
    // list above. The loading flag is held for the whole run and cleared before the supplier's
    // scroll handler is called once at the end.
    m.SetLoading(true);
    Reopen(m.MonProv);
    m.MonProv.first();
    ReopenWith(m.Houses, QStringLiteral("PROV"), m.CurrentSupplier());
    m.Houses.first();
    // An empty list stops the descent here: with no house type there is no element to load, and
    // with no element there are no operation groups.
    if (!m.Houses.isEmpty()) {
        m.ReloadElements();
        if (!m.qGetGrp.isEmpty())
            m.ReloadOperationGroups();
    }
    m.SetLoading(false);
    // Called by hand after the flag is cleared, so that the handler runs for the supplier that is
    // now current.
    m.MonProvAfterScroll();
    UpdateElementButtons();
}

void TfrMontageV2::tsAllShow() { FMntg.ReloadAllList(); }

bool TfrMontageV2::AskHouseType(QString &text)
{
    TfAddHouseTp dialog(this);
    // On anything but OK the caller's text stays untouched and the result is false.
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return false;
    text = dialog.edDescr->text();
    return true;
}

void TfrMontageV2::btAddHouseTpClick()
{
    TMntgDM &m = FMntg;
    QString text;
    // The tests run from left to right, so the dialog appears only when there is a supplier to
    // attach the new house type to.
    if (!m.MonProv.active() || m.MonProv.isEmpty() || !AskHouseType(text))
        return;
    m.Houses.append();
    // The new row is tied to the current supplier and marked with USE 1, the mark that
    // btDelHouseTpClick sets to 0.
    m.Houses.fieldByName(QStringLiteral("MON_PROV_ID")).setAsInteger(m.CurrentSupplier());
    m.Houses.fieldByName(QStringLiteral("DESCR")).setAsString(text);
    m.Houses.fieldByName(QStringLiteral("USE")).setAsInteger(1);
    m.Houses.post();
}

void TfrMontageV2::btEditHouseTpClick()
{
    TMntgDM &m = FMntg;
    QString text;
    // Without a house type there is nothing to rename.
    if (!m.MonProv.active() || m.MonProv.isEmpty() || m.Houses.isEmpty() || !AskHouseType(text))
        return;
    m.Houses.edit();
    m.Houses.fieldByName(QStringLiteral("DESCR")).setAsString(text);
    m.Houses.post();
}

void TfrMontageV2::btDelHouseTpClick()
{
    TMntgDM &m = FMntg;
    QString ignored;
    // The same dialog serves as the confirmation here; its text is dropped and only OK or cancel
    // counts.
    if (!m.MonProv.active() || m.MonProv.isEmpty() || m.Houses.isEmpty() || !AskHouseType(ignored))
        return;
    m.Houses.edit();
    // The house type is not removed from the table: its USE goes from 1 to 0 and the row is posted
    // like any other edit.
    m.Houses.fieldByName(QStringLiteral("USE")).setAsInteger(0);
    m.Houses.post();
}

void TfrMontageV2::btAddMntgClick() { ShowBelow(FMntg.Houses, fMontageAdd); }

void TfrMontageV2::ShowBelow(const vh::db::DataSet &above, QDialog *dialog)
{
    // A closed list counts the same as an empty one: there is no parent row, so the message
    // replaces the dialog.
    if (!above.active() || above.isEmpty())
        AppMessageBox(NoHouseType, vh::ui::MbOk);
    else
        vh::ui::showModal(dialog);
}

void TfrMontageV2::DeleteCurrent(const vh::db::DataSet &ds, const char *nameField, bool (TMntgDM::*remove)(),
                                 void (TMntgDM::*reload)())
{
    // An empty list has no row to name or delete.
    if (!ds.active() || ds.isEmpty())
        return;
    // The name is read for the question while the row is still there; trimmed, so that padding
    // does not come before the question mark.
    const QString name = ds.fieldByName(QLatin1String(nameField)).asString().trimmed();
    if (vh::ui::messageBox(QStringLiteral("Вы действительно хотите удалить ") + name + QStringLiteral("?"),
                           QStringLiteral("Вопрос"), vh::ui::MbYesNo) != vh::ui::IdYes)
        return;
    // The caller must pass a remove and a reload that belong to the same list as ds. When remove
    // returns false the list is not reloaded and keeps its position.
    if ((FMntg.*remove)())
        (FMntg.*reload)();
}

void TfrMontageV2::btDelMntgClick()
{
    DeleteCurrent(FMntg.qGetGrp, "DESCR", &TMntgDM::DeleteElement, &TMntgDM::ReloadElements);
}

void TfrMontageV2::btEditElemClick()
{
    TMntgDM &m = FMntg;
    if (!m.qGetGrp.active() || m.qGetGrp.isEmpty())
        return;
    // The current element's DATA_ID is the key of its extras group. The items are loaded for it
    // before the dialog is built, and the dialog gets the same key.
    const int32_t group = m.qGetGrp.fieldByName(QStringLiteral("DATA_ID")).asInteger();
    m.LoadExtraItems(group);
    TfMontageDopEdit dialog(m, group, this);
    vh::ui::showModal(&dialog);
}

void TfrMontageV2::btAddGroupClick() { ShowBelow(FMntg.qGetGrp, fMontageGrpAdd); }

void TfrMontageV2::btDelGroupClick()
{
    DeleteCurrent(FMntg.GroupsUsl, "DESCR", &TMntgDM::DeleteOperationGroup, &TMntgDM::ReloadOperationGroups);
}

void TfrMontageV2::btAddCostClick() { ShowBelow(FMntg.GroupsUsl, fMontageOperAdd); }

void TfrMontageV2::btDelCostClick()
{
    DeleteCurrent(FMntg.Costs, "OPER_DESCR", &TMntgDM::DeleteCost, &TMntgDM::ReloadCosts);
}

void TfrMontageV2::tvCostsTBLPropertiesButtonClick()
{
    // An edited cost row is posted first, so the table window does not open over unsaved changes.
    PostIfEditing(FMntg.Costs);
    ShowMontCostTbl(FDM, CurrentId(FMntg.Costs), this);
}

void TfrMontageV2::N1Click()
{
    TMntgDM &m = FMntg;
    TfMontageSelTmp dialog(m, this);
    // A zero id means that the template list was empty, so OK then does nothing, like cancel.
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk || dialog.TemplateId() == 0)
        return;
    std::vector<int32_t> targets;
    // The field position is found once, and the ids are then read by row number, because the
    // selection can cover many rows while the dataset has one current row.
    const int id = m.qGetGrp.fieldByName(QStringLiteral("ID")).index();
    for (int row : SelectedDataRows(tvElems))
        targets.push_back(m.qGetGrp.valueAt(row, id).asInt());
    const TBulkOutcome outcome = CopyInstallationTemplate(m, dialog.TemplateId(), targets, dialog.Mode());
    // The copy can change the groups of the current element, so they are reloaded before the
    // outcome is shown.
    m.ReloadOperationGroups();
    ReportBulkOutcome(outcome);
}

void TfrMontageV2::N2Click()
{
    TMntgDM &m = FMntg;
    TfMontageSetCosts dialog(this);
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    std::vector<TListedCost> costs;
    // The constant reference limits the loop to reading: the costs are gathered from the list
    // without editing it.
    const vh::db::DataSet &all = m.AllList;
    const int id = all.fieldByName(QStringLiteral("ID")).index();
    const int cost = all.fieldByName(QStringLiteral("COST")).index();
    const int zakup = all.fieldByName(QStringLiteral("COST_ZAKUP")).index();
    // The current sale and purchase prices travel with each id, because a K·X+B recalculation
    // needs them as X.
    for (int row : SelectedDataRows(tvAll))
        costs.push_back(
            {all.valueAt(row, id).asInt(), all.valueAt(row, cost).asCurrency(), all.valueAt(row, zakup).asCurrency()});
    // The dialog is closed but still exists, so Prices() can read its fields and post an
    // unfinished table row.
    const TBulkOutcome outcome = SetInstallationPrices(m, costs, dialog.Prices());
    // The list is queried again after the run, so the grid shows the stored prices when the report
    // appears.
    m.ReloadAllList();
    ReportBulkOutcome(outcome);
}
