// "Свойства шпросов": its pages, the offsets kept in step, the chamber choices, the muntin system
// and profile lists over the reference data, and "Применить для всех".
#include "designer/ui/design/ShProps.h"
#include "designer/data/tests/OVBaseFixture.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/ui/dialogs/LookupEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The title of the page the form shows.
QString PageTitle(const TfmShProps &form)
{
    // findChild searches the page in depth and hands back the first label it meets, so the title
    // has to be the page's first QLabel. A page without labels gives an empty string instead of a
    // null access.
    const QLabel *title = form.pgMode->currentWidget()->findChild<QLabel *>();
    return title ? title->text() : QString();
}

QStringList Items(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The form without reference data, noting the modes it calls back with.
struct ShPropsTest : testing::Test {
    ShPropsTest()
    {
        // The mode is read while the call runs. The form holds a code such as ChamberChosen just
        // for that time, so reading it after the call would record the wrong value.
        Form.OnApply = [this] { Calls.push_back(Form.GetMode()); };
    }
    TfmShProps Form{nullptr, nullptr};
    std::vector<TShPropsMode> Calls;
};

} // namespace

// Modes 0 to 5 are stored as given and bring up their page; 7, -1 and 100 are stored as 0 and
// bring up the page of None.
TEST_F(ShPropsTest, AModeShowsItsPageAndAModeOutOfRangeShowsNone)
{
    const struct {
        int32_t mode;
        int32_t stored;
        const char *title;
    } cases[] = {
        {0, 0, "Свойства недоступны"}, {1, 1, "Горизонтальный шпрос"}, {2, 2, "Вертикальный шпрос"},
        {3, 3, "Наклонный шпрос"},     {4, 4, "Размерная линия"},      {5, 5, "Дугообразный шпрос"},
        {7, 0, "Свойства недоступны"}, {-1, 0, "Свойства недоступны"}, {100, 0, "Свойства недоступны"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        // Starting from a page with content makes the out-of-range cases meaningful: the form has
        // to leave Horizontal for None, not just stay where it was.
        Form.SetMode(TShPropsMode::Horizontal);
        Form.SetMode(static_cast<TShPropsMode>(c.mode));
        EXPECT_EQ(static_cast<int32_t>(Form.GetMode()), c.stored);
        EXPECT_EQ(PageTitle(Form), QString::fromUtf8(c.title));
    }
    // A bar's page arms its own entry; clearing disarms every offset entry and empties them.
    Form.SetMode(TShPropsMode::Vertical);
    EXPECT_TRUE(Form.cbVX->isEnabled());
    EXPECT_TRUE(Form.edVXLt->isEnabled());
    EXPECT_FALSE(Form.edVXRt->isEnabled());
    EXPECT_FALSE(Form.cbVX->isChecked());
    // Fills both edits of the direction first, so that the empty texts checked below come from
    // Clear and not from a form never filled.
    Form.SetVertOffset(12.5);
    Form.Clear();
    EXPECT_EQ(Form.GetMode(), TShPropsMode::None);
    for (QWidget *control :
         std::initializer_list<QWidget *>{Form.cbHY, Form.cbVX, Form.edHYUp, Form.edHYDn, Form.edVXLt, Form.edVXRt})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(Form.edVXLt->text().isEmpty());
    EXPECT_TRUE(Form.edVXRt->text().isEmpty());
}

// The edit not typed into follows the other; the offset read is from the top or the left either
// way, with two decimals and a point whatever the locale.
TEST_F(ShPropsTest, TheOffsetEditsOfADirectionKeepInStep)
{
    // The field size is what one edit is subtracted from to get the other, so it is set before any
    // offset. With height 1000, 312.345 shows as 312.35 from the top and 1000 - 312.35 = 687.65
    // from the bottom.
    Form.FieldWidth = 600;
    Form.FieldHeight = 1000;
    Form.SetMode(TShPropsMode::Horizontal);
    Form.SetHorzOffset(312.345);
    EXPECT_EQ(Form.edHYUp->text(), "312.35");
    EXPECT_EQ(Form.edHYDn->text(), "687.65");
    EXPECT_DOUBLE_EQ(Form.GetHorzOffset(), 312.35);

    // Ticking the box hands the typing over to the bottom edit and locks the top one, which from
    // then on is the derived value.
    Form.cbHY->click();
    EXPECT_TRUE(Form.edHYDn->isEnabled());
    EXPECT_FALSE(Form.edHYUp->isEnabled());
    // The edit still holds 687.65, and typed keys would be added to that text. With 250 alone in
    // it the top edit becomes 1000 - 250 = 750.00, and the offset read stays the one from the top.
    Form.edHYDn->clear();
    QTest::keyClicks(Form.edHYDn, "250");
    EXPECT_EQ(Form.edHYUp->text(), "750.00");
    EXPECT_DOUBLE_EQ(Form.GetHorzOffset(), 750);

    Form.SetMode(TShPropsMode::Vertical);
    Form.cbVX->click();
    // The right edit is the source here, so its 0 leaves the whole width for the left one: 600 - 0
    // = 600.00.
    Form.edVXRt->setText("abc");
    EXPECT_EQ(Form.edVXLt->text(), "600.00") << "a text that is no number reads as 0";
    EXPECT_DOUBLE_EQ(Form.GetVertOffset(), 600);
    // The second click unticks the box and makes the left edit the source again: 600 - 100.5 =
    // 499.50.
    Form.cbVX->click();
    Form.edVXLt->setText("100.5");
    EXPECT_EQ(Form.edVXRt->text(), "499.50");
    EXPECT_DOUBLE_EQ(Form.GetVertOffset(), 100.5);

    // 40.125 is exact in binary, so this is a true tie, and it goes up to 40.13. The size is read
    // back from the rounded text, not from the value passed in.
    Form.SetSize(40.125);
    EXPECT_EQ(Form.edSize->text(), "40.13");
    EXPECT_DOUBLE_EQ(Form.GetSize(), 40.13);
}

TEST_F(ShPropsTest, EnterInAnEditAppliesTheCurrentModeAndTheChoicesCallBackWithTheirCodes)
{
    Form.SetMode(TShPropsMode::Horizontal);
    QTest::keyClick(Form.edHYUp, Qt::Key_Return);
    Form.SetMode(TShPropsMode::SizeLine);
    QTest::keyClick(Form.edSize, Qt::Key_Enter);
    QTest::keyClick(Form.edSize, Qt::Key_A);
    Form.SetChamberCount(2);
    // Drops what the key presses and the setup recorded, so the list compared below holds just the
    // calls of the next two setters.
    Calls.clear();
    Form.SetChamber(1);
    Form.SetEditMode(1);
    // Setting a chamber or an edit mode from code calls back as well, with a code of its own in
    // place of the page's mode. The order of the two entries is the order of the setters.
    EXPECT_EQ(Calls, (std::vector<TShPropsMode>{TShPropsMode::ChamberChosen, TShPropsMode::EditModeChosen}));
    EXPECT_EQ(Form.GetMode(), TShPropsMode::SizeLine) << "the mode comes back after each call";
    EXPECT_EQ(Form.GetChamber(), 1);
    EXPECT_EQ(Form.GetEditMode(), 1);

    // Out of range: the first edit mode; without a call nothing runs.
    Form.SetEditMode(5);
    EXPECT_EQ(Form.GetEditMode(), 0);
    // Calling an empty std::function throws, so the form has to test OnApply before it uses it;
    // the Return press below goes through that path.
    Form.OnApply = {};
    QTest::keyClick(Form.edSize, Qt::Key_Return);
}

// The list grows with the chamber count: "not set" alone for 0 or less, the outer chamber added
// for one, the inner for two. The box is enabled just for two, where there is a real choice.
// Asking for the inner chamber of a single-chamber unit gives the outer one, while 3 of two
// chambers falls back to "not set".
TEST_F(ShPropsTest, TheChamberChoicesFollowTheGlassUnit)
{
    const QString notSet = QStringLiteral("Не задано"), outer = QStringLiteral("Внешняя"),
                  inner = QStringLiteral("Внутренняя");
    const struct {
        const char *name;
        int32_t chambers;
        int32_t chamber;
        QStringList items;
        bool enabled;
        QString chosen;
    } cases[] = {
        {"one chamber, inner asked", 1, 2, {notSet, outer}, false, outer},
        {"one chamber, none asked", 1, 0, {notSet, outer}, false, notSet},
        {"two chambers, 3 asked", 2, 3, {notSet, outer, inner}, true, notSet},
        {"two chambers, inner asked", 2, 2, {notSet, outer, inner}, true, inner},
        {"a filling", 0, 1, {notSet}, false, notSet},
        {"no glass", -2, 2, {notSet}, false, notSet},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case begins with two chambers and the inner one chosen, so an entry or a choice
        // left over from the earlier state would show up in the checks.
        Form.SetChamberCount(2);
        Form.SetChamber(2);
        Form.SetChamberCount(c.chambers);
        Form.SetChamber(c.chamber);
        EXPECT_EQ(Items(Form.cbCamera), c.items);
        EXPECT_EQ(Form.cbCamera->isEnabled(), c.enabled);
        EXPECT_EQ(Form.cbCamera->currentText(), c.chosen);
    }
}

namespace {

// The form over the demo's reference data with a second muntin system of two profiles.
class ShPropsDataTest : public vh::test::OVBaseFixture {
protected:
    void SetUp() override
    {
        OVBaseFixture::SetUp();
        // The rows are handed over before create. Profile 902 names no COLOR_ID, unlike 901, which
        // is what gives it colour 0 and a list text ending in a blank in the tests below.
        prepare({"insert into SH_SYSTEM (ID, DESCR) values (2, 'Шпросс 26 мм')",
                 "insert into PROFILE (ID, GABAR, ART, DESCR, COLOR_ID, W1, UNITS, PURP, UN_USE) "
                 "values (901, 26, '401.026', 'Шпросс 26 мм', 2, 2, 1000, 'SHPR', 0)",
                 "insert into PROFILE (ID, GABAR, ART, DESCR, W1, UNITS, PURP, UN_USE) "
                 "values (902, 26.5, '401.027', 'Шпросс 26 мм литой', 2, 1000, 'SHPR', 0)"});
        OVBase = &create();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the pointer is cleared before the base fixture
        // tears down, so it is not left pointing at something gone.
        OVBase = nullptr;
        OVBaseFixture::TearDown();
    }
};

} // namespace

TEST_F(ShPropsDataTest, AProfileSelectsItsSystemAndASystemChangeTakesItsFirstProfileOnce)
{
    TfmShProps form(OVBase, nullptr);
    std::vector<TShPropsMode> calls;
    form.OnApply = [&] { calls.push_back(form.GetMode()); };

    // Just the profile is given; the form works out system 2 from it, fills both lists and calls
    // back once. The width 26.5 is the GABAR of the inserted row.
    form.SetProfile(902);
    EXPECT_EQ(form.ShSysId, 2);
    EXPECT_EQ(form.cbShSys->currentText(), "Шпросс 26 мм");
    EXPECT_EQ(form.GetProfileId(), 902);
    EXPECT_EQ(form.cbShpros->currentText(), "Шпросс 26 мм литой ");
    EXPECT_EQ(form.GetProfileColor(), 0);
    EXPECT_DOUBLE_EQ(form.GetProfileWidth(), 26.5);
    EXPECT_EQ(calls, std::vector<TShPropsMode>{TShPropsMode::ProfileChosen}) << "the profile chosen";

    // The user picks system 1: its first profile, one call.
    calls.clear();
    form.cbShSys->SetValue(1);
    EXPECT_EQ(form.ShSysId, 1);
    EXPECT_EQ(form.GetProfileId(), 11);
    EXPECT_EQ(form.cbShpros->currentText(), "Шпросс 18 мм (Белый)");
    EXPECT_EQ(form.GetProfileColor(), 1);
    EXPECT_DOUBLE_EQ(form.GetProfileWidth(), 18);
    EXPECT_EQ(calls, std::vector<TShPropsMode>{TShPropsMode::ProfileChosen});
    EXPECT_EQ(form.GetMode(), TShPropsMode::None);

    // Back to system 2: its first profile again; another opening of the shared list keeps it.
    calls.clear();
    form.cbShSys->SetValue(2);
    EXPECT_EQ(form.GetProfileId(), 901);
    EXPECT_EQ(form.GetProfileColor(), 2);
    // The form shares this list with other users of OVBase, so reopening it must neither lose the
    // chosen profile nor count as a choice. The single call checked at the end is the one from
    // SetValue(2).
    OVBase->OpenShprosProfiles(2);
    EXPECT_EQ(form.GetProfileId(), 901);
    OVBase->OpenShprosProfiles(1);
    EXPECT_EQ(form.GetProfileId(), 901) << "the list open for another system";
    OVBase->OpenShprosProfiles(2);
    EXPECT_EQ(form.cbShpros->currentText(), "Шпросс 26 мм (Золотой дуб/белый)");
    EXPECT_EQ(calls, std::vector<TShPropsMode>{TShPropsMode::ProfileChosen});

    // No profile: system 1 and the current profile of the list, opened for it when closed.
    OVBase->qrShpros.close();
    TfmShProps fresh(OVBase, nullptr);
    fresh.SetProfile(0);
    EXPECT_EQ(fresh.ShSysId, 1);
    EXPECT_EQ(fresh.GetProfileId(), 11);
    // Nothing chosen: profile, colour and width 0.
    fresh.cbShpros->setCurrentIndex(-1);
    EXPECT_EQ(fresh.GetProfileId(), 0);
    EXPECT_EQ(fresh.GetProfileColor(), 0);
    EXPECT_EQ(fresh.GetProfileWidth(), 0);
}

namespace {

// Two position windows with rectangles of the fake reference data; the first holds a glazing-bar
// layout.
struct ApplyForAllFixture {
    ApplyForAllFixture()
    {
        Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1)};
        for (auto &window : Windows)
            window = std::make_unique<TForm2>(nullptr, PvcParams(1, 0));
    }
    // The frame takes ownership of the set, and the pointer returned is valid as long as the frame
    // keeps it. The frame must already have a plane, since the set is attached to the first one.
    TShpros *AddSet(TMainFrame *frame)
    {
        TShpros *set = frame->Shpros.append(std::make_unique<TShpros>());
        set->Scale = 1;
        set->Segms->AddStraightAt({500, 300}, {500, 500});
        set->Attach(frame->Planes[0]);
        return set;
    }

    // The order of the members matters: Globals is built from Lookup and Hardware and so follows
    // them, and Windows comes last so that the windows are destroyed while the rest still exists.
    DesignMainWindow Main;
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    GlobalModules Globals{Lookup, Hardware};
    std::unique_ptr<TForm2> Windows[2];
};

} // namespace

