/*
 * Checks how a bar takes on a profile and what follows from it: stored type, width, drawing
 * colour, list row, axis position and connector flags. SetProfile applies a row of the reference
 * data, ReplaceProfile first looks for a compatible one in another system, and UpdateSettings
 * switches a bar between a bare line and an additional profile. The fakes supply the reference
 * rows and record the queries, so a test fills them before the call and reads them afterwards. The
 * remaining tests cover the swap of face colours and the T parity of nested sashes that it depends
 * on.
 */
#include "designer/geometry/Points.h"
#include "designer/model/tests/JointTestSupport.h"
#include "platform/gdi/Types.h"

#include <gtest/gtest.h>

#include <stdexcept>

using vh::gdi::RGB;

namespace {

// A bar of a frame at 2 mm per drawing unit whose reference data offers the given rows, its
// colours by id and an element list.
struct ProfiledBar {
    // Declaration order matters: members are destroyed in reverse, so the bar goes first, while
    // the frame, the window with its list row and the reference data still exist.
    FakeProfileLookup Lookup;
    FakeDesignWindow Window;
    TMainFrame Frame;
    std::unique_ptr<TImpost> Bar;

    explicit ProfiledBar(std::vector<TProfileRecord> rows)
    {
        // Everything the bar looks up must be in place before CreateByProfile, which already
        // applies a profile: with the row (7, 80, 10, 'T') the bar starts with ProfId 7, ProfSys 1
        // and GABAR 60.
        Lookup.CompatRows = std::move(rows);
        Lookup.Colors[33] = {QStringLiteral("Белый"), RGB(255, 255, 255)};
        Frame.OVBase = &Lookup;
        Frame.Scale = 2;
        Frame.OwnerForm = &Window;
        Bar = TImpost::CreateByProfile(&Frame, 4, 1, 33);
    }
    // The bar must have an item in the window's list, since the result of ItemOf is dereferenced
    // directly.
    QStringList Row() const { return Window.ItemOf(Bar.get())->Sub; }
};

// A frame that is a sash of a T section under a root of the given side flag, or the root itself.
struct SashChain {
    TMainFrame Root;
    TMainFrame Sash;
    explicit SashChain(uint8_t rootSide, char sashLetter)
    {
        // The side flag is set on the root alone, so a bar of the sash has to find it through
        // ParentFrame.
        Root.SideFlag = rootSide;
        Sash.ParentFrame = &Root;
        Sash.FrameProf.ZT = sashLetter;
    }
};

} // namespace

TEST(ImpostProfile, SetProfileLightensOnlyColoursWithADarkChannelAndNoFullOne)
{
    // The same amount, 255 less the largest channel, is added to all three: for (100, 200, 50)
    // that is 55, giving (155, 255, 105). It applies only if some channel is below 150, so (150,
    // 254, 200) stays.
    struct Case {
        int r, g, b;
        int er, eg, eb;
    } cases[] = {
        {100, 200, 50, 155, 255, 105},  {0, 0, 0, 255, 255, 255},
        {149, 200, 254, 150, 201, 255}, {255, 0, 0, 255, 0, 0},         // a full channel: never lightened
        {0, 10, 255, 0, 10, 255},       {150, 150, 150, 150, 150, 150}, // no channel below 150
        {150, 254, 200, 150, 254, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b);
        ProfiledBar f({Profile(7, 80, 10, 'T', 40)});
        // Colour 40 must be registered before SetProfile, which throws for an id without a colour.
        f.Lookup.Colors[40] = {QStringLiteral("Цвет"), RGB(c.r, c.g, c.b)};
        f.Bar->SetProfile(7, 4);
        EXPECT_EQ(f.Bar->DrawColor, RGB(c.er, c.eg, c.eb));
    }
}

