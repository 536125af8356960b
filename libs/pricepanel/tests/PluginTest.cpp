/*
 * Tests the price panel as a loaded library, through its exported functions and the child widgets
 * of the window it returns. The fixture loads the library and resolves the exports for each test;
 * bind() then asks for the panel and registers the static functions of RecordingHost with the
 * address of the fixture's host. A test calls exports or clicks controls and compares the host's
 * log of calls, so both the callbacks and their order are checked. The panel holds the host's
 * address, so it is deleted in TearDown while the host still exists.
 */
#include "libs/pricepanel/PricePanel.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/win/DynamicLibrary.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

// Readable texts in failure reports.
static void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
// GoogleTest finds these printers by argument-dependent lookup in the global namespace, where the
// Qt types are; inside the unnamed namespace below they would be missed. A list of a and b prints
// as "a|b".
static void PrintTo(const QStringList &texts, std::ostream *out) { PrintTo(texts.join(QLatin1Char('|')), out); }

// The plug-in as the designer meets it: loaded from its file, reached through the exports and the
// window it returns, its callbacks registered as the designer's functions.
namespace {

// The first name of the list the library lacks, as the designer reports it; empty when none.
QString firstMissingExport(const vh::win::DynamicLibrary &library)
{
    // The names are tried in the order of the table, so a library lacking several is reported by
    // the earliest of them.
    for (const char *name : PricePanelExportNames)
        if (!library.symbol(name))
            return QString::fromLatin1(name);
    return QString();
}

// One pointer for each export that the tests call. A new export needs a field here and a line in
// resolve(), or its pointer stays null.
struct PanelExports {
    PricePanelGetFinFrameFunction getFinFrame;
    PricePanelCommandFunction deleteFinFrm;
    PricePanelSetPriceToFinFrmFunction setPriceToFinFrm;
    PricePanelCommandFunction fillPriceInfo;
    PricePanelSetDataSetFunction setDataSet;
    PricePanelCommandFunction hidePart;
    PricePanelCommandFunction showAllPart;
    PricePanelSetCurrencyFormatFunction setCurrencyFormat;
    PricePanelSetLaminOstInfoFunction setLaminOstInfo;
    PricePanelCommandFunction winToTop;
    PricePanelSetPricePeriodFunction setPricePeriod;
    PricePanelSetCurrentPeriodFunction setCurrentPeriod;
    PricePanelGetPosOrderInfoFunction getPosOrderInfo;
    PricePanelCommandFunction setDatePrice;
    PricePanelGetDateEnabledFunction getDateEnabled;
    PricePanelGetDatePriceFunction getDatePrice;
    PricePanelSetCBNotifyFunction setCalcPrice;
    PricePanelSetCBGetValueFunction setGetValue;
    PricePanelSetCBUpplyChangeFunction setUpplyChange;
    PricePanelSetCBGetPosMinFunction setGetPosMin;
    PricePanelSetCBGetPosMaxFunction setGetPosMax;
    PricePanelSetCBShowSelDopsFunction setShowSelDops;
    PricePanelSetCBNotifyFunction setShowOrderInfo;
    PricePanelSetCBNotifyFunction setHideOrderInfo;
    PricePanelSetCBCheckUsrRghtFunction setCheckUsrRght;
    PricePanelSetCBSetUseAllPricePeriodFunction setSetUseAllPricePeriod;
    PricePanelSetCBSetCurrentPeriodOutFunction setSetCurrentPeriodOut;
};

PanelExports resolve(const vh::win::DynamicLibrary &library)
{
    // The function type is deduced from the field, so the pointer asked from the library has the
    // type of the field it is stored in.
    const auto f = [&library]<class Function>(const char *name, Function &target) {
        target = library.function<Function>(name);
    };
    PanelExports api{};
    f(PRICEPANEL_GET_FIN_FRAME_EXPORT, api.getFinFrame);
    f(PRICEPANEL_DELETE_FIN_FRM_EXPORT, api.deleteFinFrm);
    f(PRICEPANEL_SET_PRICE_TO_FIN_FRM_EXPORT, api.setPriceToFinFrm);
    f(PRICEPANEL_FILL_PRICE_INFO_EXPORT, api.fillPriceInfo);
    f(PRICEPANEL_SET_DATA_SET_EXPORT, api.setDataSet);
    f(PRICEPANEL_HIDE_PART_EXPORT, api.hidePart);
    f(PRICEPANEL_SHOW_ALL_PART_EXPORT, api.showAllPart);
    f(PRICEPANEL_SET_CURRENCY_FORMAT_EXPORT, api.setCurrencyFormat);
    f(PRICEPANEL_SET_LAMIN_OST_INFO_EXPORT, api.setLaminOstInfo);
    f(PRICEPANEL_WIN_TO_TOP_EXPORT, api.winToTop);
    f(PRICEPANEL_SET_PRICE_PERIOD_EXPORT, api.setPricePeriod);
    f(PRICEPANEL_SET_CURRENT_PERIOD_EXPORT, api.setCurrentPeriod);
    f(PRICEPANEL_GET_POS_ORDER_INFO_EXPORT, api.getPosOrderInfo);
    f(PRICEPANEL_SET_DATE_PRICE_EXPORT, api.setDatePrice);
    f(PRICEPANEL_GET_DATE_ENABLED_EXPORT, api.getDateEnabled);
    f(PRICEPANEL_GET_DATE_PRICE_EXPORT, api.getDatePrice);
    f(PRICEPANEL_SET_CB_CALC_PRICE_EXPORT, api.setCalcPrice);
    f(PRICEPANEL_SET_CB_GET_VALUE_EXPORT, api.setGetValue);
    f(PRICEPANEL_SET_CB_UPPLY_CHANGE_EXPORT, api.setUpplyChange);
    f(PRICEPANEL_SET_CB_GET_POS_MIN_EXPORT, api.setGetPosMin);
    f(PRICEPANEL_SET_CB_GET_POS_MAX_EXPORT, api.setGetPosMax);
    f(PRICEPANEL_SET_CB_SHOW_SEL_DOPS_EXPORT, api.setShowSelDops);
    f(PRICEPANEL_SET_CB_SHOW_ORDER_INFO_EXPORT, api.setShowOrderInfo);
    f(PRICEPANEL_SET_CB_HIDE_ORDER_INFO_EXPORT, api.setHideOrderInfo);
    f(PRICEPANEL_SET_CB_CHECK_USR_RGHT_EXPORT, api.setCheckUsrRght);
    f(PRICEPANEL_SET_CB_SET_USE_ALL_PRICE_PERIOD_EXPORT, api.setSetUseAllPricePeriod);
    f(PRICEPANEL_SET_CB_SET_CURRENT_PERIOD_OUT_EXPORT, api.setSetCurrentPeriodOut);
    return api;
}

// The designer's side: every callback recorded in the order it comes.
struct RecordingHost {
    // The log that the tests compare; clearing it between steps limits a check to the calls of one
    // step.
    QStringList calls;
    std::vector<QStringList> sent; // the lists UpplyChange received
    // A key that is not in the hash is answered with 0.
    QHash<QString, float> values;  // what GetValue answers
    bool rightGranted = true;
    bool throwing = false; // every callback throws once it is recorded
    std::function<void()> onCalc;
    // The answer to GetPosMin: the frame of a collapsed panel starts at x = 10 and ends just above
    // y = 700.
    QPoint minCorner{10, 700};
    // The answer to GetPosMax is the top-left corner of the full panel. With the bottom below, the
    // frame runs from y = 50 to 650 and is 600 high.
    QPoint maxCorner{100, 50};
    int maxBottom = 650;

