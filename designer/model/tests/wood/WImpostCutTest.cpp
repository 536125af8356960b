// A wooden bar for production: the blanks of an arch, the cutting record with its side millings
// and end machining, the cutting order, the pieces and the transforms of the milling corners.
#include "designer/core/CutRecord.h"
#include "designer/core/SystemParams.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/tests/GeoTestSupport.h"
#include "designer/model/DrawParams.h"
#include "designer/model/tests/ParamScope.h"
#include "designer/model/tests/wood/WoodBarFixture.h"
#include "platform/gdi/RecordingDeviceContext.h"
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Rect = WoodRectangle;

// Degrees in one radian: multiply to get degrees, divide to get back to radians.
constexpr double Degrees = 180 / std::numbers::pi;

// The system parameters of the cutting record, set while the test runs.
struct CutParams {
    // W_AXR_H and W_AXR_W come into the lengths of slanted ends only; the square ends expected
    // below do not contain them.
    ParamScope<double> Frzdpt1{W_FRZDPT1, 5}, AxrH{W_AXR_H, 20}, AxrW{W_AXR_W, 30};
};

// Side millings are compared with depth, angle and length all 0, hence the defaults.
TMillingEntry Milling(int32_t tool, int32_t type, double depth = 0, double angle = 0, double length = 0)
{
    return {tool, type, depth, angle, length};
}

void ExpectEntry(const TMillingEntry &actual, const TMillingEntry &expected)
{
    EXPECT_EQ(actual.FrezId, expected.FrezId);
    EXPECT_EQ(actual.Tp, expected.Tp);
    EXPECT_NEAR(actual.Depth, expected.Depth, 1e-9);
    EXPECT_NEAR(actual.Angle, expected.Angle, 1e-9);
    // The length goes through sines and roots, so it is compared less strictly than the depth and
    // the angle.
    EXPECT_NEAR(actual.Prizim, expected.Prizim, 1e-4);
}

TCutBar Cut(TWImpost &bar)
{
    TCutBar out;
    // A non-fatal check: on failure the test is marked failed, but the record is still returned
    // and the caller goes on with it.
    EXPECT_TRUE(bar.FillCutRecord(out));
    return out;
}

FakeMilling MillingWith(int32_t id)
{
    FakeMilling m;
    m.Id = id;
    return m;
}

// The wooden rectangle with millings for the mullion's ends: both frame bars face it with
// milling 30 (impost cutter 53, impost depth 14; pin 51, lug 52), milling 31 on their far sides
// (tenon 20, lug 25); the end milling 40 is 12 deep; cutters 45 and 53 take 2 and 3 mm more.
struct MillingRectangle {
    // T has to come first, since the references below bind to bars inside it and members are
    // initialised in the order of declaration. A copy of this struct would still refer to the bars
    // of the original.
    Rect T;
    TWImpost &Mullion = Rect::W(T.R.Mullion);
    TWImpost &Top = Rect::W(T.R.Top);
    TWImpost &Bottom = Rect::W(T.R.Bottom);

    MillingRectangle()
    {
        FakeMilling facing = MillingWith(30);
        facing.Impost = 53;
        facing.ImpostDepth = 14;
        facing.Pin = 51;
        facing.Lug = 52;
        FakeMilling far = MillingWith(31);
        far.PinLength = 20;
        far.LugLength = 25;
        FakeMilling end = MillingWith(40);
        // A cutter's InstrDelta is taken off the length on top of the depth: a square end with
        // milling 40 loses 12 + 1 = 13.
        end.InstrDelta = 1;
        FakeMilling cutter45 = MillingWith(45);
        cutter45.Depth = 9;
        cutter45.InstrDelta = 2;
        FakeMilling cutter53 = MillingWith(53);
        cutter53.InstrDelta = 3;
        for (const FakeMilling &m : {facing, far, end, cutter45, cutter53})
            T.Wood.Millings[m.Id] = m;
        T.Wood.EndFrez = 40;
        T.Wood.EndFrezDepth = 12;
        // Both frame bars are set alike, so the two ends of the mullion give equal entries unless
        // a test changes one neighbour.
        for (TWImpost *frame : {&Top, &Bottom}) {
            frame->MillSide1.Id = 31; // outside
            frame->MillSide2.Id = 30; // towards the mullion
            frame->BaseSize = 68;
        }
        // Two different numbers that occur nowhere else, so the order of the sides can be read off
        // the record.
        Mullion.MillSide1.Id = 61;
        Mullion.MillSide2.Id = 62;
        // The net length is 10 less than the stored one, here 530; the end millings are measured
        // from it.
        Mullion.StoredLength = 540;
        Mullion.RawSize = 78;
        Mullion.BaseSize = 68;
    }
};

} // namespace

