/*
 * Exercises how a bar picks the connectors for its two ends and counts their pieces. A test fills
 * Lookup.Irons, keyed by profile id, code and variant letter, and calls ConnectorArticles, which
 * returns the piece count and leaves the chosen ids in Ends.JointB and Ends.JointE. For the
 * mullion's joints that choice is remembered in the flags, so rows must be in place before the
 * first call, or the flags set back to ConnectorWanted. SelectConnectorVariant is also asked
 * directly for its letter. The last test is apart from this and looks up openings by a point.
 */
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString Ferb = QStringLiteral("FERB");

// The rectangle frame with a mechanical mullion that wants connectors at both ends, and the two
// openings beside it: left from the left bar to the mullion's b1 side, right from its b2 side.
struct MullionJoints : RectangleFrame {
    TPlane *LeftOpening = nullptr;
    TPlane *RightOpening = nullptr;

    MullionJoints()
    {
        // The first part of an Irons key is a profile id. With one id on all five bars a row is
        // found whichever bar's id the search uses.
        for (TImpost *bar : {Left, Bottom, Right, Top, Mullion})
            bar->ProfId = 101;
        Mullion->Ends.JointKindB = Mullion->Ends.JointKindE = TJointKind::Mechanical;
        Mullion->Ends.JointB.Flags = Mullion->Ends.JointE.Flags = JointFlag::ConnectorWanted;
        // b1 and e2 lie on one long side of the mullion, b2 and e1 on the other, so each opening
        // takes one such pair.
        LeftOpening = AddOpening({&Left->b2, &Mullion->b1, &Mullion->e2, &Left->e1});
        RightOpening = AddOpening({&Mullion->b2, &Right->e1, &Right->b2, &Mullion->e1});
    }
    // The mullion's axis turned about b by the angle, its corners following.
    void TurnMullion(double angle)
    {
        // At angle 0, d is {0, 1} and n is {1, 0}: with b at x 500, b1 and e2 fall at x 470 and b2
        // and e1 at x 530. The top and bottom bars do not move, so both joints leave the right
        // angle by the same amount.
        const TGeoPoint d{-std::sin(angle), std::cos(angle)};
        const TGeoPoint n{d.Y, -d.X};
        const TGeoPoint b = Mullion->b;
        const TGeoPoint e{b.X + 540 * d.X, b.Y + 540 * d.Y};
        const auto at = [](TGeoPoint p, TGeoPoint v, double k) { return TGeoPoint{p.X + k * v.X, p.Y + k * v.Y}; };
        SetStraight(*Mullion, b, e, at(b, n, -30), at(b, n, 30), at(e, n, 30), at(e, n, -30));
    }
};

} // namespace

TEST(ImpostConnectors, SquareJointsTakeTheSquareConnectorAndOthersTheUniversalOne)
{
    struct Case {
        double turn; // radians off the right angle
        bool arcNeighbour;
        int32_t connector; // at the begin, on the top bar
    } cases[] = {
        {0, false, 700},
        {0.00005, false, 700},
        {-0.00005, false, 700},
        // 0.0001 off: the nearest angles doubles hold beyond it (π/2 + 0.0001 itself rounds below).
        {0.0001 + 1e-15, false, 710},
        {-0.0001 - 1e-15, false, 710},
        {0.01, false, 710},
        {0, true, 710}, // an arc neighbour is never square
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.turn << " " << c.arcNeighbour);
        MullionJoints f;
        // Different ids under the two codes let the chosen id show which code was searched: 700
        // can come only from FERB, 710 only from UFRB.
        f.Lookup.Irons[{101, Ferb, QString()}] = 700;
        f.Lookup.Irons[{101, QStringLiteral("UFRB"), QString()}] = 710;
        f.Lookup.IronCounts = {{700, 1}, {710, 3}};
        f.TurnMullion(c.turn);
        // The turn is 0 in this row, so the universal connector at the begin comes from the
        // neighbour's shape and not from the angle.
        if (c.arcNeighbour)
            f.Top->Shape = TBarShape::Arc;
        const int32_t pieces = f.Mullion->ConnectorArticles();
        const int32_t atEnd = c.arcNeighbour ? 700 : c.connector; // the bottom bar stays straight
        EXPECT_EQ(f.Mullion->Ends.JointB.ConnectorId, c.connector);
        EXPECT_EQ(f.Mullion->Ends.JointE.ConnectorId, atEnd);
        EXPECT_EQ(f.Mullion->Ends.JointB.Flags, JointFlag::ConnectorWanted | JointFlag::ConnectorChosen);
        // Each connector with its items.
        const auto piecesOf = [](int32_t connector) { return connector == 700 ? 2 : 4; };
        // A connector counts as itself plus its IronCounts items: 700 gives 1 + 1 = 2 and 710
        // gives 1 + 3 = 4. That makes 4 for two square joints, 8 for two turned ones and 6 when
        // only the top bar is an arc.
        EXPECT_EQ(pieces, piecesOf(c.connector) + piecesOf(atEnd));
    }
}