TEST(ImpostProfile, SetProfileTypeAndWidthRules)
{
    // The factor k is 2 for T and Z sections, 1 for L and 0 for type 2, so a GABAR of 80 with W2
    // 10 becomes 60, 70 or 80.
    struct Case {
        int32_t profType;
        char zt;
        const char *crckVariant; // the variant of the profile's "CRCK" item, none when null
        int32_t type;            // as stored
        double gabar;            // GABAR 80 less k times W2 10
    } cases[] = {
        {6, 'T', "", 6, 60},   // a strip with its own item
        {6, 'T', "A", 12, 60}, // only a variant: priced without it
        {6, 'T', nullptr, 12, 60}, {12, 'T', "", 12, 60},
        {2, 'L', nullptr, 2, 80}, // an additional profile: no correction, even as an L section
        {2, 'T', nullptr, 2, 80},  {4, 'L', nullptr, 4, 70},
        {4, 'Z', nullptr, 4, 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.profType << c.zt << (c.crckVariant ? c.crckVariant : "-"));
        ProfiledBar f({Profile(7, 80, 10, c.zt, 33)});
        // A null variant adds no item at all, and the requested type 6 is then stored as 12.
        if (c.crckVariant)
            f.Lookup.Irons[{7, QStringLiteral("CRCK"), QString::fromLatin1(c.crckVariant)}] = 90;
        f.Bar->SetProfile(7, c.profType);
        EXPECT_EQ(f.Bar->ProfType, c.type);
        EXPECT_DOUBLE_EQ(f.Bar->Prof.GABAR, c.gabar);
        // Width and W2 are in drawing units, hence divided by the scale of 2: GABAR 60 gives 30
        // and W2 10 gives 5. W2 is the same whether or not the width was corrected.
        EXPECT_DOUBLE_EQ(f.Bar->Width, c.gabar / 2);
        EXPECT_DOUBLE_EQ(f.Bar->W2, 5);
        EXPECT_EQ(f.Bar->ZT, c.zt);
    }
}

TEST(ImpostProfile, SetProfileTakesIdsFromTheRowAndNamesItInTheList)
{
    ProfiledBar f({Profile(7, 80, 10, 'T', 33), Profile(8, 60, 5, 'T', 41)});
    f.Lookup.Colors[41] = {QStringLiteral("Дуб"), RGB(112, 88, 32)};
    // The lookup stands on its second row, so the bar must end up with 8 and colour 41 although 9
    // is asked for.
    f.Lookup.Current = 1;
    f.Bar->SetProfile(9, 4); // the row decides
    EXPECT_EQ(f.Bar->ProfId, 8);
    EXPECT_EQ(f.Bar->ProfColor, 41);
    EXPECT_EQ(f.Row(), QStringList{QStringLiteral("Описание 8")});

    // With id -1 the list shows a dash instead of a description.
    f.Bar->SetProfile(-1, 4);
    EXPECT_EQ(f.Row(), QStringList{QStringLiteral("-")});
}

TEST(ImpostProfile, SetProfileWithAnUnknownColourFailsAfterTakingTheProfile)
{
    ProfiledBar f({Profile(7, 80, 10, 'T', 99)});
    // The exception does not roll the bar back: the row's colour id 99 stays in ProfColor although
    // no colour is registered for it.
    EXPECT_THROW(f.Bar->SetProfile(7, 4), std::runtime_error);
    EXPECT_EQ(f.Bar->ProfColor, 99);
}

