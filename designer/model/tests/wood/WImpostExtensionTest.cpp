// Extension bars of a wooden bar, the sash its alignment follows, profile replacement and the
// wooden bar's menu, on the wooden rectangle.
#include "designer/geometry/Points.h"
#include "designer/geometry/tests/GeoTestSupport.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/wood/WoodBarFixture.h"
#include "designer/model/wood/SashChoice.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

using Rect = WoodRectangle;

// The mullion's side 1 carries milling 31 (sash line 10 mm); 32 is its counter-milling (6 mm)
// and 33 the system's impost milling (9 mm).
struct Milled {
    Rect t;
    TWImpost &Mullion = Rect::W(t.R.Mullion);
    Milled()
    {
        t.Wood.AddMilling(31, 4242, Rect::System, 10);
        t.Wood.AddMilling(32, 4243, Rect::System, 6).ContrOf = 31;
        t.Wood.AddMilling(33, WoodOper::Impost, Rect::System, 9);
        for (TImpost *bar : t.R.Frame.Bars) {
            bar->Width = 60;
            bar->Scale = 1;
        }
        Mullion.MillSide1 = {.Id = 31, .DepthTrans = 10};
    }
    int Extensions() const
    {
        return int(std::count_if(t.R.Frame.Bars.begin(), t.R.Frame.Bars.end(),
                                 [](const TImpost *bar) { return bar->ExtensionBar != 0; }));
    }
};

} // namespace

// A side-1 extension bar lies beside the side on the minus-n side, its side 2 (facing the bar)
// counter-milled, linked to the bar and as wide as asked less both milling depths.
TEST(WImpostExtension, ASide1ExtensionBarLiesOnMinusNWithTheCounterMillingFacingTheBar)
{
    Milled m;
    TWImpost *x = m.Mullion.AddExtensionBar({470, 60}, {470, 540}, true, true, 20, 0);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->MillSide1.Id, 33);
    EXPECT_EQ(x->MillSide2.Id, 32);
    EXPECT_EQ(x->LinkedBar, &m.Mullion);
    EXPECT_EQ(x->ExtensionBar, 1);
    EXPECT_EQ(x->ProfType, 18);
    EXPECT_EQ(x->SizeFixed, 1);
    EXPECT_EQ(x->BaseSize, 20);
    EXPECT_NEAR(x->Prof.GABAR, 20 - 6 - 9, 1e-9);
    EXPECT_GT(x->Width, 0);
    EXPECT_NEAR(double(x->b.X), 470 - double(x->Width) / 2, 1e-6);
    EXPECT_NEAR(double(x->e.X), 470 - double(x->Width) / 2, 1e-6);
    EXPECT_EQ(m.t.R.Frame.Bars[m.t.R.Frame.Bars.size() - 1], x);
    // Another extension bar now lies along the mullion.
    EXPECT_FALSE(m.Mullion.HasNoLinkedExtension());
    EXPECT_TRUE(x->HasNoLinkedExtension());
}

