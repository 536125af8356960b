/*
 * Starts the designer's own DesignerMain in the test process on a prepared installation and checks
 * what start-up showed, loaded and left behind. A test queues its answers in a ScriptedUi and
 * calls run(), which returns only when the program has ended. Meanwhile a timer notes the splash
 * window's gauge and status texts in the fixture and then hands the main window to the test's
 * callback. That callback copies what it needs into the test's locals and triggers "N20" to end
 * the program. The assertions on those copies follow after run(), when the window and its modules
 * are gone.
 */
#include "common/forms/UserFrm.h"
#include "common/forms/WhatsNewFrm.h"
#include "designer/app/DesignerMain.h"
#include "designer/app/StartupLoader.h"
#include "designer/core/StartupFlags.h"
#include "designer/data/ColorDM.h"
#include "designer/data/DMMain.h"
#include "designer/data/OVBase.h"
#include "designer/data/ProfSysPrm.h"
#include "designer/data/UserDM.h"
#include "designer/hardware/FurCaches.h"
#include "designer/hardware/FurDM.h"
#include "designer/hardware/WoodCaches.h"
#include "designer/hardware/WoodDM.h"
#include "designer/model/DataModules.h"
#include "designer/model/forms/FalshConstrFrm.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/model/price/PaintSurcharge.h"
#include "designer/orders/DilerGUID.h"
#include "designer/orders/days/DCL_DM.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/PropFrm.h"
#include "designer/ui/StartFrm.h"
#include "designer/ui/StartPanel.h"
#include "designer/ui/dialogs/SelRalFrm.h"
#include "designer/util/ModulePlugIn.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "platform/win/DynamicLibrary.h"
#include "testsupport/DesignerInstallation.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

// Runs the designer in this process on the demo copy. While it starts, a timer watches the
// splash window (its gauge and status line) and, once the program is loaded, may act on the
// main window.
class StartupTest : public vh::test::DesignerInstallation {
protected:
    // The settled settings go in after the base class has set up the installation. Tests that
    // expect no message box rely on them, and a test that wants other settings removes or replaces
    // Glazier.ini itself before calling run().
    void SetUp() override
    {
        DesignerInstallation::SetUp();
        writeSettledSettings();
    }

    void TearDown() override
    {
        // The login globals outlive DesignerMain: CurrentLogin still reads "MANAGER" after a
        // finished run. They are emptied here so that the next test in this process does not begin
        // with a user already set.
        CurrentUserId = 0;
        CurrentLogin.clear();
        CurrentPassword.clear();
        DesignerInstallation::TearDown();
    }

    static ScriptedUi::FormFill typing(const QString &login)
    {
        // The login is captured by value, because the fill runs only when the dialog opens, long
        // after the caller's argument is gone. Only the user name is set; the password field stays
        // as the dialog shows it.
        return [=](QObject *form) { qobject_cast<TUserFrm *>(form)->edUser->setCurrentText(login); };
    }

