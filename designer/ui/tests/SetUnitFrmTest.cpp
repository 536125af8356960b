// The new-product wizard of a block window over stored template buttons, with the model's fake
// reference data.
#include "designer/model/frame/FrameTemplateWriter.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/WoodFakes.h"
#include "designer/model/wood/WFrame.h"
#include "designer/orders/forms/CntWinFrm.h"
#include "designer/ui/SetUnitFrm.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/ui/dialogs/buttons/GmtrFrame.h"
#include "designer/ui/dialogs/buttons/SetWindButtonFrm.h"
#include "designer/ui/tests/MainWindowFixture.h"
#include "designer/util/InstallFolder.h"
#include "libs/designreader/SvFrame.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <utility>

namespace {

using vh::ui::ScriptedUi;

// The fake wood data as the global wood module while it lives.
struct WoodModule {
    FakeWoodLookup Wood;
    // The global keeps a bare pointer into this object, so the destructor has to clear it;
    // otherwise a later test could reach a destroyed lookup.
    WoodModule() { GlobalDataModules.WoodDM = &Wood; }
    ~WoodModule() { GlobalDataModules.WoodDM = nullptr; }
};

// A block window of profile system 1 at block scale 2.5 with its position button, the wizard set
// up for a rectangle of 1000 x 1400 drawing units at (100, 200), and an installation folder whose
// slot 1 holds a plastic rectangle and slot 2 a wooden one.
class SetUnitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is set before the templates are saved, and both templates are saved before
        // the wizard is built, because the buttons it offers depend on the files found there.
        ConstrPath = Folder.path();
        Profiles.Lookup.Colors[0] = {QStringLiteral("Сосна"), 0};
        {
            // Building the templates gets a scripted UI of its own, so nothing shown here is
            // counted in Ui, whose forms the tests check.
            ScriptedUi quiet;
            // The stored sizes, 2000 by 1500 and 800 by 1200, differ from the 2500 by 3500 mm that
            // the rectangle calls for, so the size checks pass only when the template is refitted.
            auto plastic = TMainFrame::CreateFromContour(2000, 1500, 1, 0, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1);
            auto wooden = TWFrame::CreateFromContour(800, 1200, 1, 0, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1);
            ASSERT_TRUE(SaveFrameTemplate(*plastic, ConstrPath, 1));
            ASSERT_TRUE(SaveFrameTemplate(*wooden, ConstrPath, 2));
        }
        TDesignParams params = PvcParams(1, 1);
        params.BlockPosition = 1;
        Block = std::make_unique<TForm2>(nullptr, params);
        Block->PositionButton = std::make_unique<FakeSpeedPos>(4, 3, &Released);
        // The window made from a template is expected to report these same 3 copies, with its own
        // spin box disabled.
        Block->CSpinEdit1->setValue(3);
        Block->BlockManager->Scale = 2.5;
        Wizard = std::make_unique<TSetUnitFrm>();
        // The arguments are two opposite corners, not a corner and a size: 1100 - 100 = 1000 wide
        // and 1600 - 200 = 1400 high.
        Wizard->Setup(*Block->BlockManager, 100, 200, 1100, 1600);
    }
    void TearDown() override
    {
        // The wizard works on the block's manager, so it goes first. The block then goes before
        // the created window, whose frame its manager still lists; StartAgain keeps the block and
        // therefore has to take the frame out by hand.
        Wizard.reset();
        Block.reset();
        // Stays null in tests that make no window, which delete accepts.
        delete Created;
        ConstrPath.clear();
    }

    // Presses the slot's button with the position number dialog answered; the new window.
    TForm2 *Press(int slot, ScriptedUi &ui, int modalResult = vh::ui::mrOk)
    {
        // The answer is queued before the click, because the number dialog opens and closes inside
        // the click. Button14 is pressed even for a cancelled dialog, so modalResult alone decides
        // the outcome; a form of another class is left untouched.
        ui.answerModal(modalResult, [](QObject *form) {
            if (auto *numbers = qobject_cast<TCntWinFrm *>(form))
                numbers->Button14->click();
        });
        Wizard->GmtrFrame1->FindSpeedButton(QStringLiteral("SpeedButton%1").arg(slot))->click();
        // Copied out of the wizard at once, since StartAgain replaces the wizard while the window
        // still has to be found and deleted. It is null when the click made nothing.
        Created = Wizard->Created;
        return Created;
    }
    // The block forgets the window the last template made, which goes; a fresh wizard.
    void StartAgain()
    {
        // Replaced before the early return, so the first pass of a loop, which has no window to
        // remove yet, also starts with a fresh wizard.
        Wizard = std::make_unique<TSetUnitFrm>();
        Wizard->Setup(*Block->BlockManager, 100, 200, 1100, 1600);
        if (!Created)
            return;
        // The frame is fetched while its window still exists. The block's frame list, its
        // placements and its link buttons all refer to objects of that window, so all three are
        // emptied before the delete.
        TMainFrame *frame = Created->BlockFrames().front();
        Block->BlockManager->ForgetFrame(frame);
        Block->BlockManager->RemoveBlockPlace(frame);
        Block->BlockLinkButtons.clear();
        // The exchange nulls the member first, so TearDown cannot delete the same window again.
        delete std::exchange(Created, nullptr);
    }
    // The unchecked cast holds because SetUp installs a FakeSpeedPos and no test replaces it.
    FakeSpeedPos &BlockButton() const { return static_cast<FakeSpeedPos &>(*Block->PositionButton.get()); }

    QTemporaryDir Folder;
    DesignMainWindow Main;
    GlobalProfiles Profiles;
    WoodModule Wood;
    ScriptedUi Ui;
    bool Released = false;
    std::unique_ptr<TForm2> Block;
    std::unique_ptr<TSetUnitFrm> Wizard;
    // A plain pointer, but owned by the fixture: StartAgain or TearDown deletes the window.
    TForm2 *Created = nullptr;
};

