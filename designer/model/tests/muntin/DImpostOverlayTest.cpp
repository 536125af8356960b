// A decorative bar's overlay geometry: its ends on the light of the opening, the overlay end
// points, the end allowances, its cutting lines and its document rows.
#include "designer/model/tests/DImpostTestSupport.h"

#include "designer/geometry/Points.h"
#include "designer/model/price/PaintSurcharge.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/WindowFakes.h"
#include "platform/binary/BinaryIO.h"
#include "platform/text/Encoding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A plastic frame with one opening (0, 0) to (1000, 500) at scale 1 whose light is the opening
// itself; its sides are segments 0 top, 1 right, 2 bottom, 3 left.
struct OverlayTest : ::testing::Test {
    DecorModules Modules;
    OpeningFixture Opening{std::make_unique<DecorFrame>()};
    TMainFrame &Frame = Opening.Frame;
    TPlane *Plane = nullptr;

    OverlayTest()
    {
        Modules.Bind(Frame);
        Plane = Opening.Rectangle({0, 0}, {1000, 500}, 0);
    }
    // A two-sided bar on the axis b-e, 40 wide, its corners square to the axis.
    TDImpost *Add(TGeoPoint b, TGeoPoint e)
    {
        auto bar = TDImpost::Create(&Frame, TDImpost::DecorRole, 7, 50, TDecorSide::Both);
        const TGeoPoint u = UnitVector(b, e);
        const TGeoPoint n{u.Y * 20, -u.X * 20};
        SetStraight(*bar, b, e, PntSub(b, n), PntAdd(b, n), PntAdd(e, n), PntSub(e, n));
        bar->Width = 40;
        TDImpost *raw = bar.get();
        Frame.Bars.append(std::move(bar));
        return raw;
    }
};

bool Near(TGeoPoint p, TGeoPoint q) { return PntDistance(p, q) < 1e-6L; }