TEST(ImpostProfile, FrameBarsArePlacedFromTheirEdgeOnlyWhenBothDimensionRowsHoldValues)
{
    for (const auto &[horz, vert, placed] : {std::tuple{1, 1, true}, {1, 0, false}, {0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << horz << vert);
        RectangleFrame r;
        r.Lookup.CompatRows = {Profile(102, 100, 10, 'T', 33)};
        r.Lookup.Colors[33] = {QStringLiteral("Белый"), RGB(255, 255, 255)};
        r.Frame.HorzSizesKnown = static_cast<uint8_t>(horz);
        r.Frame.VertSizesKnown = static_cast<uint8_t>(vert);
        // The top bar's outer edge lies on y 0 and runs from right to left, as the bar itself does
        // with its b at x 970.
        r.Top->DimPntB = {1000, 0};
        r.Top->DimPntE = {0, 0};
        // This edge is off the mullion's axis at 500, so a mullion placed by mistake would show in
        // Mid.X.
        r.Mullion->DimPntB = {520, 0};
        r.Mullion->DimPntE = {520, 600};
        r.Top->SetProfile(102, 1);
        r.Mullion->SetProfile(102, 4);
        // 80 wide: the axis 40 below the edge, kept as a stub for the caller to stretch.
        EXPECT_EQ(r.Top->Mid.Y, placed ? 40 : 30);
        // The stub starts one unit from the edge's middle at x 500, towards DimPntB, hence 501. An
        // unplaced bar keeps 970.
        EXPECT_EQ(r.Top->b.X, placed ? 501 : 970);
        EXPECT_EQ(r.Mullion->Mid.X, 500) << "only frame bars";
    }
}

TEST(ImpostProfile, ReplaceProfileWithoutACompatibleProfileChangesNothing)
{
    ProfiledBar f({Profile(7, 80, 10, 'T', 33)});
    // A successful replacement clears bit 4 of these flags, so an unchanged 6 proves that the
    // failed call left the joints alone.
    f.Bar->Ends.JointB.Flags = 6;
    f.Lookup.CompatRows.clear();
    EXPECT_FALSE(f.Bar->ReplaceProfile(5, 0, 4, false));
    EXPECT_EQ(f.Bar->ProfId, 7);
    EXPECT_EQ(f.Bar->ProfSys, 1);
    EXPECT_DOUBLE_EQ(f.Bar->Prof.GABAR, 60);
    EXPECT_EQ(f.Bar->Ends.JointB.Flags, 6);

    // A sash's bar finds its system's list but no profile of its letter in the frame's colour.
    f.Lookup.CompatRows = {Profile(8, 70, 10, 'L', 33), Profile(9, 70, 10, 'T', 34)};
    f.Frame.KindCode = TFrameKind::TurnL;
    f.Frame.FrameColorId = 33;
    f.Bar->Kind = TBarKind::SashBar;
    // Neither row fits the T bar: 8 has the frame's colour 33 but is an L, and 9 is a T but in
    // colour 34.
    EXPECT_FALSE(f.Bar->ReplaceProfile(5, 0, 3, false));
    EXPECT_EQ(f.Bar->ProfId, 7);
    EXPECT_EQ(f.Bar->ProfSys, 1);
}

TEST(ImpostProfile, ReplaceProfileAsksBySideOfTheFrameAndRechoosesConnectors)
{
    struct Case {
        TFrameKind frameKind;
        TBarKind barKind;
        bool keep;
        bool byColour;  // CheckProfileCompat in the frame's colour, else GetCompatProfile
        int32_t profId; // chosen
    } cases[] = {
        {TFrameKind::Outer, TBarKind::FrameBar, false, false, 8},
        {TFrameKind::Outer, TBarKind::Impost, true, false, 8},
        {TFrameKind::TurnL, TBarKind::Impost, false, false, 8},  // an impost of a sash: any bar's way
        {TFrameKind::TurnL, TBarKind::SashBar, false, true, 10}, // its letter in the frame's colour
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.frameKind) << " " << int(c.barKind) << c.keep);
        ProfiledBar f({Profile(7, 80, 10, 'T', 33)});
        // Only row 10 is both a T and in colour 33, so the query by colour must pass over the
        // first two rows. The other query ends on the first row, 8.
        f.Lookup.CompatRows = {Profile(8, 70, 10, 'L', 34), Profile(9, 70, 10, 'T', 34), Profile(10, 90, 10, 'T', 33)};
        // The record stored is the first row's in every case, so under key 10 its own id still
        // says 8; the expected ProfId and list text follow the key.
        f.Lookup.Profiles[c.profId] = f.Lookup.CompatRows[0];
        f.Frame.KindCode = c.frameKind;
        f.Frame.FrameColorId = 33;
        f.Frame.OpeningType = TOpeningType::BalconyDoor;
        f.Bar->Kind = c.barKind;
        f.Bar->Ends.JointB.Flags = 6;
        f.Bar->Ends.JointE.Flags = 4;
        // Creating the bar may already have queried the rows; clearing the log lets the count of 1
        // below stand for ReplaceProfile alone.
        f.Lookup.CompatCalls.clear();

        ASSERT_TRUE(f.Bar->ReplaceProfile(5, 77, 6, c.keep));
        if (c.byColour) {
            ASSERT_EQ(f.Lookup.CheckCompatCalls.size(), 1u);
            const auto &call = f.Lookup.CheckCompatCalls[0];
            EXPECT_EQ(call.ColorId, 33);
            EXPECT_FALSE(call.MainOnly) << "exact colour";
            EXPECT_EQ(call.WinType, 2);
        } else {
            ASSERT_EQ(f.Lookup.CompatCalls.size(), 1u);
            const auto &call = f.Lookup.CompatCalls[0];
            // Keeping means looking for the current id 7 in the new system. The rows do not offer
            // it, so that case ends on 8 as well.
            EXPECT_EQ(call.LocateId, c.keep ? 7 : -1);
            EXPECT_EQ(call.ColorId, 33);
            EXPECT_FALSE(call.MainOnly);
            EXPECT_EQ(call.WinType, 2);
        }
        EXPECT_EQ(f.Bar->ProfSys, 5);
        EXPECT_EQ(f.Bar->ProfId, c.profId);
        EXPECT_EQ(f.Bar->ProfType, 12) << "a strip without its own item";
        // Only bit 4 is cleared and the other bits survive: 6 becomes 2, and 4 becomes 0.
        EXPECT_EQ(f.Bar->Ends.JointB.Flags, 2);
        EXPECT_EQ(f.Bar->Ends.JointE.Flags, 0);
        EXPECT_EQ(f.Row(), QStringList{QStringLiteral("Профиль %1").arg(c.profId)});
    }
}

