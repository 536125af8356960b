// The program's dialogs behind a design window: the designer started on a demo copy, a window
// made without dialogs of its own, its glass command running the real glass dialog.
#include "designer/ui/ProgramDialogs.h"
#include "common/forms/UserFrm.h"
#include "designer/app/DesignerMain.h"
#include "designer/app/tests/RunningDesigner.h"
#include "designer/core/StartupFlags.h"
#include "designer/data/UserDM.h"
#include "designer/hardware/forms/SetFurChoice.h"
#include "designer/model/DataModules.h"
#include "designer/model/MouseButton.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/edit/ArcParams.h"
#include "designer/model/forms/SelVarGluxFrm.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/opening/Plane.h"
#include "designer/orders/forms/MesMngr.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/ShProps.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/commands/ScaleLenght.h"
#include "designer/ui/design/panel/WorkElems.h"
#include "designer/ui/design/tests/FakeSelDops.h"
#include "designer/ui/dialogs/NodeFrm.h"
#include "designer/ui/dialogs/SelCntFenestraFrm.h"
#include "designer/ui/dialogs/SetAngleFrm.h"
#include "designer/ui/dialogs/SetArcFrm.h"
#include "designer/ui/dialogs/SetMNetFrm.h"
#include "designer/ui/dialogs/SetManualOperation.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"
#include "designer/ui/dialogs/glass/SetGlassFrm.h"
#include "designer/ui/dialogs/glass/SetGluxFrm.h"
#include "designer/ui/dialogs/sash/SetTransFrm.h"
#include "designer/ui/dialogs/unproj/UnprojImp.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/DesignerInstallation.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

// The dialogs here are the program's own. A test queues an answer with ui.answerModal before it
// starts the command, because the command does not return until its dialog has closed; the queued
// function gets the open dialog, fills it in and presses its buttons. What the checks need is
// copied into locals, as windows, frames and bars belong to the run.
class ProgramDialogsTest : public RunningDesigner {};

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
                      // The second half rules out the case where both pointers are null and so
                      // equal.
                      published = DesignDialogs == form.Dialogs.get() && DesignDialogs;
                      TDesignParams params;
                      params.Mat = 1;
                      params.IdProfSys = 1;
                      params.IdShtpStyle = 1;
                      auto *window = new TForm2(&form, params);
                      // The window was given no dialogs, so an equal pointer shows that it took
                      // the published ones while it was constructed.
                      taken = window->Dialogs == DesignDialogs;
                      // A white PVC construction of system 1, its glass with the white bead.
                      TGlassDescr glass;
                      glass.IdShtpClr = 1;
                      window->BlockManager->AddFrame(
                          TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, window, 1, 1, glass, 1));
                      TPlane *plane = window->BlockFrames().first()->Planes.first();
                      // The menu's commands act on the object in Tag, so it is set before the item
                      // is triggered. Other tests put a bar here instead of an opening.
                      window->FPopupMenu1->Tag = plane;
                      // The user chooses two chambers and "Выбрать".
                      ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
                          glassDialog = dialog->metaObject()->className();
                          auto *glass = qobject_cast<TSetGlassFrm *>(dialog);
                          glass->GlassFrm1->RadioButtons[4]->click();
                          glass->Button1Click();
                      });
                      window->FPopupMenu1->Item(QStringLiteral("N17"))->trigger();
                      // Read from the opening itself, not from the dialog, so the choice has to
                      // have travelled through the command into the construction.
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
                      // The button takes its target from two places: the active frame of the
                      // drawing and the opening marked as selected in it. Both are set directly,
                      // in place of the mouse clicks of a user.
                      frame->Planes.first()->Selected = 1;
                      form.DDraw->ActiveFrame = frame;
                      // Counted before the click, so the check sees the bars added, not the
                      // frame's own.
                      const qsizetype before = frame->Bars.size();
                      // Accepted as it opens, without a change to its fields, so the filling's
                      // height is the dialog's own start value.
                      ui.answerModal(vh::ui::mrOk,
                                     [](QObject *dialog) { qobject_cast<TSetGluxFrm *>(dialog)->Button1Click(); });
                      // A local object with the window as parent: it leaves scope at the end of
                      // the body, while the window still exists, so Qt does not delete it a second
                      // time.
                      TSelVarGluxFrm strip(window, window);
                      strip.B_GluxSendvich->click();
                      bars = frame->Bars.size() - before;
                      openings = frame->Planes.size();
                      // Y grows downwards, so the filling lies below when its opening's centre has
                      // a greater Y than the new bar, which is the last in the list. For a bar at
                      // Y = 1200 an opening centred on 1600 counts, one centred on 600 does not.
                      for (TPlane *plane : frame->Planes)
                          sandwichBelow = sandwichBelow || (plane->GetGlassDescr()->IsSandwich() &&
                                                            plane->GetBoxCentre().Y > frame->Bars.last()->b.Y);
                      // Taken back before the body ends, so the program does not close down with
                      // this frame still active.
                      form.DDraw->ActiveFrame = nullptr;
                  }),
              0);
    EXPECT_EQ(bars, 1);
    EXPECT_EQ(openings, 2);
    EXPECT_TRUE(sandwichBelow);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A builder button of the design window runs the program's sash construction dialog: the new sash