TEST_F(OverlayTest, EndsOnTheLightContour)
{
    struct Case {
        const char *name;
        TGeoPoint b, e;
        bool atBegin;
        TGeoPoint corner;
        uint8_t onCorner;
    };
    const Case cases[] = {
        // Both sides on the left segment: the middle of the corners.
        {"one segment", {100, 250}, {900, 250}, true, {0, 250}, 0},
        // Into the top-left corner: the left (last) and the top (first) segment.
        {"across the wrap", {0, 0}, {800, 400}, true, {0, 0}, 1},
        // Into the bottom-right corner: the right and the bottom segment.
        {"consecutive", {200, 100}, {1000, 500}, false, {1000, 500}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDImpost *bar = Add(c.b, c.e);
        ASSERT_TRUE(bar->JoinEndToLight(c.atBegin));
        EXPECT_TRUE(Near(c.atBegin ? bar->ContourB : bar->ContourE, c.corner));
        EXPECT_EQ(c.atBegin ? bar->ContourBCorner : bar->ContourECorner, c.onCorner);
    }
    // The sides of the first bar met the left side: b2 on the side of the normal (0, -1).
    const TImpost *first = Frame.Bars[Frame.Bars.size() - 3];
    EXPECT_TRUE(Near(first->b1, {0, 270}));
    EXPECT_TRUE(Near(first->b2, {0, 230}));
}

TEST_F(OverlayTest, EndsStartFromTheFarNeighboursInnerEdge)
{
    // The far neighbour, the right bar (axis x = 1030, 60 wide), reaches to x = 999 with the
    // one-unit clearance: the rays start there, not at the axis end outside the light.
    TDImpost *bar = Add({-30, 250}, {1030, 250});
    bar->Links.NeighbourB = Opening.Bars[3];
    bar->Links.NeighbourE = Opening.Bars[1];
    // A wooden bar (wood-aluminium too) offers its glass lines: half its width and the glass
    // milling, 12 on its outer b1 side, 7 toward the opening.
    Opening.Bars[1]->GlassMilling[0] = 12;
    Opening.Bars[1]->GlassMilling[1] = 7;
    struct Case {
        TWoodKind kind;
        double x;
    };
    for (const Case c : {Case{TWoodKind::None, 999}, Case{TWoodKind::Wood, 993}, Case{TWoodKind::WoodAluminium, 993}}) {
        static_cast<DecorFrame &>(Frame).Kind = c.kind;
        EXPECT_TRUE(Near(TDImpost::CrossNeighbourEdge({500, 230}, {600, 230}, Opening.Bars[1], bar->b), {c.x, 230}));
    }
    static_cast<DecorFrame &>(Frame).Kind = TWoodKind::None;
    bar->JoinEnd(&bar->b, Opening.Bars[3]);
    EXPECT_TRUE(Near(bar->b1, {0, 270}));
    EXPECT_TRUE(Near(bar->b2, {0, 230}));
    EXPECT_EQ(bar->ContourBCorner, 0);

    // Outside any free opening the plain joint runs, and the light joint answers false.
    TDImpost *outside = Add({2000, 250}, {2500, 250});
    EXPECT_FALSE(outside->JoinEndToLight(true));
}

TEST_F(OverlayTest, EndAgainstADecorativeBarTakesThePlainJoint)
{
    // Against the decorative bar at x = 100 the end is left to the bar joint, which keeps the
    // corners on the neighbour's axis here; against the left frame bar it runs to the light at
    // x = 0.
    TDImpost *post = Add({100, 0}, {100, 500});
    struct Case {
        TImpost *neighbour;
        double x;
    };
    for (const Case c : {Case{post, 100}, Case{Opening.Bars[3], 0}}) {
        TDImpost *bar = Add({100, 250}, {900, 250});
        bar->Links.NeighbourB = c.neighbour;
        bar->JoinEndOutline(c.neighbour, &bar->b);
        EXPECT_NEAR(double(bar->b1.X), c.x, 1e-6);
        EXPECT_NEAR(double(bar->b2.X), c.x, 1e-6);
    }
}

TEST_F(OverlayTest, OverlayEndsOnPlasticBarsTakeTheFartherFoot)
{
    // A bar cut at an angle at both ends: the foot of the corner farther from the middle.
    TDImpost *bar = Add({0, 250}, {1000, 250});
    bar->Links.NeighbourB = Opening.Bars[3];
    bar->Links.NeighbourE = Opening.Bars[1];
    struct Case {
        TGeoPoint b1, b2, e1, e2;
        TGeoPoint expectB, expectE;
    };
    const Case cases[] = {
        {{0, 270}, {20, 230}, {990, 230}, {1000, 270}, {0, 250}, {1000, 250}},
        {{20, 270}, {0, 230}, {1000, 230}, {985, 270}, {0, 250}, {1000, 250}},
        {{5, 270}, {5, 230}, {995, 230}, {995, 270}, {5, 250}, {995, 250}}, // a tie: b1, e1
    };
    for (const Case &c : cases) {
        bar->b1 = c.b1;
        bar->b2 = c.b2;
        bar->e1 = c.e1;
        bar->e2 = c.e2;
        bar->CalcOverlayEnds();
        EXPECT_TRUE(Near(bar->DimPntB, c.expectB));
        EXPECT_TRUE(Near(bar->DimPntE, c.expectE));
    }
}

TEST_F(OverlayTest, OverlayEndsOnAWoodenBarStopAtItsGlassLine)
{
    TDImpost *bar = Add({-30, 250}, {1030, 250});
    OpeningBar *left = Opening.Bars[3];
    left->GlassMilling[0] = 12; // b1 side: outward, away from this bar
    left->GlassMilling[1] = 7;
    bar->Links.NeighbourB = left;
    // On wood: the left bar's axis at x = -30, half its width 30, then the milling of the inner
    // side. Wood-aluminium bars are cut as plastic ones: the foot of the end corners.
    struct Case {
        TWoodKind kind;
        double x;
    };
    for (const Case c : {Case{TWoodKind::Wood, 7}, Case{TWoodKind::WoodAluminium, -30}}) {
        static_cast<DecorFrame &>(Frame).Kind = c.kind;
        bar->CalcOverlayEnds();
        EXPECT_TRUE(Near(bar->DimPntB, {c.x, 250}));
    }
}

TEST(DecorOverlayEnds, OnAWoodenArcTheNearerGlassArc)
{
    // The arch's inner edge runs through (0, 200), (500, 0) and (1000, 200): radius 725 about
    // (500, 725). Its glass arcs lie 5 inside that edge and 9 beyond its outer edge.
    DecorModules modules;
    OpeningFixture opening(std::make_unique<DecorFrame>());
    static_cast<DecorFrame &>(opening.Frame).Kind = TWoodKind::Wood;
    modules.Bind(opening.Frame);
    Shapes::ArchedTop(opening);
    OpeningBar *arch = opening.Bars[0];
    arch->GlassMilling[0] = 5;
    arch->GlassMilling[1] = 9;
    auto bar = TDImpost::Create(&opening.Frame, TDImpost::DecorRole, 7, 50, TDecorSide::Both);
    SetStraight(*bar, {500, -30}, {500, 530}, {520, -30}, {480, -30}, {480, 530}, {520, 530});
    bar->Links.NeighbourB = arch;
    bar->CalcOverlayEnds();
    // Both sides cross the glass arc of radius 720 at x = 500 +- 20.
    EXPECT_TRUE(Near(bar->DimPntB, {500, 725 - std::sqrt(720.0 * 720.0 - 400.0)}));
}

TEST_F(OverlayTest, BetweenDecorativeBarsTheNeighboursOverlaysGiveTheAllowances)
{
    TDImpost *left = Add({100, 0}, {100, 500});
    TDImpost *right = Add({900, 0}, {900, 500});
    TDImpost *bar = Add({100, 250}, {900, 250});
    bar->Links.NeighbourB = left;
    bar->Links.NeighbourE = right;
    // The neighbours' outside overlays: angle 0 gives P_FALSH_DELTA - P_LAMIN_DELTA.
    left->OutProf.P_LAMIN_DELTA = 1.5f;
    left->OutProf.P_FALSH_DELTA = 4;
    right->OutProf.P_LAMIN_DELTA = 1;
    right->OutProf.P_FALSH_DELTA = 2;
    bar->OutProf.P_FALSH_DELTA = 100; // its own overlay is not asked
    bar->StoredLength = 800;
    TGlassDescr glass;
    glass.IdShtp = 77;
    Plane->SetGlassDescr(glass);

    bar->CalcOverlayEnds();
    EXPECT_TRUE(Near(bar->DimPntB, bar->b));
    EXPECT_TRUE(Near(bar->DimPntE, bar->e));
    bar->ExtendOverlayEnds(true);
    EXPECT_TRUE(Near(bar->DimPntB, bar->b));
    EXPECT_TRUE(Near(bar->DimPntE, bar->e));

    std::vector<TWorkLine> lines;
    double sale = 0, dealer = 0;
    bar->AddCutRecords(lines, sale, dealer, true, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].ExactLength, 800 + 2.5 + 1);
    EXPECT_DOUBLE_EQ(lines[1].ExactLength, 800); // the inside overlays have no allowances
    for (const TWorkLine &line : lines) {
        EXPECT_EQ(line.EndFlags, 0);
        EXPECT_EQ(line.GlassProfile, 77);
        EXPECT_EQ(line.ProfilesB[0], left->ProfId);
        EXPECT_EQ(line.ProfilesB[1], 0);
        EXPECT_EQ(line.ProfilesE[0], right->ProfId);
    }
    EXPECT_EQ(lines[0].Face, 1);
    EXPECT_EQ(lines[1].Face, 2);
}