    // The object is the pointer given at registration, which the library hands back with each
    // call; it has to be a RecordingHost.
    static RecordingHost &of(void *object) { return *static_cast<RecordingHost *>(object); }
    void record(const QString &call)
    {
        // Logged before the throw, so a failing callback can still be seen in the calls.
        calls << call;
        if (throwing)
            throw std::runtime_error("host failed");
    }

    static void calcPrice(void *object)
    {
        // The log entry comes before onCalc, so the calls that onCalc provokes stand after
        // "CalcPrice".
        of(object).record("CalcPrice");
        if (of(object).onCalc)
            of(object).onCalc();
    }
    static float getValue(void *object, const char *key)
    {
        of(object).record("GetValue(" + QString::fromUtf8(key) + ")");
        return of(object).values.value(QString::fromUtf8(key));
    }
    static void upplyChange(void *object, const char *list)
    {
        // The list is stored before record() may throw, so sent and the "UpplyChange" entries stay
        // in step. The text ends with a line break, and the empty part after it is dropped.
        of(object).sent.push_back(QString::fromUtf8(list).split('\n', Qt::SkipEmptyParts));
        of(object).record("UpplyChange");
    }
    static PricePanelPoint getPosMin(void *object)
    {
        of(object).record("GetPosMin");
        return {of(object).minCorner.x(), of(object).minCorner.y()};
    }
    static PricePanelPoint getPosMax(void *object, std::int32_t *bottom)
    {
        // A throwing host leaves here, before the bottom is written.
        of(object).record("GetPosMax");
        *bottom = of(object).maxBottom;
        return {of(object).maxCorner.x(), of(object).maxCorner.y()};
    }
    static void showSelDops(void *object, std::int32_t x, std::int32_t y)
    {
        of(object).record(QString("ShowSelDops(%1,%2)").arg(x).arg(y));
    }
    static void showOrderInfo(void *object) { of(object).record("ShowOrderInfo"); }
    static void hideOrderInfo(void *object) { of(object).record("HideOrderInfo"); }
    static std::uint8_t checkUsrRght(void *object, std::int32_t right)
    {
        of(object).record(QString("CheckUsrRght(%1)").arg(right));
        return of(object).rightGranted ? 1 : 0;
    }
    static void setUseAllPricePeriod(void *object, std::uint8_t useAll)
    {
        // The byte is logged as a number, so true reads as SetUseAllPricePeriod(1).
        of(object).record(QString("SetUseAllPricePeriod(%1)").arg(useAll));
    }
    static void setCurrentPeriodOut(void *object, std::int32_t periodId)
    {
        of(object).record(QString("SetCurrentPeriodOut(%1)").arg(periodId));
    }
};

// One text of "NAME=value" lines, as the designer passes a price list.
QByteArray priceText(const QStringList &lines) { return (lines.join('\n') + '\n').toUtf8(); }

// Takes the first line with the name and returns all that follows its first equals sign:
// "WIN=2000" gives "2000". A name that is not in the list gives a null string, which compares
// equal to an empty value.
QString valueOf(const QStringList &list, const QString &name)
{
    for (const QString &line : list)
        if (line.section('=', 0, 0) == name)
            return line.section('=', 1);
    return QString();
}

// The parts before and after the semicolon are for positive and negative amounts. The quoted dot
// is printed as it stands, so 160.5 is shown as "160,50у.е.".
const char *const DesignerFormat = ",0.00у.е'.';-,0.00у.е'.'";

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library.load(QStringLiteral(PRICEPANEL_LIBRARY_FILE))) << library.errorString().toStdString();
        // Checked before resolve(), so that a missing export is reported by its name and the test
        // body does not run with a null pointer.
        ASSERT_EQ(firstMissingExport(library), QString());
        api = resolve(library);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp has failed, and then the pointer is still null.
        if (api.deleteFinFrm)
            api.deleteFinFrm();
    }

    // The designer's binding: the panel, then the callbacks and the format in the designer's order,
    // with the window made stay-on-top on the way.
    QWidget *bind()
    {
        panel = static_cast<QWidget *>(api.getFinFrame(qApp));
        registerCallbacks();
        return panel;
    }

    // Also called without a panel, to see that such registrations are not kept; that is why the
    // window flag depends on the panel.
    void registerCallbacks()
    {
        api.setGetPosMin(&host, &RecordingHost::getPosMin);
        api.setGetPosMax(&host, &RecordingHost::getPosMax);
        api.setGetValue(&host, &RecordingHost::getValue);
        api.setCalcPrice(&host, &RecordingHost::calcPrice);
        if (panel)
            panel->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        api.setUpplyChange(&host, &RecordingHost::upplyChange);
        api.setShowSelDops(&host, &RecordingHost::showSelDops);
        api.setCurrencyFormat(DesignerFormat);
        api.setShowOrderInfo(&host, &RecordingHost::showOrderInfo);
        api.setHideOrderInfo(&host, &RecordingHost::hideOrderInfo);
        api.setCheckUsrRght(&host, &RecordingHost::checkUsrRght);
        api.setSetCurrentPeriodOut(&host, &RecordingHost::setCurrentPeriodOut);
        api.setSetUseAllPricePeriod(&host, &RecordingHost::setUseAllPricePeriod);
    }

    template <class Widget>
    Widget *child(const char *name) const
    {
        // The widgets are found by their object names. A missing one is reported under its name
        // and comes back as null, since EXPECT does not end the test.
        Widget *found = panel ? panel->findChild<Widget *>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    vh::win::DynamicLibrary library;
    // Null until SetUp has resolved the exports.
    PanelExports api{};
    RecordingHost host;
    // A QPointer, so it turns null by itself when the library destroys the window.
    QPointer<QWidget> panel;
};

} // namespace