TEST(ImpostProfile, UpdateSettingsMakesALineOfTheWidthBesideTheB2E1Side)
{
    RectangleFrame r;
    TImpost *bar = r.AddTransom(300, true); // b2-e1 on y = 270
    // The b2-e1 side stays on y 270 and the rest is measured from it: the opposite side goes to
    // 270 + 40 = 310 and the axis to 270 + 20 = 290.
    bar->UpdateSettings(true, 40, 0);
    EXPECT_TRUE(bar->LineOnly);
    EXPECT_EQ(bar->Prof.ID, -1);
    EXPECT_POINT(bar->b1, (TGeoPoint{60, 310}));
    EXPECT_POINT(bar->e2, (TGeoPoint{470, 310}));
    EXPECT_POINT(bar->b2, (TGeoPoint{60, 270}));
    EXPECT_EQ(bar->b.Y, 290);
    EXPECT_EQ(bar->e.Y, 290);
    EXPECT_EQ(bar->b.X, 30) << "x stays";
    EXPECT_POINT(bar->Mid, (TGeoPoint{265, 290}));
    EXPECT_EQ(bar->Width, 40);
    EXPECT_EQ(bar->Prof.GABAR, 40);
}

TEST(ImpostProfile, UpdateSettingsPutsALineOnlyBarOnItsB2E1Side)
{
    FakeDesignWindow window; // outlives the bars' rows
    RectangleFrame r;
    r.Frame.OwnerForm = &window;
    // UpdateSettings finds the profile by its id in Profiles, not among the compatible rows. As a
    // Z of type 4 it would shrink to 40 - 2 * 5 = 30; type 2 keeps the full 40.
    r.Lookup.Profiles[55] = Profile(55, 40, 5, 'Z', 21);
    TImpost *bar = r.AddTransom(300, true); // b2-e1 on y = 270, from x 60 to 470
    bar->SetLineOnly(true);
    // Connector ids left from before the change must be gone afterwards, so both ends start with
    // one.
    bar->Ends.JointB.ConnectorId = 700;
    bar->Ends.JointE.ConnectorId = 700;

    bar->UpdateSettings(false, 0, 55);
    EXPECT_FALSE(bar->LineOnly);
    EXPECT_EQ(bar->ProfType, 2);
    EXPECT_EQ(bar->ProfId, 55);
    EXPECT_EQ(bar->ProfColor, 21);
    EXPECT_DOUBLE_EQ(bar->Prof.GABAR, 40) << "no width correction";
    EXPECT_DOUBLE_EQ(bar->Width, 40);
    EXPECT_EQ(bar->ZT, 'Z');
    // The axis half the width below the side, stretched to the left bar and the mullion.
    EXPECT_DOUBLE_EQ(static_cast<double>(bar->b.Y), 290);
    EXPECT_DOUBLE_EQ(static_cast<double>(bar->e.Y), 290);
    EXPECT_DOUBLE_EQ(static_cast<double>(bar->b.X), 30);
    EXPECT_DOUBLE_EQ(static_cast<double>(bar->e.X), 500);
    EXPECT_DOUBLE_EQ(static_cast<double>(bar->Mid.X), 265);
    EXPECT_EQ(bar->Ends.JointB.ConnectorId, 0);
    EXPECT_EQ(bar->Ends.JointE.ConnectorId, 0);
    ASSERT_NE(window.ItemOf(bar), nullptr);
    EXPECT_EQ(window.ItemOf(bar)->Sub, QStringList{QStringLiteral("Профиль 55")});
}

