/*
 * Exercises the small questions and commands a bar answers outside of joint geometry: storing a
 * point by hand, reporting its markers and paint text, finding attached bars and writing itself to
 * the log. The table-driven tests build a new PlainRectangle for each row, so no row sees the
 * changes of another. AlongLeft supplies the attached bar for the two tests that look for one,
 * first as the bar that asks and then as the bar to be found.
 */
#include "designer/model/DebugLog.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The mark for a stored point is the bit of its index: index 3 sets 0x08 and index 2 sets 0x04.
// Index 11 would need 0x800, which does not fit the eight flag bits, so the point is stored and
// the flags stay at 0x01. From index 12 on the call refuses. The starting 0x01 survives in each
// row, so marks are added to the old ones.
TEST(ImpostServices, SetManualPointTakesOnlyTheBarsIndexedPoints)
{
    TGeoPoint elsewhere;
    struct Case {
        const char *name;
        // Picks the point from the bar built inside the loop, since its address is not known while
        // the table is being filled.
        TGeoPoint *(*point)(TImpost &, TGeoPoint &);
        bool taken;
        uint8_t flags; // after, from 0x01
    } cases[] = {
        {"b1, index 3", [](TImpost &t, TGeoPoint &) { return &t.b1; }, true, 0x01 | 0x08},
        {"the midpoint, index 2", [](TImpost &t, TGeoPoint &) { return &t.Mid; }, true, 0x01 | 0x04},
        {"index 11: stored, no room for its mark", [](TImpost &t, TGeoPoint &) { return &t.HandlePnt; }, true, 0x01},
        {"index 12", [](TImpost &t, TGeoPoint &) { return &t.OverlapE2; }, false, 0x01},
        {"a point of no bar", [](TImpost &, TGeoPoint &p) { return &p; }, false, 0x01},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlainRectangle r;
        TImpost *t = r.AddTransom(300, true);
        t->Links.CornerFlags = 0x01;
        elsewhere = {1, 2};
        TGeoPoint *p = c.point(*t, elsewhere);
        // A copy is needed because p points at the very place SetManualPoint may overwrite; the
        // refused rows compare against it.
        const TGeoPoint before = *p;
        EXPECT_EQ(t->SetManualPoint(p, 123.5, -7), c.taken);
        EXPECT_EQ(t->Links.CornerFlags, c.flags);
        EXPECT_POINT(*p, (c.taken ? TGeoPoint{123.5, -7} : before));
    }
}

// The mode alone separates fixed from movable, and ModeBalcony is neither. A constant handle needs
// both the kind Handle and ModeFixed, so a fixed hinge does not count as one.
TEST(ImpostServices, MarkersCountByTheirPositionModeWhateverTheirKind)
{
    struct Case {
        uint8_t kind, mode;
        bool fixed, movable, constantHandle;
    } cases[] = {
        {TFittings::Handle, TFittings::ModeFixed, true, false, true},
        {TFittings::Hinge1, TFittings::ModeFixed, true, false, false},
        {TFittings::Handle, TFittings::ModeFree, false, true, false},
        {TFittings::Hinge2, TFittings::ModeMiddle, false, true, false},
        {TFittings::Handle, TFittings::ModeBalcony, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << int(c.mode));
        PlainRectangle r;
        EXPECT_FALSE(r.Left->HasFixedMarker());
        EXPECT_FALSE(r.Left->HasMovableMarker());
        TFittings *marker = r.Left->Fittings.append(std::make_unique<TFittings>(nullptr));
        marker->MarkerKind = c.kind;
        marker->PosMode = c.mode;
        EXPECT_EQ(r.Left->HasFixedMarker(), c.fixed);
        EXPECT_EQ(r.Left->HasMovableMarker(), c.movable);
        EXPECT_EQ(r.Left->HasConstantHandle(), c.constantHandle);
    }
}

// The same string is applied twice and only the second argument changes from 0 to 1, so that
// argument decides whether the text is shown.
TEST(ImpostServices, ThePaintTextIsShownOnlyForAPaintedBar)
{
    PlainRectangle r;
    r.Mullion->ApplyParamString(QStringLiteral("RAL 9016@@"), 0);
    EXPECT_EQ(r.Mullion->GetPaintText(), QString());
    r.Mullion->ApplyParamString(QStringLiteral("RAL 9016@@"), 1);
    EXPECT_EQ(r.Mullion->GetPaintText(), QStringLiteral("RAL 9016@@"));
}