// Asking for the panel has to make a single hidden window, and registering the callbacks must not
// call them. The date exports are there but answer 0, and setting the date reaches no callback.
TEST_F(PluginTest, BindsOneHiddenStayOnTopPanelOfTheHostsApplication)
{
    EXPECT_EQ(api.getFinFrame(nullptr), nullptr) << "not the application";
    ASSERT_NE(bind(), nullptr);
    EXPECT_EQ(api.getFinFrame(qApp), panel.data()) << "the second call finds the first panel";
    EXPECT_TRUE(panel->isWindow());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), "Расчет цены");
    EXPECT_TRUE(panel->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(host.calls, QStringList()) << "binding calls nothing back";

    EXPECT_EQ(api.getDateEnabled(), 0);
    EXPECT_EQ(api.getDatePrice(), 0.0);
    api.setDatePrice();
    EXPECT_EQ(host.calls, QStringList());
}

// With all hand flags at 0 the computed KONS_WIN comes back as WIN=1000 and the hand value 1001 is
// not used. Keys missing from the list, such as C_DOP, come back as 0, and "10,250" is shortened
// to "10,25". The TOTAL=1 passed in is replaced: the rows add up to 3372,75 and the total expected
// is the whole number 3373.
TEST_F(PluginTest, PriceListComesBackInTemplateOrderWithCommas)
{
    bind();
    api.setPriceToFinFrm(priceText({"KONS_WIN=1000", "WIN=1001",   "C_WIN=0",      "AL_WIN=12,5",   "DOP=200",
                                    "OTLIV=300",     "PODOK=400",  "SETKI=500",    "OTKOS=600",     "DELIV=10,250",
                                    "FLOOR=20",      "PACK=30",    "MONT=40",      "DEMONT=50",     "OTDELKA=60",
                                    "CHARGE=70",     "C_CHARGE=0", "DISCHARGE=80", "C_DISCHARGE=0", "TOTAL=1"}));
    api.fillPriceInfo();
    // An assertion rather than an expectation, because sent.back() needs at least one list.
    ASSERT_EQ(host.calls, QStringList({"UpplyChange"}));
    EXPECT_EQ(host.sent.back(),
              QStringList({"WIN=1000",  "C_WIN=0",      "AL_WIN=12,5",   "DOP=200",     "C_DOP=0",    "OTLIV=300",
                           "C_OTLIV=0", "PODOK=400",    "C_PODOK=0",     "SETKI=500",   "C_SETKI=0",  "DELIV=10,25",
                           "FLOOR=20",  "PACK=30",      "MONT=40",       "DEMONT=50",   "OTDELKA=60", "TOTAL=3373",
                           "C_FLOOR=0", "C_DELIVERY=0", "C_DISCHARGE=0", "C_CHARGE=0",  "CHARGE=70",  "DISCHARGE=80",
                           "C_PACK=0",  "C_MONT=0",     "C_DEMONT=0",    "C_OTDELKA=0", "OTKOS=600",  "C_OTKOS=0"}));
    // The thousands are parted by a no-break space, written by its code because it looks like a
    // plain one in the source.
    EXPECT_EQ(child<QLineEdit>("T_TOTAL")->text(), "3" + QString(QChar(0x00A0)) + "373,00у.е.");
    // The new format has to show at once, with no new price list.
    api.setCurrencyFormat(",0.00 руб'.'");
    EXPECT_EQ(child<QLineEdit>("T_TOTAL")->text(), "3" + QString(QChar(0x00A0)) + "373,00 руб.");

    api.setUpplyChange(&host, nullptr);
    api.fillPriceInfo();
    EXPECT_EQ(host.calls.size(), 1) << "a null function empties the callback";
}