// becomes a balcony door standing on the frame with its 800 mm sandwich below.
TEST_F(ProgramDialogsTest, ABuilderButtonMakesABalconyDoorWithItsLowerSandwich)
{
    // The test's own fixture: the demo's mullion also listed for balcony doors, where the lower
    // filling's bar takes it.
    prepare({"insert into COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) values (5701, 1, 2, 4, 5, 1)"});
    ScriptedUi ui;
    bool shown = false;
    TOpeningType kind = TOpeningType::None;
    qsizetype leafImposts = 0;
    bool sandwichBelow = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      TDesignParams params;
                      params.Mat = 1;
                      params.IdFurSys = 1;
                      auto *window = new TForm2(&form, params);
                      window->Loading = 0;
                      TGlassDescr glass;
                      glass.IsSet = 1;
                      glass.IdShtpClr = 1;
                      window->BlockManager->AddFrame(
                          TMainFrame::CreateFromContour(1000, 2200, 2, 0, 0, 1, window, 1, 1, glass, 1));
                      TMainFrame *frame = window->BlockFrames().first();
                      frame->FurSysId = 1;
                      frame->Planes.first()->Selected = 1;
                      form.DDraw->ActiveFrame = frame;
                      auto *button = window->findChild<QToolButton *>(QStringLiteral("SpeedButton11"));
                      // A disabled button ignores click(), so the test enables it itself instead
                      // of bringing the window into the state that would.
                      button->setEnabled(true);
                      // A dialog of another class leaves shown false and the function returns at
                      // once, so the test fails on its checks instead of using a null pointer.
                      ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
                          auto *sashDialog = qobject_cast<TSetTransFrm *>(dialog);
                          shown = sashDialog != nullptr;
                          if (!sashDialog)
                              return;
                          // The page is chosen before the button is pressed, since Button1Click
                          // takes no argument and has to read the dialog as it stands.
                          sashDialog->PageControl1->setCurrentWidget(sashDialog->TabSheet2);
                          sashDialog->Button1Click();
                      });
                      // The demo's hardware warns of overlay colours at every binding.
                      SilentMode = true;
                      button->click();
                      // The switch is global, so it is on for this one click and off again at
                      // once; left on, it would also affect whatever runs next.
                      SilentMode = false;
                      // A later sash would replace the values of an earlier one; one sash is
                      // expected, and with none the kind stays None and the check fails.
                      for (TMainFrame *sash : frame->Sashes) {
                          kind = sash->OpeningType;
                          // The leaf's own profiles are bars too; filtering by kind counts the
                          // dividing bar alone.
                          leafImposts = std::count_if(sash->Bars.begin(), sash->Bars.end(),
                                                      [](const TImpost *bar) { return bar->Kind == TBarKind::Impost; });
                          for (TPlane *plane : sash->Planes)
                              sandwichBelow =
                                  sandwichBelow || (plane->GetGlassDescr() && plane->GetGlassDescr()->IsSandwich());
                      }
                      form.DDraw->ActiveFrame = nullptr;
                  }),
              0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(kind, TOpeningType::BalconyDoor);
    EXPECT_EQ(leafImposts, 1);
    EXPECT_TRUE(sandwichBelow);
}