// An attached bar along the inner side of the left frame bar (x = 60 .. 90), from y0 to y1.
TImpost *AlongLeft(PlainRectangle &r, double y0, double y1, bool attached)
{
    TImpost *a = r.AddBar(TBarKind::Impost);
    // After the axis ends come the corners b1, b2, e1 and e2. The side from b1 to e2 therefore
    // lies at x = 60, touching the left bar's inner side, while the axis runs at x = 75.
    SetStraight(*a, {75, y0}, {75, y1}, {60, y0}, {90, y0}, {90, y1}, {60, y1});
    a->Added = attached ? 1 : 0;
    return a;
}

TEST(ImpostServices, AnAttachedBarLiesAlongTheBarThatHoldsOneOfItsSides)
{
    PlainRectangle r;
    TImpost *along = AlongLeft(r, 100, 500, true);
    EXPECT_TRUE(along->IsOnSameLine(r.Left));
    EXPECT_FALSE(along->IsOnSameLine(along));
    EXPECT_FALSE(along->IsOnSameLine(r.Mullion));
    along->Added = 0;
    EXPECT_FALSE(along->IsOnSameLine(r.Left)) << "only an attached bar";
    // The begin corner at y = 100 still lies along the left bar and just the end at y = 700 passes
    // it, so one corner on the bar is not enough.
    TImpost *past = AlongLeft(r, 100, 700, true);
    EXPECT_FALSE(past->IsOnSameLine(r.Left)) << "one corner beyond the left bar";
}

TEST(ImpostServices, TheAttachedBarAcrossAnEndIsTheOneItsAxisCrosses)
{
    // The transom at y = 300 begins on the left bar.
    struct Case {
        // The transom's axis runs at y = 300 and the attached bar's axis at x = 75. A bar from 100
        // to 500 is crossed at (75, 300); one that stops at 250 is not reached.
        const char *name;
        double y0, y1;
        bool attached, found;
    } cases[] = {
        {"across the transom's axis", 100, 500, true, true},
        {"above the transom", 100, 250, true, false},
        {"not attached", 100, 500, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlainRectangle r;
        TImpost *t = r.AddTransom(300, true);
        TImpost *a = AlongLeft(r, c.y0, c.y1, c.attached);
        EXPECT_EQ(t->AttachedBarAcross(true), c.found ? a : nullptr);
        EXPECT_EQ(t->AttachedBarAcross(false), nullptr) << "nothing along the mullion";
    }
}

TEST(ImpostServices, DumpDebugHandsTheEndsAndTheArcRadiiToTheLog)
{
    QStringList lines;
    DebugLogHook = [&lines](const QString &line, const QString &, const QString &) { lines.append(line); };
    PlainRectangle r;
    TImpost *t = r.AddTransom(300.5, true);
    t->DumpDebug();
    // A half width of 30 about y = 300.5 gives the corners 330,5 and 270,5. Numbers carry a
    // decimal comma, whole ones have no decimals, and each line ends in a carriage return.
    const QStringList straight{
        QStringLiteral("===========================Импост==========================\r"),
        QStringLiteral("b x = 30; y = 300,5\r"),
        QStringLiteral("e x = 500; y = 300,5\r"),
        QStringLiteral("b1 x = 60; y = 330,5\r"),
        QStringLiteral("b2 x = 60; y = 270,5\r"),
        QStringLiteral("e1 x = 470; y = 270,5\r"),
        QStringLiteral("e2 x = 470; y = 330,5\r"),
    };
    EXPECT_EQ(lines, straight);

    lines.clear();
    // The new ends lie at y = 300, but the corners keep their old place, which is why the e2 line
    // still equals the one of the straight bar. Three radius lines follow the seven, making ten.
    ASSERT_TRUE(MakeArc(*t, {30, 300}, {500, 300}, {265, 200}));
    t->b1e2 = std::make_unique<TGeoArc>();
    t->b1e2->Radius = 355.25;
    t->e1b2 = std::make_unique<TGeoArc>();
    t->e1b2->Radius = 295;
    t->be->Radius = 325.125;
    t->DumpDebug();
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], straight[0]);
    EXPECT_EQ(lines[1], QStringLiteral("b x = 30; y = 300\r"));
    EXPECT_EQ(lines[6], straight[6]);
    EXPECT_EQ(lines[7], QStringLiteral("be = 325,125\r"));
    EXPECT_EQ(lines[8], QStringLiteral("b1e2 = 355,25\r"));
    EXPECT_EQ(lines[9], QStringLiteral("e1b2 = 295\r"));
    DebugLogHook = nullptr;
}

} // namespace