TEST(WImpostArc, BlanksOfAnArchFollowTheRingAndTheParameters)
{
    const struct {
        double Frez, Shtp, Tech, Marg;
    } cases[] = {{0, 0, 0, 0}, {5, 3, 2, 0}, {0, 0, 0, 200}, {4, 0, 0, 120}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Frez << " " << c.Shtp << " " << c.Tech << " " << c.Marg);
        ParamScope<double> frez(WARC_FREZ, c.Frez), shtp(WARC_SHTP, c.Shtp), tech(WARC_TECH, c.Tech),
            marg(WARC_MARG, c.Marg);
        WoodArch a;
        // Set by hand because CalcArcSegments looks nothing up here and refuses a bar without a
        // blank profile.
        a.Bar.BlankProfile.ID = WoodArch::BlankId;
        TArcSegments r;
        // The caller decides how many chords fit. The -1 marks the places that must stay
        // untouched.
        r.Chords.assign(8, -1);
        ASSERT_TRUE(a.Bar.CalcArcSegments(r));

        // The board lies square under the outer circle; it covers 2h of the ring.
        const double need = 78 + 2 * c.Frez + c.Shtp + c.Tech;
        const double outer = WoodArch::OuterRadius + c.Frez, inner = outer - need, board = 120;
        // The board's top edge touches the outer circle at its middle, so its bottom edge lies at
        // outer - board. The inner circle meets that edge where inner · cos h = outer - board, and
        // h is half of the angle one board covers.
        const double h = std::acos((outer - board) / inner);
        // A margin is a chord on the outer circle and spans 2 · asin(margin / 2 / outer). There is
        // one at each end of the arch, hence the factor 4.
        const double span = 2 * WoodArch::HalfSpan + 4 * std::asin(c.Marg / 2 / outer);
        EXPECT_EQ(r.NeedWidth, need);
        EXPECT_EQ(r.ProfWidth, 78);
        EXPECT_EQ(r.BlankWidth, board);
        // Rounded up, because the boards together must cover the whole span; the last may reach
        // beyond it.
        EXPECT_EQ(r.SegCount, static_cast<int32_t>(std::ceil(span / (2 * h))));
        // The outer edge is a tangent between the two cutting planes, the inner edge a chord
        // between them. That is why one goes with the tangent and the other with the sine.
        EXPECT_NEAR(r.OuterLength, 2 * outer * std::tan(h), 1e-6);
        EXPECT_NEAR(r.InnerLength, 2 * inner * std::sin(h), 1e-6);
        EXPECT_NEAR(r.EndAngle, 90 - h * Degrees, 1e-6);
        EXPECT_EQ(r.JointAngle, 2 * r.EndAngle);
        // The outer edge is the longer of the two, and 10 mm are added to it for cutting.
        EXPECT_EQ(r.CutLength, r.OuterLength + 10);
        // The inner edges form a chain turning by the joint angle: chord i spans i + 1 edges.
        EXPECT_EQ(r.Chords[0], r.InnerLength);
        // Two equal edges meet at the joint angle, so the line across them is twice an edge times
        // the sine of half that angle, and half the joint angle is the end angle.
        EXPECT_NEAR(r.Chords[1], 2 * r.InnerLength * std::sin(r.EndAngle / Degrees), 1e-6);
        EXPECT_GT(r.Chords[size_t(r.SegCount) - 1], r.Chords[0]);
        EXPECT_EQ(r.Chords[size_t(r.SegCount)], -1) << "no chord beyond the blanks";
    }
}

TEST(WImpostArc, NoBlanksWithoutAnArchABlankProfileOrRoomForTheMargin)
{
    ParamScope<double> margin(WARC_MARG, 0), shtp(WARC_SHTP, 0), tech(WARC_TECH, 0), frez0(WARC_FREZ, 0);
    WoodArch a;
    TArcSegments r;
    // A marker: after each refusal it must still be 77, which shows that a call returning false
    // leaves the record as it was.
    r.SegCount = 77;
    EXPECT_FALSE(a.Bar.CalcArcSegments(r)) << "no blank profile";
    EXPECT_EQ(r.SegCount, 77);

    MillingRectangle m;
    // The straight bar gets a valid blank profile, so its shape is the only reason left for the
    // refusal.
    m.Mullion.BlankProfile.ID = WoodArch::BlankId;
    EXPECT_FALSE(m.Mullion.CalcArcSegments(r)) << "a straight bar";
    EXPECT_EQ(r.SegCount, 77);

    a.Bar.BlankProfile.ID = WoodArch::BlankId;
    {
        // With no cutter allowance, half of this margin is longer than the outer radius, so its
        // arc sine does not exist and no angle can be laid out.
        ParamScope<double> wide(WARC_MARG, 2 * WoodArch::OuterRadius + 1);
        EXPECT_FALSE(a.Bar.CalcArcSegments(r)) << "a margin wider than the arch";
        EXPECT_EQ(r.SegCount, 77);
    }

    // Less room for chords than blanks: every figure, no chord.
    TArcSegments few;
    // Room for two chords where three blanks come out. The chords are then left out altogether,
    // not cut short, and the call still succeeds.
    few.Chords.assign(2, 0);
    ASSERT_TRUE(a.Bar.CalcArcSegments(few));
    EXPECT_EQ(few.SegCount, 3);
    EXPECT_EQ(few.Chords, std::vector<double>(2, 0));
    EXPECT_GT(few.CutLength, 0);

    // A board too narrow for the ring lays out nothing, and says so only by the empty record.
    ParamScope<double> frez(WARC_FREZ, 30);
    TArcSegments narrow;
    EXPECT_TRUE(a.Bar.CalcArcSegments(narrow));
    EXPECT_EQ(narrow.SegCount, 0);
    EXPECT_EQ(narrow.NeedWidth, 0);
}