// The host answers the button by calling the exports again before CalcPrice has returned, so the
// panel must accept prices and send them while its own click is being handled. The list is loaded
// twice and must not add up: the total stays 2000 + 150 = 2150.
TEST_F(PluginTest, RecalculationIsMadeFromInsideCalcPrice)
{
    bind();
    api.setPriceToFinFrm(priceText({"KONS_WIN=1000"}));
    const QByteArray recalculated = priceText({"KONS_WIN=2000", "DOP=150"});
    const QString remainders = "Стоимость изделий включает в себя стоимость остатков, составляющую 12,00";
    host.onCalc = [&] {
        api.setPriceToFinFrm(recalculated);
        api.setLaminOstInfo(1, remainders.toUtf8().constData());
        api.setPriceToFinFrm(recalculated);
        api.fillPriceInfo();
    };
    child<QPushButton>("B_CalcPrice")->click();

    EXPECT_EQ(host.calls, QStringList({"CalcPrice", "UpplyChange", "UpplyChange"}));
    for (const QStringList &sent : host.sent) {
        EXPECT_EQ(valueOf(sent, "WIN"), "2000");
        EXPECT_EQ(valueOf(sent, "DOP"), "150");
        EXPECT_EQ(valueOf(sent, "TOTAL"), "2150");
    }
    EXPECT_EQ(child<QLabel>("LaminTxt")->text(), remainders);
    // The panel itself is not shown here, so isVisible would be false for the warning in either
    // case; isHidden looks at the warning's own flag.
    EXPECT_FALSE(child<QWidget>("P_LaminWarn")->isHidden());
    EXPECT_TRUE(panel->isEnabled());

    // Without the nested calls a second click must still arrive, which it would not if the first
    // had left the button cut off.
    host.onCalc = nullptr;
    child<QPushButton>("B_CalcPrice")->click();
    EXPECT_EQ(host.calls.count("CalcPrice"), 2) << "the button works again";
}