TEST_F(SetUnitTest, OffersOnlyNumberedTemplatesWithNoneDown)
{
    EXPECT_EQ(Wizard->windowTitle(), QStringLiteral("Выбор параметров единицы"));
    EXPECT_EQ(Wizard->PageControl1->tabText(0), QStringLiteral("Окно"));
    EXPECT_FALSE(Wizard->GmtrFrame1->PageControl1->isTabVisible(1));
    EXPECT_FALSE(Wizard->GmtrFrame1->FindSpeedButton(QStringLiteral("SpeedButton1"))->isHidden());
    // The folder has files for slots 1 and 2 only, so the button of slot 3 stays hidden.
    EXPECT_TRUE(Wizard->GmtrFrame1->FindSpeedButton(QStringLiteral("SpeedButton3"))->isHidden());
}

TEST_F(SetUnitTest, TemplateBecomesANewPositionOverThePickedCells)
{
    TForm2 *window = Press(1, Ui);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Wizard->result(), vh::ui::mrOk);
    ASSERT_EQ(Ui.forms().size(), 1);
    EXPECT_EQ(Ui.forms()[0].formClass, QStringLiteral("TCntWinFrm"));

    ASSERT_EQ(window->BlockFrames().size(), 1);
    TMainFrame *frame = window->BlockFrames().front();
    // 1000 x 1400 drawing units at 2.5 mm each: 2500 x 3500 mm, its corner on the rectangle's.
    EXPECT_EQ(frame->Scale, 2.5);
    EXPECT_EQ(window->Scale, 2.5);
    ASSERT_FALSE(frame->OuterPlanes.isEmpty());
    // The bounds start reversed, minimum at 1e8 and maximum at 0, so that points between those
    // values replace them. Each result is a whole point, of which only the coordinate named by the
    // variable matters.
    TGeoPoint minX{1e8, 1e8}, maxX{0, 0}, minY{1e8, 1e8}, maxY{0, 0};
    frame->OuterPlanes.first()->GetBoundsEx(minX, maxX, minY, maxY);
    EXPECT_NEAR(double(minX.X), 100, 1e-6);
    EXPECT_NEAR(double(minY.Y), 200, 1e-6);
    // The bounds are in drawing units and become millimetres through the frame's scale: 1000 * 2.5
    // = 2500 and 1400 * 2.5 = 3500, within 1 mm.
    EXPECT_NEAR(double(maxX.X - minX.X) * frame->Scale, 2500, 1);
    EXPECT_NEAR(double(maxY.Y - minY.Y) * frame->Scale, 3500, 1);
    EXPECT_TRUE(frame->HorzSizesKnown && frame->VertSizesKnown);
    for (const TSizeLine *line : frame->SizeLines)
        EXPECT_EQ(line->HasValue, 1);

    // Shown in the block, placed at the corner, owned by the new window.
    EXPECT_TRUE(Block->BlockManager->Frames().contains(frame));
    // The placement and its base point are checked separately, as both have to land on the
    // rectangle's corner at (100, 200).
    const TBasePntDescr *place = Block->BlockManager->GetPlacement(frame);
    ASSERT_NE(place, nullptr);
    EXPECT_NEAR(double(place->Placement.X), 100, 1e-6);
    EXPECT_NEAR(double(place->Placement.Y), 200, 1e-6);
    ASSERT_NE(place->BasePoint, nullptr);
    EXPECT_NEAR(double(place->BasePoint->X), 100, 1e-6);
    EXPECT_NEAR(double(place->BasePoint->Y), 200, 1e-6);
    // The two owners differ on purpose: OwnerForm is the new product window, OwnerWindow the block
    // that also shows the frame.
    EXPECT_EQ(frame->OwnerForm, window);
    EXPECT_EQ(frame->OwnerWindow, Block.get());
    EXPECT_EQ(frame->ShownInOwnerWindow, 0);

    // A position of its own, linked both ways with the block's; the block's comes back to front.
    ASSERT_TRUE(window->PositionButton);
    EXPECT_EQ(window->GetPositionNumber(), 1);
    EXPECT_EQ(window->GetCopyCount(), 3);
    EXPECT_FALSE(window->CSpinEdit1->isEnabled());
    EXPECT_EQ(window->Modified, 1);
    EXPECT_TRUE(window->PositionButton->font().bold());
    // Each list holds exactly the other window's button as a raw pointer, so neither window may go
    // while the other still uses its list.
    EXPECT_EQ(Block->BlockLinkButtons, QList<TSpeedPos *>{window->PositionButton.get()});
    EXPECT_EQ(window->BlockLinkButtons, QList<TSpeedPos *>{Block->PositionButton.get()});
    EXPECT_EQ(BlockButton().Presses, 1);
    EXPECT_FALSE(window->SetSizeTB->isVisible());
}