TEST(ImpostProfile, ApplyParamStringSwapsTheFacesWhenSideAndTParityAskForIt)
{
    // The first two parts swap when the root side is 0 and the T parity even, or the side is 1 and
    // the parity odd. The mode then swaps bit 0 with 1 and bit 2 with 3, so 0b0101 becomes 0b1010,
    // while the higher bits and the third part stay. Mode 3 reads the same either way.
    struct Case {
        uint8_t rootSide;
        char sashLetter; // 'T' mirrors the sash once
        const char *text;
        int32_t mode;
        const char *storedText;
        int32_t storedMode;
    } cases[] = {
        {1, 'Z', "Белый@Дуб@Серый", 0b0101, "Белый@Дуб@Серый", 0b0101},
        {0, 'Z', "Белый@Дуб@Серый", 0b0101, "Дуб@Белый@Серый", 0b1010},
        {1, 'T', "Белый@Дуб@Серый", 0b110001, "Дуб@Белый@Серый", 0b110010},
        {0, 'T', "Белый@Дуб@Серый", 0b0110, "Белый@Дуб@Серый", 0b0110},
        {0, 'Z', "Белый@Дуб", 0b1000, "Дуб@Белый@", 0b0100}, // two parts: an empty third
        {0, 'Z', "Белый", 3, "@@", 3},                       // no separator: no parts
        {2, 'Z', "Белый@Дуб@", 1, "Белый@Дуб@", 1},          // neither side
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.rootSide) << c.sashLetter << c.text);
        SashChain chain(c.rootSide, c.sashLetter);
        // Made without a frame and bound to the sash afterwards; the side flag and the T parity
        // are then reached through the sash's parent chain.
        auto bar = TImpost::CreateByProfile(nullptr, 3, 1, 0);
        bar->BindOwner(&chain.Sash);
        bar->ApplyParamString(QString::fromUtf8(c.text), c.mode);
        EXPECT_EQ(bar->ColorText, QString::fromUtf8(c.storedText));
        EXPECT_EQ(bar->ColorMode, c.storedMode);
    }
}