// The sash bar the alignment follows: the first, unless the widths differ by more than 0.01 and
// the dialog picks another.
TEST(WImpostExtension, TheDialogIsAskedOnlyForWidthsApartByMoreThanAHundredth)
{
    const struct {
        const char *name;
        double second;
        int answer;
        int asked;
        size_t chosen;
    } cases[] = {
        {"equal", 60, 1, 0, 0},
        {"0.01 apart", 60.01, 1, 0, 0},
        {"0.02 apart, second picked", 60.02, 1, 1, 1},
        {"0.02 apart, none picked", 60.02, -1, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rect t;
        TImpost *first = t.SashAgainst(t.R.Mullion, {470, 60});
        TImpost *second = t.SashAgainst(t.R.Mullion, {470, 300});
        first->Prof.GABAR = 60;
        second->Prof.GABAR = c.second;
        int asked = 0;
        SetSashChoiceDialog([&](const QList<TMainFrame *> &sashes, const std::vector<double> &widths) {
            ++asked;
            EXPECT_EQ(sashes, (QList<TMainFrame *>{first->Owner, second->Owner}));
            EXPECT_EQ(widths, (std::vector<double>{60, c.second}));
            return c.answer;
        });
        const std::vector<TImpost *> candidates{first, second};
        EXPECT_EQ(PickAlignmentSashBar(candidates), candidates[c.chosen]);
        EXPECT_EQ(asked, c.asked);
        SetSashChoiceDialog({});
    }
    EXPECT_EQ(PickAlignmentSashBar({}), nullptr);
}

// The mullion's side 1 in two pieces by a transom on its left; a sash fills the upper opening, its
// bar against the mullion 50 mm from the mullion's side at its far corner. What the alignment
// lays on the lower piece: a bar 50 + 9 mm wide, nothing where the piece is covered, and nothing
// but false without a profile that wide.
TEST(WImpostExtension, AlignmentLaysBarsOnlyOnPiecesNoSashOrExtensionBarCovers)
{
    const struct {
        const char *name;
        bool lowerSash, lowerExtension, profile, result;
        int added;
    } cases[] = {
        {"lower piece open", false, false, true, true, 1},
        {"all pieces covered by sashes", true, false, true, true, 0},
        {"lower piece under an extension bar", false, true, true, true, 0},
        {"no profile that wide", false, false, false, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Milled m;
        RectangleFrame &r = m.t.R;
        r.Frame.ProfSysId = Rect::System;
        TImpost *transom = r.AddTransom(300, true);
        const auto fill = [&](std::initializer_list<TGeoPoint *> corners, TGeoPoint b, TGeoPoint e) {
            TMainFrame *sash = r.FillWithSash(r.AddOpening(corners));
            TImpost *bar = sash->Bars.append(PlainBar::Make(nullptr, 3));
            bar->Owner = sash;
            bar->Kind = TBarKind::SashBar;
            bar->Prof.GABAR = 40;
            SetStraight(*bar, b, e, PntAdd(b, {20, 0}), PntAdd(b, {-20, 0}), PntAdd(e, {-20, 0}), PntAdd(e, {20, 0}));
            m.Mullion.SashBars.append(bar);
        };
        fill({&r.Left->b2, &transom->b2, &transom->e1, &r.Mullion->b1}, {440, 270}, {440, 60});
        if (c.lowerSash)
            fill({&transom->b1, &r.Left->e1, &r.Mullion->e2, &transom->e2}, {440, 540}, {440, 330});
        if (c.lowerExtension) {
            TImpost *x = r.AddBar(TBarKind::Impost);
            x->ExtensionBar = 1;
            SetStraight(*x, {465, 330}, {465, 540}, {460, 330}, {470, 330}, {470, 540}, {460, 540});
        }
        if (c.profile) {
            m.t.Wood.Profiles[{Rect::System, 0, 18}] = {{181, 59.5}, {182, 80}};
            r.Lookup.Profiles[181] = Profile(181, 59.5, 0, 0);
        }
        const int before = m.Extensions();
        vh::ui::ScriptedUi ui;
        EXPECT_EQ(m.Mullion.AlignWithExtensionBar(true), c.result);
        for (const auto &msg : ui.messages())
            ADD_FAILURE() << msg.text.toStdString();
        ASSERT_EQ(m.Extensions() - before, c.added);
        if (c.added) {
            const TWImpost &x = Rect::W(r.Frame.Bars[r.Frame.Bars.size() - 1]);
            EXPECT_EQ(x.LinkedBar, &m.Mullion);
            EXPECT_EQ(x.Aligned, 1);
            EXPECT_NEAR(x.BaseSize, 59, 1e-9);
            EXPECT_EQ(x.ProfId, 181);
            EXPECT_LT(double(x.b.X), 470);
            EXPECT_GT(double(x.b.Y + x.e.Y) / 2, 300); // along the lower piece
        }
    }
}

// A cover strip's profile is always 4 wide; a bar of fixed size without a profile of its size in
// the new system stays as it was, with the message, and with one takes it at its size.
TEST(WImpostExtension, ProfileReplacementOfCoverStripsAndFixedSizeBars)
{
    {
        Rect t;
        t.R.Lookup.Colors[0] = {QStringLiteral("Сосна"), 0x80C0E0};
        TWImpost &m = Rect::W(t.R.Mullion);
        ASSERT_TRUE(m.ReplaceProfile(Rect::System, 0, 6, false));
        EXPECT_EQ(m.Prof.GABAR, 4.0);
        EXPECT_EQ(m.ProfType, 12);
    }
    const struct {
        const char *name;
        bool sizeProfile, result;
    } cases[] = {{"no profile of the size", false, false}, {"a profile of the size", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rect t;
        TWImpost &m = Rect::W(t.R.Mullion);
        t.R.Lookup.Colors[0] = {QStringLiteral("Сосна"), 0x80C0E0};
        t.R.Lookup.CompatRows = {Profile(102, 90, 5, 'T')};
        t.R.Lookup.Profiles[102] = Profile(102, 90, 5, 'T');
        t.R.Lookup.Profiles[105] = Profile(105, 70, 5, 'T');
        if (c.sizeProfile)
            t.Wood.Profiles[{3, 0, 4}] = {{105, 70}};
        m.SizeFixed = 1;
        m.BaseSize = 66;
        const TProfileRecord before = m.Prof;
        const uint8_t role = m.ProfType;
        vh::ui::ScriptedUi ui;
        if (!c.sizeProfile)
            ui.answer(vh::ui::IdOk);
        EXPECT_EQ(m.ReplaceProfile(3, 0, 4, false), c.result);
        if (c.sizeProfile) {
            EXPECT_EQ(m.ProfId, 105);
            EXPECT_EQ(m.ProfSys, 3);
            EXPECT_TRUE(ui.messages().isEmpty());
        } else {
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Не возможна замена на данный профиль! Проверьте "
                                                            "соответствие размеров выбранных профилей!!!"));
            EXPECT_EQ(m.Prof.ID, before.ID);
            EXPECT_EQ(m.Prof.GABAR, before.GABAR);
            EXPECT_EQ(m.ProfSys, Rect::System);
            EXPECT_EQ(m.ProfType, role);
        }
    }
}