TEST_F(SetUnitTest, FrameFollowsTheBlocksMaterialAndProfileSystem)
{
    // Two of the cases cross template and block material, which shows that the block decides the
    // kind of frame and not the stored template.
    const struct {
        const char *name;
        int slot;
        int32_t mat;
        bool wooden;
    } cases[] = {
        {"plastic template, plastic block", 1, 1, false},
        {"wooden template, plastic block", 2, 1, false},
        {"plastic template, wooden block", 1, 2, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StartAgain();
        // Set after StartAgain has already called Setup, so the material has to be read at the
        // click and not remembered from Setup.
        Block->Mat = c.mat;
        TForm2 *window = Press(c.slot, Ui);
        ASSERT_NE(window, nullptr);
        TMainFrame *frame = window->BlockFrames().front();
        // The class of the frame tells its material: slot 2 stores a TWFrame yet must not give one
        // in a plastic block, while slot 1 stores a plastic frame and must give a TWFrame under
        // material 2.
        EXPECT_EQ(dynamic_cast<TWFrame *>(frame) != nullptr, c.wooden);
        EXPECT_EQ(window->Mat, c.mat);
        EXPECT_EQ(frame->ProfSysId, 1);
    }
}

TEST_F(SetUnitTest, ProductSizeIsTheRectangleAtTheBlockScale)
{
    // The drawn size stays 1000 by 1400 units at every scale and only the real size changes: 2000
    // by 2800 mm at 2.0, 4000 by 5600 mm at 4.0.
    for (const double scale : {2.5, 2.0, 4.0}) {
        SCOPED_TRACE(scale);
        StartAgain();
        // Changed after Setup, so the case passes only if the scale is taken at the click.
        Block->BlockManager->Scale = scale;
        TForm2 *window = Press(1, Ui);
        ASSERT_NE(window, nullptr);
        TMainFrame *frame = window->BlockFrames().front();
        EXPECT_EQ(frame->Scale, scale);
        EXPECT_EQ(window->Scale, scale);
        TGeoPoint minX{1e8, 1e8}, maxX{0, 0}, minY{1e8, 1e8}, maxY{0, 0};
        frame->OuterPlanes.first()->GetBoundsEx(minX, maxX, minY, maxY);
        EXPECT_NEAR(double(minX.X), 100, 1e-6);
        EXPECT_NEAR(double(minY.Y), 200, 1e-6);
        EXPECT_NEAR(double(maxX.X - minX.X), 1000, 0.5);
        EXPECT_NEAR(double(maxY.Y - minY.Y), 1400, 0.5);
    }
}

TEST_F(SetUnitTest, NothingIsCreatedWhenTheClickCannotGoThrough)
{
    // Slot 7 has only its picture; slot 1's number dialog is cancelled; a block of no known
    // material refuses every template.
    QImage picture(300, 75, QImage::Format_RGB888);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(TemplateFilesOf(ConstrPath, 7).Picture, "BMP"));
    // The wizard from SetUp was prepared before the picture of slot 7 existed, so a new one is
    // needed to offer that slot.
    Wizard = std::make_unique<TSetUnitFrm>();
    Wizard->Setup(*Block->BlockManager, 100, 200, 1100, 1600);
    const QString missing = TemplateFilesOf(ConstrPath, 7).Data;

    const struct {
        const char *name;
        int slot;
        int modalResult;
        int32_t mat;
        QStringList messages;
        qsizetype forms;
    } cases[] = {
        {"picture without data", 7, vh::ui::mrOk, 1,
         {QStringLiteral("Шаблон конструкции не найден или повреждён:\n") + missing}, 0},
        {"number dialog cancelled", 1, vh::ui::mrCancel, 1, {}, 1},
        {"unknown material", 1, vh::ui::mrOk, 4, {}, 0},
    };
    // One wizard serves all cases, since none of them may close it or create anything; whatever a
    // case left behind would also fail the checks of the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        // An answer is queued only for the case that expects a message box.
        if (!c.messages.isEmpty())
            ui.answer(vh::ui::IdOk);
        Block->Mat = c.mat;
        // With no dialog expected the button is clicked directly, because Press would queue a
        // dialog answer that nothing takes.
        if (c.forms == 0)
            Wizard->GmtrFrame1->FindSpeedButton(QStringLiteral("SpeedButton%1").arg(c.slot))->click();
        else
            EXPECT_EQ(Press(c.slot, ui, c.modalResult), nullptr);
        EXPECT_EQ(Wizard->Created, nullptr);
        QStringList messages;
        for (const auto &message : ui.messages())
            messages << message.text;
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(ui.forms().size(), c.forms);
        EXPECT_TRUE(Block->BlockManager->Frames().isEmpty());
        EXPECT_TRUE(Block->BlockManager->Placements.isEmpty());
        EXPECT_TRUE(Block->BlockLinkButtons.isEmpty());
        EXPECT_EQ(BlockButton().Presses, 0);
        EXPECT_EQ(Wizard->result(), vh::ui::mrNone) << "the wizard stays open";
    }
}

