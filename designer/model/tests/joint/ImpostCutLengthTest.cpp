#include "designer/core/SystemParams.h"
#include "designer/geometry/Arcs.h"
#include "designer/model/tests/JointTestSupport.h"

#include <cmath>

namespace {

const double Pi = std::acos(-1.0);

struct CutLength {
    double Length, StripLength, AllowanceB, AllowanceE;
};

CutLength Cut(TImpost &bar)
{
    CutLength c{};
    c.StripLength = c.AllowanceB = c.AllowanceE = -1; // the operation starts them at 0
    c.Length = bar.EndCutAllowances(c.StripLength, c.AllowanceB, c.AllowanceE);
    return c;
}

void ExpectCut(const CutLength &actual, const CutLength &expected)
{
    EXPECT_NEAR(actual.Length, expected.Length, 1e-9);
    EXPECT_NEAR(actual.StripLength, expected.StripLength, 1e-9);
    EXPECT_NEAR(actual.AllowanceB, expected.AllowanceB, 1e-9);
    EXPECT_NEAR(actual.AllowanceE, expected.AllowanceE, 1e-9);
}

// The rectangle at 2 mm per drawing unit, with burn-off 3, technological allowance 2, and the
// connector 501 (its own allowance 1.5, width 4).
struct CutFrame : PlainRectangle {
    CutFrame()
    {
        TProfileRecord connector = Profile(501, 4, 0, 'T');
        connector.TECHN = 1.5;
        Lookup.Profiles[501] = connector;
        Lookup.WeldDelta = [](int32_t, double angle) { return angle > 100 ? 5.0 : 3.5; };
        for (TImpost *bar : Frame.Bars) {
            bar->Scale = 2;
            bar->Prof.BURN = 3;
            bar->Prof.TECHN = 2;
        }
    }
};

// Sets a bar's three arcs: quarter circles about the origin of radius 100 (axis), 70 (b1-e2)
// and 130 (e1-b2), from the x axis to the y axis; the overlap corners on radius 140.
void MakeQuarterArcs(TImpost &bar)
{
    bar.Shape = TBarShape::Arc;
    bar.b = {100, 0};
    bar.e = {0, 100};
    bar.b1 = {70, 0};
    bar.e2 = {0, 70};
    bar.e1 = {0, 130};
    bar.b2 = {130, 0};
    bar.OverlapB2 = {140, 0};
    bar.OverlapE1 = {0, 140};
    auto arc = [](Extended radius, TGeoPoint start, TGeoPoint end) {
        auto a = std::make_unique<TGeoArc>();
        a->Radius = radius;
        ArcMakePolyline(&start, &end, *a, false);
        return a;
    };
    bar.be = arc(100, bar.b, bar.e);
    bar.b1e2 = arc(70, bar.b1, bar.e2);
    bar.e1b2 = arc(130, bar.e1, bar.b2);
}

// Keeps the arc allowance parameter for one test.
struct ArcDeltaGuard {
    int32_t Saved = LN_ARCDELT;
    explicit ArcDeltaGuard(int32_t value) { LN_ARCDELT = value; }
    ~ArcDeltaGuard() { LN_ARCDELT = Saved; }
};

} // namespace