    // onGauge runs at each new gauge value; whenLoaded once the message loop runs.
    int run(const QStringList &args, std::function<void(int)> onGauge = {},
            std::function<void(TForm1 &)> whenLoaded = {})
    {
        // With an interval of 0 the timer fires whenever events are processed, so it sees the
        // splash window during loading as well as the main window later. It sees nothing while a
        // step runs without processing events.
        QTimer watch;
        // Remembers the splash window already connected. Without it each tick would add another
        // connection, and one gauge step would be recorded many times over.
        QObject *watched = nullptr;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (StartFrm && StartFrm != watched) {
                watched = StartFrm;
                // valueChanged is emitted only when the value really changes, so the list has no
                // equal neighbours and lacks the value the bar already had when the connection was
                // made. The callback runs inside the signal, before the loader's call that moved
                // the gauge returns.
                QObject::connect(StartFrm->prgr, &QProgressBar::valueChanged, [&](int value) {
                    gauge << value;
                    if (onGauge)
                        onGauge(value);
                });
            }
            // Ticks read the same text again and again, so a set is kept: it tells which texts
            // were shown, but not in what order or how often.
            if (StartFrm)
                statuses.insert(StartFrm->lbStatus->text());
            // All the conditions must hold together: the window exists, loading is marked as
            // finished and the window is visible. Without a whenLoaded callback this branch does
            // nothing, and loadedWithOVBase stays false.
            if (Form1 && Loaded == 1 && Form1->isVisible() && whenLoaded) {
                // Read before the callback runs, since the callback normally ends the program and
                // with it these modules.
                loadedWithOVBase = OVBase != nullptr && DMMain && DMMain->pFIBDatabase1.isConnected();
                // The callback is taken out before it is called, so later ticks, which may still
                // find the window visible, do not run it a second time.
                auto act = std::exchange(whenLoaded, {});
                act(*Form1);
            }
        });
        // Started before DesignerMain, because that call blocks until the program has ended;
        // nothing after it could watch the start.
        watch.start();
        return DesignerMain(args);
    }

    // Grows over successive runs within one test; a test that starts the program several times and
    // compares the list must clear it first. googletest builds a new fixture for each test, so
    // nothing carries over between tests.
    QList<int> gauge;
    QSet<QString> statuses;
    bool loadedWithOVBase = false;
};

// The gauge values expected when loading stops at last: multiples of 4 from 4 on. gaugeSteps(20)
// gives 4, 8, 12, 16, 20, and gaugeSteps(92) gives 23 values; a last of 22 would also end at 20.
QList<int> gaugeSteps(int last)
{
    QList<int> values;
    for (int v = 4; v <= last; v += 4)
        values << v;
    return values;
}

} // namespace