// The program: two picked cells of a block window's layout run the wizard, whose first template
// becomes a position window in the MDI area; the model's fake reference data.
class SetUnitProgramTest : public MainWindowFixture {};

TEST_F(SetUnitProgramTest, TwoPickedCellsAndATemplateMakeAPositionWindow)
{
    // Installed once the main window stands, which starts without reference data.
    const GlobalProfiles profiles;
    {
        ScriptedUi quiet;
        const auto source =
            TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1);
        // Checked before saving, so that the template goes into the fixture's installation folder
        // and not to an empty path.
        ASSERT_FALSE(ConstrPath.isEmpty());
        ASSERT_TRUE(SaveFrameTemplate(*source, ConstrPath, 1));
    }
    form->SetNoDocumentState(false);
    TForm2 *block = window(7, true);
    block->IdProfSys = 1;
    block->IdClr = 1;
    TBlockManager &layout = *block->BlockManager;
    // Two cells side by side, 400 and 600 wide and both 600 high, meeting at x = 400. Together
    // they span (0, 0) to (1000, 600), hence the placement at (0, 0) expected below.
    layout.Cells = {{0, 0, 400, 600}, {400, 0, 1000, 600}};
    layout.ViewMode |= TBlockManager::PlaceFrameTool;

    ScriptedUi ui;
    // Answers are taken in the order queued. The number dialog opens from the click made inside
    // the wizard's answer, so both must be queued before the cells are picked.
    ui.answerModal(vh::ui::mrOk, [](QObject *wizard) {
          wizard->findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
      }).answerModal(vh::ui::mrOk, [](QObject *numbers) {
        qobject_cast<TCntWinFrm *>(numbers)->Button14->click();
    });
    // (100, 100) lies in the first cell and (700, 300) in the second. The wizard runs to its end
    // inside HitTest, so its results can be checked right after the loop.
    for (const QPoint p : {QPoint(100, 100), QPoint(700, 300)}) {
        layout.PointerX = p.x();
        layout.PointerY = p.y();
        layout.HitTest(0, 0, p.x(), p.y());
    }
    ASSERT_EQ(ui.forms().size(), 2);
    EXPECT_EQ(ui.forms()[0].title, QStringLiteral("Выбор параметров единицы"));

    // The block itself is not among the MDI windows, so the single one found has to be the new
    // position.
    ASSERT_EQ(form->MdiArea->subWindowList().size(), 1);
    auto *created = qobject_cast<TForm2 *>(form->MdiArea->subWindowList()[0]->widget());
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created, block);
    ASSERT_EQ(created->BlockFrames().size(), 1);
    TMainFrame *frame = created->BlockFrames().front();
    EXPECT_TRUE(layout.Frames().contains(frame));
    EXPECT_EQ(frame->ProfSysId, 1);
    const TBasePntDescr *place = layout.GetPlacement(frame);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->Placement.X, 0);
    EXPECT_EQ(place->Placement.Y, 0);
    EXPECT_EQ(created->GetPositionNumber(), 1);
    EXPECT_EQ(form->ListFrm->FindByNumber(1), created);
}

