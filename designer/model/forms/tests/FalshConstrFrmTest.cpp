// The false-bar dialog: what its handlers change on the opening's decorative bars, through its
// widgets, and its logic alone where no widget is needed.
#include "designer/model/forms/FalshConstrFrm.h"

#include "designer/geometry/Points.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/DImpostTestSupport.h"
#include "designer/model/tests/WindowFakes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <map>

namespace {

// The compatibility lists by colour, each row with its own description.
class ListLookup : public DecorLookup {
public:
    // Keyed by colour id. Reading a colour that is not there adds an empty list, which stands for
    // no compatible profiles.
    std::map<int32_t, std::vector<TProfileRecord>> ByColor;
    // Keyed by profile id; two ids may share a description, which the matching of inside and
    // outside overlays needs.
    std::map<int32_t, QString> Descr;
    bool OpenCompatProfiles(int32_t profSys, int32_t profType, bool report, bool mainOnly, int32_t locateId,
                            int32_t colorId, int32_t winType) override
    {
        // The rows are swapped before the base class runs, so its walk through them uses the list
        // of the colour asked for.
        CompatRows = ByColor[colorId];
        return FakeProfileLookup::OpenCompatProfiles(profSys, profType, report, mainOnly, locateId, colorId, winType);
    }
    QString GetCompatDescr() override
    {
        // Past the last row the answer is an empty text instead of a read beyond the list.
        return Current < CompatRows.size() ? Descr[CompatRows[Current].ID] : QString();
    }
    // The id is part of the name, so a test can tell which face's colour was looked up.
    QString GetColorDescr(int32_t colorId, int32_t &) override { return QStringLiteral("Цвет %1").arg(colorId); }
};

// A plastic frame with one opening (0, 0) to (1000, 500) and two two-sided decorative bars in it,
// shown in a window. Inside overlays (colour 11): 302 "Накладка 40", 303 "Накладка 50"; outside
// overlays (colour 20): 301 "Накладка 30", 304 "Накладка 50".
struct FalshConstrTest : ::testing::Test {
    DecorModules Modules;
    // Declared before Opening, as is Window, so both are destroyed after the frame that points to
    // them.
    ListLookup Lookup;
    FakeDesignWindow Window;
    OpeningFixture Opening{std::make_unique<DecorFrame>()};
    TMainFrame &Frame = Opening.Frame;
    TDImpost *A = nullptr;
    TDImpost *B = nullptr;
    QList<TImpost *> Bars;

    FalshConstrTest()
    {
        Modules.Bind(Frame);
        Lookup.Rows = Modules.Lookup.Rows;
        Lookup.Profiles = Modules.Lookup.Profiles;
        // 303 and 304 are the pair with one description and different ids, one for each colour;
        // 301 and 302 have no partner on the other face.
        Lookup.Profiles[303] = Profile(303, 50, 4, 'T', 11);
        Lookup.Profiles[304] = Profile(304, 50, 5, 'T', 20);
        Lookup.ByColor[11] = {Lookup.Profiles[302], Lookup.Profiles[303]};
        Lookup.ByColor[20] = {Lookup.Profiles[301], Lookup.Profiles[304]};
        Lookup.Descr = {{301, "Накладка 30"}, {302, "Накладка 40"}, {303, "Накладка 50"}, {304, "Накладка 50"}};
        Frame.OVBase = &Lookup;
        Frame.OwnerForm = &Window;
        Opening.Rectangle({0, 0}, {1000, 500}, 0);
        A = Add({400, 0}, {400, 500});
        B = Add({0, 200}, {1000, 200});
        Bars = {A, B};
        // Building the fixture may have marked the frame; cleared so that a later mark comes from
        // the dialog.
        Frame.Modified = 0;
    }
    // The frame takes ownership of the bar; the raw pointer returned stays good as long as the
    // frame keeps it.
    TDImpost *Add(TGeoPoint b, TGeoPoint e)
    {
        auto bar = TDImpost::Create(&Frame, TDImpost::DecorRole, 7, 50, TDecorSide::Both);
        const TGeoPoint u = UnitVector(b, e);
        // The normal is 20 long, so the outline is 40 wide. For the bar from (400, 0) to (400,
        // 500) the direction is (0, 1) and the normal (20, 0), which puts the edges at x 380 and
        // 420.
        const TGeoPoint n{u.Y * 20, -u.X * 20};
        SetStraight(*bar, b, e, PntSub(b, n), PntAdd(b, n), PntAdd(e, n), PntSub(e, n));
        bar->OVBase = &Lookup;
        TDImpost *raw = bar.get();
        Frame.Bars.append(std::move(bar));
        return raw;
    }
};

TEST_F(FalshConstrTest, WindowAndControls)
{
    TFalshConstrFrm form;
    EXPECT_EQ(form.objectName(), "FalshConstrFrm");
    EXPECT_EQ(form.windowTitle(), "Фальш накладки");
    EXPECT_TRUE(form.windowFlags() & Qt::Tool);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.size(), QSize(428, 119));
    EXPECT_EQ(form.chUseWidth->text(), "ширина");
    EXPECT_EQ(form.btChColor->text(), "...");
    EXPECT_FALSE(form.eWidth->isEnabled());
    EXPECT_EQ(form.SdsItems->button(0)->text(), "двусторонний");
    EXPECT_EQ(form.SdsItems->button(1)->text(), "наружный");
    EXPECT_EQ(form.SdsItems->button(2)->text(), "внутренний");