// "Установить дюбеля" stores the dowel typed in the real dialog on the bar; a sash's net button
// adds the net chosen in the real net dialog as an "MSKP" item of the additional-items window; the
// hardware frame's handle button has its chooser.
TEST_F(ProgramDialogsTest, TheBarsDowelsAndTheSashsNetGoThroughTheRealDialogs)
{
    ScriptedUi ui;
    // Declared outside the body, because SelDopsFrm points to it while the program runs and the
    // checks read its rows after that.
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
                          // This form is the dialog and hides the main form of the same name. The
                          // row is written straight into the dialog's data set, with post() before
                          // the OK, since an unposted row would still be in editing.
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
                      auto *add = window->findChild<QToolButton *>(QStringLiteral("SpeedButton1"));
                      add->setEnabled(true);
                      // Real press and release events instead of click(), so the button's own
                      // mouse handling takes part.
                      QTest::mousePress(add, Qt::LeftButton);
                      QTest::mouseRelease(add, Qt::LeftButton);
                      // After the button the drawing's active frame should be the new sash. A
                      // frame with no parent is still the outer one, so it gives null. After the
                      // run the pointer is only tested for null, never followed.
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
    EXPECT_TRUE(ui.messages().isEmpty()) << "the demo's hardware has covers in the sash's colour";
}

// The user drags the grid-size picker out to the point and lets go.
void DragPicker(QObject *dialog, QPoint to)
{
    auto *picker = qobject_cast<TSelCntFenestraFrm *>(dialog);
    ASSERT_TRUE(picker);
    // The picker is driven by mouse events, which need a window on screen, so it is shown and
    // waited for even though the answer comes from a script.
    picker->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));
    QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(picker, to);
    QTest::mouseRelease(picker, Qt::LeftButton, {}, to);
}

// The middles of the set's horizontal bars and their distinct heights.
std::pair<std::vector<QPoint>, std::set<int>> HorizontalBars(const TShpros &set)
{
    std::vector<QPoint> middles;
    std::set<int> heights;
    for (int32_t i = 0; i < set.Segms->Count(); ++i) {
        if (!set.Segms->IsHorizontal(i))
            continue;
        // A segment is placed by the indexes of its two junctions, so the positions have to be
        // fetched from the junction list of the same set.
        const TShSegment &s = set.Segms->Items[size_t(i)];
        const TGeoPoint b = set.Juncs->Items[size_t(s.BeginJunc)].Pos, e = set.Juncs->Items[size_t(s.EndJunc)].Pos;
        // Rounded so that pieces of one bar share a height: 299.8 and 300.1 both count as 300. The
        // rounded value also serves as the point to click.
        const int y = int(std::lround(double(b.Y)));
        // The middle keeps the click away from the junctions at the ends, where a piece meets its
        // neighbours.
        middles.emplace_back(int((b.X + e.X) / 2), y);
        heights.insert(y);
    }
    return {middles, heights};
}

// The user clicks the first point and shift-clicks the others.
void ClickBars(TShpros &set, const std::vector<QPoint> &points)
{
    for (size_t i = 0; i < points.size(); ++i) {
        const Qt::KeyboardModifiers keys = i == 0 ? Qt::NoModifier : Qt::ShiftModifier;
        set.MouseDown(MouseButton::Left, keys, points[i].x(), points[i].y());
        set.MouseUp(MouseButton::Left, keys, points[i].x(), points[i].y());
    }
}

