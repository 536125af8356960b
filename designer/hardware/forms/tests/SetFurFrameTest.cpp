/*
 * Checks the frame in which the hardware of a sash is chosen. SetSash fills the controls from the
 * sash, the tests then act on the widgets as a user would, and the getters return the resulting
 * choice. makeSash() builds the sash and its outer frame, and bind() puts a new form on them,
 * making the sash and the data module only when they do not exist yet. A test that needs other
 * values sets them in the sash before bind() or calls SetSash again.
 */
#include "designer/hardware/forms/SetFurFrame.h"
#include "designer/hardware/forms/FurSystemList.h"

#include "designer/hardware/forms/tests/HardwareChoiceRows.h"
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// A tilt-turn window sash of the demo's sash profile (3) in white, inside an outer frame of
// profile system 1, with the standard system, kit and handle.
class SetFurFrameTest : public vh::test::FurDMFixture {
protected:
    void SetUp() override
    {
        FurDMFixture::SetUp();
        prepare(HardwareChoiceRows());
    }
    void TearDown() override
    {
        // The form keeps a plain pointer to the sash and the sash one to its outer frame, so they
        // go in that order.
        form.reset();
        sash.reset();
        root.reset();
        // This hook outlives the test, and a test may have set it to a lambda that refers to its
        // own local variables.
        NewHandleSelect = {};
        FurDMFixture::TearDown();
    }

    TMainFrame &makeSash()
    {
        // Replaces the outer frame before the sash that points to it, so a form bound to an
        // earlier pair has to be gone by then.
        root = std::make_unique<TMainFrame>();
        root->ProfSysId = 1;
        sash = std::make_unique<TMainFrame>();
        sash->ParentFrame = root.get();
        sash->KindCode = TFrameKind::TiltTurnL;
        sash->OpeningType = TOpeningType::WindowSash;
        sash->ProfSysId = 1;
        sash->FrameProf.ID = 3;
        sash->FrameColorId = 1;
        sash->FurSysId = 1;
        sash->KitName = QStringLiteral("STD");
        sash->HandleId = 1;
        return *sash;
    }

    TSetFurFrame &bind(int32_t productKind = 1)
    {
        if (!sash)
            makeSash();
        // The data module is made once per test and shared by the later forms, while the form is
        // new on each call.
        TFurDM &fd = furDM ? *furDM : createFurDM();
        form = std::make_unique<TSetFurFrame>(fd);
        form->SetSash(sash.get(), productKind, QLatin1Char('Z'));
        return *form;
    }

    QList<int> systemIds() const
    {
        QList<int> ids;
        for (int i = 0; i < form->FurSys->count(); ++i)
            ids << form->FurSys->itemData(i).toInt();
        return ids;
    }

