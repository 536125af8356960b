#include "designer/model/joint/JointEdit.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A frame of 1000 x 600 mm with a mullion at 500 (a T joint on the top and bottom bars) and a turn
// sash in each opening; the joint edit opened on the end the test highlights.
struct JointEditTest : testing::Test {
    ReferenceConstruction R{1000, 600, {500}, false};
    TMainFrame &Frame = *R.Frame;
    TImpost *Top = Bar([](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; });
    TImpost *Mullion = Frame.Bars.last();
    TJointEdit Edit;

    JointEditTest() { R.Lookup.Profiles[101] = Profile(101, 80, 10, 'L'); } // the copy's bars look it up
    TImpost *Bar(bool (*less)(const TImpost *, const TImpost *))
    {
        std::vector<TImpost *> frameBars;
        for (TImpost *bar : Frame.Bars)
            if (bar->Kind == TBarKind::FrameBar)
                frameBars.push_back(bar);
        return *std::min_element(frameBars.begin(), frameBars.end(), less);
    }
    void Open(TGeoPoint *joint)
    {
        Frame.HighlightedJoint = joint;
        vh::ui::ScriptedUi ui; // a message fails the test
        const bool prepared = Edit.Prepare(Frame, 209, 209);
        for (const auto &m : ui.messages())
            ADD_FAILURE() << m.text.toStdString();
        ASSERT_TRUE(prepared);
        ASSERT_NE(Edit.CopyBar, nullptr);
    }
    static TEndJoint Record(TImpost *bar, TGeoPoint *end) { return *bar->EndJoint(end).second; }
    static TJointKind Kind(TImpost *bar, TGeoPoint *end) { return *bar->EndJoint(end).first; }
};

} // namespace

// A corner of two frame bars made mechanical runs the joint bar through (1) and the other abuts
// (2); the direction button swaps them; OK writes both ends and reports the change, and the
// connector chosen goes to the abutting end as fixed.
TEST_F(JointEditTest, AMechanicalCornerRunsOneBarThroughAndTheDirectionSwapsThem)
{
    Open(&Top->b);
    ASSERT_NE(Edit.OtherBar, nullptr);
    EXPECT_EQ(Edit.JointBar, Top);
    EXPECT_TRUE(Edit.SetMechanical());
    EXPECT_EQ(Record(Edit.CopyBar, Edit.CopyPoint).Flags, 1);
    EXPECT_EQ(Record(Edit.CopyOtherBar, Edit.CopyOtherPoint).Flags, 2);
    EXPECT_FALSE(Edit.SetMechanical());     // already mechanical
    EXPECT_EQ(Edit.State(), TJointState{}); // the construction itself is untouched so far

    EXPECT_TRUE(Edit.SwapDirection());
    EXPECT_EQ(Record(Edit.CopyBar, Edit.CopyPoint).Flags, 2);
    EXPECT_EQ(Record(Edit.CopyOtherBar, Edit.CopyOtherPoint).Flags, 1);
    EXPECT_EQ(Edit.AbuttingCopyBar(), Edit.CopyBar);

    EXPECT_TRUE(Edit.Apply(77, nullptr));
    EXPECT_EQ(Kind(Top, &Top->b), TJointKind::Mechanical);
    EXPECT_EQ(Record(Top, &Top->b).Flags, 2 | JointFlag::ConnectorChosen);
    EXPECT_EQ(Record(Top, &Top->b).ConnectorId, 77);
    EXPECT_EQ(Kind(Edit.OtherBar, Edit.OtherPoint), TJointKind::Mechanical);
    EXPECT_EQ(Record(Edit.OtherBar, Edit.OtherPoint).Flags, 1);
}

// Welding a corner sets both ends to kind 0 and flags 0; OK without any change reports none.
TEST_F(JointEditTest, WeldingACornerClearsBothEndsAndAnUnchangedOkReportsNothing)
{
    Top->Ends.JointKindB = TJointKind::Mechanical;
    Top->Ends.JointB.Flags = 1;
    Open(&Top->b);
    EXPECT_TRUE(Edit.SetWelded());
    EXPECT_EQ(Kind(Edit.CopyBar, Edit.CopyPoint), TJointKind::Welded);
    EXPECT_EQ(Record(Edit.CopyOtherBar, Edit.CopyOtherPoint).Flags, 0);
    EXPECT_TRUE(Edit.Apply(std::nullopt, nullptr));
    EXPECT_EQ(Record(Top, &Top->b).Flags, 0);

    TJointEdit again;
    Frame.HighlightedJoint = &Top->b;
    ASSERT_TRUE(again.Prepare(Frame, 209, 209));
    EXPECT_FALSE(again.Apply(std::nullopt, nullptr));
}

// An impost end has no other bar: welding, the mechanical joint and the direction do nothing, and
// OK writes the impost end alone.
TEST_F(JointEditTest, AnImpostEndHasNoOtherBar)
{
    Open(&Mullion->b);
    EXPECT_EQ(Edit.JointBar, Mullion);
    EXPECT_EQ(Edit.OtherBar, nullptr);
    EXPECT_FALSE(Edit.SetWelded());
    EXPECT_FALSE(Edit.SetMechanical());
    EXPECT_FALSE(Edit.SwapDirection());
    const TEndJoint topBefore = Record(Top, &Top->b);
    Edit.Apply(5, nullptr);
    EXPECT_EQ(Record(Top, &Top->b).ConnectorId, topBefore.ConnectorId);
    EXPECT_EQ(Kind(Mullion, &Mullion->b), TJointKind::Mechanical);
}

// An end without a joint (kind -1) is reported, and OK leaves the PVC joint as it was.
TEST_F(JointEditTest, AnEndWithoutAJointStaysAsItWas)
{
    Top->Ends.JointKindB = TJointKind(NoJointKind);
    Open(&Top->b);
    EXPECT_EQ(Edit.JointKind(), NoJointKind);
    EXPECT_FALSE(Edit.Apply(std::nullopt, nullptr));
    EXPECT_EQ(uint8_t(Kind(Top, &Top->b)), NoJointKind);
}

// The copy is centred on the joint in the panel at one millimetre per pixel and shows no sashes.
TEST_F(JointEditTest, TheCopyIsCentredOnTheJointAtOneMillimetrePerPixel)
{
    Open(&Top->e);
    EXPECT_EQ(Edit.CopyPoint->X, 104);
    EXPECT_EQ(Edit.CopyPoint->Y, 104);
    EXPECT_DOUBLE_EQ(Edit.Copy->Scale, 1.0);
    EXPECT_FALSE(Edit.Copy->DisplayFlags & 4);
}