TEST(ImpostConnectors, AJointIsChosenOnceAndItsConnectorCountedEveryTime)
{
    MullionJoints f;
    f.Mullion->Ends.JointKindE = TJointKind::Welded; // only the begin has a connector
    EXPECT_EQ(f.Mullion->ConnectorArticles(), 0) << "nothing found";
    EXPECT_EQ(f.Mullion->Ends.JointB.Flags & JointFlag::ConnectorChosen, JointFlag::ConnectorChosen)
        << "chosen even when none was found";

    // The row comes too late for the next call: ConnectorChosen is already set, so the joint is
    // not searched again and its empty result stands.
    f.Lookup.Irons[{101, Ferb, QString()}] = 700;
    EXPECT_EQ(f.Mullion->ConnectorArticles(), 0) << "not chosen again";
    // Plain assignment drops ConnectorChosen, which lets the next call search again.
    f.Mullion->Ends.JointB.Flags = JointFlag::ConnectorWanted;
    EXPECT_EQ(f.Mullion->ConnectorArticles(), 1);
    // With the rows gone, the count of 1 below can come only from the id stored in the joint.
    f.Lookup.Irons.clear();
    EXPECT_EQ(f.Mullion->ConnectorArticles(), 1) << "the chosen one stays";
    EXPECT_EQ(f.Mullion->Ends.JointB.ConnectorId, 700);

    f.Mullion->ProfType = 1; // an impost of frame profile counts one per mechanical end
    EXPECT_EQ(f.Mullion->ConnectorArticles(), 1);
    // Neither a flag at b nor a row in Irons is left, yet the count rises to 2 once e is
    // mechanical as well: for this profile type the joint kinds decide, not the connectors found.
    f.Mullion->Ends.JointB.Flags = 0;
    f.Mullion->Ends.JointKindE = TJointKind::Mechanical;
    EXPECT_EQ(f.Mullion->ConnectorArticles(), 2);
}

TEST(ImpostConnectors, ASquareJointWithoutThePlainConnectorTakesTheVariantOfItsSurroundings)
{
    MullionJoints f;
    // There are rows with a letter only, so the search without one fails and the variant letter
    // decides.
    f.Lookup.Irons[{101, Ferb, QStringLiteral("A")}] = 720;
    f.Lookup.Irons[{101, Ferb, QStringLiteral("C")}] = 721;
    // The sash stands beside b1 and e2 while b2 and e1 have none, which gives C at both ends,
    // hence 721.
    f.FillWithSash(f.LeftOpening);
    EXPECT_EQ(f.Mullion->ConnectorArticles(), 1 + 1);
    // A sash on one side of either end: at b1 on the top, at e2 on the bottom.
    EXPECT_EQ(f.Mullion->Ends.JointB.ConnectorId, 721);
    EXPECT_EQ(f.Mullion->Ends.JointE.ConnectorId, 721);
    // Both joints were marked as chosen by the first call. Without this reset they would keep 721
    // after the sashes are gone.
    f.Mullion->Ends.JointB.Flags = f.Mullion->Ends.JointE.Flags = JointFlag::ConnectorWanted;
    f.Frame.Sashes.clear();
    EXPECT_EQ(f.Mullion->ConnectorArticles(), 1 + 1);
    EXPECT_EQ(f.Mullion->Ends.JointB.ConnectorId, 720);
}