    // A mouse event on the sub-kit list's viewport over an item's text.
    void mouse(QEvent::Type type, int row)
    {
        const QRect rect = form->SubKompl->visualItemRect(form->SubKompl->item(row));
        // Four pixels from the right edge, well away from the check box on the left, so the click
        // lands on the item and not on its box.
        const QPointF at(rect.right() - 4, rect.center().y());
        // A release reports no button as held, whereas a press and a double click report the left
        // one, as with a real mouse.
        QMouseEvent event(type, at, form->SubKompl->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, so the state of the list can be read right after the call.
        QApplication::sendEvent(form->SubKompl->viewport(), &event);
    }
    void click(int row)
    {
        mouse(QEvent::MouseButtonPress, row);
        mouse(QEvent::MouseButtonRelease, row);
    }

    // Both flags are compared as one value, because excluding a sub-kit has to change them
    // together.
    struct SubKit {
        bool Checked;
        bool Enabled;
        bool operator==(const SubKit &) const = default;
    };
    SubKit subKit(int row) const
    {
        QListWidgetItem *item = form->SubKompl->item(row);
        return {item->checkState() == Qt::Checked, (item->flags() & Qt::ItemIsEnabled) != 0};
    }

    FakeRules rules;
    std::unique_ptr<TMainFrame> root;
    std::unique_ptr<TMainFrame> sash;
    std::unique_ptr<TSetFurFrame> form;
};

// The systems a sash is offered: those of its material and those without one, among the values of
// "FURN_SYS_ENABLE" of the outer frame's profile system when it has any; never the hidden one.
TEST_F(SetFurFrameTest, SystemsFollowMaterialAndProfileSystemRules)
{
    struct Case {
        const char *name;
        QVector<int32_t> allowed;
        QList<int> listed;
    };
    // The list keeps its own order whatever the order of the values: {5652, 1} lists 1 first. 5650
    // is a wooden system, so allowing it alone leaves a PVC sash with an empty list.
    const Case cases[] = {
        {"PVC sash, no values: every PVC system and the one for all", {}, {1, 5651, 5652}},
        {"PVC sash, values", {5652, 1}, {1, 5652}},
        {"a value of another material adds nothing", {5650}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The form goes before the sash it points to; makeSash() then starts each case from the
        // same values.
        form.reset();
        sash.reset();
        makeSash();
        // Set before bind(), because the list is filled while the sash is being set.
        rules.Params[QStringLiteral("FURN_SYS_ENABLE")] = c.allowed;
        bind();
        EXPECT_EQ(systemIds(), c.listed);
        EXPECT_EQ(form->GetFurSystem(), 1) << "the sash's system is kept even when it is not listed";
    }
    // A wooden sash's list; its overlay colours would warn of the missing wood default.
    rules.Params.clear();
    // Asks the list function directly instead of binding a wooden sash. The data module is still
    // there from the cases above.
    const std::vector<TFurChoiceItem> wooden = ListFurSystems(*furDM, 'W', AllowedFurSystems(1));
    ASSERT_EQ(wooden.size(), 3u);
    EXPECT_EQ(wooden[0].Id, "40") << "the demo's hardware for timber";
    EXPECT_EQ(wooden[1].Id, "5650");
    EXPECT_EQ(wooden[2].Id, "5651");
}

// The kits of system 1 in id order: COMF, STD (HardwareChoiceRows).
TEST_F(SetFurFrameTest, KitNoLongerAllowedLeavesTheFirstKit)
{
    // A kit that system 1 does not have, so none of the buttons can match it.
    makeSash().KitName = QStringLiteral("GONE");
    TSetFurFrame &f = bind();
    ASSERT_EQ(f.KomplButtons->buttons().size(), 2);
    EXPECT_EQ(f.GetKit(), "COMF");
    EXPECT_TRUE(f.KomplButtons->button(0)->isChecked());

    sash->KitName = QStringLiteral("STD");
    // Setting the sash again on the same form must read the changed kit and move the check to the
    // second button.
    f.SetSash(sash.get(), 1, QLatin1Char('Z'));
    EXPECT_EQ(f.GetKit(), "STD");
    EXPECT_TRUE(f.KomplButtons->button(1)->isChecked());
    EXPECT_EQ(TSetFurChoice::KitClickSwitch, 1);

    f.KomplButtons->button(0)->click();
    EXPECT_EQ(f.GetKit(), "COMF") << "a click on a kit selects it";
}

// SLOT is offered only without MICRO.
TEST_F(SetFurFrameTest, CheckingASubKitDisablesTheOneItExcludes)
{
    TSetFurFrame &f = bind();
    ASSERT_EQ(f.SubKompl->count(), 2);
    ASSERT_EQ(f.SubKompl->item(0)->data(Qt::UserRole).toString(), "MICRO");
    click(1);
    EXPECT_EQ(subKit(1), (SubKit{true, true}));
    // Codes come back with a blank after each, the same form in which the sash keeps them in
    // KitText.
    EXPECT_EQ(f.GetSubKits(), "SLOT ");

    // Checking MICRO makes the condition of SLOT fail, so SLOT loses its check and can no longer
    // be clicked.
    click(0);
    EXPECT_EQ(subKit(0), (SubKit{true, true}));
    EXPECT_EQ(subKit(1), (SubKit{false, false})) << "unchecked and disabled at once";
    EXPECT_EQ(f.GetSubKits(), "MICRO ");

    click(1);
    EXPECT_EQ(subKit(1), (SubKit{false, false})) << "a disabled sub-kit cannot be checked";

    click(0);
    EXPECT_EQ(subKit(0), (SubKit{false, true}));
    // SLOT can be used again but stays unchecked: its earlier check is not remembered.
    EXPECT_EQ(subKit(1), (SubKit{false, true})) << "enabled again";
    EXPECT_EQ(f.GetSubKits(), "");
}

// A double click arrives as press, release, press, double click, release: only its first click
// counts.
TEST_F(SetFurFrameTest, DoubleClickChangesNothingAndAClickOnTheTextToggles)
{
    TSetFurFrame &f = bind();
    click(0);
    EXPECT_EQ(subKit(0), (SubKit{true, true}));
    // The rest of the double click after the full click above. If it counted as well, the sub-kit
    // would end unchecked.
    mouse(QEvent::MouseButtonPress, 0);
    mouse(QEvent::MouseButtonDblClick, 0);
    mouse(QEvent::MouseButtonRelease, 0);
    EXPECT_EQ(subKit(0), (SubKit{true, true}));
    EXPECT_EQ(f.GetSubKits(), "MICRO ");
    // A later single click toggles again, so ignoring the double click leaves nothing behind.
    click(0);
    EXPECT_EQ(subKit(0), (SubKit{false, true}));
}

TEST_F(SetFurFrameTest, DoubleSidedHandleHasNoReverseSide)
{
    makeSash().ReverseHandle = 1;
    TSetFurFrame &f = bind();
    EXPECT_EQ(f.GetHandle(), 1);
    // The brackets hold the colour of the handle and stay when it is empty.
    EXPECT_EQ(f.Label4->text(), "Ручка оконная белая ()");
    EXPECT_TRUE(f.chRevHandle->isChecked());
    EXPECT_EQ(f.GetRevHandle(), 1);

    struct Asked {
        int32_t handle, prof, mode;
        bool group;
    };
    std::vector<Asked> asked;
    // Empty means that the chooser was cancelled. The lambda holds it by reference, so setting it
    // later changes what the next click gets.
    std::optional<THandleChoice> answer;
    NewHandleSelect = [&](int32_t handle, int32_t prof, int32_t mode, const TFurGrpHE *group) {
        asked.push_back({handle, prof, mode, group != nullptr});
        return answer;
    };
    f.Button3->click();
    EXPECT_EQ(f.GetHandle(), 1) << "a cancelled chooser changes nothing";
    EXPECT_EQ(f.GetRevHandle(), 1);

    answer = THandleChoice{5650, QStringLiteral("Ручка двусторонняя"), QStringLiteral("Белый")};
    f.Button3->click();
    ASSERT_EQ(asked.size(), 2u);
    // Still handle 1, which shows that the cancelled call left the choice alone; 3 is the sash's
    // profile.
    EXPECT_EQ(asked[1].handle, 1);
    EXPECT_EQ(asked[1].prof, 3);
    EXPECT_EQ(asked[1].mode, 0);
    EXPECT_TRUE(asked[1].group);
    EXPECT_EQ(f.GetHandle(), 5650);
    EXPECT_FALSE(f.chRevHandle->isEnabled());
    // The inserted handle 5650 has DBLSIDE 1. The box is disabled and the getter gives 2 in place
    // of the 1 it gave while the box was checked.
    EXPECT_EQ(f.GetRevHandle(), 2);
    EXPECT_EQ(f.Label4->text(), "Ручка двусторонняя (Белый)");
}

TEST_F(SetFurFrameTest, DoorsHideTheSystemChoiceAndKeepTheSashSystem)
{
    for (const int32_t kind : {3, 4}) {
        SCOPED_TRACE(kind);
        // Only the form is renewed; bind() takes the same sash again with the other product kind.
        form.reset();
        TSetFurFrame &f = bind(kind);
        // isHidden() tells an explicit hide even though the form itself is never shown.
        EXPECT_TRUE(f.FurSys->isHidden());
        EXPECT_TRUE(f.Label1->isHidden());
        EXPECT_EQ(f.GetFurSystem(), 1);
    }
    form.reset();
    EXPECT_FALSE(bind(2).FurSys->isHidden());
}

TEST_F(SetFurFrameTest, PickedOverlayColourGoesIntoTheSashAtOnce)
{
    TSetFurFrame &f = bind();
    ASSERT_GE(f.NaklColors->count(), 2);
    // Setting the index from code would not emit activated(), so the signal is sent by hand to act
    // as a user's pick.
    emit f.NaklColors->activated(1);
    const int32_t picked = f.NaklColors->itemData(1).toInt();
    EXPECT_EQ(sash->OverlayColorId, picked);
    EXPECT_EQ(f.GetOverlayColor(), picked);
}

TEST_F(SetFurFrameTest, GettersOfAFilledFrame)
{
    TMainFrame &s = makeSash();
    s.KitText = QStringLiteral("MICRO ");
    s.ReverseHandle = 2;
    // A first bind is needed to fill the colour list, from which a valid overlay colour is taken;
    // SetSash then reads it back from the sash.
    bind();
    const int32_t colour = form->NaklColors->itemData(0).toInt();
    s.OverlayColorId = colour;
    form->SetSash(&s, 1, QLatin1Char('Z'));
    EXPECT_EQ(form->GetFurSystem(), 1);
    EXPECT_EQ(form->GetKit(), "STD");
    EXPECT_EQ(form->GetSubKits(), "MICRO ");
    EXPECT_EQ(form->GetHandle(), 1);
    EXPECT_EQ(form->GetRevHandle(), 0) << "value 2 of the sash leaves the box as it is";
    EXPECT_EQ(form->GetOverlayColor(), colour);
    EXPECT_EQ(form->GetProfileColor(), 1);
    form->ClearHandle();
    // 0 stands for no handle.
    EXPECT_EQ(form->GetHandle(), 0);
}

} // namespace