TEST_F(OverlayTest, EndAllowanceFromAngleHeightAndDeltas)
{
    TDImpost *neighbour = Add({100, 0}, {100, 500});
    TDImpost *bar = Add({100, 250}, {900, 250});
    bar->Links.NeighbourB = neighbour;
    bar->ColorText = QStringLiteral("Рен@Белый@");
    Modules.Hardware.RenColors = {QStringLiteral("Рен")};
    struct Case {
        const char *name;
        bool outside;
        float angle, lamin, nst, falsh;
        double height, expected;
    };
    const double r45 = std::sqrt(2.0);
    const Case cases[] = {
        {"angle 0", false, 0, 1.5f, 9, 4, 10, 4 - 1.5},
        {"angle 45", false, 45, 1, 9, 2, 10, 10 - r45 + 2},
        {"a REN face adds its delta", true, 0, 1, 0.5f, 3, 10, 3 - 1.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TProfileRecord &head = c.outside ? neighbour->OutProf : neighbour->InProf;
        head.P_OUT_ANGLE = c.angle;
        head.P_LAMIN_DELTA = c.lamin;
        head.P_LAMIN_NST_DELTA = c.nst;
        head.P_FALSH_DELTA = c.falsh;
        float angle = -1;
        double delta = -1;
        EXPECT_NEAR(bar->EndAllowance(true, true, c.outside, c.height, angle, &delta), c.expected, 1e-5);
        EXPECT_FLOAT_EQ(angle, c.angle);
        EXPECT_DOUBLE_EQ(delta, c.falsh);
    }
}

TEST_F(OverlayTest, EndAllowanceAgainstTheBeadOrTheNeighboursProfile)
{
    TDImpost *bar = Add({0, 250}, {1000, 250});
    bar->Links.NeighbourB = Opening.Bars[3];
    Opening.Bars[3]->Prof.P_FALSH_DELTA = 6;
    TProfileRecord bead = Profile(77, 20, 0, 'T');
    bead.P_FALSH_DELTA = 3;
    Modules.Lookup.Profiles[77] = bead;
    float angle = 0;
    // On the bead side without glass: nothing.
    EXPECT_DOUBLE_EQ(bar->EndAllowance(true, true, true, 10, angle), 0);
    TGlassDescr glass;
    glass.IdShtp = 77;
    Plane->SetGlassDescr(glass);
    EXPECT_DOUBLE_EQ(bar->EndAllowance(true, true, true, 10, angle), 3);
    EXPECT_DOUBLE_EQ(bar->EndAllowance(false, true, true, 10, angle), 6);
    // No neighbour at the end: 0.
    EXPECT_DOUBLE_EQ(bar->EndAllowance(false, false, true, 10, angle), 0);

    // The opening side flag is 1: the inside face lies toward the bead. The drawn outside ends
    // move outward by the neighbours' profile allowances, in drawing units.
    bar->Links.NeighbourE = Opening.Bars[1];
    Opening.Bars[1]->Prof.P_FALSH_DELTA = 4;
    bar->CalcOverlayEnds();
    bar->ExtendOverlayEnds(true);
    EXPECT_TRUE(Near(bar->DimPntB, {-6, 250}));
    EXPECT_TRUE(Near(bar->DimPntE, {1004, 250}));
    bar->CalcOverlayEnds();
    bar->ExtendOverlayEnds(false);
    EXPECT_TRUE(Near(bar->DimPntB, {-3, 250}));
    EXPECT_TRUE(Near(bar->DimPntE, {1003, 250}));

    // The end flags go on the bead-side piece: neither end butts on a decorative bar.
    std::vector<TWorkLine> lines;
    double sale = 0, dealer = 0;
    bar->AddCutRecords(lines, sale, dealer, true, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].EndFlags, 0);
    EXPECT_EQ(lines[1].EndFlags, 3);
}

