#include "designer/ui/MainForm.h"
#include "designer/reports/forms/PrintMngFrm.h"
#include "designer/data/UserDM.h"
#include "designer/ui/MainMenu.h"
#include "designer/ui/ReportTemplates.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/util/InstallFolder.h"
#include "designer/util/PlugInTables.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "platform/win/NamedMutex.h"
#include "testsupport/DesignerInstallation.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>
#include <sched.h>

namespace {

// The main window of MANAGER on the demo copy.
class MainFormTest : public vh::test::DesignerInstallation {
protected:
    void SetUp() override
    {
        DesignerInstallation::SetUp();
        CurrentLogin = "MANAGER";
        CurrentPassword = "";
    }

    void TearDown() override
    {
        form.reset();
        CurrentLogin.clear();
        CurrentUserId = 0;
        DesignerInstallation::TearDown();
    }

    TForm1 &create(const QStringList &args = {})
    {
        form = std::make_unique<TForm1>(args);
        return *form;
    }

    // A built test plug-in under <ConstrPath>/PlugIns.
    void installPlugIn(const char *built, const QString &name)
    {
        QDir().mkpath(installFolder + "/PlugIns");
        ASSERT_TRUE(QFile::copy(built, installFolder + "/PlugIns/" + name)) << name.toStdString();
    }

    // Whether the entry is switched on: a command wants to be enabled (it is once handled), a
    // sub-menu is enabled.
    bool switchedOn(const char *name) const
    {
        QAction *entry = form->Action(name);
        auto *command = qobject_cast<vh::ui::Command *>(entry);
        return command ? command->wanted() : entry->isEnabled();
    }

    // The captions of "Документы", separators as "-".
    QStringList documents() const
    {
        QStringList captions;
        for (QAction *a : form->DocumentsMenu->actions())
            captions << (a->isSeparator() ? QString("-") : a->text());
        return captions;
    }

    std::unique_ptr<TForm1> form;
};

const QStringList FixedDocuments = {"Состав заказа/предложения",   "Менеджер печати", "-", "Добавить...", "-",
                                    "Использовать закупочные цены"};

} // namespace

