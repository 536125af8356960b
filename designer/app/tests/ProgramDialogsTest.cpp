// The program's dialogs behind a design window: the designer started on a demo copy, a window
// made without dialogs of its own, its glass command running the real glass dialog.
#include "designer/ui/ProgramDialogs.h"
#include "designer/app/DesignerMain.h"
#include "designer/core/StartupFlags.h"
#include "designer/data/UserDM.h"
#include "designer/hardware/forms/SetFurChoice.h"
#include "designer/model/DataModules.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/forms/SelVarGluxFrm.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/MainForm.h"
#include "common/forms/UserFrm.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/tests/FakeSelDops.h"
#include "designer/ui/dialogs/SetMNetFrm.h"
#include "designer/ui/dialogs/SetManualOperation.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"
#include "designer/ui/dialogs/glass/SetGlassFrm.h"
#include "designer/ui/dialogs/glass/SetGluxFrm.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/DesignerInstallation.h"

#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

class ProgramDialogsTest : public vh::test::DesignerInstallation {
protected:
    void SetUp() override
    {
        DesignerInstallation::SetUp();
        writeSettledSettings();
    }
    void TearDown() override
    {
        CurrentUserId = 0;
        CurrentLogin.clear();
        CurrentPassword.clear();
        DesignerInstallation::TearDown();
    }

    // Runs the designer as MANAGER; once it is loaded, act runs on the main window and the
    // program ends.
    int run(ScriptedUi &ui, const std::function<void(TForm1 &)> &act)
    {
        ui.answerModal(vh::ui::mrOk, [](QObject *form) {
            qobject_cast<TUserFrm *>(form)->edUser->setCurrentText(QStringLiteral("MANAGER"));
        });
        QTimer watch;
        watch.setInterval(0);
        bool done = false;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (done || !Form1 || Loaded != 1 || !Form1->isVisible())
                return;
            done = true;
            act(*Form1);
            Form1->Action(QStringLiteral("N20"))->trigger();
        });
        watch.start();
        return DesignerMain({});
    }
};

TEST_F(ProgramDialogsTest, AWindowTakesTheProgramsDialogsAndItsGlassCommandRunsTheGlassDialog)
{
    ScriptedUi ui;
    bool published = false;
    bool taken = false;
    int32_t packType = 0;
    int32_t thickness = 0;
    int32_t provider = 0;
    QString glassDialog;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      published = DesignDialogs == form.Dialogs.get() && DesignDialogs;
                      TDesignParams params;
                      params.Mat = 1;
                      params.IdProfSys = 1;
                      params.IdShtpStyle = 1;
                      auto *window = new TForm2(&form, params);
                      taken = window->Dialogs == DesignDialogs;
                      // A white PVC construction of system 1, its glass with the white bead.
                      TGlassDescr glass;
                      glass.IdShtpClr = 1;
                      window->BlockManager->AddFrame(
                          TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, window, 1, 1, glass, 1));
                      TPlane *plane = window->BlockFrames().first()->Planes.first();
                      window->FPopupMenu1->Tag = plane;
                      // The user chooses two chambers and "Выбрать".
                      ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
                          glassDialog = dialog->metaObject()->className();
                          auto *glass = qobject_cast<TSetGlassFrm *>(dialog);
                          glass->GlassFrm1->RadioButtons[4]->click();
                          glass->Button1Click();
                      });
                      window->FPopupMenu1->Item(QStringLiteral("N17"))->trigger();
                      const TGlassDescr *given = plane->GetGlassDescr();
                      packType = given->PckTp;
                      thickness = given->GetThickness();
                      provider = given->IdProv;
                  }),
              0);
    EXPECT_TRUE(published);
    EXPECT_TRUE(taken);
    EXPECT_EQ(glassDialog, "TSetGlassFrm");
    EXPECT_EQ(packType, 2);
    EXPECT_EQ(thickness, 32);
    EXPECT_EQ(provider, 1);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(DesignDialogs, nullptr) << "gone with the main window";
    EXPECT_EQ(SetGlassFrm, nullptr);
}