TEST_F(OverlayTest, CutLengthKeepsItsFraction)
{
    TDImpost *bar = Add({100, 250}, {900, 250});
    bar->StoredLength = 1234.9;
    Modules.Hardware.ProfilePrices = {{301, 2.0}, {302, 3.0}};
    std::vector<TWorkLine> lines;
    double sale = 0, dealer = 0;
    bar->AddCutRecords(lines, sale, dealer, true, true);
    ASSERT_EQ(lines.size(), 2u);
    for (const TWorkLine &line : lines) {
        EXPECT_EQ(line.Quantity, 1234);
        EXPECT_DOUBLE_EQ(line.ExactLength, 1234.9);
        EXPECT_EQ(line.Owner, bar);
        EXPECT_DOUBLE_EQ(line.DecorWidth, bar->DecorWidth);
        EXPECT_FLOAT_EQ(line.Angle1, 90);
        EXPECT_FLOAT_EQ(line.Angle2, 90);
    }
    EXPECT_EQ(lines[0].ElemId, 301);
    EXPECT_EQ(lines[1].ElemId, 302);
    EXPECT_DOUBLE_EQ(lines[0].Sale, 2 * 1234);
    EXPECT_DOUBLE_EQ(sale, 5 * 1234);
    EXPECT_DOUBLE_EQ(dealer, 5 * 1234);

    // A face not wanted, or without an overlay, adds nothing.
    lines.clear();
    bar->InProf.ID = -1;
    bar->AddCutRecords(lines, sale, dealer, false, true);
    EXPECT_TRUE(lines.empty());
}

// The painting surcharge seam for one test: 10 dealer and 20 sale per piece, the calls kept.
struct FakeSurcharge {
    std::vector<std::pair<int32_t, uint8_t>> Calls; // element, colour flags
    FakeSurcharge()
    {
        PaintSurcharge = [this](int32_t elemId, double, uint8_t flags, char kind, double &dealer, double &sale,
                                int32_t flag, int32_t) {
            EXPECT_EQ(kind, 'M');
            EXPECT_EQ(flag, 1);
            Calls.emplace_back(elemId, flags);
            dealer = 10;
            sale = 20;
            return true;
        };
    }
    ~FakeSurcharge() { PaintSurcharge = nullptr; }
};