// A grid through the strip's glazing-bar button, then the window's own: each through the real
// picker. The properties window stands beside the tool bar and moves a bar to the offset typed.
TEST_F(ProgramDialogsTest, GlazingBarGridsComeFromThePickerAndTheWindowMovesABarToATypedOffset)
{
    ScriptedUi ui;
    std::set<int> heightsBefore, heightsAfter;
    size_t verticals = 0, horizontals = 0;
    QPoint formAt, besideToolBar;
    QString typedBack;
    QStringList forms;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      TDesignParams params;
                      params.Mat = 1;
                      auto *window = new TForm2(&form, params);
                      window->resize(1200, 800);
                      // The layout is run by hand, so that the tool bar has its final size when
                      // the place beside it is worked out.
                      window->layout()->activate();
                      TGlassDescr glass;
                      glass.IsSet = 1;
                      glass.PckTp = 1; // 4-16-4
                      glass.GlsSz[0] = glass.GlsSz[1] = 4;
                      glass.FlrSz[0] = 16;
                      glass.IdShtpClr = 1;
                      window->BlockManager->AddFrame(
                          TMainFrame::CreateFromContour(1000, 1400, 1, 0, 0, 1, window, 1, 1, glass, 1));
                      TMainFrame *frame = window->BlockFrames().first();
                      TPlane *plane = frame->Planes.first();
                      plane->Selected = 1;
                      form.DDraw->ActiveFrame = frame;
                      ui.answerModal(vh::ui::mrOk, [](QObject *dialog) { DragPicker(dialog, QPoint(40, 40)); });
                      TSelVarGluxFrm strip(window, window);
                      strip.btShpros->click();
                      form.DDraw->ActiveFrame = nullptr;
                      // The set made by the strip is used to the end of the test, also after the
                      // second grid, so that grid has to go into this same object.
                      TShpros *set = plane->FindMuntinSet();
                      ASSERT_TRUE(set) << "a 2 x 2 grid";

                      window->FPopupMenu1->Tag = plane;
                      window->FPopupMenu1->Item(QStringLiteral("miShprosEdit"))->trigger();
                      ASSERT_EQ(window->EditedShpros, set);
                      TfmShProps *props = window->GlazingBarProps();
                      formAt = props->pos();
                      // The form's right edge is to stand 10 to the left of the tool bar's lower
                      // right corner and its top 205 below it. With that corner at (1200, 60) and
                      // a form 300 wide, the place is (890, 265).
                      const QPoint corner = window->ControlBar1->mapToGlobal(
                          QPoint(window->ControlBar1->width(), window->ControlBar1->height()));
                      besideToolBar = QPoint(corner.x() - props->width() - 10, corner.y() + 205);

                      ui.answerModal(vh::ui::mrOk, [](QObject *dialog) { DragPicker(dialog, QPoint(70, 40)); });
                      window->btCell->trigger();
                      verticals = horizontals = 0;
                      for (int32_t i = 0; i < set->Segms->Count(); ++i) {
                          verticals += set->Segms->IsVertical(i) ? 1 : 0;
                          horizontals += set->Segms->IsHorizontal(i) ? 1 : 0;
                      }

                      // The user selects the horizontal bar's pieces, types 300 mm from the top
                      // and Enter.
                      const auto [pieces, heights] = HorizontalBars(*set);
                      heightsBefore = heights;
                      // The whole bar is selected, piece by piece; a piece left out would keep its
                      // height, and heightsAfter would have two members.
                      ClickBars(*set, pieces);
                      props->edHYUp->setText(QStringLiteral("300"));
                      // Setting the text does not apply it; the offset is taken when Return
                      // arrives.
                      QTest::keyClick(props->edHYUp, Qt::Key_Return);
                      const auto [moved, after] = HorizontalBars(*set);
                      heightsAfter = after;
                      // The bar is clicked where it now stands, which selects it anew and makes
                      // the form show its offset. The text comes back as "300.00", so it is worked
                      // out from the bar and is not the "300" that was typed.
                      ClickBars(*set, {moved.front()});
                      typedBack = props->edHYUp->text();
                      window->SetEditMode(TEditMode::Main);
                  }),
              0);
    EXPECT_EQ(formAt, besideToolBar);
    EXPECT_EQ(verticals, 2u * 2u) << "two vertical bars, each cut by the horizontal one";
    EXPECT_EQ(horizontals, 3u) << "one horizontal bar across three columns";
    EXPECT_EQ(heightsBefore.size(), 1u);
    EXPECT_EQ(heightsAfter.size(), 1u);
    EXPECT_NE(heightsAfter, heightsBefore);
    EXPECT_EQ(typedBack, "300.00") << "the bar stands 300 mm below the glass's top";
    EXPECT_TRUE(ui.messages().isEmpty());
    for (const vh::ui::ModalRequest &shown : ui.forms().mid(1)) // after the login
        forms << shown.formClass;
    // Two modal windows for two grids. The properties form is not among them, so it stands beside
    // the window without blocking it.
    EXPECT_EQ(forms, QStringList({"TSelCntFenestraFrm", "TSelCntFenestraFrm"}));
}

