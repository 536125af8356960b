/*
 * Checks the sash construction dialog and the small threshold sizes dialog that it opens. The
 * first test drives TSelPrgGbr alone with values set in and read back. The others start from
 * prepared(), which builds a frame, takes a new sash out of it and hands that sash to a
 * TSetTransFrm, then work the widgets as a user would. Wherever a click or tick opens a modal
 * window, a ScriptedUi holding the answer must exist before the action, and it records what was
 * shown. The fixture also sets global module pointers and the default gap, which TearDown puts
 * back.
 */
#include "designer/ui/dialogs/sash/SetTransFrm.h"
#include "designer/core/SystemParams.h"
#include "designer/hardware/forms/SetFurFrame.h"
#include "designer/model/DataModules.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/dialogs/glass/SelZapolnFram.h"
#include "designer/ui/dialogs/sash/SelPrgGbr.h"
#include "designer/ui/dialogs/tests/glass/GlassFixture.h"
#include "designer/util/MessageUtils.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using vh::ui::ScriptedUi;

TEST(SelPrgGbrTest, TheThresholdSizesComeBackAsSet)
{
    TSelPrgGbr dialog;
    dialog.SetValues(0, 0, 0, 0);
    EXPECT_EQ(dialog.GetX(), 0);
    EXPECT_EQ(dialog.GetPlacement(), 0) << "neither placement checked at first";
    EXPECT_TRUE(dialog.GetDescr().isEmpty());
    EXPECT_EQ(dialog.GetPrice(), 0);
    EXPECT_FALSE(dialog.eY->isEnabled());
    EXPECT_FALSE(dialog.eDscr->isEnabled());
    EXPECT_TRUE(dialog.eX->isEnabled());

    // The order matters: 0 comes last, after a button has been checked, so SetValues has to clear
    // both buttons again and not just leave them untouched.
    const struct {
        int32_t placement;
        bool inFrame, outFrame;
    } cases[] = {{2, false, true}, {1, true, false}, {0, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.placement);
        dialog.SetValues(c.placement, 12.5, 3, 4);
        EXPECT_EQ(dialog.rbInFrame->isChecked(), c.inFrame);
        EXPECT_EQ(dialog.rbOutFrame->isChecked(), c.outFrame);
        EXPECT_EQ(dialog.GetPlacement(), c.placement);
        EXPECT_EQ(dialog.GetY(), 3);
        EXPECT_EQ(dialog.GetZ(), 4);
    }
    // The last case left placement 0 with x = 12.5, y = 3 and z = 4. With no placement the text
    // names x alone, written with a decimal comma.
    EXPECT_EQ(dialog.GetText(), QStringLiteral(" x = 12,5"));
    // Typed with either separator.
    for (const QString &typed : {QStringLiteral("7.5"), QStringLiteral("7,5")}) {
        dialog.eX->setText(typed);
        EXPECT_EQ(dialog.GetX(), 7.5);
    }
}

namespace {

// The sash construction dialog over the demo's modules, with a white PVC frame of system 1,
// 1000 x 2000 mm at 2 mm per unit, and a new turn sash in its opening.
class SetTransFrmTest : public GlassFixture {
protected:
    // The dialog goes first because it was prepared with the sash that held owns, and the global
    // pointers are cleared before the base fixture is torn down.
    void TearDown() override
    {
        dialog.reset();
        held.reset();
        frame.reset();
        GlobalDataModules.OVBase = nullptr;
        GlobalDataModules.FurDM = nullptr;
        LN_DWOPRGH = 0;
        GlassFixture::TearDown();
    }
    // Builds everything anew and returns a reference to the fixture's dialog, valid until
    // TearDown. The global module pointers are set before the frame is created.
    TSetTransFrm &prepared()
    {
        // The demo's hardware has no overlay in the frame's colour and says so at every binding.
        SilentMode = true;
        links();
        GlobalDataModules.OVBase = base.get();
        GlobalDataModules.FurDM = furDM.get();
        TGlassDescr glass = Unit(1, {4, 4, 0}, {16, 0});
        glass.IsSet = 1;
        frame = TMainFrame::CreateFromContour(1000, 2000, 2, 0, 0, 1, nullptr, 1, 1, glass, 1);
        frame->BeadStyleId = 1;
        frame->RebuildPlanes();
        frame->Planes.first()->Selected = 1;
        TMainFrame *sash = frame->AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0);
        // The sash leaves the frame's list and held becomes its owner, so the raw pointer stays
        // valid for Prepare below.
        held = frame->Sashes.take(sash);
        dialog = std::make_unique<TSetTransFrm>(*furDM, *base, *furDM, nullptr);
        dialog->ClearHandles();
        dialog->Prepare(sash, 1, TFrameKind::TurnL, 0, 0, true);
        dialog->SetNewSashDefaults();
        // Switched off before the test body runs, because the tests count the messages that the
        // dialog shows.
        SilentMode = false;
        return *dialog;
    }