TEST_F(MainFormTest, TheDiscountLabelShowsTheUsersLeastDiscount)
{
    struct Case {
        int minRed;
        const char *label;
    } cases[] = {{5, "Скидка : 5,00%"}, {0, "Скидка : 0,00%"}, {12, "Скидка : 12,00%"}};
    for (const Case &c : cases) {
        prepare({QString("update USERS set MIN_RED = %1, MIN_CHRG = 3 where LOGIN = 'MANAGER'").arg(c.minRed)});
        TForm1 &f = create();
        EXPECT_EQ(f.Label1->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(f.State.Discount, c.minRed);
        EXPECT_EQ(f.State.Markup, 3);
        form.reset();
    }
}

TEST_F(MainFormTest, TemplatesStandAboveTheFixedItemsSortedRegardlessOfCase)
{
    for (const char *name : {"Счет.vhrep", "акт.vhrep", "Bill.VHREP", "act.vhrep", "notes.txt", "old.vhrep.bak",
                             "Коммерческое предложение.vhrep"})
        writeInstallFile(QString("Reports/designer/") + name);
    QDir(installFolder).mkpath("Reports/designer/folder.vhrep");
    TForm1 &f = create();
    EXPECT_EQ(documents(), QStringList({"act", "Bill", "акт", "Счет"}) + FixedDocuments);
    auto *bill = qobject_cast<TDocMenuItem *>(f.DocumentsMenu->actions().at(1));
    ASSERT_NE(bill, nullptr);
    EXPECT_EQ(bill->TemplatePath, installFolder + "/Reports/designer/Bill.vhrep");

    // "Очистить кэш" lists a new template and drops a removed one; the shape table is rebuilt,
    // the decor table stays.
    writeInstallFile("Reports/designer/Блок.vhrep");
    QFile::remove(installFolder + "/Reports/designer/act.vhrep");
    GmtPlugins[0].FileName = "stale.gmt";
    DekPlugins[0].FileName = "kept.dek";
    f.Action("miClearCache")->trigger();
    EXPECT_EQ(documents(), QStringList({"Bill", "акт", "Блок", "Счет"}) + FixedDocuments);
    EXPECT_TRUE(GmtPlugins[0].FileName.isEmpty());
    EXPECT_EQ(DekPlugins[0].FileName, "kept.dek");
    DekPlugins[0].FileName.clear();
}

TEST_F(MainFormTest, PrintManagerListsTheTemplatesAndLeavesPreviewOn)
{
    for (const char *name : {"Счет.vhrep", "Акт.vhrep"})
        writeInstallFile(QString("Reports/designer/") + name);
    TForm1 &f = create();
    vh::ui::ScriptedUi ui;
    QStringList listed;
    ui.answerModal(vh::ui::mrCancel, [&](QObject *dialog) {
        auto *manager = static_cast<TPrintMngFrm *>(dialog);
        EXPECT_EQ(manager->Mode(), 0);
        for (int i = 0; i < manager->chLstDoc->count(); ++i)
            listed << manager->chLstDoc->item(i)->text();
        manager->CheckDocs(listed);
        manager->btPrint->click();
    });
    f.Action("N99")->trigger();
    EXPECT_EQ(listed, QStringList({"Акт", "Счет"}));
    EXPECT_TRUE(f.State.OutputPreview);
}

// The file names of a plug-in table's slots, empty for a free slot. A taken slot holds its library
// and the picture the plug-in drew: its green pixel on red.
template <typename Slot, std::size_t Count>
QStringList slotFiles(const std::array<Slot, Count> &table)
{
    QStringList files;
    for (const Slot &slot : table) {
        files << QFileInfo(slot.FileName).fileName();
        if (slot.FileName.isEmpty())
            continue;
        EXPECT_TRUE(slot.Module.isLoaded()) << slot.FileName.toStdString();
        EXPECT_EQ(slot.Button.size(), QSize(300, 75));
        EXPECT_EQ(slot.Button.pixel(0, 0), qRgb(0, 255, 0));
        EXPECT_EQ(slot.Button.pixel(299, 74), qRgb(255, 0, 0));
    }
    return files;
}

QStringList shapeFiles(int first, int count)
{
    QStringList files;
    for (int i = first; i < first + count; ++i)
        files << QString("s%1.gmt").arg(i, 2, 10, QChar('0'));
    return files;
}

TEST_F(MainFormTest, PlugInsTakeTheFreeSlotsInNameOrderAndTheCacheReloadRefillsOnlyTheShapes)
{
    // Files that take no slot stand first.
    installPlugIn(TABLE_SHAPE_NO_PICT_PLUGIN, "a_noPict.gmt");
    installPlugIn(TABLE_DECOR_PLUGIN, "b_decor.gmt");
    writeInstallFile("PlugIns/c_text.gmt", "no library");
    QDir(installFolder).mkpath("PlugIns/d_folder.gmt");
    for (const QString &name : shapeFiles(0, 30))
        installPlugIn(TABLE_SHAPE_PLUGIN, name);
    installPlugIn(TABLE_DECOR_NO_TYPE_PLUGIN, "a_noType.dek");
    installPlugIn(TABLE_SHAPE_PLUGIN, "b_shape.dek");
    installPlugIn(TABLE_DECOR_PLUGIN, "c_decor.dek");
    const QStringList freeDecorSlots(MaxDekPlugins - 1, QString());

    TForm1 &f = create();
    EXPECT_EQ(slotFiles(GmtPlugins), shapeFiles(0, 25));
    EXPECT_EQ(slotFiles(DekPlugins), QStringList{"c_decor.dek"} + freeDecorSlots);
    EXPECT_EQ(DekPlugins[0].PlugType, 3);
    EXPECT_EQ(GmtPlugins[0].FileName, installFolder + "/PlugIns/s00.gmt");

    // The reload takes the shapes as the folder holds them now; the decors stay as loaded.
    QFile::remove(installFolder + "/PlugIns/s00.gmt");
    QFile::remove(installFolder + "/PlugIns/s01.gmt");
    installPlugIn(TABLE_SHAPE_PLUGIN, "r_new.gmt");
    QFile::remove(installFolder + "/PlugIns/c_decor.dek");
    installPlugIn(TABLE_DECOR_PLUGIN, "a_decor.dek");
    f.Action("miClearCache")->trigger();
    EXPECT_EQ(slotFiles(GmtPlugins), QStringList{"r_new.gmt"} + shapeFiles(2, 24));
    EXPECT_EQ(slotFiles(DekPlugins), QStringList{"c_decor.dek"} + freeDecorSlots);
    EXPECT_EQ(DekPlugins[0].PlugType, 3);

    form.reset();
    EXPECT_EQ(slotFiles(GmtPlugins), QStringList(MaxGmtPlugins, QString()));
    EXPECT_EQ(slotFiles(DekPlugins), QStringList(MaxDekPlugins, QString()));
}

TEST_F(MainFormTest, WithoutAnInstallationFolderNothingIsSearched)
{
    setRegistry("ConstrPath", "");
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk); // no price panel either
    TForm1 &f = create();
    vh::ui::clearTerminationRequest();
    EXPECT_TRUE(ConstrPath.isEmpty());
    EXPECT_TRUE(f.State.ReportsFolder.isEmpty());
    EXPECT_EQ(documents(), FixedDocuments);
    EXPECT_FALSE(InstallPath("PlugIns"));
}