TEST(WImpostCut, RecordOfAMullion)
{
    CutParams params;
    MillingRectangle m;
    m.Mullion.Prof.WD_PROF_BRUS = 701;
    // Chosen to tell the two lengths apart: the cutting length is rounded to 1240, while the net
    // length stays 1234.56 - 10 = 1224.56.
    m.Mullion.StoredLength = 1234.56;
    m.T.R.Frame.OpeningType = TOpeningType::BalconyDoor;

    const TCutRecord r = Cut(m.Mullion).Record;
    EXPECT_EQ(r.Length, 1240);
    EXPECT_EQ(r.ProfId, 701) << "the timber profile";
    EXPECT_EQ(r.WoodFrameWidth, 78);
    EXPECT_EQ(r.WoodSashWidth, 68);
    EXPECT_DOUBLE_EQ(r.IronLength, 1224.56) << "the net length keeps its fractions";
    EXPECT_EQ(r.ZT, 'T');
    EXPECT_EQ(r.FirstPass, 1);
    EXPECT_EQ(r.WinTp, 2);
    EXPECT_EQ(r.Flags, 3);
    // Begin first (b above e): side A is side 2; each end is cut by the impost cutter of the
    // frame bar's milling facing the mullion, as deep as that milling's impost line, square.
    ASSERT_EQ(r.Millings.size(), 4);
    ExpectEntry(r.Millings[0], Milling(62, 1));
    ExpectEntry(r.Millings[1], Milling(61, 1));
    const double net = 1234.56 - 10;
    // What remains after the depth of 14 and the cutter's extra 3: 1224.56 - 17 = 1207.56. Both
    // ends agree because the top and bottom bars carry the same millings.
    ExpectEntry(r.Millings[2], Milling(53, 2, 14, 0, net - 14 - 3));
    ExpectEntry(r.Millings[3], Milling(53, 2, 14, 0, net - 14 - 3));

    // Turned over, the end comes first and the sides change places.
    std::swap(m.Mullion.b, m.Mullion.e);
    const TCutRecord turned = Cut(m.Mullion).Record;
    ExpectEntry(turned.Millings[0], Milling(61, 1));
    ExpectEntry(turned.Millings[1], Milling(62, 1));
}

// The length is rounded to a whole number before it is rounded to tens: 1234.6 becomes 1235 and
// then 1240, where a single rounding would give 1230. 1234.4 becomes 1234 and then 1230.
TEST(WImpostCut, RoundedLengthIsInTens)
{
    const struct {
        double Stored, Rounded;
    } cases[] = {{1234.6, 1240}, {1234.4, 1230}, {1230, 1230}, {1244.5, 1240}, {0, 0}};
    MillingRectangle m;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Stored);
        m.Mullion.StoredLength = c.Stored;
        EXPECT_EQ(Cut(m.Mullion).Record.Length, c.Rounded);
    }
}

