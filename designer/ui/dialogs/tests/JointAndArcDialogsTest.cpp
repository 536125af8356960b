// The joint dialog and the arc dialog over a real construction.
#include "designer/data/tests/LookupFixture.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/ui/dialogs/NodeFrm.h"
#include "designer/ui/dialogs/SetArcFrm.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

TImpost *TopOf(TMainFrame &frame)
{
    return *std::min_element(frame.Bars.begin(), frame.Bars.end(),
                             [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; });
}

// A frame of 1000 x 600 mm with a mullion and its top left corner highlighted by the joint tool.
struct NodeFrmTest : testing::Test {
    ReferenceConstruction R{1000, 600, {500}, false};
    TImpost *Top = TopOf(*R.Frame);
    TNodeFrm Form{nullptr, nullptr};

    NodeFrmTest()
    {
        R.Lookup.Profiles[101] = Profile(101, 80, 10, 'L'); // the copy's bars look it up
        R.Frame->HighlightedJoint = &Top->b;
    }
};

// The connectors of the demo's mullion profile, from both purposes, filled again without growing
// when the direction changes.
class ConnectorListTest : public vh::test::LookupFixture {};

} // namespace

// A welded corner opens with "Сварной" and the panel off; "Механический" turns the connector list
// and the panel on; OK makes the corner mechanical and reports the change.
TEST_F(NodeFrmTest, OkMakesAWeldedCornerMechanical)
{
    ASSERT_TRUE(Form.Prepare(*R.Frame));
    EXPECT_EQ(Form.PageControl1->currentWidget(), Form.tsPVC);
    EXPECT_TRUE(Form.RadioButton1->isChecked());
    ASSERT_NE(Form.Panel, nullptr);
    EXPECT_EQ(Form.Panel->Frame, Form.Joint.Copy.get());
    EXPECT_EQ(Form.Panel->DirectionButton->toolTip(), QStringLiteral("Изменение направления узла"));

    Form.RadioButton2->setChecked(true);
    EXPECT_TRUE(Form.Panel->isEnabled());
    EXPECT_TRUE(Form.ComboBox1->isEnabled());
    Form.RadioButton1->setChecked(true);
    EXPECT_FALSE(Form.Panel->isEnabled());
    EXPECT_FALSE(Form.Label1->isEnabled());
    Form.RadioButton2->setChecked(true);

    Form.Button2->click();
    EXPECT_EQ(Form.result(), vh::ui::mrOk);
    EXPECT_TRUE(Form.Changed);
    EXPECT_EQ(Top->Ends.JointKindB, TJointKind::Mechanical);
    EXPECT_EQ(Top->Ends.JointB.Flags, 1);
}

// Cancel after trying a choice leaves the construction as it was; an end without a joint opens
// with neither choice.
TEST_F(NodeFrmTest, CancelLeavesTheConstructionAndAnEndWithoutAJointChoosesNothing)
{
    ASSERT_TRUE(Form.Prepare(*R.Frame));
    Form.RadioButton2->setChecked(true);
    Form.Button3->click();
    EXPECT_EQ(Form.result(), vh::ui::mrCancel);
    EXPECT_EQ(Top->Ends.JointKindB, TJointKind::Welded);

    Top->Ends.JointKindB = TJointKind(NoJointKind);
    TNodeFrm other(nullptr, nullptr);
    EXPECT_FALSE(other.Prepare(*R.Frame));
    EXPECT_FALSE(other.RadioButton1->isChecked());
    EXPECT_FALSE(other.RadioButton2->isChecked());
}

TEST_F(ConnectorListTest, TheProfilesConnectorsAreListedOnceAfterEveryFill)
{
    TOVBase &base = create();
    TNodeFrm form(&base, nullptr);
    for (int fill = 0; fill < 2; ++fill) {
        form.FillConnectors(5);
        ASSERT_EQ(form.ComboBox1->count(), 1) << fill;
        EXPECT_EQ(form.ComboBox1->itemText(0), QStringLiteral("701.084 - Соединитель импоста 84"));
        EXPECT_EQ(form.ComboBox1->itemData(0).toInt(), 700);
        EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
    }
    form.FillConnectors(1);
    EXPECT_EQ(form.ComboBox1->count(), 0);
}

// The arc dialog on a straight bar: "100" by height, the radius echoed, a radius below half the
// chord refused with the message, and OK with a height giving the arc's middle point.
TEST(SetArcFrm, AStraightBarTurnsIntoAnArcOnlyWithAFittingHeight)
{
    ReferenceConstruction r{1000, 600, {}, false};
    TImpost *top = TopOf(*r.Frame);
    TSetArcFrm form;
    form.Prepare(*top);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("100"));
    EXPECT_FALSE(form.Edit2->text().isEmpty());
    EXPECT_TRUE(form.IsByHeight());
    EXPECT_TRUE(form.GetKeepSize());
    EXPECT_TRUE(form.Edit1->isEnabled());
    EXPECT_FALSE(form.Edit2->isEnabled());

    form.RadioButton2->setChecked(true);
    EXPECT_TRUE(form.Edit2->isEnabled());
    form.Edit2->setText(QStringLiteral("100"));
    EXPECT_TRUE(form.Edit1->text().isEmpty());
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    form.Button1->click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Неправильные параметры арки"));
    EXPECT_EQ(ui.messages()[0].caption, QStringLiteral("Арка"));
    EXPECT_NE(form.result(), vh::ui::mrOk);

    form.Edit1->setText(QStringLiteral("120"));
    form.Button1->click();
    EXPECT_EQ(form.result(), vh::ui::mrOk);
    EXPECT_LT(form.MiddlePoint().Y, top->b.Y);
}