TEST(ImpostConnectors, EntranceDoorLeavesTakeTheirHConnectorOrCountItAnyway)
{
    for (const bool found : {false, true}) {
        SCOPED_TRACE(found);
        RectangleFrame r;
        r.Frame.OpeningType = TOpeningType::EntranceDoor;
        r.Left->Kind = TBarKind::SashBar;
        r.Left->ProfType = 3;
        r.Left->ProfId = 101;
        if (found) {
            r.Lookup.Irons[{101, Ferb, QStringLiteral("H")}] = 730;
            r.Lookup.IronCounts[730] = 2;
        }
        // Found: two ends times the connector and its two items, 2 * (1 + 2) = 6. Not found: one
        // piece per end is still counted, although both ids stay 0.
        EXPECT_EQ(r.Left->ConnectorArticles(), found ? 6 : 2);
        EXPECT_EQ(r.Left->Ends.JointB.ConnectorId, found ? 730 : 0);
        EXPECT_EQ(r.Left->Ends.JointE.ConnectorId, found ? 730 : 0);
    }
    // Same bar kind and profile type, but the opening type is not set to an entrance door, so even
    // the bare count of one per end is not made.
    RectangleFrame window;
    window.Left->Kind = TBarKind::SashBar;
    window.Left->ProfType = 3;
    EXPECT_EQ(window.Left->ConnectorArticles(), 0) << "a window sash";
}

TEST(ImpostConnectors, AdditionalProfilesAndStripsTakeLeftAndRightConnectors)
{
    // The own "L" connector is taken whatever the joint kind, as the welded row of type 12 shows.
    // The neighbour's "G" needs profile type 2 and a mechanical joint together; if either is
    // missing, the begin stays at 0 and adds no piece.
    struct Case {
        int32_t profType;
        bool ownLeft; // the profile has its "L" connector
        TJointKind jointKind;
        int32_t left, right; // connectors chosen
        int32_t pieces;
    } cases[] = {
        {2, true, TJointKind::Mechanical, 740, 742, 2 + 1},
        {2, false, TJointKind::Mechanical, 741, 742, 1 + 1}, // the neighbour's "G"
        {2, false, TJointKind::Welded, 0, 742, 1},
        {6, false, TJointKind::Mechanical, 0, 742, 1}, // only an additional profile falls back
        {12, true, TJointKind::Welded, 740, 742, 2 + 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.profType << c.ownLeft << int(c.jointKind));
        RectangleFrame r;
        TImpost *bar = r.AddTransom(300, true);
        bar->ProfType = c.profType;
        bar->ProfId = 102;
        // The transom begins on the left bar. A profile id of its own for that bar means 741 can
        // come only from the neighbour's profile.
        r.Left->ProfId = 103;
        bar->Ends.JointKindB = bar->Ends.JointKindE = c.jointKind;
        if (c.ownLeft)
            r.Lookup.Irons[{102, Ferb, QStringLiteral("L")}] = 740;
        r.Lookup.Irons[{103, Ferb, QStringLiteral("G")}] = 741;
        r.Lookup.Irons[{102, Ferb, QStringLiteral("R")}] = 742;
        // Only 740 has an item, so it counts 2 where 741 and 742 count 1.
        r.Lookup.IronCounts[740] = 1;
        EXPECT_EQ(bar->ConnectorArticles(), c.pieces);
        EXPECT_EQ(bar->Ends.JointB.ConnectorId, c.left);
        EXPECT_EQ(bar->Ends.JointE.ConnectorId, c.right);
        // This way of choosing leaves the flags alone, unlike the mullion's joints, which get
        // ConnectorChosen.
        EXPECT_EQ(bar->Ends.JointB.Flags, 0);
    }
}

TEST(ImpostConnectors, VariantLetterForEveryCodeOfNeighbourAndSashes)
{
    // The number behind a row is a sum: 1 for a frame or door frame neighbour, 2 for no sash at
    // b1, 4 for no sash at b2. A frame bar with a sash on the left only is 1 + 4 = 5, letter C.
    // Which side lacks the sash does not change the letter: 2 and 4 both give E, 3 and 5 both give
    // C.
    struct Case {
        TBarKind neighbour;
        bool sashLeft, sashRight;
        const char *letter;
    } cases[] = {
        {TBarKind::SashBar, true, true, "F"},       // 0
        {TBarKind::FrameBar, true, true, "D"},      // 1
        {TBarKind::SashBar, false, true, "E"},      // 2: no sash at b1
        {TBarKind::DoorFrameBar, false, true, "C"}, // 3
        {TBarKind::SashBar, true, false, "E"},      // 4: no sash at b2
        {TBarKind::FrameBar, true, false, "C"},     // 5
        {TBarKind::SashBar, false, false, "B"},     // 6
        {TBarKind::FrameBar, false, false, "A"},    // 7
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.letter);
        MullionJoints f;
        // The top bar is the neighbour at the mullion's begin, the end that the argument true asks
        // about.
        f.Top->Kind = c.neighbour;
        if (c.sashLeft)
            f.FillWithSash(f.LeftOpening);
        if (c.sashRight)
            f.FillWithSash(f.RightOpening);
        QString letter;
        ASSERT_TRUE(f.Mullion->SelectConnectorVariant(true, letter));
        EXPECT_EQ(letter, QString::fromLatin1(c.letter));
    }
}