TEST(WImpostCut, EndMachiningByKind)
{
    CutParams params;
    // The net length is 530. The impost cutter leaves 530 - 14 - 3 = 513, the end milling 530 - 12
    // - 1 = 517 and cutter 45 leaves 530 - 9 - 2 = 519.
    const double net = 540 - 10;
    const struct {
        const char *Name;
        TEndMachining End;
        uint8_t JointByte;
        int32_t NeighbourRole;
        TMillingEntry Expected;
    } cases[] = {
        {"kind 0: the neighbour's impost cutter", {0, 0, 0}, 0, 1, Milling(53, 2, 14, 0, net - 14 - 3)},
        {"kind 0 at a role-2 bar: the end milling", {0, 0, 0}, 0, 2, Milling(40, 2, 12, 0, net - 12 - 1)},
        {"kind 4 as kind 0", {4, 0, 0}, 0, 1, Milling(53, 2, 14, 0, net - 14 - 3)},
        {"kind 1: the end milling, square", {1, 0, 0}, 0, 1, Milling(40, 2, 12, 0, net - 12 - 1)},
        {"kind 2: the impost cutter", {2, 0, 0}, 0, 1, Milling(53, 2, 14, 0, net - 14 - 3)},
        {"kind 2 with its parameter: the end milling", {2, 0, 1}, 0, 1, Milling(40, 2, 12, 0, net - 12 - 1)},
        {"kind 2 at a lug end: the end milling", {2, 0, 0}, WoodJoint::Lug, 1, Milling(40, 2, 12, 0, net - 12 - 1)},
        {"kind 3 with a cutter: its depth", {3, 0, 45}, 0, 1, Milling(45, 2, 9, 0, net - 9 - 2)},
        {"kind 3 without: the end milling", {3, 0, 0}, 0, 1, Milling(40, 2, 12, 0, net - 12 - 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        MillingRectangle m;
        // Only the begin is varied, and its entry is the third in the record, after the two side
        // millings.
        m.Mullion.BegMachining = c.End;
        m.Mullion.Ends.JointB.Flags = c.JointByte;
        // The top bar is the neighbour at the mullion's begin, so its role decides between the
        // impost cutter and the end milling when the kind leaves that open.
        m.Top.ProfType = c.NeighbourRole;
        const TCutRecord r = Cut(m.Mullion).Record;
        ASSERT_EQ(r.Millings.size(), 4);
        // The angle is 0 in every case, since the mullion meets the top bar squarely.
        ExpectEntry(r.Millings[2], c.Expected);
    }
}

TEST(WImpostCut, PinAndLugCuttersAndTheirDepths)
{
    MillingRectangle m;
    TWImpost &transom = Rect::W(m.T.R.AddTransom(300, false)); // its begin on the mullion
    // Replaces 61 and 62, as both millings of the neighbour are read: the facing one names the
    // cutter, while the far one gives the length of the pin or lug.
    m.Mullion.MillSide1.Id = 31;                               // the far side
    m.Mullion.MillSide2.Id = 30;                               // facing the transom
    // Pins and lugs reach through the neighbour's base size of 68 and then by their own length: 68
    // + 25 = 93 for a lug, 68 + 20 = 88 for a pin. The impost flag overrides the joint kind and
    // gives 14, and a joint of kind 0 is treated as a pin.
    const struct {
        bool Impost;
        uint8_t JointKind;
        int32_t Tool;
        double Depth;
    } cases[] = {{false, WoodJoint::Lug, 52, 68 + 25},
                 {false, WoodJoint::Pin, 51, 68 + 20},
                 {true, WoodJoint::Lug, 53, 14},
                 {false, 0, 51, 68 + 20}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Impost << " " << int(c.JointKind));
        TMillingEntry entry;
        // A depth that no case expects, so a call that leaves it unset is noticed.
        double depth = -1;
        transom.EndToolAndLength(&m.Mullion, c.Impost, c.JointKind, entry, depth);
        EXPECT_EQ(entry.FrezId, c.Tool);
        EXPECT_EQ(depth, c.Depth);
    }
}

TEST(WImpostCut, SlantedEndsAreMachinedAlongTheCut)
{
    CutParams params;
    // The left frame bar meets the top and the bottom in 45-degree mitres; at a role-2 neighbour
    // both ends take the end milling (12 deep, 1 more for the cutter).
    MillingRectangle m;
    TWImpost &left = Rect::W(m.T.R.Left);
    left.StoredLength = 600;
    left.RawSize = 88;
    // Without this the mitres would take the neighbours' impost cutter 53 and the figures below
    // would not hold.
    m.Top.ProfType = m.Bottom.ProfType = 2;
    const TCutRecord r = Cut(left).Record;
    ASSERT_EQ(r.Millings.size(), 4);
    // At b the angle is taken at the outer corner b1 (45 degrees):
    // x = (sin 45° (W_AXR_W + raw) + W_AXR_H + depth + delta) / sin 45° = 118 + 33·√2.
    const double atB = 118 + 33 * std::sqrt(2.0);
    // The length is 590 - 164.67 + 20, about 445.33. The angle is negative at the begin and
    // positive at the end.
    ExpectEntry(r.Millings[2], Milling(40, 2, 12, -45, 600 - 10 - atB + 20));
    // At e at the inner corner e1 (135 degrees):
    // x = (W_AXR_H + depth - sin 45° W_AXR_W + delta) / sin 45° = 33·√2 - 30.
    const double atE = 33 * std::sqrt(2.0) - 30;
    ExpectEntry(r.Millings[3], Milling(40, 2, 12, 45, 600 - 10 - atE + 20));
}

TEST(WImpostCut, SashBarsHaveTheOvertakingFirst)
{
    // With no overtaking cutter the entry is still written, with tool 0, so the side and end
    // millings keep their places in the list.
    for (const int32_t obgon : {0, 33}) {
        SCOPED_TRACE(obgon);
        MillingRectangle m;
        m.T.Wood.ObgonFrez = obgon;
        TWImpost &bottom = m.Bottom;
        // Role 3 turns the frame bar into a sash bar for the record, which gives five entries
        // instead of four.
        bottom.ProfType = 3;
        bottom.MillSide1.Id = 11;
        bottom.MillSide2.Id = 12;
        const TCutRecord r = Cut(bottom).Record;
        ASSERT_EQ(r.Millings.size(), 5);
        ExpectEntry(r.Millings[0], Milling(obgon, 1));
        ExpectEntry(r.Millings[1], Milling(11, 1)); // side B
        ExpectEntry(r.Millings[2], Milling(12, 3)); // side A, milled after the overtaking
        EXPECT_EQ(r.Millings[3].Tp, 2);
        EXPECT_EQ(r.Millings[4].Tp, 2);
        // Within these two bits a sash bar has 4, where a frame bar has 8.
        EXPECT_EQ(r.Flags & 0xC, 4);
    }
}

TEST(WImpostCut, Flags)
{
    // The sums can be read from the rows: 3 is in all of them, 8 marks a frame bar, 4 a sash bar,
    // 0x40 a horizontal bar and 0x800 the extension bar. 0x80 depends on the side and the view
    // sign: left with -1 or right with +1. The top bar has it as well: 0x80 + 0x40 + 8 + 3 = 0xCB.
    const struct {
        const char *Name;
        int32_t Role;
        uint8_t Pos;
        int32_t HingeSign;
        bool Extension;
        int32_t Flags;
    } cases[] = {
        {"left frame bar, view sign -1", 1, PosFlag::Left | PosFlag::Vertical, -1, false, 0x8B},
        {"left frame bar, view sign +1", 1, PosFlag::Left | PosFlag::Vertical, 1, false, 0x0B},
        {"right frame bar, view sign +1", 1, PosFlag::Right | PosFlag::Vertical, 1, false, 0x8B},
        {"right frame bar, view sign -1", 1, PosFlag::Right | PosFlag::Vertical, -1, false, 0x0B},
        {"top frame bar", 1, PosFlag::Top | PosFlag::Horizontal, 1, false, 0xCB},
        {"bottom sash bar", 3, PosFlag::Bottom | PosFlag::Horizontal, -1, false, 0x47},
        {"vertical extension bar", 4, PosFlag::Vertical, -1, true, 0x803},
        {"a role with no flag of its own", 18, PosFlag::Horizontal, -1, false, 0x43},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        MillingRectangle m;
        // The mullion plays every role in turn. Role, position and view sign are simply assigned,
        // and its geometry stays the same.
        m.Mullion.ProfType = c.Role;
        m.Mullion.PosFlags = c.Pos;
        m.Mullion.ExtensionBar = c.Extension;
        m.T.R.Frame.HingeSign = c.HingeSign;
        EXPECT_EQ(Cut(m.Mullion).Record.Flags, c.Flags);
    }
}

TEST(WImpostCut, AnArchIsCutFromTheWidestBlankProfile)
{
    CutParams params;
    ParamScope<double> margin(WARC_MARG, 0), frez(WARC_FREZ, 0), shtp(WARC_SHTP, 0), tech(WARC_TECH, 0);
    WoodArch a;
    a.Bar.Prof.WD_PROF_BRUS = 701;
    // A number left from an earlier run must not survive, so it differs from the profile that the
    // lookup returns.
    a.Bar.BlankProfile.ID = 999; // cleared and looked up again
    a.T.R.Frame.OpeningType = TOpeningType::LightDoor;
    a.T.R.Lookup.Widest[{Rect::System, 22}] = WoodArch::BlankId;

    const TCutBar cut = Cut(a.Bar);
    // The straight top bar above gives 0xCB; the arch adds 0x200 and lacks the 0x40 of a
    // horizontal bar, which leaves 0x200 + 0x80 + 8 + 3.
    EXPECT_EQ(cut.Record.Flags, 0x28B) << "top arched frame bar";
    // The boards are cut from the blank's timber, so the bar's own 701 is replaced.
    EXPECT_EQ(cut.Record.ProfId, WoodArch::BlankTimber);
    EXPECT_EQ(a.Bar.BlankProfile.ID, WoodArch::BlankId);
    ASSERT_FALSE(a.T.R.Lookup.WidestCalls.empty());
    EXPECT_EQ(a.T.R.Lookup.WidestCalls.back().WinType, 3);
    TArcSegments blanks;
    // Works only after the cut, which has left the blank profile on the bar; without one the
    // calculation refuses.
    ASSERT_TRUE(a.Bar.CalcArcSegments(blanks));
    EXPECT_EQ(cut.Arc.BlankCount, 3);
    EXPECT_EQ(cut.Arc.BlankAngle, blanks.EndAngle);
    EXPECT_EQ(cut.Arc.BlankLength, blanks.CutLength);
    EXPECT_EQ(cut.Arc.BlankProfId, WoodArch::BlankId);
    double radius = 0, height = 0, chord = 0;
    a.Bar.GetArcParams(radius, height, chord);
    EXPECT_EQ(cut.Arc.Radius, radius);
    EXPECT_EQ(cut.Arc.Chord, chord);
    // Square ends along the radii.
    EXPECT_NEAR(cut.Record.Millings[2].Angle, 0, 1e-6);

    // Without a blank profile in the system the bar keeps its own timber and no blank data.
    a.T.R.Lookup.Widest.clear();
    const TCutBar plain = Cut(a.Bar);
    EXPECT_EQ(plain.Record.ProfId, 701);
    EXPECT_EQ(a.Bar.BlankProfile.ID, 0);
    EXPECT_EQ(plain.Arc.BlankCount, 0);
}

TEST(WImpostCut, SecondPassTakesTheGluedBlanksAndNoEndConnectors)
{
    ParamScope<double> margin(WARC_MARG, 0), frez(WARC_FREZ, 0), shtp(WARC_SHTP, 0), tech(WARC_TECH, 0);
    WoodArch a;
    // The table of widest profiles stays empty here, so the blank data can come only from the
    // profile already on the bar.
    a.Bar.BlankProfile = a.T.R.Lookup.Profiles[WoodArch::BlankId];
    TCutBar arc;
    a.Bar.FillCutRecordAlt(arc);
    EXPECT_EQ(arc.Arc.BlankCount, 3);
    EXPECT_EQ(arc.Arc.BlankProfId, WoodArch::BlankId);
    EXPECT_GT(arc.Arc.BlankLength, 0);

    // The hole of an end neighbour takes the connector of the neighbour's joint.
    MillingRectangle m;
    // Both joints of both neighbours get connector 77, so a connector taken over at either end of
    // the mullion would show up as a number other than 0.
    for (TImpost *frame : {static_cast<TImpost *>(&m.Top), static_cast<TImpost *>(&m.Bottom)})
        frame->Ends.JointB.ConnectorId = frame->Ends.JointE.ConnectorId = 77;
    TCutBar straight;
    m.Mullion.FillCutRecordAlt(straight);
    // The first and last holes are those of the end neighbours; with fewer than two, the checks
    // below would look at the same hole or at none.
    ASSERT_GE(straight.Record.Holes.size(), 2);
    EXPECT_EQ(straight.Record.Holes.first().Connector, 0);
    EXPECT_EQ(straight.Record.Holes.last().Connector, 0);
}

TEST(WImpostCut, CutOrderKey)
{
    // The tens tell the kind, 2 for a frame bar and 1 for a sash bar; the units tell the side:
    // left 4, right 3, top 2, bottom 1. A sash against the bar exchanges top and bottom, so the
    // top frame bar goes from 22 to 21. An ordinary impost gets 1, an extension bar 0 unless it
    // lies at the bottom.
    const struct {
        const char *Name;
        TBarKind Kind;
        int32_t Role;
        uint8_t Pos;
        bool WithSash, Extension;
        int32_t Key;
    } cases[] = {
        {"left frame bar", TBarKind::FrameBar, 1, PosFlag::Left, false, false, 24},
        {"right frame bar", TBarKind::FrameBar, 1, PosFlag::Right, false, false, 23},
        {"top frame bar", TBarKind::FrameBar, 1, PosFlag::Top, false, false, 22},
        {"bottom frame bar", TBarKind::FrameBar, 1, PosFlag::Bottom, false, false, 21},
        {"top frame bar under a sash", TBarKind::FrameBar, 1, PosFlag::Top, true, false, 21},
        {"bottom frame bar under a sash", TBarKind::FrameBar, 1, PosFlag::Bottom, true, false, 22},
        {"left sash bar", TBarKind::SashBar, 3, PosFlag::Left, false, false, 14},
        {"bottom sash bar", TBarKind::SashBar, 3, PosFlag::Bottom, false, false, 11},
        {"mullion", TBarKind::Impost, 4, PosFlag::Vertical, false, false, 1},
        {"transom", TBarKind::Impost, 4, PosFlag::Horizontal, false, false, 1},
        {"extension bar", TBarKind::Impost, 4, PosFlag::Vertical, false, true, 0},
        {"extension bar at the bottom", TBarKind::Impost, 4, PosFlag::Bottom, false, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Rect t;
        TWImpost &bar = Rect::W(t.R.Mullion);
        // Kind, role and position are assigned separately because the key is made from all three;
        // changing one does not update the others.
        bar.Kind = c.Kind;
        bar.ProfType = c.Role;
        bar.PosFlags = c.Pos;
        bar.ExtensionBar = c.Extension;
        if (c.WithSash)
            t.SashAgainst(&bar, {500, 300});
        EXPECT_EQ(bar.CutOrderKey(), c.Key);
    }
}

TEST(WImpostCut, OneCopyWithoutSplitImposts)
{
    Rect t;
    TWImpost &bar = Rect::W(t.R.Mullion);
    bar.MillSide1.Id = 61;
    // The list holds plain pointers to the bars owned by the pieces, so its entries are valid only
    // while the pieces exist.
    std::vector<TWImpost *> list;
    std::vector<TWoodPiece> pieces;
    bar.SplitAtSepImposts(list, pieces);
    ASSERT_EQ(pieces.size(), 1);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0], pieces[0].Piece.get());
    // Even an undivided bar is handed out as a copy, with Source leading back to the original.
    // Changes to the piece do not reach the bar in the frame.
    EXPECT_NE(pieces[0].Piece.get(), &bar);
    EXPECT_EQ(pieces[0].Source, &bar);
    // A tolerance of 0 asks for exactly the same points: copying must not recompute them.
    EXPECT_TRUE(PointNear(pieces[0].Piece->b, bar.b, 0));
    EXPECT_TRUE(PointNear(pieces[0].Piece->e, bar.e, 0));
    EXPECT_EQ(pieces[0].Piece->MillSide1.Id, 61);
}