// The flags are collected inside the callback while the window lives, because after run() the same
// globals are expected to be null.
TEST_F(StartupTest, ManagerLogsInTheGaugeReachesNinetyTwoAndExitEndsCleanly)
{
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
    bool chainLoaded = false;
    bool plugInManager = false;
    bool settingsRead = false;
    bool colorsLinked = false;
    bool hardwareLinked = false;
    bool costCachedBeforeReload = false;
    // Begins with the value that fails the check below, so a callback that never ran cannot pass
    // for an emptied cache. The flags expected to be true begin as false for the same reason.
    bool costCachedAfterReload = true;
    bool conditionsLoaded = false;
    bool woodLinked = false;
    bool millingCachedAfterReload = true;
    EXPECT_EQ(run({}, {},
                  [&](TForm1 &form) {
                      // The global must be the very object the main window owns, not a second one.
                      // Asking for a known parameter shows that the conditions were also filled
                      // from the database.
                      conditionsLoaded = ChkConds && ChkConds == form.ChkConds.get() && dmProfSysPrm &&
                                         ChkConds->Get(1).ParamExists(QStringLiteral("PROF_SZ_IMPOST"));
                      chainLoaded = form.DilerGUID && form.DilerGUID->IsLoaded();
                      plugInManager = form.PlugIn != nullptr;
                      settingsRead =
                          PropFrm && LocalSettings == &PropFrm->Settings && LocalSettings->SectionHasChildren("clrs");
                      // The same module is reachable through several pointers, each set
                      // separately, so all of them are compared; a link left out would otherwise
                      // show only where it is used.
                      colorsLinked = ColorDM && GlobalDataModules.ColorDM == ColorDM &&
                                     OVBase->DataModules().ColorDM == ColorDM && OVBase->NewKrasColorsFrm;
                      hardwareLinked = FurDM && form.FurCaches() && FurDM->Caches == form.FurCaches() &&
                                       GlobalDataModules.FurDM == FurDM && FurDM->BaseRef == OVBase &&
                                       FurDM->OldCostDB.isConnected() && FurDM->FurSyst.active();
                      woodLinked = WoodDM && form.WoodCaches() && WoodDM->Caches == form.WoodCaches() &&
                                   GlobalDataModules.WoodDM == WoodDM;
                      // "Очистить кэш" empties the hardware module's caches and the wood module's.
                      TFrezIDHE milling;
                      // The wood entry goes in before the command is triggered in the hardware
                      // block below, so that a single trigger is checked against both caches. The
                      // local object serves as the search key, and the cache gets a heap copy.
                      milling.FrezId = 7;
                      if (TWoodCaches *wood = form.WoodCaches(); wood && !wood->FrezId.Find(&milling))
                          wood->FrezId.Insert(new TFrezIDHE(milling));
                      if (TFurCaches *caches = form.FurCaches()) {
                          TPCElem cost;
                          cost.ProfId = 7;
                          if (!caches->ProfCost.Find(&cost))
                              caches->ProfCost.Insert(new TPCElem(cost));
                          // Shows that the entry was really there before the command; without this
                          // its absence afterwards would prove nothing.
                          costCachedBeforeReload = caches->ProfCost.Find(&cost) != nullptr;
                          form.Action("miClearCache")->trigger();
                          costCachedAfterReload = caches->ProfCost.Find(&cost) != nullptr;
                      }
                      if (TWoodCaches *wood = form.WoodCaches())
                          millingCachedAfterReload = wood->FrezId.Find(&milling) != nullptr;
                      // Comes last in the callback: this command ends the message loop and lets
                      // run() return.
                      form.Action("N20")->trigger();
                  }),
              0);
    EXPECT_TRUE(colorsLinked);
    EXPECT_TRUE(conditionsLoaded);
    EXPECT_EQ(gauge, gaugeSteps(92));
    EXPECT_TRUE(chainLoaded);
    EXPECT_TRUE(plugInManager);
    EXPECT_TRUE(settingsRead);
    EXPECT_TRUE(loadedWithOVBase);
    EXPECT_TRUE(hardwareLinked);
    EXPECT_TRUE(costCachedBeforeReload);
    EXPECT_FALSE(costCachedAfterReload);
    EXPECT_TRUE(woodLinked);
    EXPECT_FALSE(millingCachedAfterReload);
    EXPECT_EQ(Loaded, 1);
    EXPECT_TRUE(ui.messages().isEmpty());
    // Step 18 shows no title without order plug-ins; the others do.
    const QStringList titles = StartupStepTitles();
    EXPECT_EQ(titles.size(), 24);
    // An equality, so it checks both ways: an ordinary title must have been seen, and the one
    // naming TFileCont must not have been.
    for (const QString &title : titles)
        EXPECT_EQ(statuses.contains("Загрузка: " + title), !title.contains("TFileCont")) << title.toStdString();
    // Everything went with the main window.
    EXPECT_EQ(Form1, nullptr);
    // The plain globals and their twins in GlobalDataModules are checked one by one, since
    // clearing one does not clear the other.
    EXPECT_EQ(OVBase, nullptr);
    EXPECT_EQ(ColorDM, nullptr);
    EXPECT_EQ(GlobalDataModules.ColorDM, nullptr);
    EXPECT_EQ(DMMain, nullptr);
    EXPECT_EQ(FurDM, nullptr);
    EXPECT_EQ(GlobalDataModules.FurDM, nullptr);
    EXPECT_EQ(WoodDM, nullptr);
    EXPECT_EQ(GlobalDataModules.WoodDM, nullptr);
    EXPECT_EQ(ChkConds, nullptr);
    EXPECT_EQ(dmProfSysPrm, nullptr);
    EXPECT_EQ(PropFrm, nullptr);
    EXPECT_EQ(LocalSettings, nullptr);
    EXPECT_EQ(StartFrm, nullptr);
}