// "Установка угла" on two selected frame bars opens the real angle dialog with their angle; "назад"
// leaves the window unmodified.
TEST_F(ProgramDialogsTest, TheAngleCommandOpensTheAngleDialogOnTheTwoSelectedBars)
{
    ScriptedUi ui;
    QString shown;
    bool modified = true;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      TDesignParams params;
                      params.Mat = 1;
                      auto *window = new TForm2(&form, params);
                      TGlassDescr glass;
                      glass.IdShtpClr = 1;
                      window->BlockManager->AddFrame(
                          TMainFrame::CreateFromContour(1000, 1400, 1, 0, 0, 1, window, 1, 1, glass, 1));
                      TMainFrame *frame = window->BlockFrames().first();
                      // Neighbouring sides of a rectangle, which meet at the 90 degrees the dialog
                      // is to show.
                      window->Selection = {frame->Bars[0], frame->Bars[1]};
                      // Cleared after the frame is built, since building may already have marked
                      // the window; from here on a set flag would come from the command.
                      window->Modified = 0;
                      ui.answerModal(vh::ui::mrCancel, [&](QObject *dialog) {
                          auto *angle = qobject_cast<TSetAngleFrm *>(dialog);
                          ASSERT_TRUE(angle);
                          shown = angle->Edit1->text();
                          angle->Button2->click();
                      });
                      window->N52Click();
                      modified = window->Modified != 0;
                      // The selection holds plain pointers to bars, so it is emptied while they
                      // still exist.
                      window->Selection.clear();
                  }),
              0);
    EXPECT_EQ(shown, "90");
    EXPECT_FALSE(modified);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The frame's joint tool opens the joint dialog and OK makes the corner mechanical; "Параметры
// арки" reshapes an arc through the arc dialog; mode 5 measures along the clicked points.
TEST_F(ProgramDialogsTest, TheJointAndArcToolsRunTheirDialogsAndModeFiveMeasures)
{
    ScriptedUi ui;
    TJointKind corner = TJointKind::Welded;
    bool jointModified = false;
    QString jointDialog;
    bool arched = false;
    Extended heightAfterEdit = 0;
    size_t measuredPoints = 0;
    long long measured = 0;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      TDesignParams params;
                      params.Mat = 1;
                      auto *window = new TForm2(&form, params);
                      window->Loading = 0;
                      TGlassDescr glass;
                      glass.IsSet = 1;
                      window->BlockManager->AddFrame(
                          TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, window, 1, 1, glass, 1));
                      TMainFrame *frame = window->BlockFrames().first();
                      // Y grows downwards, so the bar with the smallest middle Y is the top one.
                      TImpost *top =
                          *std::min_element(frame->Bars.begin(), frame->Bars.end(),
                                            [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; });
                      // Set to 0 so that jointModified reports the joint alone.
                      frame->Modified = 0;

                      frame->SetEditMode(TToolMode::JointType);
                      // The joint is named by the address of the bar's own end point, so the click
                      // at the bar's middle changes end b. The pointer is cleared after the click,
                      // before the bar is reshaped.
                      frame->HighlightedJoint = &top->b;
                      ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
                          jointDialog = dialog->metaObject()->className();
                          auto *node = qobject_cast<TNodeFrm *>(dialog);
                          ASSERT_TRUE(node);
                          node->RadioButton2->setChecked(true);
                          node->Button2Click();
                      });
                      frame->HandleEditClick(int(top->Mid.X), int(top->Mid.Y), MouseButton::Left, {});
                      corner = top->Ends.JointKindB;
                      jointModified = frame->Modified != 0;
                      frame->HighlightedJoint = nullptr;

                      frame->SetEditMode(TToolMode::None);
                      // An arc of 150 mm made as the to-arc tool makes it.
                      TArcParams arcParams;
                      // The order matters: Prepare reads the straight bar, Apply works out the
                      // middle point for a rise of 150, and the bar takes that point and its flags
                      // before SetArcMode turns it into an arc.
                      arcParams.Prepare(*top);
                      arcParams.Apply(QStringLiteral("150"), QStringLiteral("1"), true);
                      top->ArcMid = arcParams.Middle;
                      top->ArcFlag1 = top->ArcFlag3 = 1;
                      top->SetArcMode(1);
                      // Each bar gets its own unchanged ends again, so that it works out its shape
                      // against the new arc; the openings are rebuilt after that because they
                      // follow the bars.
                      for (TImpost *bar : frame->Bars)
                          bar->SetAxis(bar->b, bar->e);
                      frame->RebuildPlanes();
                      arched = top->IsArc();

                      // The end's height is remembered because the rise goes from 150 to 250 with
                      // the overall size kept: the end should move down by about 100, a growing Y,
                      // and the check asks for more than 50.
                      const Extended before = top->b.Y;
                      window->FPopupMenu1->Tag = top;
                      ui.answerModal(vh::ui::mrOk, [](QObject *dialog) {
                          auto *arc = qobject_cast<TSetArcFrm *>(dialog);
                          ASSERT_TRUE(arc) << dialog->metaObject()->className();
                          arc->RadioButton1->setChecked(true);
                          arc->Edit1->setText(QStringLiteral("250"));
                          arc->Button1Click();
                      });
                      window->N50Click();
                      heightAfterEdit = top->b.Y - before;

                      // The same button switches the measuring on here and off again below.
                      window->ToolButton3->trigger();
                      // The window holds the tool through a more general type. If it is something
                      // else, the cast gives null, no point is counted and the check for two
                      // points fails.
                      auto *tool = dynamic_cast<TScaleLenght *>(window->DistanceTool.get());
                      if (tool) {
                          // Two points 200 apart on the canvas. How many millimetres that is
                          // depends on the drawing's scale, so the check asks only for a length
                          // above zero.
                          window->CanvasToolPress(TForm2::TCanvasTool::Distance, MouseButton::Left, {}, 100, 100);
                          window->CanvasToolPress(TForm2::TCanvasTool::Distance, MouseButton::Left, {}, 100, 300);
                          measuredPoints = tool->Points.size();
                          measured = tool->LengthMm(tool->Points[0], tool->Points[1]);
                      }
                      window->ToolButton3->trigger();
                  }),
              0);
    EXPECT_EQ(jointDialog, "TNodeFrm");
    EXPECT_EQ(corner, TJointKind::Mechanical);
    EXPECT_TRUE(jointModified);
    EXPECT_TRUE(arched);
    EXPECT_GT(heightAfterEdit, 50) << "a higher arc with the size kept starts lower on its neighbours";
    EXPECT_EQ(measuredPoints, 2u);
    EXPECT_GT(measured, 0);
}

} // namespace