TEST_F(MainFormTest, ACloseRequestMinimisesWhileAnotherProgramHoldsTheMutex)
{
    TForm1 &f = create();
    f.show();
    {
        vh::win::NamedMutex held(ConstrFromOrvellMutex);
        ASSERT_TRUE(held.isOwned());
        EXPECT_FALSE(f.close());
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.isMinimized());
        EXPECT_FALSE(f.State.Exiting);
    }
    f.showNormal();
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.State.Exiting);
}

TEST_F(MainFormTest, ExitClosesWithoutTheCloseRequest)
{
    TForm1 &f = create();
    f.show();
    vh::win::NamedMutex held(ConstrFromOrvellMutex);
    f.Action("N20")->trigger();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.State.Exiting);
}

// The main window is the model's main window while it lives: the frames take and return its
// calculation token, read its order and flags, and see it closing once the program ends.
TEST_F(MainFormTest, IsTheModelsMainWindowWhileItLives)
{
    TForm1 &f = create();
    ASSERT_EQ(MainWindow, &f);
    EXPECT_TRUE(MainWindow->TakeCalcToken());
    EXPECT_FALSE(MainWindow->TakeCalcToken());
    MainWindow->ReturnCalcToken();
    EXPECT_TRUE(f.State.CalcToken);
    f.State.OrderId = 12;
    f.State.OrderGlassIds = {3, 4, 3};
    MainWindow->RemoveOrderGlassId(3);
    EXPECT_EQ(MainWindow->OrderId(), 12);
    EXPECT_EQ(f.State.OrderGlassIds, QList<int32_t>{4});
    MainWindow->AddLogItem(QStringLiteral("CheckFurniture начало"), nullptr, 2);
    ASSERT_EQ(f.State.OrderLog.size(), 1);
    EXPECT_EQ(f.State.OrderLog[0].Value, 2);
    EXPECT_TRUE(MainWindow->WideSizeSpacing());
    // It keeps the muntin system and profile that the muntin properties last chose.
    ASSERT_EQ(MuntinDefaults, &f);
    MuntinDefaults->RememberMuntin(4, 31);
    EXPECT_EQ(f.State.DefaultMuntinSystem, 4);
    EXPECT_EQ(f.State.DefaultMuntinProfile, 31);
    EXPECT_FALSE(MainFormClosing());
    f.show();
    f.Action("N20")->trigger();
    EXPECT_TRUE(MainFormClosing());
    form.reset();
    EXPECT_EQ(MainWindow, nullptr);
    EXPECT_EQ(MuntinDefaults, nullptr);
}

TEST_F(MainFormTest, WithoutADocumentItsCommandsAndTheDiscountButtonAreOff)
{
    TForm1 &f = create(); // MANAGER holds right 7 in the demo
    EXPECT_TRUE(f.State.HasRight7);
    EXPECT_TRUE(f.State.NoDocument);
    for (const char *name : {"N13", "N56", "ToolButton7", "SaveCommProp", "ButtSkidka", "miComplect"})
        EXPECT_FALSE(switchedOn(name)) << name;
    f.SetNoDocumentState(false);
    for (const char *name : {"N13", "N56", "ToolButton7", "SaveCommProp", "ButtSkidka"})
        EXPECT_TRUE(switchedOn(name)) << name;
    EXPECT_FALSE(switchedOn("miComplect"));
    EXPECT_TRUE(f.State.DiscountEditable);
}

TEST_F(MainFormTest, ADocumentWithoutRightSevenLeavesTheDiscountFixed)
{
    prepare({"delete from RIGHTS_FOR_USR where USR = 1 and RGHT = 7"});
    TForm1 &f = create();
    EXPECT_FALSE(f.State.HasRight7);
    f.SetNoDocumentState(false);
    EXPECT_FALSE(f.Command("ButtSkidka")->wanted());
    EXPECT_FALSE(f.State.DiscountEditable);
}

