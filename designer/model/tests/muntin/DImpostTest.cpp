// The decorative bar: sides and overlay profiles, the width rule through new, reloaded and copied
// bars, texts and its picture record.
#include "designer/model/tests/DImpostTestSupport.h"

#include "designer/geometry/Points.h"
#include "designer/util/BufData.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

namespace {

// Shared by the tests below. With Scale 2 a bar's Width in drawing units is half its DecorWidth,
// so 32 reads as 16. Modules is declared before Frame and therefore outlives it on destruction.
struct DecorBarTest : ::testing::Test {
    DecorModules Modules;
    DecorFrame Frame;
    DecorBarTest()
    {
        Modules.Bind(Frame);
        Frame.Scale = 2;
    }
    // Creation already looks up the overlay profiles, so Frame and the lookup rows must be set up
    // before this call.
    std::unique_ptr<TDImpost> Make(TDecorSide side)
    {
        return TDImpost::Create(&Frame, TDImpost::DecorRole, Frame.ProfSysId, Frame.FrameColorId, side);
    }
    // The bar's snapshot record as a writer fills it: the common fields, then the bar's own.
    TSaveImpost Saved(const TDImpost &bar) const
    {
        TSaveImpost saved;
        saved.ProfType = bar.ProfType;
        saved.ProfId = bar.ProfId;
        saved.ProfSys = bar.ProfSys;
        saved.ColorText = bar.ColorText;
        // The bar adds its side flags, both overlay ids and the extras; the four fields above are
        // copied here by hand.
        bar.WriteSavedFields(saved);
        return saved;
    }
};

TEST_F(DecorBarTest, SideChoosesTheOverlaysByFrameClassAndColour)
{
    // The outside overlay takes the outer colour part (20), the inside one the inner part, found
    // only among one-sided colours (11); a wood-aluminium frame's outside overlay is type 26.
    struct Case {
        const char *name;
        TWoodKind kind;
        TDecorSide side;
        std::vector<std::pair<int32_t, int32_t>> asked; // profile type and colour, in order
        // An overlay that is absent has id -1, while a bar with no side has 0 as its own profile
        // id.
        int32_t outId, inId, ownId, faces;
    };
    // With both faces the inside head becomes the bar's own, hence 302 beside 301 or 326. The
    // wood-aluminium kind changes the outside lookup from 19 to 26 and leaves the inside one at
    // 19.
    const Case cases[] = {
        {"none", TWoodKind::None, TDecorSide::None, {}, -1, -1, 0, 0},
        {"outside", TWoodKind::None, TDecorSide::Outside, {{19, 20}}, 301, -1, 301, 1},
        {"inside", TWoodKind::None, TDecorSide::Inside, {{19, 11}}, -1, 302, 302, 1},
        {"both", TWoodKind::None, TDecorSide::Both, {{19, 20}, {19, 11}}, 301, 302, 302, 2},
        {"outside, wood-aluminium", TWoodKind::WoodAluminium, TDecorSide::Outside, {{26, 20}}, 326, -1, 326, 1},
        {"both, wood-aluminium", TWoodKind::WoodAluminium, TDecorSide::Both, {{26, 20}, {19, 11}}, 326, 302, 302, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Frame.Kind = c.kind;
        // The call log lives in the fixture and would carry over from the previous case. It is
        // emptied before Make because creating the bar is what fills it.
        Modules.Lookup.CompatCalls.clear();
        const auto bar = Make(c.side);
        std::vector<std::pair<int32_t, int32_t>> asked;
        for (const auto &call : Modules.Lookup.CompatCalls) {
            asked.emplace_back(call.ProfType, call.ColorId);
            EXPECT_EQ(call.ProfSys, 7);
            EXPECT_TRUE(call.Report);
            EXPECT_FALSE(call.MainOnly);
        }
        // Comparing whole vectors pins the number and order of the lookups too: outside first,
        // then inside, and none for a bar without a side.
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(bar->OutProf.ID, c.outId);
        EXPECT_EQ(bar->InProf.ID, c.inId);
        EXPECT_EQ(bar->ProfId, c.ownId);
        EXPECT_EQ(bar->FaceCount(), c.faces);
        EXPECT_EQ(bar->ProfType, TDImpost::DecorRole);
        EXPECT_TRUE(bar->IsDecor);
    }
}

TEST_F(DecorBarTest, SideNoneHasNoDescription)
{
    const auto bar = Make(TDecorSide::None);
    // The text names two colours, so an empty description can come from the side alone and not
    // from missing colours.
    bar->ColorText = QStringLiteral("Белый@Дуб@");
    EXPECT_EQ(bar->GetDescription(), QString());
}

TEST_F(DecorBarTest, FaceWithoutCompatibleProfileFailsAndKeepsTheOwnHead)
{
    const auto bar = Make(TDecorSide::Outside);
    // Rows is keyed by profile type and colour. Dropping {19, 11} after the bar exists makes the
    // inside lookup fail during SetSide, while the outside row stays available.
    Modules.Lookup.Rows.erase({19, 11});
    bar->SetSide(TDecorSide::Both);
    // A successful change to both sides would have made 302 the own head. On failure 301 stays,
    // with its width of 30 less twice 5, which is 20.
    EXPECT_EQ(bar->ProfId, 301);
    EXPECT_EQ(bar->Prof.ID, 301);
    EXPECT_DOUBLE_EQ(bar->DecorWidth, 20);
}

// The profile system switch asks first whether the overlays exist; the bar keeps its own.
TEST_F(DecorBarTest, TheProfileCheckAnswersAndLeavesTheOverlays)
{
    const auto bar = Make(TDecorSide::Both);
    // This width has already been through the width rule, so a check that reloaded the profile or
    // applied the rule again would show as a difference below.
    const double width = bar->Prof.GABAR;
    // The outside row now answers 311 instead of 301. If the check stored what it found, OutProf
    // would show the new id.
    Modules.Lookup.Rows[{19, 20}] = {Profile(311, 50, 5, 'T', 20)};
    EXPECT_TRUE(bar->CanReplaceProfile(8, TDImpost::DecorRole));
    // One missing face is enough for a negative answer, even though the outside row still has a
    // profile.
    Modules.Lookup.Rows.erase({19, 11});
    EXPECT_FALSE(bar->CanReplaceProfile(8, TDImpost::DecorRole));
    EXPECT_EQ(bar->OutProf.ID, 301);
    EXPECT_EQ(bar->InProf.ID, 302);
    EXPECT_EQ(bar->Prof.ID, 302);
    EXPECT_EQ(bar->Prof.GABAR, width);
    EXPECT_EQ(bar->ProfType, TDImpost::DecorRole);
}

TEST_F(DecorBarTest, NewBarIsAsWideAsTheSameBarReadBack)
{
    // Inside head 40 wide with W2 4 is the own head of a two-sided bar: a T section loses W2
    // twice, an L section once; the width rule runs once either way.
    struct Case {
        char zt;
        double width;
    };
    for (const Case c : {Case{'T', 32}, Case{'L', 36}}) {
        SCOPED_TRACE(c.zt);
        // Rows is keyed by type and colour, Profiles by id. Both get the same section, so a
        // difference between the new and the reloaded bar comes from the width rule and not from
        // the test data.
        Modules.Lookup.Rows[{19, 11}] = {Profile(302, 40, 4, c.zt, 11)};
        Modules.Lookup.Profiles[302] = Profile(302, 40, 4, c.zt, 11);
        const auto made = Make(TDecorSide::Both);
        TSaveImpost saved = Saved(*made);
        const auto read = TDImpost::CreateFromSaved(&Frame, saved);
        // Running the rule twice would give 40 - 8 - 8 = 24 for the T section and 40 - 4 - 4 = 32
        // for the L section, instead of 32 and 36.
        for (const TDImpost *bar : {made.get(), read.get()}) {
            EXPECT_DOUBLE_EQ(bar->DecorWidth, c.width);
            EXPECT_DOUBLE_EQ(bar->Prof.GABAR, c.width);
            EXPECT_DOUBLE_EQ(bar->Width, c.width / 2); // drawing units at scale 2
            EXPECT_EQ(bar->ZT, c.zt);
        }
        EXPECT_EQ(read->GetSide(), 3);
        EXPECT_EQ(read->OutProf.ID, 301);
        EXPECT_EQ(read->InProf.ID, 302);
    }
}

TEST_F(DecorBarTest, SnapshotFlagBitsGiveTheSide)
{
    struct Case {
        uint8_t flags;
        int32_t outId, inId;
        TDecorSide side;
    };
    // Bit 8 alone gives the inside and bit 16 gives both faces. When both bits are set, as in 24,
    // bit 16 decides.
    const Case cases[] = {
        {0, 301, -1, TDecorSide::Outside}, // never side 0
        {8, -1, 302, TDecorSide::Inside},
        {16, 301, 302, TDecorSide::Both},
        {24, 301, 302, TDecorSide::Both},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        TSaveImpost saved;
        saved.ProfType = TDImpost::DecorRole;
        saved.Flags = c.flags;
        saved.SpecialId1 = c.outId;
        saved.SpecialId2 = c.inId;
        const auto bar = TDImpost::CreateFromSaved(&Frame, saved);
        EXPECT_EQ(bar->Side, c.side);
        // The inside overlay supplies the own profile whenever it is present; otherwise the
        // outside one does.
        EXPECT_EQ(bar->ProfId, c.inId != -1 ? c.inId : c.outId);
        EXPECT_FALSE(bar->WidthFixed);
        TSaveImpost again;
        bar->WriteSavedFields(again);
        // The flags are written from the side, not kept as read, so 24 comes back as 16 while the
        // other values survive unchanged.
        EXPECT_EQ(again.Flags, c.flags == 24 ? 16 : c.flags);
        EXPECT_EQ(again.SpecialId1, c.outId);
        EXPECT_EQ(again.SpecialId2, c.inId);
    }
}

TEST_F(DecorBarTest, SnapshotExtrasCarryTheFixedWidth)
{
    auto bar = Make(TDecorSide::Both);
    bar->WidthFixed = 1;
    bar->DecorWidth = 42.5;
    TSaveImpost saved = Saved(*bar);
    QByteArray expected;
    vh::bin::BinaryWriter w(&expected);
    // Key 8 carries the fixed mark as one byte and key 9 the width as a double. The comparison is
    // byte for byte, so entry order and field sizes are part of the stored format.
    w.i32(8);
    w.i32(3);
    w.u8(1);
    w.i32(9);
    w.i32(2);
    w.f64(42.5);
    EXPECT_EQ(saved.Extras.toHex(), expected.toHex());

    const auto read = TDImpost::CreateFromSaved(&Frame, saved);
    EXPECT_TRUE(read->WidthFixed);
    EXPECT_DOUBLE_EQ(read->DecorWidth, 42.5);
    EXPECT_DOUBLE_EQ(read->Width, 42.5 / 2);

    // Without key 8 the width follows the profile; key 9 alone does not fix it.
    TBufData only9;
    only9.SetDouble(9, 42.5);
    // Only the extras are replaced; side and overlay ids stay. The width therefore falls back to
    // the inside head, 40 less twice 4, which is 32.
    saved.Extras = only9.Serialize();
    EXPECT_DOUBLE_EQ(TDImpost::CreateFromSaved(&Frame, saved)->DecorWidth, 32);
}

TEST_F(DecorBarTest, FixedWidthSurvivesSideAndProfileChanges)
{
    for (const bool fixed : {true, false}) {
        SCOPED_TRACE(fixed);
        auto bar = Make(TDecorSide::Both);
        bar->WidthFixed = fixed ? 1 : 0;
        // The field is set directly, without touching Width. The last width check thus also shows
        // that the calls below bring Width into line: 42 gives 21, and 45 gives 22.5.
        bar->DecorWidth = fixed ? 42 : bar->DecorWidth;
        bar->SetSide(TDecorSide::Outside); // head 301: 30 less twice 5
        EXPECT_DOUBLE_EQ(bar->DecorWidth, fixed ? 42 : 20);
        Modules.Lookup.CompatRows = {Profile(303, 50, 5, 'L')};
        bar->SetProfile(303, TDImpost::DecorRole); // 50 less 5
        EXPECT_DOUBLE_EQ(bar->DecorWidth, fixed ? 42 : 45);
        EXPECT_DOUBLE_EQ(bar->Width, bar->DecorWidth / 2);
        EXPECT_EQ(bar->ProfId, 303);
    }
}

TEST_F(DecorBarTest, CopyTakesTheOverlayButNotTheJoinedPieceMarker)
{
    auto source = Make(TDecorSide::Both);
    // The marker is set to a nonzero value so that the 0 expected in the copy proves a reset.
    source->JoinedMarker = 2;
    source->GlassField = 4;
    source->ContourB = {1, 2};
    source->ContourBCorner = 1;
    source->ContourE = {3, 4};
    source->WidthFixed = 1;
    // The value differs from the 32 the profile would give, so a copy that recalculated its width
    // would be noticed.
    source->DecorWidth = 42;
    const auto copy = TDImpost::CreateCopy(*source);
    EXPECT_EQ(copy->JoinedMarker, 0);
    EXPECT_EQ(copy->Side, TDecorSide::Both);
    EXPECT_EQ(copy->OutProf.ID, 301);
    EXPECT_EQ(copy->InProf.ID, 302);
    EXPECT_EQ(copy->GlassField, 4);
    EXPECT_TRUE(PntCompare(copy->ContourB, source->ContourB));
    EXPECT_EQ(copy->ContourBCorner, 1);
    EXPECT_TRUE(PntCompare(copy->ContourE, source->ContourE));
    EXPECT_TRUE(copy->WidthFixed);
    EXPECT_DOUBLE_EQ(copy->DecorWidth, 42);
    EXPECT_TRUE(copy->IsDecor);
}

TEST_F(DecorBarTest, DescriptionAndSideColoursFollowTheColourOrder)
{
    struct Case {
        TDecorSide side;
        uint8_t order;
        const char *text;
        const char *outside, *inside, *description;
    };
    // Order 1 reads the first part of the text as the outside colour, order 0 the second.
    // GetSideColors returns both parts even for a one-sided bar, whereas the description names
    // just the faces present. Empty colours leave the side word and its trailing space.
    const Case cases[] = {
        {TDecorSide::Both, 1, "Белый@Дуб@", "Белый", "Дуб", "Двухсторонний Белый@@,Дуб@@"},
        {TDecorSide::Both, 0, "Белый@Дуб@", "Дуб", "Белый", "Двухсторонний Дуб@@,Белый@@"},
        {TDecorSide::Outside, 1, "Белый@Дуб@", "Белый", "Дуб", "Наружный Белый@@"},
        {TDecorSide::Inside, 1, "@Дуб@", "", "Дуб", "Внутренний Дуб@@"},
        {TDecorSide::Both, 1, "@@", "", "", "Двухсторонний "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        auto bar = Make(c.side);
        Frame.SideFlag = c.order;
        bar->ColorText = QString::fromUtf8(c.text);
        QString outside, inside;
        bar->GetSideColors(outside, inside);
        EXPECT_EQ(outside, QString::fromUtf8(c.outside));
        EXPECT_EQ(inside, QString::fromUtf8(c.inside));
        EXPECT_EQ(bar->GetDescription(), QString::fromUtf8(c.description));
        // The next bar is made before its own order is set, so without this reset the case after
        // order 0 would be created under the previous order.
        Frame.SideFlag = 1;
    }
}

TEST_F(DecorBarTest, OverlayWidthCountsBothEdgesOfTheFace)
{
    auto bar = Make(TDecorSide::Both);
    // The two heights differ so that the flag's choice of face is visible: twice the bar width of
    // 32 plus twice the height gives 70 outside and 74 inside.
    bar->OutProf.P_PROF_HEIGHT = 3;
    bar->InProf.P_PROF_HEIGHT = 5;
    EXPECT_DOUBLE_EQ(bar->OverlayWidth(true), 2 * 32 + 6);
    EXPECT_DOUBLE_EQ(bar->OverlayWidth(false), 2 * 32 + 10);
}

TEST_F(DecorBarTest, PictureLineRecordBytes)
{
    auto bar = Make(TDecorSide::Both);
    SetStraight(*bar, {10, 30}, {110, 30}, {10, 20}, {10, 40}, {110, 40}, {110, 20});
    QByteArray bytes;
    vh::bin::BinaryWriter stream(&bytes);
    // The origin is subtracted before dividing: x runs from (10 - 10) / 100 = 0 to (110 - 10) /
    // 100 = 1, and y is 30 / 100 = 0.3. The four corner points do not enter the record.
    bar->WritePictureLine(stream, TPictureTransform{.Origin = {10, 0}, .Divisor = 100});
    // Type 10, length 16, (0, 0.3) and (1, 0.3) as float32.
    EXPECT_EQ(bytes.toHex(), QByteArray("0a00000010000000000000009a99993e0000803f9a99993e"));

    bar->Kind = TBarKind::SashBar;
    // The first record must be cleared away, or the check for an empty result would fail on the
    // old bytes.
    bytes.clear();
    bar->WritePictureLine(stream, TPictureTransform{});
    EXPECT_TRUE(bytes.isEmpty());
}

} // namespace