// "Напоминание по стеклопакету" of a glass opening shows the program's reminder window for that
// glass unit.
TEST_F(ProgramDialogsTest, TheGlassReminderCommandShowsTheRemindersOfTheGlassUnit)
{
    ScriptedUi ui;
    QString shown;
    int32_t linkType = 0;
    int32_t link = 0;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      TDesignParams params;
                      params.Mat = 1;
                      params.IdProfSys = 1;
                      params.IdShtpStyle = 1;
                      auto *window = new TForm2(&form, params);
                      TGlassDescr glass;
                      glass.IdShtpClr = 1;
                      glass.IdGlass = 42;
                      window->BlockManager->AddFrame(
                          TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, window, 1, 1, glass, 1));
                      window->FPopupMenu1->Tag = window->BlockFrames().first()->Planes.first();
                      // The parameters are read while the window is open, from the query behind
                      // its messages, where the command has left the glass unit's id.
                      ui.answerModal(vh::ui::mrCancel, [&](QObject *dialog) {
                          shown = dialog->metaObject()->className();
                          const vh::db::QueryDataSet &messages = MesMngr->Data.Messages;
                          linkType = messages.param(QStringLiteral("LNK_TP")).asInt();
                          link = messages.param(QStringLiteral("LINK")).asInt();
                      });
                      window->FPopupMenu1->Item(QStringLiteral("N55"))->trigger();
                  }),
              0);
    EXPECT_EQ(shown, "TMesMngr");
    EXPECT_EQ(linkType, 3);
    EXPECT_EQ(link, 42);
}