TEST_F(ShPropsDataTest, ApplyForAllGivesTheProfileToEveryPositionsLayoutsAndMarksThemModified)
{
    ApplyForAllFixture f;
    TfmShProps form(OVBase, nullptr);
    int calls = 0;
    form.OnApply = [&] { ++calls; };
    form.SetProfile(902);
    // SetProfile has called back already; counting restarts here so that the numbers below belong
    // to the button.
    calls = 0;

    // Positions without constructions: the call alone.
    for (auto &window : f.Windows) {
        window->Modified = 0;
        // The form is given no window of its own; the positions are listed in the main window
        // before the button is clicked.
        f.Main.ByNumber << window.get();
    }
    form.btApply->click();
    EXPECT_EQ(calls, 1);
    for (auto &window : f.Windows)
        EXPECT_EQ(window->Modified, 0);

    // Each with a construction and a layout: both take the profile and are marked modified.
    std::vector<TShpros *> sets;
    std::vector<TMainFrame *> frames;
    for (auto &window : f.Windows) {
        TMainFrame *frame = AddRectangle(*window);
        sets.push_back(f.AddSet(frame));
        frames.push_back(frame);
        // Reset after the rectangle and the layout are added, so that a flag raised by building
        // them cannot pass for one raised by the button.
        frame->Modified = 0;
        window->Modified = 0;
    }
    form.btApply->click();
    // One more call for the whole click, not one for each position: the count goes from 1 to 2
    // with two windows changed.
    EXPECT_EQ(calls, 2);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sets[i]->ProfileId, 902);
        EXPECT_EQ(sets[i]->ColorId, 0);
        EXPECT_DOUBLE_EQ(sets[i]->ProfileWidth, 26.5);
        EXPECT_EQ(sets[i]->SystemId, 2);
        EXPECT_NE(frames[i]->Modified, 0);
        EXPECT_NE(f.Windows[i]->Modified, 0);
    }
}

// The window's glazing-bar command fills its own form with the set's profile.
TEST_F(ShPropsDataTest, EditingASetShowsItsProfileInTheWindowsForm)
{
    ApplyForAllFixture f;
    TForm2 &window = *f.Windows[0];
    TMainFrame *frame = AddRectangle(window);
    TShpros *set = f.AddSet(frame);
    set->SetProfileAndColour(901, 2);
    // The menu's Tag tells the command which plane it was opened on. The set is attached to this
    // same plane, which is how the command comes to edit it.
    window.FPopupMenu1->Tag = frame->Planes[0];

    window.FPopupMenu1->Item(QStringLiteral("miShprosEdit"))->trigger();

    TfmShProps &form = *window.GlazingBarProps();
    EXPECT_EQ(window.EditedShpros, set);
    EXPECT_EQ(form.ShSysId, 2);
    EXPECT_EQ(form.GetProfileId(), 901);
    EXPECT_FALSE(form.isHidden());
    // Going back to the main edit mode ends the editing of the set, and the window hides the form
    // by itself.
    window.SetEditMode(TEditMode::Main);
    EXPECT_TRUE(form.isHidden());
}