// The stream carries four fields, fewer than the panel defines for its own dataset, and the panel
// has to show it all the same.
TEST_F(PluginTest, AdditionalItemsComeAsASavedDataSetAndDamagedBytesKeepThem)
{
    using namespace vh::db;
    bind();
    MemDataSet items;
    items.addFieldDef("GROUP", FieldType::VarChar, 50);
    items.addFieldDef("CHARACT", FieldType::VarChar, 256);
    items.addFieldDef("CNT", FieldType::Integer);
    items.addFieldDef("COST_PROD", FieldType::Double);
    items.createDataSet();
    // The two "Отливы" records are kept apart and in reverse order, so the check needs both the
    // grouping and the sorting.
    items.appendRecord({Value("Отливы"), Value("Отлив 200"), Value(2), Value(100.5)});
    items.appendRecord({Value("Сетки"), Value("Сетка"), Value(4), Value(10.0)});
    items.appendRecord({Value("Отливы"), Value("Отлив 150"), Value(1), Value(50.0)});
    const QByteArray stream = items.saveToBytes();
    api.setDataSet(reinterpret_cast<const std::uint8_t *>(stream.constData()), stream.size());

    const QAbstractItemModel *grid = child<QTreeView>("cxGrid1")->model();
    // Collects the first column, group by group, in the order in which the tree shows it.
    const auto shown = [grid] {
        QStringList rows;
        for (int group = 0; group < grid->rowCount(); ++group)
            for (int row = 0; row < grid->rowCount(grid->index(group, 0)); ++row)
                rows << grid->index(row, 0, grid->index(group, 0)).data().toString();
        return rows;
    };
    const QStringList three = {"Отлив 150", "Отлив 200", "Сетка"};
    EXPECT_EQ(shown(), three);
    // The sum of COST_PROD as it stands, 100.5 + 10 + 50 = 160.5; the counts do not multiply it.
    EXPECT_EQ(child<QLabel>("cxGrid1Footer")->text(), "160,50у.е.");

    // Both damaged arrays are named variables, because the table below keeps bare pointers into
    // them.
    const QByteArray half = stream.left(stream.size() / 2);
    const QByteArray noDataSet("not a dataset");
    const struct {
        const char *what;
        const std::uint8_t *bytes;
        std::int64_t size;
    } damaged[] = {
        {"cut in half", reinterpret_cast<const std::uint8_t *>(half.constData()), half.size()},
        {"no dataset", reinterpret_cast<const std::uint8_t *>(noDataSet.constData()), noDataSet.size()},
        {"nothing", nullptr, 0},
        {"no bytes for a size", nullptr, 100},
        {"a negative size", reinterpret_cast<const std::uint8_t *>(stream.constData()), -1},
    };
    // The items are compared after each case, so a refused stream may neither clear the grid nor
    // load a part of it.
    for (const auto &c : damaged) {
        api.setDataSet(c.bytes, c.size);
        EXPECT_EQ(shown(), three) << c.what;
    }
    EXPECT_EQ(host.calls, QStringList());
}