TEST_F(MainFormTest, TheHotKeyCategoriesOfTheVisibleMenu)
{
    // What the hot-key page collects: visible entries tagged 1, top-level and nested.
    TForm1 &f = create();
    QStringList categories;
    std::function<void(QMenu *)> walk = [&](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            if (!a->isVisible())
                continue;
            if (a->data().toInt() == MenuCategoryTag)
                categories << a->text();
            if (a->menu())
                walk(a->menu());
        }
    };
    for (QAction *top : f.menuBar()->actions())
        if (top->isVisible() && top->data().toInt() == MenuCategoryTag && top->menu()) {
            categories << top->text();
            walk(top->menu());
        }
    EXPECT_EQ(categories, QStringList({"Заказ", "Предложение", "Позиция", "Общее", "Стеклопакет"}));
    EXPECT_EQ(f.Action("N13")->data().toInt(), MenuCommandTag);
    EXPECT_EQ(f.Action("N13")->shortcut(), QKeySequence("Ctrl+S"));
}

TEST_F(MainFormTest, OrderPlugInsNeedARightAndOneOfTheirLibraries)
{
    struct Case {
        const char *right; // none: no right
        const char *library;
        bool enabled;
    } cases[] = {{nullptr, "Montage.vhpl", false},
                 {"73", nullptr, false},
                 {"73", "Montage.vhpl", true},
                 {"74", "Measurement.vhpl", true},
                 {"72", "Other.vhpl", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.library ? c.library : "no library");
        form.reset();
        startAgain();
        if (c.right)
            prepare({QString("insert into RIGHTS_FOR_USR (USR, RGHT) values (1, %1)").arg(c.right)});
        if (c.library)
            writeInstallFile(c.library);
        TForm1 &f = create();
        EXPECT_EQ(f.State.OrderPlugInsEnabled, c.enabled);
        EXPECT_EQ(f.Action("ToolButton25")->isVisible(), c.enabled);
    }
}

// The design windows' canvas is the main window's: made unbound at the creation, and at the end
// it lets go of the design window it was bound to before it goes.
TEST_F(MainFormTest, OwnsTheSharedCanvasAndLetsGoOfItsWindowAtTheEnd)
{
    TForm1 &f = create();
    TDirectDraw *draw = MainWindow->GetDirectDraw();
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw, f.DDraw.get());
    EXPECT_FALSE(draw->BoundControl);
    EXPECT_FALSE(draw->HasSurfaces());

    TDesignParams params;
    params.Mat = 1;
    TForm2 window(nullptr, params);
    draw->Bind(&window, true);
    EXPECT_EQ(window.BoundDraw, draw);
    form.reset();
    EXPECT_EQ(window.BoundDraw, nullptr);
    // The canvas's events no longer reach the canvas object that is gone.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.Canvas, &move);
}

TEST_F(MainFormTest, PositionPricesGoToTheStatusBarPanels)
{
    TForm1 &f = create();
    MainWindow->SetStatusPanel(5, QStringLiteral("Цена позиции: 300"));
    EXPECT_EQ(f.Panels[5]->text(), QStringLiteral("Цена позиции: 300"));
    // A panel the bar does not have is not written.
    MainWindow->SetStatusPanel(9, QStringLiteral("x"));
    MainWindow->SetStatusPanel(-1, QStringLiteral("x"));
    for (QLabel *panel : f.Panels)
        EXPECT_NE(panel->text(), QStringLiteral("x"));
}

// The program keeps the processors it was started with (taskset): the main window narrows them
// neither for its own thread nor for later ones.
TEST_F(MainFormTest, KeepsTheProcessorsTheProgramWasStartedWith)
{
    struct Affinity {
        cpu_set_t started;
        Affinity() { sched_getaffinity(0, sizeof started, &started); }
        ~Affinity() { sched_setaffinity(0, sizeof started, &started); }
    } affinity;
    // Without the first processor where there are several, so a move to it would show.
    cpu_set_t narrowed = affinity.started;
    if (CPU_COUNT(&narrowed) > 1)
        CPU_CLR(0, &narrowed);
    ASSERT_EQ(sched_setaffinity(0, sizeof narrowed, &narrowed), 0);
    create();
    cpu_set_t now;
    ASSERT_EQ(sched_getaffinity(0, sizeof now, &now), 0);
    EXPECT_TRUE(CPU_EQUAL(&now, &narrowed)) << CPU_COUNT(&now) << " of " << CPU_COUNT(&narrowed);
}