// "Комплектация позиции" runs the program's work-element view: a frame bar excluded through its
// menu (with every element priced from it) is stored in the construction and the price drops.
TEST_F(ProgramDialogsTest, TheWorkElementViewExcludesABarAndThePriceDrops)
{
    ScriptedUi ui;
    QString shown;
    size_t stored = 0;
    double before = 0;
    double after = 0;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      TDesignParams params;
                      params.Mat = 1;
                      params.IdProfSys = 1;
                      params.IdShtpStyle = 1;
                      auto *window = new TForm2(&form, params);
                      TGlassDescr glass = demoPricedGlass();
                      window->BlockManager->AddFrame(
                          TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, window, 1, 1, glass, 1));
                      TMainFrame *frame = window->BlockFrames().first();
                      // Priced in full before the view opens. After the exclusion the test asks
                      // for GetPrice without another full calculation, so the work in the view has
                      // to have brought the price up to date.
                      before = frame->CalculateAllPrice(false);
                      ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
                          shown = dialog->metaObject()->className();
                          auto *view = qobject_cast<TfrmWorkElems *>(dialog);
                          // The first child on three levels below the root; the assert makes sure
                          // that this is a row with elements of its own.
                          QTreeWidgetItem *bar = view->TreeView1->topLevelItem(0)->child(0)->child(0)->child(0);
                          ASSERT_TRUE(bar && bar->childCount() > 0);
                          // A row has a usable rectangle once it is expanded into view and laid
                          // out, so the tree is expanded, shown and scrolled before visualItemRect
                          // gives the point for the menu.
                          view->miExpandClick();
                          view->show();
                          view->TreeView1->scrollToItem(bar);
                          // The handler finds the row from the point and sets up the menu for it.
                          // The caption is checked before the trigger as proof that the menu
                          // offers to exclude the row.
                          view->PopupMenu1Popup(view->TreeView1->visualItemRect(bar).center());
                          ASSERT_EQ(view->miChange->text(), QStringLiteral("Исключить из работы"));
                          view->miChange->trigger();
                      });
                      window->ShowWorkElements();
                      // The check asks for at least one, not exactly one: the elements priced from
                      // the bar may be stored along with it.
                      stored = frame->Overrides.size();
                      after = frame->GetPrice();
                  }),
              0);
    EXPECT_EQ(shown, "TfrmWorkElems");
    EXPECT_GE(stored, 1u);
    EXPECT_GT(before, 0);
    EXPECT_LT(after, before);
}

// An unprojected position's "add" on its profile list runs the element dialog; the element the
// user applies is written by the position save and read back as typed.
TEST_F(ProgramDialogsTest, AnElementAddedToAnUnprojectedPositionIsStoredAndReadBack)
{
    // The position is saved under this order, so its row has to exist before the program starts.
    prepare({"insert into ORDERS (ID, NUMBER) values (5000, '5000')"});
    ScriptedUi ui;
    QString shown;
    bool applied = false;
    int listed = 0;
    // Starts as a value other than Saved, so a save that never ran fails the check.
    TPositionSave saved = TPositionSave::BlockWindow;
    QList<TUnprojImpostDescr> stored;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      TDesignParams params;
                      params.Mat = 1;
                      params.IdProfSys = 1;
                      params.Unprojected = 1;
                      auto *window = new TForm2(&form, params);
                      // Order and position number are set before the save, which takes no
                      // arguments; the same 5000 and 1 are used to read the element back.
                      window->OrderId = 5000;
                      window->PosNumber = 1;
                      window->Loading = 0;
                      ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
                          shown = dialog->metaObject()->className();
                          auto *element = qobject_cast<TfmUnprojImp *>(dialog);
                          element->show();
                          element->activateWindow();
                          QApplication::setActiveWindow(element);
                          // The comma is the decimal separator of the typed text, read back as
                          // 1250.5. The first angle is not typed and keeps the dialog's 90.
                          element->eL->setText(QStringLiteral("1250,5"));
                          element->eAng2->setText(QStringLiteral("45"));
                          element->btApply->click();
                          applied = element->result() == vh::ui::mrOk;
                      });
                      window->miUnImpAddClick();
                      listed = window->ListView1->topLevelItemCount();
                      // The writing transaction is opened before the save and committed before the
                      // load, so the element read back comes from stored data and not from the
                      // window.
                      OVBase->TrW.startIfNotActive();
                      saved = window->BlockManager->SavePosition();
                      OVBase->TrW.commit();
                      OVBase->LoadUnprojImposts(5000, 1, stored);
                  }),
              0);
    EXPECT_EQ(shown, "TfmUnprojImp");
    EXPECT_TRUE(applied);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(saved, TPositionSave::Saved);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_DOUBLE_EQ(stored[0].L, 1250.5);
    EXPECT_DOUBLE_EQ(stored[0].Ang1, 90);
    EXPECT_DOUBLE_EQ(stored[0].Ang2, 45);
    EXPECT_EQ(stored[0].ProfId, 1);
    EXPECT_EQ(stored[0].PType, 3);
    EXPECT_EQ(stored[0].PosType, 8);
    EXPECT_EQ(stored[0].ConstrTp, 1);
}