// The milling corners (begin side 1, begin side 2, end side 2, end side 1) lie on b1, b2, e1, e2
// here; every transform keeps them on those corners.
TEST(WImpostCut, MillingCornersFollowTheTransforms)
{
    // The corners run round the outline, so e1 follows b2 on the same side and e2 closes the ring
    // on the side of b1.
    const auto onCorners = [](const TWImpost &bar) {
        return PointNear(bar.MillCorners[0], bar.b1, 1e-9L) && PointNear(bar.MillCorners[1], bar.b2, 1e-9L) &&
               PointNear(bar.MillCorners[2], bar.e1, 1e-9L) && PointNear(bar.MillCorners[3], bar.e2, 1e-9L);
    };
    // Every side and end gets its own values, so an exchange, or the lack of one, can be told from
    // any single field.
    const auto prepare = [](TWImpost &bar) {
        bar.MillCorners = {bar.b1, bar.b2, bar.e1, bar.e2};
        bar.MillSide1 = {.Id = 1, .Depth = 11};
        bar.MillSide2 = {.Id = 2, .Depth = 22};
        bar.OperSide1 = 0x201;
        bar.OperSide2 = 0x402;
        bar.BegMachining = {1, 5, 0};
        bar.EndMachining = {3, 7, 45};
    };
    const TGeoPoint acrossX{1, 0};
    // The mirror axis is the vertical x = 500; the normal points along x.
    const TGeoLine axisX500 = LineByPoints({500, 0}, {500, 1});

    {
        SCOPED_TRACE("a frame bar mirrored exchanges its ends");
        Rect t;
        TWImpost &top = Rect::W(t.R.Top);
        prepare(top);
        // The result tells the caller what changed places: 2 for the ends, 1 for the sides.
        ASSERT_EQ(top.Mirror(acrossX, axisX500), 2);
        EXPECT_TRUE(onCorners(top));
        // The machining of an end moves as a whole, with its kind and both parameters.
        EXPECT_EQ(top.BegMachining, (TEndMachining{3, 7, 45}));
        EXPECT_EQ(top.EndMachining, (TEndMachining{1, 5, 0}));
        EXPECT_EQ(top.MillSide1.Id, 1) << "the sides stay";
        EXPECT_EQ(top.OperSide1, 0x201);
    }
    {
        SCOPED_TRACE("a mullion mirrored exchanges its sides");
        Rect t;
        TWImpost &mullion = Rect::W(t.R.Mullion);
        prepare(mullion);
        ASSERT_EQ(mullion.Mirror(acrossX, axisX500), 1);
        EXPECT_TRUE(onCorners(mullion));
        // Number, depth and operation word belong together and must all change sides, or a milling
        // would be cut to the depth of the other.
        EXPECT_EQ(mullion.MillSide1.Depth, 22);
        EXPECT_EQ(mullion.MillSide2.Depth, 11);
        EXPECT_EQ(mullion.OperSide1, 0x402);
        EXPECT_EQ(mullion.OperSide2, 0x201);
        EXPECT_EQ(mullion.BegMachining, (TEndMachining{1, 5, 0})) << "the ends stay";
    }
    {
        SCOPED_TRACE("moved and rescaled");
        Rect t;
        TWImpost &left = Rect::W(t.R.Left);
        prepare(left);
        left.TransformPoints({15, -5});
        EXPECT_TRUE(onCorners(left));
        left.Rescale({100, 100}, 2);
        EXPECT_TRUE(onCorners(left));
        EXPECT_EQ(left.Scale, 2);
        // The corner starts at (0, 0) and is moved to (15, -5). Rescaling by 2 halves its distance
        // from (100, 100), giving (57.5, 47.5).
        EXPECT_TRUE(PointNear(left.MillCorners[0], {(0 + 15 - 100) / 2.0 + 100, (0 - 5 - 100) / 2.0 + 100}, 1e-9L));
    }
}