TEST_F(PluginTest, PeriodsKeepTheFirstListAndTellTheHostTheChoice)
{
    bind();
    // The first number of a record is the id that setCurrentPeriod takes: 2 selects "Февраль".
    PricePanelPeriodRecord records[] = {{1, 1, 1, 0}, {2, 1, 1, 1}, {3, 1, 0, 0}};
    const PricePanelPeriodItem items[] = {{"Январь", &records[0]}, {"Февраль", &records[1]}, {"Март", &records[2]}};
    api.setPricePeriod(items, 3);
    PricePanelPeriodRecord other{9, 1, 1, 1};
    const PricePanelPeriodItem second[] = {{"Другой", &other}};
    api.setPricePeriod(second, 1);

    api.setCurrentPeriod(2);
    EXPECT_EQ(host.calls, QStringList({"SetCurrentPeriodOut(2)"}));
    QComboBox *periods = child<QComboBox>("cbPeriods");
    EXPECT_EQ(periods->currentText(), "Февраль");
    EXPECT_EQ(child<QLabel>("lbPeriod")->text(), "Текущий");

    host.calls.clear();
    // Id 9 is in the second list alone. The host is still told the choice, but the combo stays
    // empty, which shows that the first list is the one in use.
    api.setCurrentPeriod(9);
    EXPECT_EQ(host.calls.last(), "SetCurrentPeriodOut(9)");
    EXPECT_EQ(periods->count(), 0) << "the second list was not kept";
    EXPECT_EQ(child<QLabel>("lbPeriod")->text(), "Отключен");

    host.calls.clear();
    // The right is asked before anything changes; once it is granted, all three periods of the
    // first list are offered.
    child<QPushButton>("cxButton3")->click();
    EXPECT_EQ(host.calls, QStringList({"CheckUsrRght(56)", "SetUseAllPricePeriod(1)"}));
    EXPECT_EQ(periods->count(), 3);
}