// The glazing-variant strip's filling button runs "Конструкция" for the window's edited frame
// and its selected opening: with OK the opening is split above an 800 mm filling.
TEST_F(ProgramDialogsTest, TheStripsFillingButtonSplitsTheOpeningThroughTheFixedGlazingDialog)
{
    // The demo's white frame and mullion with overlaps that leave them their width.
    prepare({"update PROFILE set W2 = 8 where ID in (1, 5)"});
    ScriptedUi ui;
    qsizetype bars = 0, openings = 0;
    bool sandwichBelow = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      TDesignParams params;
                      params.Mat = 1;
                      auto *window = new TForm2(&form, params);
                      TGlassDescr glass;
                      glass.IdShtpClr = 1;
                      window->BlockManager->AddFrame(
                          TMainFrame::CreateFromContour(1000, 2000, 2, 0, 0, 1, window, 1, 1, glass, 1));
                      TMainFrame *frame = window->BlockFrames().first();
                      frame->Planes.first()->Selected = 1;
                      form.DDraw->ActiveFrame = frame;
                      const qsizetype before = frame->Bars.size();
                      ui.answerModal(vh::ui::mrOk,
                                     [](QObject *dialog) { qobject_cast<TSetGluxFrm *>(dialog)->Button1Click(); });
                      TSelVarGluxFrm strip(window, window);
                      strip.B_GluxSendvich->click();
                      bars = frame->Bars.size() - before;
                      openings = frame->Planes.size();
                      for (TPlane *plane : frame->Planes)
                          sandwichBelow = sandwichBelow || (plane->GetGlassDescr()->IsSandwich() &&
                                                            plane->GetBoxCentre().Y > frame->Bars.last()->b.Y);
                      form.DDraw->ActiveFrame = nullptr;
                  }),
              0);
    EXPECT_EQ(bars, 1);
    EXPECT_EQ(openings, 2);
    EXPECT_TRUE(sandwichBelow);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// "Установить дюбеля" stores the dowel typed in the real dialog on the bar; a sash's net button
// adds the net chosen in the real net dialog as an "MSKP" item of the additional-items window; the
// hardware frame's handle button has its chooser.
TEST_F(ProgramDialogsTest, TheBarsDowelsAndTheSashsNetGoThroughTheRealDialogs)
{
    prepare({"update PROFILE set W2 = 8 where ID in (1, 3, 5)"});
    ScriptedUi ui;
    FakeSelDops dops;
    std::vector<TImpostManualSettedOperation> dowels;
    bool handleChooser = false;
    TMainFrame *sash = nullptr;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      SelDopsFrm = &dops; // in place of the additional-items window the loader made
                      handleChooser = bool(NewHandleSelect);
                      TDesignParams params;
                      params.Mat = 1;
                      params.IdFurSys = 1;
                      auto *window = new TForm2(&form, params);
                      window->Loading = 0;
                      TGlassDescr glass;
                      glass.IsSet = 1;
                      glass.IdShtpClr = 1;
                      window->BlockManager->AddFrame(
                          TMainFrame::CreateFromContour(1000, 1400, 1, 0, 0, 1, window, 1, 1, glass, 1));
                      TMainFrame *frame = window->BlockFrames().first();
                      frame->FurSysId = 1; // the system's own hardware, which its sashes take

                      TImpost *bar = frame->Bars.first();
                      window->FPopupMenu1->Tag = bar;
                      ui.answerModal(vh::ui::mrOk, [](QObject *dialog) {
                          auto *form = qobject_cast<TfrmSetManualOperation *>(dialog);
                          form->cdsOper.append();
                          form->cdsOper.fieldByName("ID_OPER").setAsString("OP_MN_1");
                          form->cdsOper.fieldByName("POSITION").setAsString("Слева");
                          form->cdsOper.fieldByName("DISTANCE").setAsFloat(120);
                          form->cdsOper.post();
                          form->btOkClick();
                      });
                      window->FPopupMenu1->Item(QStringLiteral("miSetOperation"))->trigger();
                      dowels = bar->ManualOps;

                      frame->Planes.first()->Selected = 1;
                      form.DDraw->ActiveFrame = frame;
                      // The demo's hardware has no overlay in the sash's colour.
                      ui.answer(vh::ui::IdOk);
                      auto *add = window->findChild<QToolButton *>(QStringLiteral("SpeedButton1"));
                      add->setEnabled(true);
                      QTest::mousePress(add, Qt::LeftButton);
                      QTest::mouseRelease(add, Qt::LeftButton);
                      sash = form.DDraw->ActiveFrame && form.DDraw->ActiveFrame->ParentFrame ? form.DDraw->ActiveFrame
                                                                                             : nullptr;
                      if (sash) {
                          ui.answerModal(vh::ui::mrOk,
                                         [](QObject *dialog) { EXPECT_TRUE(qobject_cast<TSetMNetFrm *>(dialog)); });
                          auto *net = window->findChild<QToolButton *>(QStringLiteral("SpeedButton18"));
                          net->setEnabled(true);
                          net->click();
                      }
                      form.DDraw->ActiveFrame = nullptr;
                  }),
              0);
    EXPECT_TRUE(handleChooser);
    EXPECT_FALSE(NewHandleSelect) << "gone with the main window";
    ASSERT_EQ(dowels.size(), 1u);
    EXPECT_EQ(dowels[0].Side, 0);
    EXPECT_EQ(dowels[0].Position, 120);
    EXPECT_EQ(dowels[0].CodeText(), "OP_MN_1");
    ASSERT_TRUE(sash) << "the turn sash was added";
    ASSERT_EQ(dops.Rows.size(), 1u);
    EXPECT_EQ(dops.Rows.begin()->second.Article, 1) << "the demo's white frame net";
    EXPECT_EQ(dops.Rows.begin()->second.Purpose, "MSKP");
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.startsWith("Для накладок цвет соответствия отсутствует."));
}

} // namespace