TEST_F(StartupTest, ARefusedLoginAsksAgainAndOnlyCancelEndsBeforeAnyWindow)
{
    // Two different reasons for a refusal: GONE has a row in USERS but is disabled, NOBODY has no
    // row added here. Both are granted DESIGNER, so a missing grant is not what turns them away.
    prepare({"insert into USERS (ID, LOGIN, DISABLED) values (3, 'GONE', 1)", "grant DESIGNER to GONE",
             "grant DESIGNER to NOBODY"});
    for (const char *refused : {"NOBODY", "GONE"}) {
        SCOPED_TRACE(refused);
        ScriptedUi ui;
        // The answers are used in this order: the refused login, OK on the message, then Cancel
        // when the login dialog comes back.
        ui.answerModal(vh::ui::mrOk, typing(refused)).answer(vh::ui::IdOk).answerModal(vh::ui::mrCancel);
        gauge.clear();
        // A cancelled login also returns 0, so the exit code alone does not tell it from a normal
        // run; the empty gauge and Loaded at 0 do.
        EXPECT_EQ(run({}), 0);
        EXPECT_TRUE(gauge.isEmpty());
        // The login dialog counts twice, once for the refused name and once for Cancel.
        EXPECT_EQ(ui.forms().size(), 2);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.messages()[0].text.startsWith("Имя пользователя или пароль не приняты."));
        EXPECT_EQ(Loaded, 0);
    }
    // A wrong login, then the right one in the same dialog: the program starts.
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("NOBODY")).answer(vh::ui::IdOk).answerModal(vh::ui::mrOk, typing("MANAGER"));
    EXPECT_EQ(run({}, {}, [](TForm1 &form) { form.Action("N20")->trigger(); }), 0);
    EXPECT_EQ(gauge.last(), 92);
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(CurrentLogin, "MANAGER");
    EXPECT_EQ(Loaded, 1);
}

TEST_F(StartupTest, AVersionTheDatabaseDoesNotAcceptEndsStartUpAfterTheLogin)
{
    // The program reports itself as 1.0.0, so a stored minor version of 9 no longer matches it.
    prepare({"update PROGRAM_VERSIONS set MINOR = 9"});
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER")).answer(vh::ui::IdOk);
    EXPECT_EQ(run({}), 0);
    // No gauge step at all: the version is compared after the login but before the loader moves
    // the gauge.
    EXPECT_TRUE(gauge.isEmpty());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.startsWith("Версия программы 1.0.0 "));
    EXPECT_EQ(ui.messages()[0].caption, "Varnholt.Vozovadiduv");
    EXPECT_EQ(Loaded, 0);
}

// The main window works on as the account that logged in: its row (limits and the names the
// documents print) and its rights, asked on a connection that is still open.
TEST_F(StartupTest, TheMainWindowKeepsTheLoggedInUser)
{
    // Four different numbers, so that a minimum swapped with a maximum, or one pair with the
    // other, shows up in the comparison.
    prepare({"update USERS set MIN_RED = 2, MAX_RED = 12, MIN_CHRG = 3, MAX_CHRG = 25 where LOGIN = 'MANAGER'"});
    ScriptedUi ui;
    // Typed in small letters although the row holds MANAGER: the login must still find its
    // account.
    ui.answerModal(vh::ui::mrOk, typing("manager"));
    bool connected = false;
    bool heldRight = false;
    TUserRow kept;
    QList<int32_t> limits;
    EXPECT_EQ(run({}, {},
                  [&](TForm1 &form) {
                      connected = UserDM && UserDM == form.UserDM.get() && UserDM->IB.isConnected();
                      // Filled by position, so the order here has to follow the fields of
                      // TUserRow. It is a copy because UserDM does not outlive the window.
                      kept = {CurrentUserId,   UserDM->MIN_RED, UserDM->MAX_RED, UserDM->MIN_CHRG, UserDM->MAX_CHRG,
                              UserDM->FNAME,   UserDM->MNAME,   UserDM->LNAME,   UserDM->DEPT,     UserDM->POST};
                      // The main window's State holds its own copy of the limits, so it is checked
                      // apart from the user module.
                      limits = {form.State.MIN_RED, form.State.MAX_RED, form.State.MIN_CHRG, form.State.MAX_CHRG};
                      heldRight = UserDM->HasRight(1);
                      form.Action("N20")->trigger();
                  }),
              0);
    EXPECT_TRUE(connected);
    EXPECT_TRUE(heldRight);
    EXPECT_EQ(kept.Id, 1);
    EXPECT_EQ((QList<int32_t>{kept.MinRed, kept.MaxRed, kept.MinChrg, kept.MaxChrg}), (QList<int32_t>{2, 12, 3, 25}));
    EXPECT_EQ(limits, (QList<int32_t>{2, 12, 3, 25}));
    EXPECT_EQ((QStringList{kept.FName, kept.MName, kept.LName, kept.Dept, kept.Post}),
              (QStringList{"Иван", "Петрович", "Соколов", "Продажи", "Менеджер"}));
    // value(0) gives an empty message when the list is empty, so the failure text can be built in
    // either case.
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).text.toStdString();
}