TEST(DecorCutRecords, WoodAluminiumOverlayTakesTheSashNumberAndNoSurcharge)
{
    DecorModules modules;
    DecorFrame root;
    root.Kind = TWoodKind::WoodAluminium;
    root.Overlay = QStringLiteral("RAL 9016");
    modules.Bind(root);
    root.Scale = 1;
    for (int i = 0; i < 2; ++i) {
        auto sash = std::make_unique<TMainFrame>();
        sash->ParentFrame = &root;
        modules.Bind(*sash);
        sash->Scale = 1;
        root.Sashes.append(std::move(sash));
    }
    TMainFrame *sash = root.Sashes[1];
    modules.Lookup.Purposes = {{301, QStringLiteral("WANK")}, {302, QStringLiteral("FALS")}};
    modules.Hardware.ProfilePrices = {{301, 1.0}, {302, 1.0}};
    FakeSurcharge surcharge;

    auto bar = TDImpost::Create(sash, TDImpost::DecorRole, 7, 50, TDecorSide::Both);
    bar->ColorText = QStringLiteral("Белый@Дуб@");
    bar->GlassField = 7;
    bar->StoredLength = 100;
    std::vector<TWorkLine> lines;
    double sale = 0, dealer = 0;
    bar->AddCutRecords(lines, sale, dealer, true, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Purpose, "WANK");
    EXPECT_EQ(lines[0].Group, 2); // the second sash of the root
    EXPECT_EQ(lines[0].Color, "RAL 9016");
    EXPECT_DOUBLE_EQ(lines[0].Sale, 100);
    EXPECT_EQ(lines[1].Group, 7);
    EXPECT_EQ(lines[1].Color, "Дуб@@");
    EXPECT_DOUBLE_EQ(lines[1].Sale, 120);
    EXPECT_DOUBLE_EQ(lines[1].Purchase, 110);
    EXPECT_EQ(surcharge.Calls, (std::vector<std::pair<int32_t, uint8_t>>{{302, 1}}));

    // Off a wood-aluminium root the overlay has neither colour nor sash number; a REN inside
    // colour is priced with flags 4.
    root.Kind = TWoodKind::Wood;
    modules.Hardware.RenColors = {QStringLiteral("Дуб")};
    surcharge.Calls.clear();
    lines.clear();
    bar->AddCutRecords(lines, sale, dealer, true, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Group, 0);
    EXPECT_TRUE(lines[0].Color.isEmpty());
    EXPECT_EQ(lines[1].Group, 7);
    EXPECT_EQ(surcharge.Calls, (std::vector<std::pair<int32_t, uint8_t>>{{302, 4}}));
}

TEST_F(OverlayTest, ReportRowBytes)
{
    FakeMainWindow window;
    window.MarkupPercent = 10;
    window.DiscountPercent = 20;
    TDImpost *bar = Add({100, 250}, {900, 250});
    bar->InProf.ID = -1;
    bar->StoredLength = 1000.7;
    bar->ColorText = QStringLiteral("Белый@@");
    Modules.Lookup.Articles[301] = QStringLiteral("A-301");
    Modules.Lookup.ColorNames[301] = QStringLiteral("Белый");
    Modules.Hardware.ProfilePrices = {{301, 1.5}};
    Modules.Hardware.SetPricePart(3);

    QByteArray rows;
    vh::bin::BinaryWriter writer(&rows);
    bar->WriteReportRows(writer);
    ASSERT_EQ(rows.size(), TDImpost::ReportRowSize);
    EXPECT_EQ(Modules.Hardware.GetPricePart(), 0);
    const auto field = [&](int offset, int width) { return rows.mid(offset, width); };
    const auto padded = [](const QString &text, int width) {
        QByteArray bytes = vh::text::toCp1251(text);
        bytes.append(QByteArray(width - bytes.size(), '\0'));
        return bytes;
    };
    EXPECT_EQ(field(0, 256), padded(QStringLiteral("A-301"), 256));
    EXPECT_EQ(field(256, 512), padded(QStringLiteral("Профиль 301"), 512));
    EXPECT_EQ(field(768, 256), padded(QStringLiteral("Белый"), 256));
    EXPECT_EQ(field(1024, 257), padded(QStringLiteral("внешний"), 257));
    // 1.5 x 1000 mm, plus 10 %, less 20 %: 1320.0 as float32.
    EXPECT_EQ(field(1281, 4).toHex(), QByteArray("0000a544"));
}

} // namespace