TEST(ImpostConnectors, VariantOfAnAdditionalProfileOrAtOneIsG)
{
    // G needs either a neighbour of type 2, or an own type 2 ending on a frame or door frame bar.
    // Type 2 on a sash bar falls through to the ordinary letters, which without sashes are B for a
    // sash bar and A for a frame bar.
    struct Case {
        int32_t own, neighbourType;
        TBarKind neighbour;
        const char *letter;
    } cases[] = {
        {2, 1, TBarKind::FrameBar, "G"}, {2, 1, TBarKind::DoorFrameBar, "G"}, {2, 3, TBarKind::SashBar, "B"},
        {4, 2, TBarKind::SashBar, "G"},  {4, 1, TBarKind::FrameBar, "A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.own << " " << c.neighbourType << " " << int(c.neighbour));
        MullionJoints f;
        f.Mullion->ProfType = c.own;
        f.Top->ProfType = c.neighbourType;
        f.Top->Kind = c.neighbour;
        QString letter;
        ASSERT_TRUE(f.Mullion->SelectConnectorVariant(true, letter));
        EXPECT_EQ(letter, QString::fromLatin1(c.letter));
    }
}

TEST(ImpostConnectors, AnImpostEndingOnAnImpostLooksAcrossItForASash)
{
    for (const bool sashAcross : {false, true}) {
        SCOPED_TRACE(sashAcross);
        MullionJoints f;
        TImpost *transom = f.AddTransom(300, false); // right of the mullion, its b on it
        if (sashAcross)
            f.FillWithSash(f.LeftOpening);
        QString letter;
        ASSERT_TRUE(transom->SelectConnectorVariant(true, letter));
        EXPECT_EQ(letter, sashAcross ? QStringLiteral("B") : QStringLiteral("A"));
        // On the mullion's b1 side the sash lies on the same side: nothing across.
        TImpost *leftTransom = f.AddTransom(200, true);
        // The left transom meets the mullion with its e, hence false. The answer is A in both
        // rounds, with or without the sash.
        ASSERT_TRUE(leftTransom->SelectConnectorVariant(false, letter));
        EXPECT_EQ(letter, QStringLiteral("A"));
    }
}

TEST(ImpostConnectors, OnlyImpostsWithANeighbourHaveAVariant)
{
    MullionJoints f;
    // The preset value shows that a refused call leaves the caller's letter untouched.
    QString letter = QStringLiteral("x");
    EXPECT_FALSE(f.Top->SelectConnectorVariant(true, letter));
    f.Mullion->Links.NeighbourE = nullptr;
    EXPECT_FALSE(f.Mullion->SelectConnectorVariant(false, letter));
    EXPECT_EQ(letter, QStringLiteral("x"));
}

TEST(MainFrameImpostQueries, PlaneAtAPointSearchesTheFrameBeforeItsSashes)
{
    MullionJoints f;
    auto sash = std::make_unique<TMainFrame>();
    // The first corner is also a corner of the left opening, so a search there could match either
    // plane and the order decides.
    TGeoPoint corners[] = {{470, 60}, {200, 60}, {200, 300}};
    auto inner = std::make_unique<TPlane>(sash.get(), TProfileRecord{});
    for (TGeoPoint &c : corners)
        inner->AddVertex(&c, nullptr);
    // Taken before the move, since the sash and then the frame become the owners.
    TPlane *innerPlane = inner.get();
    sash->Planes.append(std::move(inner));
    f.Frame.Sashes.append(std::move(sash));

    // This point is about 0.0127 from the corner {470, 60} and matches, while {470.011, 60}, only
    // 0.011 away, does not: the tolerance of about 0.01 holds for each coordinate by itself.
    EXPECT_EQ(f.Frame.FindPlaneAtPoint({470.009, 59.991}), f.LeftOpening);
    EXPECT_EQ(f.Frame.FindPlaneAtPoint({530, 540}), f.RightOpening);
    EXPECT_EQ(f.Frame.FindPlaneAtPoint({200, 300}), innerPlane);
    EXPECT_EQ(f.Frame.FindPlaneAtPoint({470.011, 60}), nullptr);
}