// Collapsing places the panel by its bottom-left corner and expanding by its top-left corner and
// bottom, each with one question to the host.
TEST_F(PluginTest, WindowCommandsPlaceThePanelWhereTheHostSays)
{
    bind();
    api.hidePart();
    EXPECT_EQ(host.calls, QStringList({"GetPosMin"}));
    EXPECT_TRUE(panel->isVisible());
    // QRect::bottom() is the last row inside the frame, so a frame ending at row 699 gives 700
    // here, the y the host asked for.
    EXPECT_EQ(QPoint(panel->frameGeometry().left(), panel->frameGeometry().bottom() + 1), host.minCorner);

    host.calls.clear();
    api.showAllPart();
    EXPECT_EQ(host.calls, QStringList({"GetPosMax"}));
    EXPECT_EQ(panel->frameGeometry().topLeft(), QPoint(100, 50));
    EXPECT_EQ(panel->width(), 306);
    EXPECT_EQ(panel->frameGeometry().bottom() + 1, host.maxBottom);
    PricePanelPoint corner{-1, -1};
    EXPECT_EQ(api.getPosOrderInfo(&corner), 1);
    // The order information belongs at the right edge of the panel: 100 + 306 = 406, at the height
    // of its top.
    EXPECT_EQ(QPoint(corner.x, corner.y), QPoint(406, 50));
    EXPECT_EQ(api.getPosOrderInfo(nullptr), 0);

    // The designer's own commands: maximise, then minimise.
    host.calls.clear();
    // The panel takes back the maximised state each time, so the second call is a new change of
    // state. The first one collapses the full panel and hides the order information; the second
    // expands it and shows the information again.
    panel->showMaximized();
    panel->showMaximized();
    EXPECT_EQ(host.calls, QStringList({"GetPosMin", "HideOrderInfo", "GetPosMax", "ShowOrderInfo"}));

    host.calls.clear();
    // Both the flag and the visibility are taken away, so winToTop has to restore the two, and
    // without asking the host for a position.
    panel->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    panel->hide();
    api.winToTop();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(host.calls, QStringList());
}

// Ticking the hand-edit box asks for right 91. The refusal unticks the box, and the value read
// back from the host, 1000,5 in place of 1000, is what the last list carries.
TEST_F(PluginTest, ControlsReachTheHostThroughItsCallbacks)
{
    bind();
    api.setPriceToFinFrm(priceText({"KONS_WIN=1000", "WIN=1001", "C_WIN=0"}));
    // A value that a float holds exactly, so the text sent back has no rounding digits.
    host.values["KONS_WIN"] = 1000.5f;
    host.rightGranted = false;
    child<QCheckBox>("E_WINPRICE")->setChecked(true);
    // The host's value differs from the loaded one: the changed row is sent as well.
    EXPECT_EQ(host.calls,
              QStringList({"CheckUsrRght(91)", "GetValue(KONS_WIN)", "UpplyChange", "UpplyChange", "UpplyChange"}));
    EXPECT_FALSE(child<QCheckBox>("E_WINPRICE")->isChecked()) << "the right was refused";
    EXPECT_EQ(valueOf(host.sent.back(), "WIN"), "1000,5");

    host.calls.clear();
    api.showAllPart();
    // Measured after showAllPart, which moves the window; the click must report this same screen
    // position.
    const QPoint corner = child<QWidget>("P_AllDop")->mapToGlobal(QPoint(0, 0));
    child<QPushButton>("cxButton2")->click();
    EXPECT_EQ(host.calls, QStringList({"GetPosMax", QString("ShowSelDops(%1,%2)").arg(corner.x()).arg(corner.y())}));
}