    std::unique_ptr<TMainFrame> frame;
    std::unique_ptr<TMainFrame> held;
    std::unique_ptr<TSetTransFrm> dialog;
};

} // namespace

TEST_F(SetTransFrmTest, ANewSashOpensOnTheWindowPageWithTheDoorDefaults)
{
    // Zeroed before prepared() runs, which is why both gap fields are expected to show 0.
    LN_DWOPRGH = 0;
    TSetTransFrm &d = prepared();
    EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet1);
    for (QWidget *page : {d.TabSheet1, d.TabSheet2, d.TabSheet3})
        EXPECT_TRUE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(page)));
    EXPECT_EQ(d.cxTextEdit1->text(), QStringLiteral("0")) << "no default gap";
    EXPECT_EQ(d.Edit1->text(), QStringLiteral("0"));
    EXPECT_TRUE(d.cxRadioButton2->isChecked()) << "a balcony door stands on the frame";
    EXPECT_TRUE(d.RadioButton1->isChecked()) << "a door on a low threshold";
    EXPECT_TRUE(d.RadioButton5->isChecked()) << "opening outward";
    EXPECT_TRUE(d.RadioButton7->isChecked()) << "an entrance door";
    EXPECT_TRUE(d.SelZapolnFram2->FillOn);
    EXPECT_EQ(d.SelZapolnFram2->Edit2->text(), QStringLiteral("800"));
}

TEST_F(SetTransFrmTest, AGapThatIsNoPositiveNumberKeepsTheDialogOpenWithTheFocusOnIt)
{
    // Each input fails in its own way: "0" is a number but not positive, while "8a" is not a
    // number at all, so the messages differ.
    const struct {
        QString text;
        QString message;
    } cases[] = {
        {QStringLiteral("0"),
         QStringLiteral("Расстояние между фальцем двери и срезом рамы не должно быть меньшим или равным нулю!")},
        {QStringLiteral("8a"), QStringLiteral("Значение высоты порога должно быть цифровым!!!")},
    };
    TSetTransFrm &d = prepared();
    // QApplication::focusWidget() reports only a widget of the active window, so the dialog must
    // be shown and activated for the focus check below.
    d.show();
    QApplication::setActiveWindow(&d);
    d.PageControl1->setCurrentWidget(d.TabSheet3);
    d.RadioButton4->setChecked(true);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        d.Edit1->setText(c.text);
        // A fresh script for each case keeps the message count at one.
        ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        d.Button1->click();
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages().front().text, c.message);
        EXPECT_EQ(d.result(), 0) << "still open";
        EXPECT_EQ(QApplication::focusWidget(), d.Edit1);
        EXPECT_FALSE(d.TakeResult());
    }
}

TEST_F(SetTransFrmTest, TheOtherThresholdIsAskedForAtOnceTheFirstTime)
{
    TSetTransFrm &d = prepared();
    d.PageControl1->setCurrentWidget(d.TabSheet3);
    {
        ScriptedUi ui;
        ui.answerModal(vh::ui::mrCancel);
        // Ticking the button opens the sizes dialog from inside setChecked, so the cancel answer
        // had to be queued first.
        d.rbOtherPrg->setChecked(true);
        EXPECT_EQ(ui.forms().size(), 1) << "the sizes dialog opened at once";
        EXPECT_TRUE(d.btOtherPrg->isEnabled());
        EXPECT_FALSE(d.OtherThreshold());
        // Cancelling leaves no sizes, and the choice falls back to the frame. The button beside it
        // stays enabled, so the sizes can still be entered, as the second half does.
        EXPECT_EQ(d.Choice().Threshold, TThresholdChoice::Frame) << "without sizes it is the frame";
    }
    {
        ScriptedUi ui;
        ui.answerModal(vh::ui::mrOk, [](QObject *form) {
            auto *sizes = qobject_cast<TSelPrgGbr *>(form);
            // A failed ASSERT here leaves only the lambda, so the test body checks the stored
            // threshold again by itself.
            ASSERT_TRUE(sizes);
            sizes->eX->setText(QStringLiteral("15"));
            sizes->rbOutFrame->setChecked(true);
        });
        d.btOtherPrg->click();
        ASSERT_TRUE(d.OtherThreshold());
        EXPECT_EQ(d.OtherThreshold()->X, 15);
        // Placement 2 is what rbOutFrame stands for, the same code as in SelPrgGbrTest.
        EXPECT_EQ(d.OtherThreshold()->Placement, 2);
        EXPECT_FALSE(d.RadioButton1->isChecked());
        const TSashBuildChoice choice = d.Choice();
        EXPECT_EQ(choice.Threshold, TThresholdChoice::Other);
        EXPECT_EQ(choice.OtherHeight, 15);
    }
}