// "Создать кнопку из позиции" stores the active position's construction in the slot picked; a
// construction still waiting for its sizes is refused and nothing is asked or written.
TEST_F(SetUnitProgramTest, CurrentConstructionIsStoredAsTheTemplateOfThePickedSlot)
{
    const GlobalProfiles profiles;
    TForm2 *position = window(3);
    ASSERT_TRUE(form->ListFrm->Add(position));
    form->ListFrm->MakeMdiChild(position);
    // The menu command works on the active design window, so the position is activated explicitly
    // and the next line confirms it before anything relies on it.
    form->MdiArea->setActiveSubWindow(form->MdiArea->subWindowList().front());
    ASSERT_EQ(TForm2::GetActiveDesignWindow(false), position);
    TMainFrame *frame = AddRectangle(*position, 2000, 1500);
    const TTemplateFiles files = TemplateFilesOf(ConstrPath, 9);

    // Waiting for its sizes: the message, no dialog.
    frame->HorzSizesKnown = 0;
    {
        ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        form->N47Click();
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Размеры окна не установлены.\nПеред закрытием или "
                                                        "сохранением окна установите его размеры."));
        EXPECT_TRUE(ui.forms().isEmpty());
        EXPECT_FALSE(QFile::exists(files.Data));
    }
    // Both directions have to be known, or the command would stop at the message again and never
    // reach the slot dialog.
    frame->HorzSizesKnown = frame->VertSizesKnown = 1;
    // The slot dialog cancelled writes nothing; slot 9 picked writes both files.
    for (const int result : {vh::ui::mrCancel, vh::ui::mrOk}) {
        ScriptedUi ui;
        ui.answerModal(result, [](QObject *dialog) {
            auto *picker = qobject_cast<TSetWindButtonFrm *>(dialog);
            ASSERT_NE(picker, nullptr);
            // Slot 9 has no template yet but is visible here, unlike in the wizard, which hides
            // empty slots.
            EXPECT_FALSE(picker->Butts->FindSpeedButton(QStringLiteral("SpeedButton9"))->isHidden());
            picker->Butts->FindSpeedButton(QStringLiteral("SpeedButton9"))->click();
        });
        form->N47Click();
        EXPECT_EQ(QFile::exists(files.Data), result == vh::ui::mrOk);
        EXPECT_EQ(QFile::exists(files.Picture), result == vh::ui::mrOk);
        EXPECT_TRUE(ui.messages().isEmpty());
    }
    // Reading the file back shows that it holds a usable construction and not merely that it was
    // created.
    const std::optional<TSaveFrame> stored = ReadFrameTemplate(files.Data);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Imposts.size(), frame->Bars.size());
}

} // namespace