// Runs the exports with no panel, then makes one and looks for traces: callbacks, periods, prices,
// format or warning text. The second round does the same after a panel with registered callbacks
// has been deleted.
TEST_F(PluginTest, WithoutAPanelEveryExportChangesNothingAndCallsNothing)
{
    PricePanelPeriodRecord record{5, 1, 1, 1};
    const PricePanelPeriodItem items[] = {{"Май", &record}};
    const QByteArray prices = priceText({"KONS_WIN=1000"});
    const auto everyExport = [&] {
        registerCallbacks();
        api.setCurrencyFormat(",0.00 руб'.'");
        api.setPriceToFinFrm(prices);
        api.fillPriceInfo();
        api.setDataSet(reinterpret_cast<const std::uint8_t *>(prices.constData()), prices.size());
        api.hidePart();
        api.showAllPart();
        api.setLaminOstInfo(1, "Остатки");
        api.winToTop();
        api.setPricePeriod(items, 1);
        api.setCurrentPeriod(5);
        // Values the library would not answer with here, so a write to the point would be noticed
        // although the export returns 0.
        PricePanelPoint corner{-1, -1};
        EXPECT_EQ(api.getPosOrderInfo(&corner), 0);
        EXPECT_EQ(QPoint(corner.x, corner.y), QPoint(-1, -1));
        api.setDatePrice();
        EXPECT_EQ(api.getDateEnabled(), 0);
        EXPECT_EQ(api.getDatePrice(), 0.0);
        api.deleteFinFrm();
    };
    // Before the first panel, and after a panel was deleted: the next panel knows nothing of it.
    for (const char *when : {"before _GetFinFrame", "after _DeleteFinFrm"}) {
        SCOPED_TRACE(when);
        everyExport();
        EXPECT_EQ(host.calls, QStringList());

        // The panel is asked for directly and not through bind(), which would register the
        // callbacks and hide whether old ones were kept.
        panel = static_cast<QWidget *>(api.getFinFrame(qApp));
        ASSERT_NE(panel, nullptr);
        // Each of these steps would call the host if a callback had survived.
        api.fillPriceInfo();
        api.setCurrentPeriod(5);
        child<QPushButton>("B_CalcPrice")->click();
        child<QPushButton>("cxButton2")->click();
        EXPECT_EQ(host.calls, QStringList()) << "no callback was kept";
        EXPECT_EQ(child<QComboBox>("cbPeriods")->count(), 0) << "no period list was kept";
        EXPECT_FALSE(panel->isVisible());
        // The prices and the rouble format given without a panel must not show: the row is at zero
        // in the panel's own format.
        EXPECT_EQ(child<QLineEdit>("T_WINPRICE")->text(), "0,00у.е.");
        EXPECT_NE(child<QLabel>("LaminTxt")->text(), "Остатки");

        // Registered just before the deletion, so that the next round can tell whether they pass
        // to the next panel.
        registerCallbacks();
        api.deleteFinFrm();
        EXPECT_TRUE(panel.isNull()) << "the window is destroyed";
    }
}

TEST_F(PluginTest, ExceptionsOfTheHostStayInsideTheExports)
{
    bind();
    api.setPriceToFinFrm(priceText({"KONS_WIN=1000"}));
    // Switched on after the binding and the loading, so that only the cases below meet a failing
    // host.
    host.throwing = true;
    // The text is the log entry expected from the call. Period 7 is in no list, yet the host is
    // told of it.
    const struct {
        const char *callback;
        std::function<void()> call;
    } cases[] = {
        {"UpplyChange", [&] { api.fillPriceInfo(); }},
        {"GetPosMin", [&] { api.hidePart(); }},
        {"GetPosMax", [&] { api.showAllPart(); }},
        {"SetCurrentPeriodOut(7)", [&] { api.setCurrentPeriod(7); }},
    };
    for (const auto &c : cases) {
        host.calls.clear();
        EXPECT_NO_THROW(c.call()) << c.callback;
        // Exactly one entry: the callback was reached, and no other followed it after the
        // exception.
        EXPECT_EQ(host.calls, QStringList({c.callback}));
    }

    // After four failed callbacks the panel must still send its list.
    host.throwing = false;
    host.calls.clear();
    api.fillPriceInfo();
    EXPECT_EQ(host.calls, QStringList({"UpplyChange"})) << "the panel goes on";
}

// A plain test without the fixture, whose SetUp would load the complete library. The file loaded
// here lacks one export, and the check has to name that one.
TEST(PricePanelExports, ThePanelWithoutAnExportIsNamedByIt)
{
    vh::win::DynamicLibrary library;
    ASSERT_TRUE(library.load(QStringLiteral(PRICEPANEL_WITHOUT_SET_DATE_PRICE_FILE)))
        << library.errorString().toStdString();
    EXPECT_EQ(firstMissingExport(library), "_SetDatePrice");
}