    form.Init(A, &Bars);
    // Two rows for colour 11, with the bar's own 302 chosen; the outside combo likewise starts at
    // 301 from the list of colour 20.
    EXPECT_EQ(form.ProfTpIn->count(), 2);
    EXPECT_EQ(form.ProfTpIn->currentText(), "Накладка 40");
    EXPECT_EQ(form.ProfTpOut->currentText(), "Накладка 30");
    EXPECT_EQ(form.InCol->text(), "Цвет 11");
    EXPECT_EQ(form.OutCol->text(), "Цвет 20");
}

TEST_F(FalshConstrTest, BothFacesTakeTheOutsideOverlayOfTheSameDescriptionElseTheSameProfile)
{
    struct Case {
        const char *name;
        bool outsideHasTheDescription;
        int32_t outsideId;
    };
    const Case cases[] = {{"same description", true, 304}, {"same profile", false, 303}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without 304 in the outside list no description matches "Накладка 50", so the outside has
        // to fall back to the chosen 303.
        if (!c.outsideHasTheDescription)
            Lookup.ByColor[20] = {Lookup.Profiles[301]};
        // Both cases share the bar, and the first one leaves 303 and 304 in it, so the starting
        // ids are set again.
        A->OutProf.ID = 301;
        A->InProf.ID = 302;
        TFalshConstrFrm form;
        form.Init(A, &Bars);
        form.SdsItems->button(0)->click();
        EXPECT_TRUE(form.ProfTpIn->isEnabled());
        EXPECT_FALSE(form.ProfTpOut->isEnabled());
        EXPECT_EQ(form.lblIn->text(), "Профиль");
        form.ProfTpIn->setCurrentIndex(1);
        // Setting the index from code does not emit activated, which Qt keeps for the user's
        // choice, so the signal is sent by hand.
        emit form.ProfTpIn->activated(1);
        EXPECT_EQ(A->InProf.ID, 303);
        EXPECT_EQ(A->OutProf.ID, c.outsideId);
    }
}

TEST_F(FalshConstrTest, SideGoesToTheWholeOpeningProfileColourAndWidthToTheSelectedBars)
{
    // Only A is selected: B then shows which changes reach the whole opening and which stop at the
    // selection.
    Window.Selected = {A};
    TFalshConstrFrm::SetColorChooser([](vh::gdi::TPoint) {
        return std::optional<TOverlayColors>({QStringLiteral("Белый@Дуб@"), 1});
    });
    TFalshConstrFrm form;
    form.Init(A, &Bars);
    form.SdsItems->button(2)->click();
    EXPECT_EQ(A->Side, TDecorSide::Inside);
    EXPECT_EQ(B->Side, TDecorSide::Inside);
    EXPECT_FALSE(form.Label2->isVisibleTo(&form));
    EXPECT_EQ(Frame.Modified, 1);
    EXPECT_TRUE(Window.Modified);

    // Taken after the side change, so the comparison below covers the profile choice alone.
    const int32_t bInside = B->InProf.ID;
    form.ProfTpIn->setCurrentIndex(1);
    emit form.ProfTpIn->activated(1);
    EXPECT_EQ(A->InProf.ID, 303);
    EXPECT_EQ(B->InProf.ID, bInside);

    form.btChColor->click();
    EXPECT_EQ(A->ColorText, "Белый@Дуб@");
    EXPECT_NE(B->ColorText, "Белый@Дуб@");
    EXPECT_EQ(form.OutKrs->text(), "Белый");
    EXPECT_EQ(form.InKrs->text(), "Дуб");

    const double bWidth = B->DecorWidth;
    // Ticking only enables the field; the bar takes the width when editing finishes. setText does
    // not emit that signal, so it is sent by hand.
    form.chUseWidth->click();
    form.eWidth->setText("25");
    emit form.eWidth->editingFinished();
    EXPECT_DOUBLE_EQ(A->DecorWidth, 25);
    EXPECT_EQ(A->WidthFixed, 1);
    EXPECT_DOUBLE_EQ(B->DecorWidth, bWidth);
    // The chooser is static and would otherwise stay in place for later tests.
    TFalshConstrFrm::SetColorChooser({});
}