// The detail picture of an arched wooden bar shows the boards it is glued from.
TEST(WImpostCut, TheDetailPictureOfAnArchShowsItsBlanks)
{
    ParamScope<double> margin(WARC_MARG, 0), frez(WARC_FREZ, 0), shtp(WARC_SHTP, 0), tech(WARC_TECH, 0);
    const QChar separator = vh::text::decimalSeparator();
    vh::text::setDecimalSeparator('.');
    // Measures and draws the same arch with and without a blank profile in the lookup, and
    // collects what the two pictures are compared by.
    const auto picture = [](bool blankProfile) {
        struct Result {
            QStringList Texts;
            std::vector<int> OuterTextX;
            int Arcs = 0;
            double CentreX = 0;
            Extended Top = 0;
            int32_t BlankId = 0;
            TArcSegments Blanks;
        } result;
        WoodArch a;
        TDrawParams params;
        params.Mode = TDrawParams::DetailMode;
        a.T.R.Frame.DrawParams = &params;
        // Only the lookup is filled, not the bar, so a profile found on the bar afterwards must
        // come from the measuring or drawing.
        if (blankProfile)
            a.T.R.Lookup.Widest[{WoodRectangle::System, 22}] = WoodArch::BlankId;
        Extended width, height, bottom, left, right;
        a.Bar.MeasureDetails(width, height, result.Top, bottom, left, right);
        vh::gdi::RecordingDeviceContext dc;
        Extended out[6];
        a.Bar.DrawDetails(&dc, 1, out);
        result.BlankId = a.Bar.BlankProfile.ID;
        // For the plain arch this returns false and leaves the empty record, which is why the
        // outer length is searched for only when there is a blank profile.
        a.Bar.CalcArcSegments(result.Blanks);
        const QString outer = vh::text::formatFixed(result.Blanks.OuterLength, 2);
        for (const vh::gdi::RecordedCall *c : dc.callsNamed("TextOut")) {
            result.Texts << c->text;
            // The labels are recognised by their text, and the first argument is the x at which
            // each was written.
            if (blankProfile && c->text == outer)
                result.OuterTextX.push_back(c->args[0]);
        }
        result.Arcs = int(dc.callsNamed("Arc").size());
        result.CentreX = double(a.Bar.Detail.Layout.Centre.X);
        return result;
    };

    const auto plain = picture(false);
    EXPECT_EQ(plain.BlankId, 0);
    EXPECT_EQ(plain.Arcs, 0);

    const auto glued = picture(true);
    EXPECT_EQ(glued.BlankId, WoodArch::BlankId) << "looked up for the picture";
    ASSERT_EQ(glued.Blanks.SegCount, 3);
    // One arc for each board, as with the three angle labels and the three inner lengths; the
    // plain picture draws none.
    EXPECT_EQ(glued.Arcs, 3);
    const QString angle = vh::text::formatFixed(glued.Blanks.EndAngle, 2) + QChar(0x00B0);
    EXPECT_EQ(glued.Texts.count(angle), 3);
    EXPECT_EQ(glued.Texts.count(vh::text::formatFixed(glued.Blanks.InnerLength, 2)), 3);
    ASSERT_EQ(glued.OuterTextX.size(), 3);
    // Three boards: the middle one over the middle of the arc, the others either side of it.
    EXPECT_NEAR(glued.OuterTextX[1], glued.CentreX, 1.5);
    // Boards at equal distances left and right of the centre have x values adding up to twice the
    // centre.
    EXPECT_NEAR(glued.OuterTextX[0] + glued.OuterTextX[2], 2 * glued.CentreX, 40) << "leaders differ in length";
    EXPECT_GT(glued.Top, plain.Top) << "the boards and their leaders stand above the arch";
    vh::text::setDecimalSeparator(separator);
}