// A straight frame bar: its outer end-to-end length times the scale, then per end the weld
// allowance looked up for the angle between the axis and corner 1 plus the burn-off when
// welded, the technological allowances of bar and connector when mechanical with a connector,
// nothing when mechanical without one.
TEST(ImpostCutLength, StraightFrameBar)
{
    struct Row {
        const char *Name;
        uint8_t KindB, KindE;
        int32_t ConnectorB, ConnectorE;
        double AllowanceB, AllowanceE;
    };
    const Row rows[] = {
        {"welded both", 0, 0, 0, 0, 5 + 3, 5 + 3},
        {"mechanical with connectors", 1, 1, 501, 501, 2 + 1.5, 2 + 1.5},
        {"mechanical without connector", 1, 0, 0, 0, 0, 5 + 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        CutFrame f;
        TImpost &left = *f.Left;
        left.Ends.JointKindB = static_cast<TJointKind>(row.KindB);
        left.Ends.JointKindE = static_cast<TJointKind>(row.KindE);
        left.Ends.JointB.ConnectorId = row.ConnectorB;
        left.Ends.JointE.ConnectorId = row.ConnectorE;
        ExpectCut(Cut(left), {540 * 2 + row.AllowanceB + row.AllowanceE, 0, row.AllowanceB, row.AllowanceE});
    }
    // The mitred corner lies at 135 degrees from the axis at both ends.
    CutFrame f;
    Cut(*f.Left);
    ASSERT_EQ(f.Lookup.WeldCalls.size(), 2u);
    for (const auto &[profId, angle] : f.Lookup.WeldCalls) {
        EXPECT_EQ(profId, 101);
        EXPECT_NEAR(angle, 135, 1e-9);
    }
}

// Imposts: connectors add both technological allowances, an added impost without connectors its
// own; profile type 2 adds nothing; a cover strip overhangs by W2 - W1 at each end and by W1 at a
// neighbour drawn as a line, less the width of a connector.
TEST(ImpostCutLength, Imposts)
{
    struct Row {
        const char *Name;
        int32_t ProfType;
        uint8_t Added;
        int32_t ConnectorB, ConnectorE;
        bool LineOnlyNeighbours;
        CutLength Expected;
    };
    const double bare = 540 * 2;
    const Row rows[] = {
        {"connectors", 4, 0, 501, 501, false, {bare + 7, 0, 3.5, 3.5}},
        {"added", 4, 1, 0, 0, false, {bare + 4, 0, 2, 2}},
        {"not added", 4, 0, 0, 0, false, {bare, 0, 0, 0}},
        {"profile type 2", 2, 1, 501, 501, false, {bare, 0, 0, 0}},
        {"cover strip", 6, 0, 0, 0, true, {bare + 12 + 8, bare + 12 + 8, 6, 6}},
        {"cover strip with a connector", 12, 0, 501, 0, false, {bare + 12 - 4, bare + 12, 2, 6}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        CutFrame f;
        TImpost &m = *f.Mullion;
        m.ProfType = row.ProfType;
        m.Added = row.Added;
        m.Ends.JointB.ConnectorId = row.ConnectorB;
        m.Ends.JointE.ConnectorId = row.ConnectorE;
        m.Prof.W1 = 4;
        m.Prof.W2 = 10;
        f.Top->LineOnly = f.Bottom->LineOnly = row.LineOnlyNeighbours;
        ExpectCut(Cut(m), row.Expected);
        EXPECT_TRUE(f.Lookup.WeldCalls.empty());
    }
}

// Arc bars: the longer outline arc times the scale plus the arc allowance; welded ends add weld
// allowance and burn-off, mechanical ends nothing even with a connector; a sash bar is measured
// along its overlap arc.
TEST(ImpostCutLength, ArcBars)
{
    const ArcDeltaGuard arcDelta(10);
    struct Row {
        const char *Name;
        uint8_t Kind, JointKindB, JointKindE;
        double Longer, AllowanceB, AllowanceE;
    };
    const double welded = 3.5 + 3; // each corner 45 degrees off the chord
    const Row rows[] = {
        {"impost", 0, 0, 0, 130, 0, 0},
        {"welded frame bar", 3, 0, 0, 130, welded, welded},
        {"mechanical frame bar", 3, 1, 1, 130, 0, 0},
        {"sash bar", 1, 0, 1, 140, welded, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        CutFrame f;
        TImpost &bar = *f.Mullion;
        MakeQuarterArcs(bar);
        bar.Kind = static_cast<TBarKind>(row.Kind);
        bar.Ends.JointKindB = static_cast<TJointKind>(row.JointKindB);
        bar.Ends.JointKindE = static_cast<TJointKind>(row.JointKindE);
        bar.Ends.JointB.ConnectorId = bar.Ends.JointE.ConnectorId = 501;
        const double length = row.Longer * Pi / 2 * 2 + 10;
        ExpectCut(Cut(bar), {length + row.AllowanceB + row.AllowanceE, 0, row.AllowanceB, row.AllowanceE});
    }
}