TEST(MainFrameImpostQueries, MirroredByAnOddNumberOfTSashesOnTheWayUp)
{
    TMainFrame root, middle, inner;
    middle.ParentFrame = &root;
    inner.ParentFrame = &middle;
    // Each frame counts its own letter and those above it, except the root's. For Z, T, T the
    // middle frame has one T and is mirrored, while the inner one has two, which cancel out.
    struct Case {
        char root, middle, inner;
        bool rootMirrored, middleMirrored, innerMirrored;
    } cases[] = {
        {'T', 'Z', 'Z', false, false, false}, // the root has no parent: never counts
        {'Z', 'T', 'Z', false, true, true},
        {'Z', 'T', 'T', false, true, false},
        {'T', 'Z', 'T', false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.root << c.middle << c.inner);
        root.FrameProf.ZT = c.root;
        middle.FrameProf.ZT = c.middle;
        inner.FrameProf.ZT = c.inner;
        EXPECT_EQ(root.IsMirroredByT(), c.rootMirrored);
        EXPECT_EQ(middle.IsMirroredByT(), c.middleMirrored);
        EXPECT_EQ(inner.IsMirroredByT(), c.innerMirrored);
    }
}

TEST(ImpostProfile, ReplaceProfilePutsAnArcFrameBarsWeldedEndsHalfTheNewWidthInFromTheEdge)
{
    for (const bool endWelded : {true, false}) {
        SCOPED_TRACE(endWelded);
        ArchFrame f; // the arch about (500, 700) through (30, 300) and (970, 300), radius R
        f.Lookup.CompatRows = {Profile(102, 100, 10, 'T')}; // 80 wide
        // Both dimension rows must hold values, otherwise the bar is not placed from its edge at
        // all.
        f.Frame.HorzSizesKnown = f.Frame.VertSizesKnown = 1;
        TImpost &arch = *f.Arch;
        const TGeoPoint c = f.Centre;
        // The point at distance r from the centre on the ray through the given point, so an end
        // moved with it changes its radius but not its direction.
        const auto at = [&](TGeoPoint towards, double r) {
            const TGeoPoint u = UnitVector(c, towards);
            return TGeoPoint{c.X + r * u.X, c.Y + r * u.Y};
        };
        // Copied first, because ReplaceProfile overwrites the ends that the expectations are built
        // from.
        const TGeoPoint oldB = arch.b, oldE = arch.e;
        arch.b1e2 = ArcOf(c, f.R - 30, at(oldB, f.R - 30), at(oldE, f.R - 30)); // inside
        arch.e1b2 = ArcOf(c, f.R + 30, at(oldE, f.R + 30), at(oldB, f.R + 30)); // outside
        arch.DimPntB = at(oldB, f.R + 30);
        arch.DimPntE = at(oldE, f.R + 30);
        if (!endWelded)
            arch.Ends.JointKindE = TJointKind::Mechanical;

        ASSERT_TRUE(arch.ReplaceProfile(1, 0, 1, false));
        // The edge is at R + 30 and half the new width is 40, so a welded end lands on R + 30 - 40
        // = R - 10. An end that is not welded stays where it was.
        EXPECT_POINT(arch.b, at(oldB, f.R - 10));
        EXPECT_POINT(arch.e, endWelded ? at(oldE, f.R - 10) : oldE);
        // The axis arc takes the new radius only when both ends are welded. With R about 617.2 its
        // top is then at y 700 - 607.2 = 92.8; otherwise the arc keeps R and its old top, though b
        // has moved.
        const double radius = endWelded ? f.R - 10 : f.R;
        EXPECT_NEAR(static_cast<double>(arch.be->Radius), radius, 1e-9);
        EXPECT_POINT(arch.be->Middle, (TGeoPoint{500, 700 - radius}));
        if (endWelded) {
            EXPECT_POINT(arch.be->Points[0], arch.b);
        }
    }
}
