/*
 * Shows and edits the head of an order: dealer, notes, dates, delivery and the window counts of
 * one stage. The constructor builds the controls once; FormShow then loads an order into them,
 * lays over the edits held by the main window's copy, fills the lists and clears Loading. The
 * loaders leave ids in members and properties, and LoadLists selects by them, so it has to run
 * after them. Change handlers pass prices on to the host's price structure and use Loading to tell
 * filling from user input. HeadValues reads the controls back as plain values, both for the
 * calendar's request and for the state recorded as shown.
 */
#include "designer/orders/forms/NewOrder2Full.h"

#include "designer/core/SystemParams.h"
#include "designer/data/ModulePlugIns.h"
#include "designer/data/OVBase.h"
#include "designer/orders/OrderHost.h"
#include "designer/orders/days/DCL_DM.h"
#include "designer/orders/forms/CalendarFrm.h"
#include "designer/orders/forms/NewOrder2FullControls.h"
#include "designer/orders/forms/SetOrdPrmFrm.h"
#include "designer/orders/head/ExtraPrices.h"
#include "designer/orders/head/OrderFormQueries.h"
#include "designer/orders/head/OrderRequests.h"
#include "designer/orders/head/TagWalk.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/DateDouble.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <functional>

using namespace order_form;

namespace {

// Dynamic property with a control's place in the Enter-key order. MoveFocusFrom reads it; a widget
// that was never given one reads as 0.
const char *const TagProperty = "Tag";
constexpr int FloorMin = 1;
constexpr int FloorMax = 59;

// Either of these two rights is enough to open the period lists; PeriodMayChange refuses only when
// both are missing.
constexpr int32_t ChangeDatesRight = 29;
constexpr int32_t ChangeDatesRightToo = 27;
// From this state id on, PeriodMayChange treats the order as being produced and locks the ready
// period.
constexpr int32_t FirstProducingStateId = 1100;
constexpr int32_t ChangeDealerRight = 42;

// A list that asks before it drops down; a refusal has shown its message and the list stays shut.
class TCheckedComboBox : public QComboBox {
public:
    TCheckedComboBox(QWidget *parent, std::function<bool()> allowed) : QComboBox(parent), FAllowed(std::move(allowed))
    {}
    void showPopup() override
    {
        // The question is put at each opening, not once at construction, so the answer follows the
        // stage loaded since then and the user's rights at that moment.
        if (FAllowed())
            QComboBox::showPopup();
    }

private:
    std::function<bool()> FAllowed;
};

void SetTag(QWidget *widget, int32_t tag) { widget->setProperty(TagProperty, tag); }

// A null date becomes an empty text, which is how the date editors and the stage grid show that
// there is none.
QString DateText(const vh::db::Value &value)
{
    return value.isNull() ? QString() : value.asDate().toString(DateFormat);
}

// Stands the list on the row whose id is id, on none without one.
void SelectId(QComboBox *box, const QVariant &id)
{
    // Blocked because callers set values that are already known; otherwise the change signal would
    // run DateChanged or the price handlers as if the user had chosen.
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(box->findData(id));
}

// A read-only text that swallows typing.
QLineEdit *ReadOnlyText(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TFNewOrder2Full::TFNewOrder2Full(TOrderHost &host, vh::db::Transaction &orders, vh::db::Transaction &ordersWrite,
                                 TOVBase &base, TModulePlugIns *plugIns, QWidget *parent)
    : QDialog(parent), FHost(host), FPlugIns(plugIns), FOrders(orders), FOrdersWrite(ordersWrite), FBase(base),
      FSystem(base.Tr1)
{
    setObjectName(QStringLiteral("FNewOrder2Full"));
    // The controls must exist before the plug-ins attach to the form and before ReadSystemParams
    // enables some of them and renames IsWhiteDB.
    BuildControls();
    if (FPlugIns)
        FPlugIns->AttachToOrderForm(this);
    ReadSystemParams();
    // The calendar's month request describes the order this form shows.
    if (CalendarFrm)
        CalendarFrm->OrderArguments = [this](TiXmlElement *arguments) { AddOrderArguments(arguments); };
}

// Describes the order by what the controls hold now, saved or not. Without DCL_DM the
// characteristics pointer is null and is passed on as null.
void TFNewOrder2Full::AddOrderArguments(TiXmlElement *arguments) const
{
    const TOrdDescrPtr characteristics = DCL_DM ? DCL_DM->BuildStatistics(false) : TOrdDescrPtr();
    BuildOrderXml(HeadValues(), characteristics.get(), arguments);
}

TFNewOrder2Full::~TFNewOrder2Full()
{
    // Detached here, while the child controls still exist; Qt deletes them only after this body
    // has ended.
    if (FPlugIns)
        FPlugIns->DetachFromForm(this);
    // The callback set in the constructor captures this form, so it must go with it, or the
    // calendar's next month request would call into a destroyed object.
    if (CalendarFrm)
        CalendarFrm->OrderArguments = nullptr;
}

// Creates the controls as children of the form, so Qt deletes them with it, then gives them their
// tags, lays them out and connects the signals last, so that nothing set up earlier runs a
// handler.
void TFNewOrder2Full::BuildControls()
{
    teNumber = ReadOnlyText(this);
    OrderDate = ReadOnlyText(this);
    CBDealer = new QComboBox(this);
    LDealer = ReadOnlyText(this);
    Chg_Dealer = new QToolButton(this);
    lbProvDeal = new QLabel(QStringLiteral("Пост. Д"), this);
    cbProvDeal = new QComboBox(this);
    edProvDeal = ReadOnlyText(this);
    btProvDeal = new QToolButton(this);
    btProvDeal->setToolTip(QStringLiteral("Редактирование дилера"));
    lbNumberD = new QLabel(QStringLiteral("Номер Д"), this);
    edNumberD = new QLineEdit(this);
    edNumberD->setMaxLength(15);
    Chg_DNumber = new QToolButton(this);
    lbManager = new QLabel(QStringLiteral("Менед"), this);
    cbManager = new QComboBox(this);
    edManager = ReadOnlyText(this);
    btManager = new QToolButton(this);
    // The checked state means "being edited": the toggled signal hands it to the click handlers as
    // their pressed argument.
    for (QToolButton *toggle : {Chg_Dealer, btProvDeal, Chg_DNumber, btManager})
        toggle->setCheckable(true);
    edNote1 = new QLineEdit(this);
    edNote2 = new QLineEdit(this);
    edNote3 = new QLineEdit(this);
    for (QLineEdit *note : {edNote1, edNote2, edNote3})
        note->setMaxLength(150);
    cxDBCheckBox1 = new QCheckBox(QStringLiteral("Видел"), this);
    IsWhiteDB = new QCheckBox(QStringLiteral("Строители"), this);
    DB1 = new QLineEdit(this);
    // The flag picks the rule in PeriodMayChange: false for the ready period here, true for the
    // unloading period below.
    lcReadyTime = new TCheckedComboBox(this, [this] { return PeriodMayChange(false); });
    DB2 = new QLineEdit(this);
    lcDelivTime = new TCheckedComboBox(this, [this] { return PeriodMayChange(true); });
    lbDB3 = new QLabel(QStringLiteral("Дата начала пр-ва"), this);
    DB3 = new QLineEdit(this);
    edFIO = new QLineEdit(this);
    edFIO->setMaxLength(50);
    edKontData = new QLineEdit(this);
    edKontData->setMaxLength(50);
    edKontNote = new QLineEdit(this);
    edKontNote->setMaxLength(255);
    DOurCar = new QCheckBox(QStringLiteral("Самовывоз"), this);
    edRegion = new QComboBox(this);
    edAddress = new QLineEdit(this);
    edAddress->setMaxLength(256);
    edDelivTime = new QLineEdit(this);
    edDelivTime->setMaxLength(50);
    cbCharge = new QCheckBox(QStringLiteral("Погрузка"), this);
    cbDisCharge = new QCheckBox(QStringLiteral("Разгрузка"), this);
    cbFloor = new QCheckBox(QStringLiteral("Подъём на этаж"), this);
    edFloor = new QLineEdit(this);
    // Floors 1 to 59 (the old mask let a stray blank through).
    edFloor->setValidator(new QIntValidator(FloorMin, FloorMax, edFloor));
    // cbFloorChange opens the field when the box beside it is ticked.
    edFloor->setEnabled(false);
    cxGrid1 = new QTableWidget(0, 2, this);
    cxGrid1->setHorizontalHeaderLabels({QStringLiteral("Дата"), QStringLiteral("Всего")});
    cxGrid1->verticalHeader()->hide();
    cxGrid1->setEnabled(false);
    gdWOrd = new QTableWidget(0, 3, this);
    gdWOrd->setHorizontalHeaderLabels({QStringLiteral("Тип"), QStringLiteral("Всего"), QStringLiteral("Нестанд")});
    gdWOrd->verticalHeader()->hide();
    // The order's totals are for reading only. The stage grid below stays editable except for its
    // type column, which LoadStageWindows locks item by item.
    gdWOrd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gdWStg = new QTableWidget(0, 3, this);
    gdWStg->setHorizontalHeaderLabels({QStringLiteral("Тип"), QStringLiteral("Всего"), QStringLiteral("Нестан")});
    gdWStg->verticalHeader()->hide();
    cxButton1 = new QPushButton(QStringLiteral("..."), this);
    btZamer = new QPushButton(QStringLiteral("Замер"), this);
    btMontage = new QPushButton(QStringLiteral("Монтаж"), this);
    // Both stay hidden until FormShow decides by OrderPlugInsEnabled.
    btZamer->hide();
    btMontage->hide();
    BSave = new QPushButton(QStringLiteral("ОК"), this);
    bExit = new QPushButton(QStringLiteral("Отмена"), this);

    // Tags need be neither unique nor consecutive: four controls share 1, the two period lists
    // share 10, and DOurCar and BSave share 14. A control added to the Enter order needs a tag
    // here and, to react to the key itself, a place in the filter list below.
    SetTag(LDealer, 1);
    SetTag(edProvDeal, 1);
    SetTag(edNumberD, 1);
    SetTag(edManager, 1);
    SetTag(edNote1, 2);
    SetTag(edNote2, 3);
    SetTag(edNote3, 4);
    SetTag(DB1, 8);
    SetTag(lcReadyTime, 10);
    SetTag(lcDelivTime, 10);
    SetTag(edFIO, 11);
    SetTag(edKontData, 12);
    SetTag(edKontNote, 13);
    SetTag(DOurCar, 14);
    SetTag(BSave, 14);
    for (QWidget *edit : std::initializer_list<QWidget *>{edNote1, edNote2, edNote3, edFIO, edKontData, edKontNote,
                                                          DOurCar, edDelivTime, edAddress, edFloor, edRegion, cbCharge,
                                                          cbDisCharge, cbFloor, lcReadyTime, DB1, LDealer, edManager})
        edit->installEventFilter(this);

    auto *grid = new QGridLayout(this);
    int row = 0;
    // Adds one grid row and moves row on. A label passed by the caller is used instead of a new
    // one, and the caption is then ignored; this is how PlaceRows gets labels it can hide along
    // with their row.
    const auto addRow = [&](const QString &caption, std::initializer_list<QWidget *> widgets, QLabel *label = nullptr) {
        if (!label)
            label = new QLabel(caption, this);
        grid->addWidget(label, row, 0);
        auto *line = new QHBoxLayout;
        for (QWidget *widget : widgets)
            line->addWidget(widget);
        grid->addLayout(line, row++, 1);
    };
    addRow(QStringLiteral("Номер"), {teNumber, new QLabel(QStringLiteral("Дата"), this), OrderDate});
    addRow(QStringLiteral("Дилер"), {CBDealer, LDealer, Chg_Dealer});
    addRow(QString(), {cbProvDeal, edProvDeal, btProvDeal}, lbProvDeal);
    addRow(QString(), {edNumberD, Chg_DNumber}, lbNumberD);
    addRow(QString(), {cbManager, edManager, btManager}, lbManager);
    addRow(QStringLiteral("Влияющие на объем выпускаемой продукции"), {edNote1});
    addRow(QStringLiteral("Влияющие на срок изготовления заказа"), {edNote2});
    addRow(QStringLiteral("Финансовые примечания"), {edNote3});
    addRow(QString(), {cxDBCheckBox1, IsWhiteDB, cxButton1});
    addRow(QStringLiteral("Дата готовности"),
           {DB1, new QLabel(QStringLiteral("Период готовности"), this), lcReadyTime});
    addRow(QStringLiteral("Дата отгрузки"), {DB2, new QLabel(QStringLiteral("Период отгрузки"), this), lcDelivTime});
    addRow(QString(), {DB3}, lbDB3);
    addRow(QStringLiteral("ФИО заказчика"), {edFIO});
    addRow(QStringLiteral("Конт. информация"), {edKontData});
    addRow(QStringLiteral("Примечание"), {edKontNote});
    addRow(QStringLiteral("Район доставки"), {DOurCar, edRegion});
    addRow(QStringLiteral("Адрес"), {edAddress});
    addRow(QStringLiteral("Время доставки / Примечания"), {edDelivTime});
    addRow(QString(), {cbCharge, cbDisCharge, cbFloor, edFloor});
    addRow(QStringLiteral("Стадии заказа"), {cxGrid1});
    addRow(QStringLiteral("Количество окон в заказе "), {gdWOrd});
    addRow(QStringLiteral("Количество окон в стадии"), {gdWStg});
    addRow(QString(), {btZamer, btMontage, BSave, bExit});

    connect(CBDealer, &QComboBox::currentIndexChanged, this, &TFNewOrder2Full::CBDealerChanged);
    connect(cbManager, &QComboBox::currentIndexChanged, this, &TFNewOrder2Full::CBDealerChanged);
    connect(DOurCar, &QCheckBox::toggled, this, &TFNewOrder2Full::UpdateDeliveryPrice);
    connect(edRegion, &QComboBox::currentIndexChanged, this, &TFNewOrder2Full::UpdateDeliveryPrice);
    connect(cbFloor, &QCheckBox::toggled, this, &TFNewOrder2Full::cbFloorChange);
    connect(cbCharge, &QCheckBox::toggled, this, &TFNewOrder2Full::cbChargeChange);
    connect(cbDisCharge, &QCheckBox::toggled, this, &TFNewOrder2Full::cbDisChargeChange);
    // editingFinished comes on Enter or when the focus leaves, so a half-typed date is not
    // processed at every key.
    connect(DB1, &QLineEdit::editingFinished, this, [this] { DateChanged(TDateEvent::MakeDate); });
    connect(DB2, &QLineEdit::editingFinished, this, [this] { DateChanged(TDateEvent::UnloadDate); });
    connect(lcReadyTime, &QComboBox::currentIndexChanged, this, [this] { DateChanged(TDateEvent::ReadyPeriod); });
    connect(lcDelivTime, &QComboBox::currentIndexChanged, this, [this] { DateChanged(TDateEvent::UnloadPeriod); });
    connect(cxButton1, &QPushButton::clicked, this, &TFNewOrder2Full::cxButton1Click);
    // The loop variable is captured by value, because the action fires long after the loop has
    // ended; comparing it with DB2 tells the unloading date from the ready date.
    for (QLineEdit *date : {DB1, DB2})
        connect(date->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition),
                &QAction::triggered, this, [this, date] { DateDropDown(date == DB2); });
    connect(IsWhiteDB, &QCheckBox::toggled, this, &TFNewOrder2Full::IsWhiteDBChange);
    // The Window colour that IsWhiteDBChange sets shows only when the widget fills its own
    // background.
    IsWhiteDB->setAutoFillBackground(true);
    // toggled also fires for setChecked calls in code, not just for clicks, so code that resets
    // one of these switches has to block its signals, as Release does.
    connect(Chg_DNumber, &QToolButton::toggled, this, &TFNewOrder2Full::Chg_DNumberClick);
    connect(Chg_Dealer, &QToolButton::toggled, this, &TFNewOrder2Full::Chg_DealerClick);
    connect(btProvDeal, &QToolButton::toggled, this, &TFNewOrder2Full::btProvDealClick);
    connect(btManager, &QToolButton::toggled, this, &TFNewOrder2Full::btManagerClick);
    connect(BSave, &QPushButton::clicked, this, &TFNewOrder2Full::BSaveClick);
    connect(bExit, &QPushButton::clicked, this, &TFNewOrder2Full::bExitClick);
    connect(btMontage, &QPushButton::clicked, this, &TFNewOrder2Full::btMontageClick);
    connect(btZamer, &QPushButton::clicked, this, &TFNewOrder2Full::btZamerClick);
}

// One statement is run again for each parameter name. Its values belong to the row fetched last,
// so they must be taken before the next read.
void TFNewOrder2Full::ReadSystemParams()
{
    vh::db::Statement params(FSystem,
                             QStringLiteral("select intg, flt, str, bool, val from params where par_name=:PAR_NAME"));
    // The row of the parameter, false without one.
    const auto read = [&params](const QString &name) {
        params.setParam(QStringLiteral("PAR_NAME"), name);
        params.execute();
        return params.fetch();
    };
    // On is the default: a missing row or a null INTG counts as switched on, and only a stored 0
    // turns the control off.
    const auto switchedOn = [&](const QString &name) {
        return !read(name) || params.isNull(QStringLiteral("INTG")) ||
               params.value(QStringLiteral("INTG")).asInt() != 0;
    };
    const bool makeDate = switchedOn(QStringLiteral("ENABL_MD"));
    DB1->setEnabled(makeDate);
    lcReadyTime->setEnabled(makeDate);
    cbCharge->setEnabled(switchedOn(QStringLiteral("ENABL_C")));
    cbDisCharge->setEnabled(switchedOn(QStringLiteral("ENABL_DISC")));
    // Here a missing row has other defaults than a switch: FabPeriod becomes 1 and DatesEq false.
    // DateChanged hands both to ApplyDateEvent.
    FabPeriod = read(QStringLiteral("FAB_PERIOD")) ? params.value(QStringLiteral("INTG")).asInt() : 1;
    DatesEq = read(QStringLiteral("DATES_EQ")) && params.value(QStringLiteral("BOOL")).asInt() == 1;
    // Without this row the caption given in BuildControls stays.
    if (read(QStringLiteral("NM_BNAL")))
        IsWhiteDB->setText(params.value(QStringLiteral("STR")).asString().trimmed());
}

// Loads the order OrderId into the controls. The order of steps matters: database rows first, then
// the main window's edited copy over them, then the lists, then the visibility rules, and the
// snapshot of the shown state at the very end.
void TFNewOrder2Full::FormShow()
{
    // While this is set, UpdateDeliveryPrice and the period events return at once. The floor,
    // loading and unloading handlers do so only for an existing order; for a new one they reset
    // their price even during loading.
    Loading = true;
    ShownDealerId = 0;
    setWindowTitle(IsNewOrder ? QStringLiteral("Новый заказ") : QStringLiteral("Редактирование заказа"));
    if (IsNewOrder) {
        CBDealer->setVisible(!CommPropOpen);
        LDealer->setVisible(CommPropOpen);
        Chg_Dealer->hide();
        // Delivery stays shut until a dealer is known; CBDealerChanged, called near the end, opens
        // these controls once the dealer list shows a name.
        for (QWidget *delivery : std::initializer_list<QWidget *>{DOurCar, edRegion, edAddress, cbFloor, edDelivTime})
            delivery->setEnabled(false);
        // The number of a new order can be typed only while SyncMode is 0.
        teNumber->setReadOnly(SyncMode != 0);
    } else {
        CBDealer->hide();
        LDealer->show();
        Chg_Dealer->show();
        teNumber->setReadOnly(true);
    }
    // cxButton1Click uses DCL_DM without asking for it, so the button must be disabled when there
    // is none.
    cxButton1->setEnabled(DCL_DM != nullptr);

    // LoadOrder left this dealer behind. It is stored and committed before LoadOrderRow, which
    // reads through the other transaction, and the flag is cleared so that the next showing does
    // not write it again.
    if (PresetDealer) {
        vh::db::Statement dealer(FOrdersWrite,
                                 QStringLiteral("update WINORDER_LIST set DEALERID = :DEALERID where ID = :ID"));
        dealer.setParam(QStringLiteral("DEALERID"), PresetDealerId);
        dealer.setParam(QStringLiteral("ID"), OrderId);
        dealer.execute();
        FOrdersWrite.commit();
        PresetDealer = false;
    }
    LoadOrderRow();
    if (!IsNewOrder) {
        if (DopsDM && FDealerId != 0)
            DopsDM->LoadCustomerDiscounts(FDealerId);
        // The price structure's flag replaces the ISWHITE value that LoadOrderRow has just put in
        // the box.
        IsWhiteDB->setChecked(FHost.GetPriceStruct().Get(TPriceFlag::iswhite));
    }
    // Sets FShownStageId, by which LoadStageWindows then picks its rows, so these two calls cannot
    // be swapped.
    LoadStageRow();
    LoadStageWindows();
    LoadOrderWindows();
    if (EditedHead && !IsNewOrder) {
        // The main window's copy holds the edits of an earlier showing until the order is saved.
        if (EditedHead->OrderHeadEdited)
            ShowEditedCopy();
        else
            TakeEditedCopy();
    }
    // Must follow ShowEditedCopy, which may have replaced FDealerId and FRegionId; the lists are
    // set by those members.
    LoadLists();
    ShowModeSwitches();
    btZamer->setVisible(OrderPlugInsEnabled);
    btMontage->setVisible(OrderPlugInsEnabled);
    Loading = false;
    Creating = false;
    // LoadLists filled the dealer list with its signals blocked, so the handler has not run yet
    // and is called by hand, after Loading is cleared.
    CBDealerChanged();
    PlaceRows();
    // Taken last, so that the recorded state includes everything the steps above put into the
    // controls.
    TakeHeadState(HeadValues(), ShownState);
}

// A new order shows the provider's-dealer and manager lists directly; an existing one shows plain
// texts, each with a switch that opens its list. PlaceRows runs later and may hide some of these
// again.
void TFNewOrder2Full::ShowModeSwitches()
{
    for (QToolButton *toggle : {Chg_Dealer, btProvDeal, btManager})
        Release(toggle);
    btProvDeal->setVisible(!IsNewOrder);
    edProvDeal->setVisible(!IsNewOrder);
    cbProvDeal->setVisible(IsNewOrder);
    cbManager->setVisible(IsNewOrder);
    edManager->setVisible(!IsNewOrder);
    btManager->setVisible(!IsNewOrder);
}

// Lifts the switch without its signal. With it the handler would act as if the user had finished
// choosing; btProvDealClick, for one, would copy the list's text over the shown dealer.
void TFNewOrder2Full::Release(QToolButton *toggle)
{
    const QSignalBlocker blocker(toggle);
    toggle->setChecked(false);
}

// Writes an offer's head straight into the database, to the first stage the query returns and to
// the order row, with one commit at the end. The dealer is not written here: it is left in
// PresetDealerId for the next FormShow.
void TFNewOrder2Full::LoadOrder(const TOfferHead &head)
{
    int32_t stageId = 0;
    {
        vh::db::Statement stage(FOrders, StageQuery);
        stage.setParam(QStringLiteral("ORDERID"), OrderId);
        stage.execute();
        if (stage.fetch())
            stageId = stage.value(QStringLiteral("ID")).asInt();
    }
    vh::db::Statement stage(
        FOrdersWrite,
        QStringLiteral(
            "update STAGE_LIST set MAKEDATE = :MAKEDATE, UNLOADDATE = :UNLOADDATE, FIO = :FIO, ADDRESS = :ADDRESS, "
            "DELIVERYTIME = :DELIVERYTIME, KONTAKTDATA = :KONTAKTDATA, NOTE = :NOTE, WINNUM = :WINNUM, "
            "READYTIMEID = :READYTIMEID, ISOURCAR = :ISOURCAR, REGION_ID = :REGION_ID, "
            "DISCHARGE = :DISCHARGE, FLOOR = :FLOOR, CHARGE = :CHARGE where ID = :ID"));
    stage.setParam(QStringLiteral("MAKEDATE"), vh::text::dateFromDouble(head.MakeDate));
    stage.setParam(QStringLiteral("UNLOADDATE"), vh::text::dateFromDouble(head.UnloadDate));
    stage.setParam(QStringLiteral("FIO"), head.FIO);
    stage.setParam(QStringLiteral("ADDRESS"), head.Address);
    stage.setParam(QStringLiteral("DELIVERYTIME"), head.DeliveryTime);
    stage.setParam(QStringLiteral("KONTAKTDATA"), head.KontaktData);
    stage.setParam(QStringLiteral("NOTE"), head.StageNote);
    stage.setParam(QStringLiteral("WINNUM"), head.WindowCount);
    stage.setParam(QStringLiteral("READYTIMEID"), head.ReadyPeriod);
    stage.setParam(QStringLiteral("ISOURCAR"), head.OwnCar ? 1 : 0);
    stage.setParam(QStringLiteral("REGION_ID"), head.RegionId);
    stage.setParam(QStringLiteral("DISCHARGE"), head.Unloading);
    stage.setParam(QStringLiteral("FLOOR"), head.Floor);
    stage.setParam(QStringLiteral("CHARGE"), head.Loading);
    stage.setParam(QStringLiteral("ID"), stageId);
    stage.execute();

    vh::db::Statement order(FOrdersWrite, QStringLiteral("update WINORDER_LIST set NOTE1 = :NOTE1, NOTE2 = :NOTE2, "
                                                         "NOTE3 = :NOTE3, ISWHITE = :ISWHITE where ID = :ID"));
    order.setParam(QStringLiteral("NOTE1"), head.Note1);
    order.setParam(QStringLiteral("NOTE2"), head.Note2);
    order.setParam(QStringLiteral("NOTE3"), head.Note3);
    order.setParam(QStringLiteral("ISWHITE"), head.IsWhite ? 1 : 0);
    order.setParam(QStringLiteral("ID"), OrderId);
    order.execute();

    // WinCounts holds pairs in the order P, W, A: element 2*i is the count and 2*i+1 the
    // non-standard count, so W (i = 1) takes elements 2 and 3. Six values must be there when the
    // pointer is set. Only existing rows are updated; none are added.
    if (head.WinCounts) {
        vh::db::Statement windows(FOrdersWrite,
                                  QStringLiteral("update STAGE_WINNUM set WINNUM = :WINNUM, WINNUM_NS = :WINNUM_NS "
                                                 "where STAGE_ID = :STAGE_ID and MATERIAL = :MATERIAL"));
        const char materials[] = {'P', 'W', 'A'};
        for (int i = 0; i < 3; ++i) {
            windows.setParam(QStringLiteral("WINNUM"), head.WinCounts[2 * i]);
            windows.setParam(QStringLiteral("WINNUM_NS"), head.WinCounts[2 * i + 1]);
            windows.setParam(QStringLiteral("STAGE_ID"), stageId);
            windows.setParam(QStringLiteral("MATERIAL"), QString(QChar::fromLatin1(materials[i])));
            windows.execute();
        }
    }
    FOrdersWrite.commit();
    PresetDealerId = head.DealerId;
    PresetDealer = true;
}

void TFNewOrder2Full::LoadOrderRow()
{
    vh::db::Statement order(FOrders, OrderQuery);
    order.setParam(QStringLiteral("ID"), OrderId);
    order.execute();
    // Without the row the controls keep what they showed, and ShownDealerId stays at the 0 that
    // FormShow gave it.
    if (!order.fetch())
        return;
    // The Shown members keep the values as loaded, next to controls whose text may change
    // afterwards.
    ShownNumber = order.value(QStringLiteral("NUMBER")).asString().trimmed();
    teNumber->setText(ShownNumber);
    OrderDate->setText(DateText(order.value(QStringLiteral("ORDERDATE"))));
    edNote1->setText(order.value(QStringLiteral("NOTE1")).asString());
    edNote2->setText(order.value(QStringLiteral("NOTE2")).asString());
    edNote3->setText(order.value(QStringLiteral("NOTE3")).asString());
    IsWhiteDB->setChecked(order.value(QStringLiteral("ISWHITE")).asInt() == 1);
    cxDBCheckBox1->setChecked(order.value(QStringLiteral("ISSEE")).asInt() == 1);
    FDealerId = order.value(QStringLiteral("DEALERID")).asInt();
    FProvDealId = order.value(QStringLiteral("PROV_DEAL_ID")).asInt();
    LDealer->setText(order.value(QStringLiteral("ALIASNAME")).asString().trimmed());
    edProvDeal->setText(order.value(QStringLiteral("NAME")).asString().trimmed());
    ShownDealerNumber = order.value(QStringLiteral("D_NUMBER")).asString().trimmed();
    edNumberD->setText(ShownDealerNumber);
    ShownDealerId = FDealerId;
}

// Lists each stage in the grid but loads only one into the controls: the main window's current
// stage for an existing order, otherwise the first. It also sets FirstStageId and the stage
// members that the date and period checks read later.
void TFNewOrder2Full::LoadStageRow()
{
    vh::db::Statement stage(FOrders, StageQuery);
    stage.setParam(QStringLiteral("ORDERID"), OrderId);
    stage.execute();
    cxGrid1->setRowCount(0);
    FirstStageId = 0;
    // 0 means no preference: a new order, no edited copy, or a copy with no current stage yet.
    const int32_t current = !IsNewOrder && EditedHead ? EditedHead->CurrentStageId : 0;
    bool shown = false;
    // Reads whatever row the statement stands on, so it has to be called before the next fetch.
    const auto showStage = [&] {
        shown = true;
        FShownStageId = stage.value(QStringLiteral("ID")).asInt();
        DB1->setText(DateText(stage.value(QStringLiteral("MAKEDATE"))));
        DB2->setText(DateText(stage.value(QStringLiteral("UNLOADDATE"))));
        DB3->setText(DateText(stage.value(QStringLiteral("MAKEDATE2"))));
        // The list has no items yet, so the id waits in a property until LoadLists can select it.
        lcReadyTime->setProperty("Id", stage.value(QStringLiteral("READYTIMEID")).asInt());
        lcDelivTime->setProperty("Id", stage.value(QStringLiteral("DELIVERYTIMEID")).asInt());
        edFIO->setText(stage.value(QStringLiteral("FIO")).asString());
        edKontData->setText(stage.value(QStringLiteral("KONTAKTDATA")).asString());
        edKontNote->setText(stage.value(QStringLiteral("NOTE")).asString());
        DOurCar->setChecked(stage.value(QStringLiteral("ISOURCAR")).asInt() == 1);
        edAddress->setText(stage.value(QStringLiteral("ADDRESS")).asString());
        cbDisCharge->setChecked(stage.value(QStringLiteral("DISCHARGE")).asInt() == 1);
        cbCharge->setChecked(stage.value(QStringLiteral("CHARGE")).asInt() == 1);
        const int32_t floor = stage.value(QStringLiteral("FLOOR")).asInt();
        cbFloor->setChecked(floor != 0);
        // Set after the box on purpose: ticking it runs cbFloorChange, which puts 1 into an empty
        // field. For floor 5 the field may briefly hold 1 and then gets 5. A stored 0 means no
        // lift and leaves the field empty.
        edFloor->setText(floor != 0 ? QString::number(floor) : QString());
        edDelivTime->setText(stage.value(QStringLiteral("DELIVERYTIME")).asString());
        FRegionId = stage.value(QStringLiteral("REGION_ID")).asInt();
        FManager = stage.value(QStringLiteral("CUSER_MAN")).asString().trimmed();
        FStateId = stage.value(QStringLiteral("STATEID")).asInt();
        FStagePos = stage.value(QStringLiteral("STAGEPOS")).asInt();
        FIsReady = stage.value(QStringLiteral("ISREADY")).asInt() == 1;
        FIsUpload = stage.value(QStringLiteral("ISUPLOAD")).asInt() == 1;
        edManager->setText(stage.value(QStringLiteral("FULL_NAME")).asString().trimmed());
        // Keeps the delivery data as stored in the database, before ShowEditedCopy may lay other
        // values over the same controls.
        FStoredStage = {DayOf(DB1),
                        DayOf(DB2),
                        DOurCar->isChecked(),
                        FRegionId,
                        cbDisCharge->isChecked() ? 1 : 0,
                        floor,
                        cbCharge->isChecked() ? 1 : 0};
    };
    while (stage.fetch()) {
        const int32_t id = stage.value(QStringLiteral("ID")).asInt();
        const int row = cxGrid1->rowCount();
        cxGrid1->insertRow(row);
        cxGrid1->setItem(row, 0, new QTableWidgetItem(DateText(stage.value(QStringLiteral("MAKEDATE")))));
        cxGrid1->setItem(row, 1, new QTableWidgetItem(QString::number(stage.value(QStringLiteral("WINNUM")).asInt())));
        if (id == current)
            for (int column = 0; column < cxGrid1->columnCount(); ++column) {
                // The main window's current stage stands out.
                QFont font = cxGrid1->font();
                font.setBold(true);
                cxGrid1->item(row, column)->setFont(font);
            }
        if (FirstStageId == 0)
            FirstStageId = id;
        // With stages 10, 12 and 14 and current 12, only 12 is loaded. With current 0 the first
        // row, 10, is loaded, and shown keeps the later rows from replacing it.
        if (id == current || (current == 0 && !shown))
            showStage();
    }
    if (FirstStageId == 0)
        return;
    // The parameters are loaded for the first stage, even when the controls show another one.
    if (DCL_DM)
        DCL_DM->LoadStageParams(FirstStageId);
    if (!shown) {
        // The main window's current stage is not one of the order's: the first one is shown.
        stage.execute();
        // The loop above has read the statement to its end; after being run again it needs this
        // fetch to stand on the first row once more.
        stage.fetch();
        showStage();
    }
}

// Fills the grid with the counts of the shown stage. The type item also carries the material and
// the row's id in its data roles; other methods find rows by MaterialRole rather than by the
// visible description, so each row needs it.
void TFNewOrder2Full::LoadStageWindows()
{
    gdWStg->setRowCount(0);
    vh::db::Statement windows(FOrders, StageWinNumQuery);
    windows.setParam(QStringLiteral("STAGE_ID"), FShownStageId);
    windows.execute();
    while (windows.fetch()) {
        const int row = gdWStg->rowCount();
        gdWStg->insertRow(row);
        auto *type = new QTableWidgetItem(windows.value(QStringLiteral("DESCR")).asString().trimmed());
        type->setFlags(type->flags() & ~Qt::ItemIsEditable);
        type->setData(MaterialRole, windows.value(QStringLiteral("MATERIAL_ID")).asString().trimmed());
        type->setData(WindowRowIdRole, windows.value(QStringLiteral("ID")).asInt());
        gdWStg->setItem(row, TypeColumn, type);
        gdWStg->setItem(row, CountColumn,
                        new QTableWidgetItem(QString::number(windows.value(QStringLiteral("WINNUM")).asInt())));
        gdWStg->setItem(row, NonStandardColumn,
                        new QTableWidgetItem(QString::number(windows.value(QStringLiteral("WINNUM_NS")).asInt())));
    }
}

// Shows the totals of the whole order. The items carry no material or row id, since nothing looks
// rows up in this grid.
void TFNewOrder2Full::LoadOrderWindows()
{
    gdWOrd->setRowCount(0);
    vh::db::Statement windows(FSystem, OrderWinNumQuery);
    windows.setParam(QStringLiteral("WINORDER_ID"), OrderId);
    windows.execute();
    while (windows.fetch()) {
        const int row = gdWOrd->rowCount();
        gdWOrd->insertRow(row);
        gdWOrd->setItem(row, TypeColumn,
                        new QTableWidgetItem(windows.value(QStringLiteral("DESCR")).asString().trimmed()));
        gdWOrd->setItem(row, CountColumn,
                        new QTableWidgetItem(QString::number(windows.value(QStringLiteral("WINNUM")).asInt())));
        gdWOrd->setItem(row, NonStandardColumn,
                        new QTableWidgetItem(QString::number(windows.value(QStringLiteral("WINNUM_NS")).asInt())));
    }
}

// Starts the main window's copy afresh from the database and the freshly filled controls. FormShow
// calls it only while the copy holds no edits, because it overwrites the stages and counts kept
// there.
void TFNewOrder2Full::TakeEditedCopy()
{
    TEditedOrderHead &head = *EditedHead;
    head.DNumber = ShownDealerNumber;
    head.AliasName = LDealer->text();
    head.Stages.clear();
    // The loop below adds each stage's counts to these totals, so without the reset a second
    // showing of the same order would double them.
    head.WinNum = head.WinNumNs = head.AlWinNum = 0;
    vh::db::Statement stage(FOrders, StageQuery);
    stage.setParam(QStringLiteral("ORDERID"), OrderId);
    stage.execute();
    while (stage.fetch()) {
        // A null date stays an empty optional, so it cannot be mistaken for day 0.
        const auto day = [&stage](const char *field) -> std::optional<int32_t> {
            const vh::db::Value value = stage.value(QString::fromLatin1(field));
            if (value.isNull())
                return std::nullopt;
            return static_cast<int32_t>(vh::text::dateToDouble(value.asDate()));
        };
        TEditedStage copy;
        copy.Id = stage.value(QStringLiteral("ID")).asInt();
        copy.WinNum = stage.value(QStringLiteral("WINNUM")).asInt();
        copy.WinNumNs = stage.value(QStringLiteral("WINNUM_NS")).asInt();
        copy.AlWinNum = stage.value(QStringLiteral("AL_WINNUM")).asInt();
        copy.Delivery = {day("MAKEDATE"),
                         day("UNLOADDATE"),
                         stage.value(QStringLiteral("ISOURCAR")).asInt() == 1,
                         stage.value(QStringLiteral("REGION_ID")).asInt(),
                         stage.value(QStringLiteral("DISCHARGE")).asInt(),
                         stage.value(QStringLiteral("FLOOR")).asInt(),
                         stage.value(QStringLiteral("CHARGE")).asInt()};
        copy.Address = stage.value(QStringLiteral("ADDRESS")).asString();
        copy.DeliveryTime = stage.value(QStringLiteral("DELIVERYTIME")).asString();
        head.WinNum += copy.WinNum;
        head.WinNumNs += copy.WinNumNs;
        head.AlWinNum += copy.AlWinNum;
        head.Stages.push_back(std::move(copy));
    }
    // A current stage that is already set is kept; only 0 is replaced by the stage on show.
    if (head.CurrentStageId == 0)
        head.CurrentStageId = FShownStageId;
    // These are the counts of the shown stage alone, while the totals above cover all stages.
    head.StageWindows.clear();
    for (int row = 0; row < gdWStg->rowCount(); ++row)
        head.StageWindows.push_back({gdWStg->item(row, TypeColumn)->data(MaterialRole).toString(),
                                     gdWStg->item(row, CountColumn)->text().toInt(),
                                     gdWStg->item(row, NonStandardColumn)->text().toInt()});
}

// Lays the edits of an earlier showing over what the loaders have just put into the controls.
// Fields that the copy does not hold, such as the notes or the customer's name, keep their
// database values.
void TFNewOrder2Full::ShowEditedCopy()
{
    const TEditedOrderHead &head = *EditedHead;
    edNumberD->setText(head.DNumber);
    // Unless the dealer was changed, the one read by LoadOrderRow stands, and the copy's dealer id
    // is not looked at.
    if (head.DealerChanged) {
        FDealerId = head.OrderDealerId;
        LDealer->setText(head.AliasName);
    }
    for (const TEditedStage &stage : head.Stages) {
        // The controls show one stage only; edits of the others stay in the copy.
        if (stage.Id != FShownStageId)
            continue;
        const auto dateText = [](const std::optional<int32_t> &day) {
            return day ? vh::text::dateFromDouble(*day).toString(DateFormat) : QString();
        };
        DB1->setText(dateText(stage.Delivery.MakeDay));
        DB2->setText(dateText(stage.Delivery.UnloadDay));
        DOurCar->setChecked(stage.Delivery.OwnCar);
        FRegionId = stage.Delivery.RegionId;
        cbDisCharge->setChecked(stage.Delivery.Discharge == 1);
        cbCharge->setChecked(stage.Delivery.Charge == 1);
        cbFloor->setChecked(stage.Delivery.Floor != 0);
        edFloor->setText(stage.Delivery.Floor != 0 ? QString::number(stage.Delivery.Floor) : QString());
        edAddress->setText(stage.Address);
        edDelivTime->setText(stage.DeliveryTime);
    }
    // Counts are matched by material id, not by position, so the grid's row order may differ from
    // the copy's. A material without a row in the grid is passed over.
    for (const TMaterialWindows &windows : head.StageWindows)
        for (int row = 0; row < gdWStg->rowCount(); ++row)
            if (gdWStg->item(row, TypeColumn)->data(MaterialRole).toString() == windows.MaterialId) {
                gdWStg->item(row, CountColumn)->setText(QString::number(windows.WinNum));
                gdWStg->item(row, NonStandardColumn)->setText(QString::number(windows.WinNumNs));
            }
}

// Refills the lists and then selects the loaded ids. Signals are blocked throughout, because
// clearing and filling would otherwise run the dealer and delivery handlers on half-built lists.
void TFNewOrder2Full::LoadLists()
{
    const QSignalBlocker dealerBlocker(CBDealer);
    CBDealer->clear();
    vh::db::Statement dealers(FOrders, DealerListQuery);
    dealers.setParam(QStringLiteral("DEALER_ID"), FDealerId);
    dealers.execute();
    while (dealers.fetch()) {
        CBDealer->addItem(dealers.value(QStringLiteral("ALIASNAME")).asString().trimmed(),
                          dealers.value(QStringLiteral("ID")).asInt());
        // Kept with the item so that CBDealerChanged can tell a numbered dealer without another
        // query.
        CBDealer->setItemData(CBDealer->count() - 1, dealers.value(QStringLiteral("ED_NUM_D")).asString().trimmed(),
                              DealerNumberedRole);
    }
    SelectId(CBDealer, FDealerId);

    // An empty param means that the query takes none. For the district list the delivery cost is
    // stored with each item, where DistrictPrice finds it.
    const auto fill = [this](QComboBox *box, const QString &sql, const QString &param, const QVariant &value,
                             const QString &key, const QString &shown) {
        const QSignalBlocker blocker(box);
        box->clear();
        vh::db::Statement st(FOrders, sql);
        if (!param.isEmpty())
            st.setParam(param, vh::db::Value::fromVariant(value));
        st.execute();
        while (st.fetch()) {
            box->addItem(st.value(shown).asString().trimmed(), st.value(key).toVariant());
            if (box == edRegion)
                box->setItemData(box->count() - 1, st.value(QStringLiteral("DELIVERY_COST")).asDouble(),
                                 DistrictCostRole);
        }
    };
    const QString id = QStringLiteral("ID"), name = QStringLiteral("NAME");
    fill(lcReadyTime, DayPeriodQuery, {}, {}, id, name);
    fill(lcDelivTime, DayPeriodQuery, {}, {}, id, name);
    fill(edRegion, DistrictQuery, {}, {}, id, QStringLiteral("DESCR"));
    fill(cbProvDeal, ProviderDealerQuery, QStringLiteral("PROV_DEAL_ID"), FProvDealId, QStringLiteral("PROV_DB_ID"),
         name);
    fill(cbManager, ManagerQuery, {}, {}, QStringLiteral("LOGIN"), QStringLiteral("FULL_NAME"));
    // The ids were read before the lists had items, so they can be selected only now. An id that
    // is missing from its list leaves the list on no choice.
    SelectId(lcReadyTime, lcReadyTime->property("Id"));
    SelectId(lcDelivTime, lcDelivTime->property("Id"));
    SelectId(edRegion, FRegionId);
    SelectId(cbProvDeal, FProvDealId);
    SelectId(cbManager, FManager);
}

void TFNewOrder2Full::PlaceRows()
{
    // isHidden tells whether the control itself was hidden, whereas isVisible would also be false
    // as long as the form is not on the screen.
    const bool provDealShown = !cbProvDeal->isHidden() || !edProvDeal->isHidden();
    for (QWidget *provDeal : std::initializer_list<QWidget *>{lbProvDeal, cbProvDeal, edProvDeal, btProvDeal})
        if (!provDealShown)
            provDeal->hide();
    const bool production = MODE_DNP >= 1;
    lbDB3->setVisible(production);
    DB3->setVisible(production);
    // This overrides what ShowModeSwitches has shown, so it has to run after it. In the other
    // branch only the label is shown, because the choice between list and text was already made
    // there.
    if (!production)
        for (QWidget *manager : std::initializer_list<QWidget *>{lbManager, cbManager, edManager, btManager})
            manager->hide();
    else
        lbManager->show();
}

// Runs when the dealer or the manager changes and once at the end of FormShow. Without a dealer
// name it leaves the delivery controls and the price alone and only drops the dealer-number row.
void TFNewOrder2Full::CBDealerChanged()
{
    if (!CBDealer->currentText().isEmpty()) {
        for (QWidget *delivery : std::initializer_list<QWidget *>{DOurCar, edRegion, edAddress, cbFloor, edDelivTime})
            delivery->setEnabled(true);
        // The discounts are loaded before DistrictPrice is called, since that asks DopsDM to work
        // out the price.
        if (DopsDM)
            DopsDM->LoadCustomerDiscounts(IdOf(CBDealer));
        // Without a chosen district there is no price, and the delivery amount in the structure
        // stays as it was.
        if (const std::optional<double> price = DistrictPrice())
            FHost.GetPriceStruct().Set(TPriceAmount::delivery_kons, static_cast<float>(*price));
        DealerNumbered = CBDealer->currentData(DealerNumberedRole).toString() == QStringLiteral("Y");
    } else {
        DealerNumbered = false;
    }
    // The grid layout closes the gap of a hidden provider's-dealer row, so the dealer-number row
    // moves up by itself.
    for (QWidget *number : std::initializer_list<QWidget *>{lbNumberD, edNumberD, Chg_DNumber})
        number->setVisible(DealerNumbered);
    // A numbered dealer's number can be typed at once; the switch stays up so that OK is not refused.
    const QSignalBlocker blocker(Chg_DNumber);
    Chg_DNumber->setChecked(false);
    Chg_DNumberClick(DealerNumbered);
}

void TFNewOrder2Full::IsWhiteDBChange()
{
    QPalette colours = IsWhiteDB->palette();
    // palette() without a widget is the form's own palette, so unticking brings back the usual
    // button colour whatever was set on the box before.
    colours.setColor(QPalette::Window, IsWhiteDB->isChecked() ? QColor(0, 255, 0) : palette().color(QPalette::Button));
    IsWhiteDB->setPalette(colours);
    // The widget owns its effect and deletes the previous one when another, or null, is set, so an
    // effect created on each tick needs no cleanup here.
    IsWhiteDB->setGraphicsEffect(IsWhiteDB->isChecked() ? new QGraphicsDropShadowEffect(IsWhiteDB) : nullptr);
}

// Also called directly by CBDealerChanged, with the switch itself left up. A locked field gets the
// form's greyed text colour but keeps the normal base colour.
void TFNewOrder2Full::Chg_DNumberClick(bool pressed)
{
    edNumberD->setReadOnly(!pressed);
    QPalette colours = edNumberD->palette();
    colours.setColor(QPalette::Text, pressed ? palette().color(QPalette::WindowText)
                                             : palette().color(QPalette::Inactive, QPalette::PlaceholderText));
    colours.setColor(QPalette::Base, palette().color(QPalette::Base));
    edNumberD->setPalette(colours);
}

// One fetched row is enough for a yes; amounts are not looked at. The database is asked anew on
// each call.
bool TFNewOrder2Full::OrderHasPayments() const
{
    vh::db::Statement payments(FSystem, OrderPaymentsQuery);
    payments.setParam(QStringLiteral("ORD_ID"), OrderId);
    payments.execute();
    return payments.fetch();
}

// Pressing opens the dealer list, provided the user has the right and the order has no payments;
// releasing takes the chosen name into the read-only text. The payments are queried only when the
// right is there.
void TFNewOrder2Full::Chg_DealerClick(bool pressed)
{
    if (pressed) {
        QString refusal;
        if (!FHost.HasRight(ChangeDealerRight))
            refusal = QStringLiteral("Нет прав на выполнение операции.");
        else if (OrderHasPayments())
            refusal = QStringLiteral("Нельзя сменить дилера у заказа по которому есть проплаты.");
        if (!refusal.isEmpty()) {
            ShowMsg(refusal, vh::ui::MbIconError);
            // The switch is already down when the handler runs, so a refusal has to lift it again,
            // silently, or this method would run a second time for the release.
            Release(Chg_Dealer);
            CBDealer->hide();
            LDealer->show();
            return;
        }
        const QSignalBlocker blocker(CBDealer);
        // The list starts on the dealer shown in the text, found by name. Signals are blocked
        // because this is not a new choice and must not reload discounts or the delivery price.
        CBDealer->setCurrentIndex(CBDealer->findText(LDealer->text()));
        CBDealer->show();
        LDealer->hide();
        return;
    }
    // The switch cannot be released without a dealer: it is pressed again with its signals
    // blocked, so the list stays open and the checks for pressing are not repeated.
    if (CBDealer->currentText().isEmpty()) {
        ShowMsg(QStringLiteral("Не выбран дилер."), vh::ui::MbIconError);
        const QSignalBlocker blocker(Chg_Dealer);
        Chg_Dealer->setChecked(true);
        return;
    }
    LDealer->setText(CBDealer->currentText());
    CBDealer->hide();
    LDealer->show();
}

// Asks only for the right, not about payments. On release the list's text is taken over as it is,
// so an empty choice empties the field.
void TFNewOrder2Full::btProvDealClick(bool pressed)
{
    if (pressed && !FHost.HasRight(ChangeDealerRight)) {
        ShowMsg(QStringLiteral("Нет прав на выполнение операции."), vh::ui::MbIconError);
        Release(btProvDeal);
        return;
    }
    if (!pressed)
        edProvDeal->setText(cbProvDeal->currentText());
    cbProvDeal->setVisible(pressed);
    edProvDeal->setVisible(!pressed);
}

// The other way round from btProvDealClick: payments block the change, while no right is asked
// for.
void TFNewOrder2Full::btManagerClick(bool pressed)
{
    if (pressed && OrderHasPayments()) {
        ShowMsg(QStringLiteral("Нельзя сменить ответственного менеджера у заказа, по которому есть проплаты."),
                vh::ui::MbIconError);
        Release(btManager);
        return;
    }
    if (!pressed)
        edManager->setText(cbManager->currentText());
    cbManager->setVisible(pressed);
    edManager->setVisible(!pressed);
}

// An empty result means that no district is chosen, which callers must tell apart from a district
// whose delivery costs 0. Without DopsDM the list's plain cost is returned.
std::optional<double> TFNewOrder2Full::DistrictPrice() const
{
    if (edRegion->currentIndex() < 0)
        return std::nullopt;
    const double cost = edRegion->currentData(DistrictCostRole).toDouble();
    return DopsDM ? DopsDM->ApplyPricePart(3, cost) : cost;
}

// The work is done by the global function of the same name; the leading :: is needed, since
// otherwise the call would find this member, which takes no arguments. While loading it does
// nothing, so filling the controls does not touch the price.
void TFNewOrder2Full::UpdateDeliveryPrice()
{
    if (Loading)
        return;
    ::UpdateDeliveryPrice(FHost.GetPriceStruct(), DOurCar->isChecked(), DistrictPrice());
}

void TFNewOrder2Full::cbFloorChange()
{
    // Done before the Loading test, because the field must follow the box during loading too. An
    // empty field gets 1, the lowest floor its validator accepts.
    edFloor->setEnabled(cbFloor->isChecked());
    if (edFloor->isEnabled() && edFloor->text().isEmpty())
        edFloor->setText(QStringLiteral("1"));
    // An existing order keeps its lift price while its stored tick is being loaded; a new order
    // has the price reset even then.
    if (!IsNewOrder && Loading)
        return;
    ResetServicePrice(FHost.GetPriceStruct(), TExtraService::Lift, IsNewOrder, CommPropOpen);
}

void TFNewOrder2Full::cbChargeChange()
{
    if (!IsNewOrder && Loading)
        return;
    ResetServicePrice(FHost.GetPriceStruct(), TExtraService::Loading, IsNewOrder, CommPropOpen);
}

void TFNewOrder2Full::cbDisChargeChange()
{
    if (!IsNewOrder && Loading)
        return;
    ResetServicePrice(FHost.GetPriceStruct(), TExtraService::Unloading, IsNewOrder, CommPropOpen);
}

// Collects both dates, both periods and the stage's state, lets ApplyDateEvent apply the rules for
// the event, and writes all four values back, not just the one that changed. When it returns false
// the controls stay as they are.
void TFNewOrder2Full::DateChanged(TDateEvent event)
{
    const bool period = event == TDateEvent::ReadyPeriod || event == TDateEvent::UnloadPeriod;
    // The period lists also signal changes made by code, so these events count only once the first
    // loading is over and no other is running.
    if (period && (Loading || Creating))
        return;
    TStageDates dates{DayOf(DB1), IdOf(lcReadyTime), DayOf(DB2), IdOf(lcDelivTime), FStateId, FIsReady};
    if (!ApplyDateEvent(dates, event, FabPeriod, DatesEq))
        return;
    const auto dateText = [](const std::optional<int32_t> &day) {
        return day ? vh::text::dateFromDouble(*day).toString(DateFormat) : QString();
    };
    // Writing back cannot start another round: setText does not emit editingFinished, and SelectId
    // blocks the lists' signals.
    DB1->setText(dateText(dates.MakeDay));
    DB2->setText(dateText(dates.UnloadDay));
    SelectId(lcReadyTime, dates.ReadyPeriod);
    SelectId(lcDelivTime, dates.UnloadPeriod);
}

// Shows the reason itself, so callers only stop on false. Missing rights come first, then each
// period has its own lock: with FStateId 1100 and FIsUpload false the ready period is refused,
// while the unloading period may still be changed.
bool TFNewOrder2Full::PeriodMayChange(bool unload)
{
    QString refusal;
    if (!FHost.HasRight(ChangeDatesRight) && !FHost.HasRight(ChangeDatesRightToo))
        refusal = QStringLiteral("Нет прав на выполнение операции.");
    else if (unload && FIsUpload)
        refusal = QStringLiteral("Нельзя изменить период отгрузки у отгруженного заказа.");
    else if (!unload && FStateId >= FirstProducingStateId)
        refusal = QStringLiteral("Нельзя изменить период производства у заказа, который уже изготавливается.");
    if (refusal.isEmpty())
        return true;
    ShowMsg(refusal, vh::ui::MbIconError);
    return false;
}

// Opens the shared calendar for one of the two date editors. Only the unloading date has to pass
// PeriodMayChange here.
void TFNewOrder2Full::DateDropDown(bool unload)
{
    if (!CalendarFrm || (unload && !PeriodMayChange(true)))
        return;
    // The calendar's request includes the characteristics that DCL_DM gathers, so the calendar is
    // not opened until these are complete.
    if (!DCL_DM || !DCL_DM->AllParamsEntered()) {
        ShowMsg(QStringLiteral("Не введены обязательные параметры."), vh::ui::MbIconError);
        return;
    }
    QLineEdit *editor = unload ? DB2 : DB1;
    // The calendar may have been opened before without a date being picked. That connection would
    // still be waiting and would write the next date into the earlier editor as well.
    disconnect(FCalendarPick);
    FCalendarPick = connect(CalendarFrm, &TCalendarFrm::DatePicked, this, [this, editor, unload](const QDate &date) {
        // Each opening takes one pick only. The text set next does not emit editingFinished, so
        // DateChanged has to be called by hand.
        disconnect(FCalendarPick);
        editor->setText(date.toString(DateFormat));
        DateChanged(unload ? TDateEvent::UnloadDate : TDateEvent::MakeDate);
    });
    CalendarFrm->Bind(FSystem, editor, unload ? std::vector<int32_t>{1} : std::vector<int32_t>{2, 3});
}

void TFNewOrder2Full::cxButton1Click()
{
    TSetOrdPrmFrm parameters(this);
    parameters.Fill(DCL_DM->StageParams);
    vh::ui::showModal(&parameters);
}

// Returns the cell of the first row with this material, not a total over several rows, and 0 when
// the material has no row. A cell that is not a number also counts as 0.
int32_t TFNewOrder2Full::MaterialSum(char material, int column) const
{
    for (int row = 0; row < gdWStg->rowCount(); ++row)
        if (gdWStg->item(row, TypeColumn)->data(MaterialRole).toString() == QChar::fromLatin1(material))
            return gdWStg->item(row, column)->text().toInt();
    return 0;
}

// On false both output arguments are left as the caller had them.
bool TFNewOrder2Full::GetMaterialWindowCounts(const QString &material, int32_t &all, int32_t &nonStandard) const
{
    for (int row = 0; row < gdWStg->rowCount(); ++row)
        if (gdWStg->item(row, TypeColumn)->data(MaterialRole).toString() == material) {
            all = gdWStg->item(row, CountColumn)->text().toInt();
            nonStandard = gdWStg->item(row, NonStandardColumn)->text().toInt();
            return true;
        }
    return false;
}

// Counts materials P and W only; A is reported apart by GetAluWindowCount. With P 5, W 2 and A 3
// the result is 7.
int32_t TFNewOrder2Full::GetWindowCount() const
{
    return MaterialSum('P', CountColumn) + MaterialSum('W', CountColumn);
}

int32_t TFNewOrder2Full::GetNonStdWindowCount() const
{
    return MaterialSum('P', NonStandardColumn) + MaterialSum('W', NonStandardColumn);
}

int32_t TFNewOrder2Full::GetAluWindowCount() const { return MaterialSum('A', CountColumn); }
bool TFNewOrder2Full::GetOwnCar() const { return DOurCar->isChecked(); }
int32_t TFNewOrder2Full::GetRegionId() const { return IdOf(edRegion); }
int32_t TFNewOrder2Full::GetDischarge() const { return cbDisCharge->isChecked() ? 1 : 0; }
int32_t TFNewOrder2Full::GetCharge() const { return cbCharge->isChecked() ? 1 : 0; }
// A number left in the field does not count while the box is clear: the result is then 0.
int32_t TFNewOrder2Full::GetFloor() const { return cbFloor->isChecked() ? edFloor->text().toInt() : 0; }
bool TFNewOrder2Full::GetIsWhite() const { return IsWhiteDB->isChecked(); }

// Reads the controls as they are, without checking or saving anything. FormShow records its result
// as the shown state, and AddOrderArguments builds the calendar's request from it.
TOrderHeadValues TFNewOrder2Full::HeadValues() const
{
    TOrderHeadValues values;
    values.NewOrder = IsNewOrder;
    values.Number = teNumber->text();
    values.Pos = FStagePos;
    // Read from the list even when only the text beside it is visible; LoadLists has set the list
    // to the order's provider's dealer.
    values.ProvDeal = IdOf(cbProvDeal);
    values.Note1 = edNote1->text();
    values.Note2 = edNote2->text();
    values.Note3 = edNote3->text();
    values.IsWhite = IsWhiteDB->isChecked();
    for (int row = 0; row < gdWStg->rowCount(); ++row) {
        const QString material = gdWStg->item(row, TypeColumn)->data(MaterialRole).toString();
        // Only the first letter of the material counts. An empty material becomes a zero
        // character, because at(0) needs a non-empty string.
        values.WinNums.push_back({material.isEmpty() ? '\0' : material.at(0).toLatin1(),
                                  gdWStg->item(row, CountColumn)->text().toInt(),
                                  gdWStg->item(row, NonStandardColumn)->text().toInt()});
    }
    values.MakeDay = DayOf(DB1);
    values.UnloadDay = DayOf(DB2);
    values.ReadyPeriod = IdOf(lcReadyTime);
    values.UnloadPeriod = IdOf(lcDelivTime);
    values.FIO = edFIO->text();
    values.KontaktData = edKontData->text();
    values.KontaktNote = edKontNote->text();
    values.OwnCar = DOurCar->isChecked();
    values.RegionId = IdOf(edRegion);
    values.Address = edAddress->text();
    values.Lifted = cbFloor->isChecked();
    // Unlike GetFloor this takes the field's number whether or not the box is ticked, so a reader
    // has to look at Lifted too. An empty field gives 0.
    values.Floor = edFloor->text().toInt();
    values.Loading = cbCharge->isChecked();
    values.Unloading = cbDisCharge->isChecked();
    values.DeliveryTime = edDelivTime->text();
    return values;
}

// Enter in a filtered control moves the focus and is swallowed; passed on, it could reach QDialog,
// which presses the default button. The filter is installed on widgets only, which the cast relies
// on.
bool TFNewOrder2Full::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MoveFocusFrom(static_cast<QWidget *>(watched));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFNewOrder2Full::MoveFocusFrom(QWidget *sender)
{
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    std::vector<TTaggedControl> controls;
    controls.reserve(widgets.size());
    // One entry for each widget, in the same order and with none left out: NextByTag returns a
    // position in this vector, and it is used below as an index into widgets. Hidden or disabled
    // controls are therefore flagged instead of skipped.
    for (const QWidget *widget : widgets)
        controls.push_back({widget->property(TagProperty).toInt(), widget->isEnabled() && widget->isVisible()});
    const int32_t next = NextByTag(controls, sender->property(TagProperty).toInt());
    // A negative result means that there is nowhere to go, and the focus stays where it is.
    if (next >= 0)
        widgets.at(next)->setFocus();
}