TEST_F(StartupTest, TheDemoInstallationStartsWithoutAWarningBox)
{
    // The settings the build stages beside the program for the demo database.
    QFile::remove(installFolder + "/Glazier.ini");
    // QFile::copy does not overwrite, so the settings written by SetUp are removed first.
    // ORV_STAGE_DIR must name the build's stage folder, or the copy fails and the test stops here.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("ORV_STAGE_DIR") + "/Glazier.ini", installFolder + "/Glazier.ini"));
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
    bool settingsRead = false;
    QStringList offerButtons;
    EXPECT_EQ(run({}, {},
                  [&](TForm1 &form) {
                      settingsRead = LocalSettings && LocalSettings->SectionHasChildren("glss");
                      for (const QPushButton *b :
                           {form.pnCntrlButt->btCalc1, form.pnCntrlButt->btCalc2, form.pnCntrlButt->btCalc3})
                          offerButtons << b->text();
                      form.Action("N20")->trigger();
                  }),
              0);
    EXPECT_TRUE(settingsRead);
    // The start panel's offer buttons name the demo's customers.
    EXPECT_EQ(offerButtons, (QStringList{"ООО «Окна-Сервис»", "Розница «Клён»", "Офис продаж «Центральный»"}));
    EXPECT_EQ(gauge.last(), 92);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).text.toStdString();
}

// An installation without shared settings: each part not set up is named once.
TEST_F(StartupTest, TheFirstStartNamesTheSettingsNotSetUp)
{
    QFile::remove(installFolder + "/Glazier.ini");
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
    // One OK for each expected message. The number is asserted again below, so a further setting
    // that reports itself missing changes both places.
    for (int i = 0; i < 5; ++i)
        ui.answer(vh::ui::IdOk);
    EXPECT_EQ(run({}, {}, [](TForm1 &form) { form.Action("N20")->trigger(); }), 0);
    ASSERT_EQ(ui.messages().size(), 5);
    EXPECT_TRUE(ui.messages()[0].text.startsWith("Не настроены цвета профилей"));
    EXPECT_EQ(gauge.last(), 92);
}

// A parameter table that cannot be read fails the condition step alone: its error is shown, the
// program starts without conditions.
TEST_F(StartupTest, UnreadableProfileSystemParametersFailTheConditionStep)
{
    // The catalog's procedures over the table go first.
    prepare(
        {"drop procedure PROF_SYS_PARAMS_IU", "drop procedure PROF_SYS_PARAMS_SEL", "drop table PROF_SYS_PRM_NAMES"});
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER")).answer(vh::ui::IdOk);
    bool withoutConditions = false;
    EXPECT_EQ(run({}, {},
                  [&](TForm1 &form) {
                      // The global, the window's own pointer and the parameter module must all be
                      // empty: a failed step leaves nothing half built behind.
                      withoutConditions = !ChkConds && !form.ChkConds && !dmProfSysPrm;
                      form.Action("N20")->trigger();
                  }),
              0);
    EXPECT_TRUE(withoutConditions);
    // The gauge still runs to its end, so the steps after the failed one were carried out.
    EXPECT_EQ(gauge, gaugeSteps(92));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.contains("PROF_SYS_PRM_NAMES")) << ui.messages()[0].text.toStdString();
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
}