TEST_F(FalshConstrTest, NoSideShowsNoItemAndItsHandlerDoesNothing)
{
    A->Side = TDecorSide::None;
    TFalshConstrFrm form;
    form.Init(A, &Bars);
    EXPECT_EQ(form.SdsItems->checkedId(), -1);
    // Ready is set by now, so it is the index of -1 that stops the handler before it reaches a
    // bar.
    form.SdsClick();
    EXPECT_EQ(A->Side, TDecorSide::None);
    EXPECT_EQ(B->Side, TDecorSide::Both);
    EXPECT_EQ(Frame.Modified, 0);
}

TEST_F(FalshConstrTest, FillingRunsTheSideHandlerWithoutChangingABar)
{
    // A differs from B on purpose: had filling applied the side, B would turn from Both to
    // Outside.
    A->Side = TDecorSide::Outside;
    const int32_t in = A->InProf.ID, out = A->OutProf.ID;
    TFalshConstrFrm form;
    form.Init(A, &Bars);
    // The rows follow the side...
    EXPECT_EQ(form.SdsItems->checkedId(), 1);
    EXPECT_FALSE(form.ProfTpIn->isEnabled());
    EXPECT_TRUE(form.ProfTpOut->isEnabled());
    EXPECT_FALSE(form.Label1->isVisibleTo(&form));
    EXPECT_TRUE(form.Label2->isVisibleTo(&form));
    // ...and no bar takes it.
    EXPECT_EQ(B->Side, TDecorSide::Both);
    EXPECT_EQ(A->InProf.ID, in);
    EXPECT_EQ(A->OutProf.ID, out);
    EXPECT_EQ(Frame.Modified, 0);
    EXPECT_FALSE(Window.Modified);
}

TEST_F(FalshConstrTest, WidthIsTheLeadingNumberOfTheText)
{
    struct Case {
        const char *text;
        double width;
    };
    // Trailing text and leading space are passed over, and text without a number gives 0, which is
    // still stored as a fixed width.
    const Case cases[] = {{"abc", 0}, {"12.5мм", 12.5}, {" 7", 7}, {"", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        TFalshConstrLogic logic;
        logic.Init(A, &Bars);
        // Set straight in the view, since the logic alone has no check box; WidthExit copies it
        // into WidthFixed.
        logic.View.UseWidthChecked = true;
        logic.View.WidthText = QString::fromUtf8(c.text);
        logic.WidthExit();
        EXPECT_DOUBLE_EQ(A->DecorWidth, c.width);
        EXPECT_EQ(A->WidthFixed, 1);
    }
}

TEST_F(FalshConstrTest, EmptyCompatibilityListIsReportedAndLeavesTheComboEmpty)
{
    // Emptied before Init, as the lists are read only there.
    Lookup.ByColor[11].clear();
    TFalshConstrLogic logic;
    logic.Init(A, &Bars);
    EXPECT_TRUE(logic.View.In.Items.isEmpty());
    EXPECT_EQ(logic.View.In.Index, -1);
    ASSERT_FALSE(Lookup.OpenCompatCalls.empty());
    // The front call is the one for the inside list, which Init opens first.
    EXPECT_TRUE(Lookup.OpenCompatCalls.front().Report);
    // Ready is set, but index -1 ends the handler before it marks the frame.
    logic.ProfTpInClick();
    EXPECT_EQ(Frame.Modified, 0);
}

TEST_F(FalshConstrTest, DecorEditingOpensTheDialogOnce)
{
    InstallFalshConstrDialog();
    TPlane *plane = Frame.Planes.first();
    struct ModeWindow final : FakeDesignWindow {
        // Only stores the mode, so that switching decor editing does nothing else in the window.
        void SetEditMode(TEditMode mode) override { EditMode = mode; }
    };
    ModeWindow window;
    Frame.OwnerForm = &window;
    plane->SetDecorEditing(true);
    auto *form = dynamic_cast<TFalshConstrFrm *>(CurrentDecorDialog());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    // Compares addresses: the dialog works on the plane's own list, not on a copy, so later
    // changes of that list reach it.
    EXPECT_EQ(form->Logic.OpeningBars, &*plane->DecorBars);
    plane->SetDecorEditing(false);
    EXPECT_EQ(CurrentDecorDialog(), nullptr);
    // The factory outlives the test, so it is emptied for the tests that follow.
    SetDecorDialogFactory({});
    // The local window ends with this test while the frame lives on in the fixture, so the frame
    // gets the fixture's window back.
    Frame.OwnerForm = &Window;
}

} // namespace