TEST_F(StartupTest, WithoutADealerChainTheProgramEndsAfterTheLoader)
{
    prepare({"delete from S_GUIDS"});
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER")).answer(vh::ui::IdOk);
    // The message loop is never entered: no exit is needed.
    EXPECT_EQ(run({}), 0);
    // The full gauge shows that an empty S_GUIDS does not stop the loader; the missing chain is
    // reported only after it.
    EXPECT_EQ(gauge, gaugeSteps(92));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Отсутствуют настройки конструктора.");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    EXPECT_TRUE(vh::ui::terminationRequested());
}

TEST_F(StartupTest, ATerminationRequestStopsTheLoaderAtItsNextStep)
{
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
    EXPECT_EQ(run({},
                  [](int value) {
                      // Called from the gauge's own signal, so the request is made the moment the
                      // fifth step shows 20. The loader has to notice it before it would show 24.
                      if (value == 20)
                          vh::ui::requestTermination();
                  }),
              0);
    EXPECT_EQ(gauge, gaugeSteps(20));
    // The title of a step beyond the stop; its absence shows that the step was not even announced.
    EXPECT_FALSE(statuses.contains("Загрузка: Дилерских настройки [TDilerGUID]"));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(StartupTest, SwitchesOfTheFirstArgument)
{
    // Only the first argument is a switch, in either letter case: "/valve" and "-VALVE" lift the
    // restriction, while "/valve" in second place does nothing. After "b" the leading number
    // counts, so " 12x" selects order 12 and "abc" selects 0, which is still a request. A missing
    // or empty number selects none.
    struct Case {
        QStringList args;
        bool restricted;
        int orderId; // the order selected by "b", -1 none
    } cases[] = {{{"/valve"}, false, -1}, {{"-VALVE"}, false, -1},   {{"x", "/valve"}, true, -1},
                 {{"B", "1"}, true, 1},   {{"b", " 12x"}, true, 12}, {{"b", "abc"}, true, 0},
                 {{"b"}, true, -1},       {{"b", ""}, true, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ScriptedUi ui;
        ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
        // The demo holds none of the orders named: the opening says so.
        if (c.orderId >= 0)
            ui.answer(vh::ui::IdOk);
        bool restricted = true;
        QString free;
        int orderId = -1;
        run(
            c.args,
            [&](int) {
                // The text is read again at each gauge step while the splash window exists, so the
                // last reading is kept for the check after the run.
                if (StartFrm)
                    free = StartFrm->lbDesc->text();
            },
            [&](TForm1 &form) {
                restricted = VentValveRestricted;
                // The query's parameter is read only when an order was asked for; otherwise
                // orderId keeps -1, the table's mark for none. It has to be read here because
                // OVBase goes with the window.
                if (OrderFromCommandLine)
                    orderId = OVBase->LocOrders.param("ORD_ID").asInt();
                form.Action("N20")->trigger();
            });
        EXPECT_EQ(restricted, c.restricted);
        EXPECT_EQ(free.endsWith(" | FREE VALVE"), !c.restricted);
        EXPECT_EQ(OrderFromCommandLine, c.orderId >= 0);
        EXPECT_EQ(orderId, c.orderId);
        // Order 0 counts as a request too, so "abc" also leads to the message that the order was
        // not found.
        EXPECT_EQ(ui.messages().size(), c.orderId >= 0 ? 1 : 0);
        if (c.orderId >= 0 && !ui.messages().isEmpty()) {
            EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Заказ не найден."));
        }
    }
}

// A module plug-in finds the main window's price methods by name through the callback the
// manager gave it: the money sheet's pairs (the demo dealer level prices part 2 at 1.1) and the
// order money record.
TEST_F(StartupTest, ModulePlugInsCallThePublishedPriceMethodsByName)
{
    const QString module = installFolder + "/PlugIns/module_shared.so";
    QDir().mkpath(installFolder + "/PlugIns");
    // The module must lie in PlugIns before run(), since the plug-in manager looks for it during
    // start-up.
    ASSERT_TRUE(QFile::copy(TEST_MODULE_DIR "/module_shared.so", module));
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
    double part2[4] = {}, part12[4] = {};
    void *record = nullptr, *block = nullptr;
    bool moneySheetLinked = false;
    bool itemsWindowLinked = false;
    std::size_t materials = 0;
    run({}, {}, [&](TForm1 &form) {
        materials = DCL_DM ? DCL_DM->MaterialCounts().size() : 0;
        moneySheetLinked = DopsDM && FurDM && FurDM->Prices == DopsDM && PaintSurcharge;
        itemsWindowLinked = SelDopsWindow && SelDopsFrm == SelDopsWindow && AdditionalItems == SelDopsWindow &&
                            !SelDopsWindow->PurposeItems().empty();
        vh::win::DynamicLibrary library;
        // Loaded from the same path the manager used, so that this reaches the module already in
        // memory, with the callback it was given.
        if (library.load(module)) {
            // The exported function passes a class name and a method name to the callback and
            // returns the object and the code address through its last two arguments.
            auto ask =
                library.function<void (*)(const char *, const char *, void **, PlugInMethodCode *)>("_TestCallBack");
            void *component = nullptr;
            PlugInMethodCode code = nullptr;
            ask("TForm1", "GetPriceCustomerSkidki", &component, &code);
            // The cast cannot check the signature, so PriceCustomerSkidkiMethod has to match the
            // published method exactly. The component found with it goes in as the first argument.
            if (const auto skidki = reinterpret_cast<PriceCustomerSkidkiMethod>(code)) {
                skidki(component, 2, &part2[0], &part2[1], &part2[2], &part2[3]);
                skidki(component, 12, &part12[0], &part12[1], &part12[2], &part12[3]);
            }
            ask("TForm1", "GetPriceStruct", &component, &code);
            if (const auto priceStruct = reinterpret_cast<PriceStructMethod>(code))
                record = priceStruct(component);
        }
        // Only the address is kept. It is compared with record after the window is gone, and
        // neither pointer is followed then.
        block = form.State.PriceBlock.data();
        form.Action("N20")->trigger();
    });
    EXPECT_TRUE(moneySheetLinked);
    // Part 2 gives 1.1, 0, 1.1, 0: a factor and an addition, twice. The unknown part 12 gives 1,
    // 0, 1, 0, which leaves a price unchanged.
    EXPECT_DOUBLE_EQ(part2[0], 1.1);
    EXPECT_DOUBLE_EQ(part2[1], 0);
    EXPECT_DOUBLE_EQ(part2[2], 1.1);
    EXPECT_DOUBLE_EQ(part2[3], 0);
    EXPECT_EQ(std::vector<double>(part12, part12 + 4), std::vector<double>({1, 0, 1, 0})) << "no such part";
    EXPECT_NE(record, nullptr);
    EXPECT_EQ(record, block);
    EXPECT_TRUE(itemsWindowLinked);
    EXPECT_EQ(materials, 4u) << "the production-day module read P, W, A, V";
    EXPECT_EQ(DCL_DM, nullptr);
    EXPECT_EQ(DopsDM, nullptr) << "gone with the main window";
    EXPECT_EQ(SelDopsWindow, nullptr);
    EXPECT_FALSE(PaintSurcharge) << "no surcharge without the modules";
    EXPECT_EQ(SelDopsFrm, nullptr);
    EXPECT_EQ(AdditionalItems, nullptr);
}

// The decorative bars' colour command opens the additional-items window's colour dialog while that
// window lives, and the chosen colours reach the bars' dialog.
TEST_F(StartupTest, TheBarColourCommandOpensTheColourDialog)
{
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
    bool colourDialog = false;
    QString outside, inside;
    run({}, {}, [&](TForm1 &form) {
        ui.answerModal(vh::ui::mrOk, [&colourDialog](QObject *dialog) {
            auto *colours = qobject_cast<TSelRALFrm *>(dialog);
            // It must be the dialog that belongs to the additional-items window, not merely one of
            // the same class.
            colourDialog = colours && colours == SelDopsWindow->SelRALFrm;
            if (colours)
                colours->SetColors(QStringLiteral("9016@2178001"));
        });
        // Created while the additional-items window still exists, because the colour command
        // depends on it. The text "9016@2178001" is split at "@": 9016 becomes the outside colour
        // and 2178001 the inside one.
        TFalshConstrFrm bars;
        bars.btChColor->click();
        outside = bars.OutKrs->text();
        inside = bars.InKrs->text();
        form.Action("N20")->trigger();
    });
    EXPECT_TRUE(colourDialog);
    EXPECT_EQ(outside, "9016");
    EXPECT_EQ(inside, "2178001");
    TFalshConstrFrm bars;
    bars.btChColor->click(); // no dialog is asked for once the window is gone
    // The login and the one colour dialog. The click after the run added no third form.
    EXPECT_EQ(ui.forms().size(), 2);
}

// After the login the main window holds the keyboard, so its shortcuts answer at once; the price
// panel shown collapsed beside it does not take it.
TEST_F(StartupTest, TheMainWindowHasTheKeyboardAfterTheLogin)
{
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
    QString active;
    EXPECT_EQ(run({}, {},
                  [&](TForm1 &form) {
                      // Window activation arrives as an event, so pending events are handled
                      // before the active window is read.
                      QApplication::processEvents();
                      active = QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : QString();
                      EXPECT_EQ(QApplication::activeWindow(), &form);
                      form.Action("N20")->trigger();
                  }),
              0);
    // The title is compared as well as the pointer, so that a failure names the window that held
    // the keyboard instead.
    EXPECT_EQ(active.toStdString(), "Vozovadiduv");
}

// The demo installation as the build stages it: "?" > "Что нового..." shows the designer's release
// notes.
TEST_F(StartupTest, TheDemoInstallationShowsTheDesignersReleaseNotes)
{
    const QString staged = qEnvironmentVariable("ORV_STAGE_DIR") + "/WhatsNew/designer/WhatsNew.txt";
    // QFile::copy does not create folders, so the path has to exist first.
    QDir().mkpath(installFolder + "/WhatsNew/designer");
    ASSERT_TRUE(QFile::copy(staged, installFolder + "/WhatsNew/designer/WhatsNew.txt"));
    ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk, typing("MANAGER"));
    QString shown;
    EXPECT_EQ(run({}, {},
                  [&](TForm1 &form) {
                      // Queued before the command is triggered, because the notes open as a modal
                      // dialog and the trigger returns only once it is closed. The text is read
                      // inside the answer, while the dialog exists.
                      ui.answerModal(vh::ui::mrOk, [&](QObject *f) {
                          shown = static_cast<TfrmWhatsNew *>(f)->Memo->toPlainText();
                      });
                      form.Action("N62")->trigger();
                      form.Action("N20")->trigger();
                  }),
              0);
    // Expects the heading of version 1.0 on the first line and a list entry right below it, so an
    // empty or differently laid out file fails.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Конструктор 1.0\n- "))) << shown.toStdString();
    EXPECT_TRUE(ui.messages().isEmpty());
}
