/*
 * Checks the snapshot a frame model makes of itself: SaveToSvFrame turns bars, planes and sashes
 * into plain save records in which pointers have become indices, and SaveToStream writes the frame
 * as bytes. The tests build a frame, change a few fields, and compare the record's fields or the
 * keyed entries that TBufData reads from Extras. Later tests run the helpers that work on finished
 * records: clearing suppliers, scaling points and collecting glass. Frames keep plain pointers to
 * the fake windows, so a test that attaches a window detaches it again before the window is
 * destroyed.
 */
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/stream/SvFrameOps.h"
#include "designer/model/tests/DImpostTestSupport.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/SmallConstructionStream.h"
#include "designer/util/BufData.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

namespace {

std::string HexText(const QByteArray &bytes) { return bytes.toHex().toStdString(); }

// A design window that answers what a snapshot asks of it.
class SnapshotWindow final : public FakeDesignWindow {
public:
    int32_t Material() const override { return MaterialCode; }
    // The three byte arrays have different contents, so a mix-up between their keys in the extras
    // would be noticed.
    QByteArray WriteParamsToStream() const override { return "params"; }
    QByteArray SaveSizeLines() const override { return "lines"; }
    QByteArray SaveConnectors() const override { return "conn"; }
    std::optional<QPointF> BlockItemPosition(const TMainFrame *) const override { return Item; }
    int32_t BlockValue() const override { return 71; }
    int32_t BlockValue2() const override { return 72; }
    int32_t SubPositionNumber() const override { return SubNumber; }
    QList<TDesignWindow *> SubPositions() const override { return Subs; }

    int32_t MaterialCode = 1;
    std::optional<QPointF> Item;
    int32_t SubNumber = 0;
    // Holds plain pointers; the windows belong to the test that fills the list.
    QList<TDesignWindow *> Subs;
};

// A handle or hinge marker on the bar at its handle point.
TFittings *AddMarker(TImpost &bar, uint8_t kind, uint8_t mode)
{
    // The bar's fittings list takes over the marker, so the returned pointer is good only as long
    // as the bar keeps it.
    auto marker = std::make_unique<TFittings>(&bar);
    // A handle sits at the centre and any other kind at AtC1. Tests compare these placement codes
    // with the saved flags.
    marker->Setup(kind, {0, 1}, &bar.HandlePnt, kind == TFittings::Handle ? TFittings::AtCentre : TFittings::AtC1, 1);
    // Set after Setup, so the snapshot sees this mode whatever Setup may have chosen.
    marker->PosMode = mode;
    return bar.Fittings.append(std::move(marker));
}

// The rectangle with its two openings (left and right of the mullion) glazed, and a sash of four
// bars in the right one whose first bar carries a handle.
struct SashedRectangle {
    SashedRectangle()
    {
        // Tests look for these numbers again in the records: glass 44, supplier 9 and a thickness
        // of 4.
        TGlassDescr glass;
        glass.IsSet = 1;
        glass.IdGlass = 44;
        glass.IdProv = 9;
        glass.GlsSz[0] = 4;
        glass.PckTp = 0;
        glass.Comment = QStringLiteral("4 мм");
        // Left is added before Right, so their plane indices are 0 and 1. The sash's ParentPlane
        // and the 1-based plane number in the overrides blob depend on this order.
        Left = r.AddOpening({&r.Left->b2, &r.Mullion->b1, &r.Mullion->e2, &r.Left->e1});
        Right = r.AddOpening({&r.Mullion->b2, &r.Right->e1, &r.Right->b2, &r.Mullion->e1});
        // The glass is set by corner, through the corner points of both openings, before the right
        // one receives its sash.
        for (TPlane *plane : {Left, Right})
            for (const TPlaneVertex &v : plane->Vertices)
                r.Frame.SetGlassOnBars(v.Corner, glass);
        Sash = r.FillWithSash(Right);
        Sash->OVBase = &r.Lookup;
        Sash->Scale = 1;
        Sash->KindCode = TFrameKind::TurnL;
        Sash->SashNumber = 1;
        // The corners are in ring order, so bar i runs from c[i] to c[i + 1] and the last bar
        // closes the ring back to c[0].
        const TGeoPoint c[] = {{530, 60}, {940, 60}, {940, 540}, {530, 540}};
        TImpost *parents[] = {r.Mullion, r.Bottom, r.Right, r.Top};
        for (int i = 0; i < 4; ++i) {
            // The sash's bar list owns the new bar; the returned pointer is used only to fill it
            // in.
            TImpost *bar = Sash->Bars.append(TImpost::CreateByProfile(Sash, 3, 1, 0));
            bar->Kind = TBarKind::SashBar;
            const TGeoPoint b = c[i], e = c[(i + 1) % 4];
            SetStraight(*bar, b, e, b, b, e, e);
            // The parents array is one step ahead of the bars: bar 0 gets parents[3], the top bar,
            // and bar 1 gets parents[0], the mullion. In the records these become the indices 3
            // and 4.
            bar->ParentBars = {parents[(i + 3) % 4]};
        }
        // Only the first sash bar knows its source points in the parent frame, so the other three
        // show what is stored without them.
        Sash->Bars[0]->Links.LinkB = &r.Mullion->b2;
        Sash->Bars[0]->Links.LinkE = &r.Right->e1;
        // The middle of the first sash bar: (530 + 940) / 2 = 735.
        Sash->Bars[0]->HandlePnt = {735, 60};
        AddMarker(*Sash->Bars[0], TFittings::Handle, TFittings::ModeMiddle);
    }

    RectangleFrame r;
    // Left and Right are openings here, while r.Left and r.Right are bars of the frame.
    TPlane *Left = nullptr;
    TPlane *Right = nullptr;
    TMainFrame *Sash = nullptr;
};

QByteArray Stream(const TMainFrame &frame)
{
    vh::bin::BinaryWriter out;
    frame.SaveToStream(out);
    return out.take();
}

} // namespace

TEST(FrameSnapshot, OuterFrameBarsNameTheirNeighboursByIndex)
{
    RectangleFrame r;
    r.Mullion->Links.NeighbourB = nullptr; // a mullion without its begin neighbour
    const TSaveFrame s = r.Frame.SaveToSvFrame();
    EXPECT_EQ(s.ParentPlane, -1);
    // The record keeps the order of the frame's bar list: left 0, bottom 1, right 2, top 3,
    // mullion 4. The index checks in the other tests rely on it.
    ASSERT_EQ(s.Imposts.size(), 5u);
    const TSaveImpost &mullion = s.Imposts[4];
    // A missing neighbour is stored as -1, since 0 is the valid index of the left bar.
    EXPECT_EQ(mullion.NbB, -1);
    EXPECT_EQ(mullion.NbE, 1);
    EXPECT_EQ(s.Imposts[0].NbB, 3); // the ring: left ends on top and bottom
    EXPECT_EQ(s.Imposts[0].NbE, 1);
    // The top bar still lists the mullion, although the mullion's own link to its begin neighbour
    // was cleared. The list and the links are saved independently.
    EXPECT_EQ(s.Imposts[3].Neighbours, (std::vector<int32_t>{0, 2, 4}));
    for (const TSaveImpost &bar : s.Imposts) {
        EXPECT_TRUE(bar.ParentBars.empty());
        EXPECT_TRUE(bar.Reserved.empty());
        EXPECT_EQ(bar.SpecialId1, -1);
        EXPECT_EQ(bar.SpecialId2, -1);
        // Four bytes of FF, one for each corner neighbour that is not there.
        EXPECT_EQ(bar.CornerNbs, 0xFFFFFFFFu);
    }
    EXPECT_EQ(mullion.Points[0].X, 500);
    EXPECT_EQ(mullion.Points[3].X, 470);
    EXPECT_EQ(mullion.Kind, 0);
    EXPECT_EQ(s.Imposts[0].Kind, 3);
}

// A decorative bar adds its side bits, overlay ids and width keys to the common record.
TEST(FrameSnapshot, DecorativeBarAddsItsOwnFields)
{
    DecorModules modules;
    DecorFrame frame;
    modules.Bind(frame);
    frame.Scale = 2;
    // The side is coded in the flags as 0 for outside, 8 for inside and 16 for both. An overlay
    // that the side does not use has the id -1.
    const struct {
        TDecorSide Side;
        uint8_t Flags;
        int32_t OutId, InId;
    } cases[] = {
        {TDecorSide::Outside, 0, 301, -1},
        {TDecorSide::Inside, 8, -1, 302},
        {TDecorSide::Both, 16, 301, 302},
    };
    for (const auto &c : cases) {
        const auto bar = TDImpost::Create(&frame, TDImpost::DecorRole, frame.ProfSysId, frame.FrameColorId, c.Side);
        bar->WidthFixed = 1;
        // Under key 9 this becomes the eight bytes 0000000000404540. Each entry in the extras is a
        // key, a type number and the value; here type 2 holds a double and type 3 a byte.
        bar->DecorWidth = 42.5;
        TSaveImpost saved;
        bar->SaveToSvFrame(saved);
        EXPECT_EQ(saved.Flags, c.Flags) << int(c.Side);
        EXPECT_EQ(saved.ProfType, 19);
        EXPECT_EQ(saved.SpecialId1, c.OutId);
        EXPECT_EQ(saved.SpecialId2, c.InId);
        // Keys in ascending order: the bar's own 8 and 9 before the common 14.
        EXPECT_EQ(HexText(saved.Extras), "08000000"
                                         "03000000"
                                         "01"
                                         "09000000"
                                         "02000000"
                                         "0000000000404540"
                                         "0e000000"
                                         "03000000"
                                         "00");
        // And back: the rebuilt bar has the side, the overlays and the width.
        const auto back = TDImpost::CreateFromSaved(&frame, saved);
        EXPECT_EQ(back->Side, c.Side);
        EXPECT_EQ(back->DecorWidth, 42.5);
    }
}

TEST(FrameSnapshot, FrameWithoutBarsKeepsItsHeader)
{
    TMainFrame frame;
    frame.Scale = 2.5;
    frame.KindCode = TFrameKind::Transom;
    // With the own net off, and no window, drainage or reverse handle, the flags word comes down
    // to the 8 expected below.
    frame.OwnNet = 0;
    const TSaveFrame s = frame.SaveToSvFrame();
    EXPECT_TRUE(s.Imposts.empty());
    EXPECT_TRUE(s.Planes.empty() && s.Planes2.empty() && s.Sashes.empty() && s.Shpros.empty());
    EXPECT_EQ(s.Scale, 2.5);
    EXPECT_EQ(s.Kind, 7);
    EXPECT_EQ(s.Reserved, -1);
    EXPECT_EQ(s.Flags, 8);
    // An outer frame ends its record with five empty counts: bars, planes, second planes, muntin
    // layouts and sashes.
    vh::bin::BinaryWriter out;
    frame.SaveToStream(out);
    // Five counts of four bytes are 20 bytes, which is 40 zero digits.
    EXPECT_EQ(HexText(out.buffer().right(20)), std::string(40, '0'));
}

TEST(FrameSnapshot, EveryBarKeepsItsExclusionInItsExtras)
{
    RectangleFrame r;
    // Only the mullion is excluded, so the left bar shows the entry is written for a value of 0
    // too.
    r.Mullion->Excluded = 1;
    const TSaveFrame s = r.Frame.SaveToSvFrame();
    // Key 14, a byte: the smallest extras a bar can have.
    EXPECT_EQ(HexText(s.Imposts[0].Extras), "0e0000000300000000");
    // Nine bytes: the key 0e000000, the type 03000000 and the value 01.
    EXPECT_EQ(HexText(s.Imposts[4].Extras), "0e0000000300000001");
}

TEST(FrameSnapshot, BarExtrasKeepManualOperationsAndArcFlags)
{
    RectangleFrame r;
    // The fraction and the Cyrillic letter check that both the position and the code text survive
    // the way through the blob.
    r.Top->AddManualOperation({1, 250.5, QStringLiteral("Д8")});
    r.Bottom->Shape = TBarShape::Arc;
    r.Bottom->be = ArcOf({500, 0}, 570, {30, 570}, {970, 570});
    // Only the second flag is set, which separates key 18 from key 17 in the checks below.
    r.Bottom->ArcFlag2 = 1;
    r.Left->ArcFlag1 = 1; // a straight bar keeps no arc flags
    const TSaveFrame s = r.Frame.SaveToSvFrame();
    const TBufData top(s.Imposts[3].Extras);
    QByteArray ops;
    // Key 15 holds the list of manual operations as a blob, and ReadList must be able to read it
    // back.
    ASSERT_TRUE(top.GetBlob(15, ops));
    const auto read = TImpostManualSettedOperation::ReadList(ops);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Side, 1);
    EXPECT_EQ(read[0].Position, 250.5);
    EXPECT_EQ(read[0].CodeText(), QStringLiteral("Д8"));
    const TBufData bottom(s.Imposts[1].Extras);
    uint8_t flag = 0;
    // A flag that is not set has no entry at all, so GetByte fails instead of giving 0.
    EXPECT_FALSE(bottom.GetByte(17, flag));
    EXPECT_TRUE(bottom.GetByte(18, flag));
    EXPECT_EQ(flag, 1);
    // The one entry left is the exclusion under key 14. ArcFlag1 is dropped because this bar's
    // shape is not an arc.
    EXPECT_EQ(TBufData(s.Imposts[0].Extras).Count(), 1);
    EXPECT_EQ(s.Imposts[1].ArcRadius, 570);
    EXPECT_EQ(s.Imposts[1].ArcCenter.X, 500);
    // The arc's middle is taken from point 50 of the curve that ArcOf built.
    EXPECT_EQ(s.Imposts[1].ArcMid.X, r.Bottom->be->Points[50].X);
    EXPECT_EQ(s.Imposts[1].Shape, 1);
}

TEST(FrameSnapshot, CornerNeighbourWordTakesOneByteEach)
{
    RectangleFrame r;
    // Index 256 has to exist, so the list needs at least 257 bars.
    while (r.Frame.Bars.size() < 257)
        r.AddBar(TBarKind::Impost);
    // FF stands for no neighbour, so 254 is the largest index that one byte can hold without being
    // mistaken for none.
    TImpost *const at254 = r.Frame.Bars[254];
    TImpost *const at256 = r.Frame.Bars[256];
    // Belongs to no frame, so looking it up in the frame's bar list must fail.
    const std::unique_ptr<TImpost> detachedBar = TImpost::CreateByProfile(nullptr, 4, 1, 0);
    TImpost *const detached = detachedBar.get();
    // The word is filled from the low byte up: B1, B2, E1, E2. In the first case top is 03, none
    // is FF, bottom is 01 and index 254 is FE, which reads as 0xFE01FF03.
    struct Case {
        TImpost *B1, *B2, *E1, *E2;
        uint32_t Word;
    } cases[] = {
        {r.Top, nullptr, r.Bottom, at254, 0xFE01FF03u},
        // A bar beyond the byte's range is none in its own slot; the others keep theirs.
        {at256, r.Top, at256, r.Left, 0x00FF03FFu},
        // A bar outside the list fills its slot and every later one.
        {r.Top, detached, r.Bottom, r.Left, 0xFFFFFF03u},
    };
    for (const Case &c : cases) {
        r.Mullion->Links.NeighbourB1 = c.B1;
        r.Mullion->Links.NeighbourB2 = c.B2;
        r.Mullion->Links.NeighbourE1 = c.E1;
        r.Mullion->Links.NeighbourE2 = c.E2;
        TSaveImpost saved;
        r.Mullion->SaveToSvFrame(saved);
        EXPECT_EQ(saved.CornerNbs, c.Word) << std::hex << c.Word;
    }
    // The detached bar was declared after the frame and is destroyed before it, so the mullion
    // must not keep a link to it.
    r.Mullion->Links.NeighbourB1 = r.Mullion->Links.NeighbourB2 = nullptr;
    r.Mullion->Links.NeighbourE1 = r.Mullion->Links.NeighbourE2 = nullptr;
}

TEST(FrameSnapshot, FlagsWordFromTheFrameAndItsWindow)
{
    // Drainage 1 adds 32 and drainage 2 adds 64. The reverse handle value is shifted up by seven
    // bits: 1 gives 128, 2 gives 256 and 3 gives both. Material 3 has the bit 512 of its own and
    // is not the sum of materials 1 and 2.
    struct Case {
        int32_t Material; // 0 without a window
        int32_t FrameFlags;
        uint8_t OwnNet;
        int32_t Drainage, Reverse;
        bool Sash;
        int32_t Word;
    } cases[] = {
        {0, 0, 0, 0, 0, false, 8},       {0, 1, 1, 0, 0, false, 8 | 4 | 16},
        {0, 0, 0, 1, 0, false, 8 | 32},  {0, 0, 0, 2, 3, false, 8 | 64 | 128 | 256},
        {0, 0, 0, 2, 1, true, 8 | 128}, // drainage is the outer frame's only
        {1, 0, 0, 0, 0, false, 8 | 1},   {2, 0, 0, 0, 2, false, 8 | 2 | 256},
        {3, 0, 0, 0, 0, false, 8 | 512},
    };
    for (const Case &c : cases) {
        SashedRectangle f;
        SnapshotWindow window;
        window.MaterialCode = c.Material;
        TMainFrame &frame = c.Sash ? *f.Sash : f.r.Frame;
        // For material 0 the frames get no window, which must leave the material bits clear.
        if (c.Material)
            f.r.Frame.OwnerForm = f.Sash->OwnerForm = &window;
        frame.FrameFlags = c.FrameFlags;
        frame.OwnNet = c.OwnNet;
        frame.DrainageMode = c.Drainage;
        frame.ReverseHandle = c.Reverse;
        EXPECT_EQ(frame.SaveToSvFrame().Flags, c.Word) << c.Word;
        // The window is declared after f and destroyed first, so neither frame may still point to
        // it when f goes.
        f.r.Frame.OwnerForm = f.Sash->OwnerForm = nullptr;
    }
}

TEST(FrameSnapshot, HandleModeTravelsInTheMarkerFlagBits)
{
    // The mode takes the top two bits of the flags, above the placement code.
    const std::pair<uint8_t, uint8_t> modes[] = {{TFittings::ModeFixed, 0x00},
                                                 {TFittings::ModeFree, 0x40},
                                                 {TFittings::ModeMiddle, 0x80},
                                                 {TFittings::ModeBalcony, 0xC0}};
    for (const auto &[mode, bits] : modes) {
        RectangleFrame r;
        r.Mullion->HandlePnt = {500, 300};
        AddMarker(*r.Mullion, TFittings::Handle, mode);
        // The hinge gets the same mode as the handle to prove that the mode bits are added for
        // handles only.
        AddMarker(*r.Mullion, TFittings::Hinge1, mode);
        // The snapshot is a temporary, so the bar is copied out of it; a reference into its list
        // would dangle after this line.
        const TSaveImpost saved = r.Frame.SaveToSvFrame().Imposts[4];
        ASSERT_EQ(saved.Connections.size(), 2u);
        const TSaveConnection &handle = saved.Connections[0];
        EXPECT_EQ(handle.Mode, mode);
        EXPECT_EQ(handle.MarkerKind, 0);
        EXPECT_EQ(handle.Flags, TFittings::AtCentre | bits);
        // The marker stands on the bar's HandlePnt, and 11 is the number saved for that point.
        EXPECT_EQ(handle.PointIndex, 11);
        EXPECT_EQ(handle.Point2.Y, 1);
        // The marker's sizes are cut to whole numbers by the cast before they are compared with
        // the record.
        EXPECT_EQ(handle.Value1, static_cast<int32_t>(r.Mullion->Fittings[0]->MarkW));
        EXPECT_EQ(handle.Value2, static_cast<int32_t>(r.Mullion->Fittings[0]->MarkL));
        // A hinge keeps its placement code as it is.
        EXPECT_EQ(saved.Connections[1].Flags, TFittings::AtC1);
        EXPECT_EQ(saved.Connections[1].MarkerKind, TFittings::Hinge1);
    }
}

TEST(FrameSnapshot, SashRecordsPointIntoTheirParentFrame)
{
    SashedRectangle f;
    const TSaveFrame s = f.r.Frame.SaveToSvFrame();
    ASSERT_EQ(s.Sashes.size(), 1u);
    const TSaveFrame &sash = s.Sashes[0];
    // The index of the right opening in the parent's plane list. An outer frame has -1 here.
    EXPECT_EQ(sash.ParentPlane, 1);
    EXPECT_EQ(sash.Kind, static_cast<int32_t>(TFrameKind::TurnL));
    EXPECT_EQ(sash.SashNumber, 1);
    ASSERT_EQ(sash.Imposts.size(), 4u);
    // Parent bars are indices into the parent's bar list, not the sash's own: 3 is the outer
    // frame's top bar.
    EXPECT_EQ(sash.Imposts[0].ParentBars, (std::vector<int32_t>{3}));
    EXPECT_EQ(sash.Imposts[1].ParentBars, (std::vector<int32_t>{4}));
    // Source points: the mullion's b2 (bar 4, point 4), the right bar's e1 (bar 2, point 5); a
    // bar without them stores -1 twice.
    const TBufData first(sash.Imposts[0].Extras);
    const TBufData second(sash.Imposts[1].Extras);
    // Keys 10 and 11 are the bar and the point of the begin link, keys 12 and 13 those of the end
    // link.
    const std::pair<int32_t, int32_t> expected[] = {{10, 4}, {11, 4}, {12, 2}, {13, 5}};
    for (const auto &[key, value] : expected) {
        int32_t v = 0;
        EXPECT_TRUE(first.GetInt(key, v));
        EXPECT_EQ(v, value) << key;
        EXPECT_TRUE(second.GetInt(key, v));
        EXPECT_EQ(v, -1) << key;
    }
    // The outer frame's price keys are the outer frame's only.
    double price = 0;
    EXPECT_TRUE(TBufData(s.Extras).GetDouble(1, price));
    EXPECT_FALSE(TBufData(sash.Extras).GetDouble(1, price));
    // The sash has no sashes of its own, so the tree ends here.
    EXPECT_TRUE(sash.Sashes.empty());
}

TEST(FrameSnapshot, PlanesKeepTheirGlassAndExclusions)
{
    SashedRectangle f;
    // The flags differ between the two openings so that the one-byte blobs below show whose value
    // was stored.
    f.Left->BeadExcluded = 1;
    f.Right->Excluded = 1;
    // One override on a bar, one on a glass and one on neither, which covers both kinds of
    // reference in the blob and the case without any.
    TWorkElem barOff{&f.r.Frame, f.r.Mullion, 500, 3, 0, 1};
    TWorkElem glassOff{&f.r.Frame, f.Right->GetGlassDescr(), 600, 9, 2, 1};
    TWorkElem frameOff{&f.r.Frame, nullptr, 700, 5, 0, 0};
    f.r.Frame.Overrides = {barOff, glassOff, frameOff};
    const TSaveFrame s = f.r.Frame.SaveToSvFrame();
    ASSERT_EQ(s.Planes.size(), 2u);
    ASSERT_EQ(s.Planes[0].Vertices.size(), 4u);
    const TSavePlane::TInfPnt &v = s.Planes[0].Vertices[1];
    EXPECT_EQ(v.IdGlass, 44);
    EXPECT_EQ(v.HasGlass, 1);
    // Vertex 1 of the left opening is the mullion's b1, which lies at 470, 30 short of the
    // mullion's axis at 500.
    EXPECT_EQ(v.Point.X, 470);
    EXPECT_EQ(v.Glass.IdProv, 9);
    EXPECT_TRUE(s.Planes2.empty());

    const TBufData extras(s.Extras);
    QByteArray blob;
    // Key 11 has the single byte 00, the left opening's Excluded. The right opening is excluded
    // and holds the sash, yet no 01 appears for it.
    ASSERT_TRUE(extras.GetBlob(11, blob));
    EXPECT_EQ(HexText(blob), "00");
    ASSERT_TRUE(extras.GetBlob(12, blob));
    vh::bin::BinaryWriter compact;
    f.Left->GetGlassDescr()->WriteCompact(compact);
    // Exactly one compact descriptor long, so the blob has an entry for one opening, just as keys
    // 11 and 26 do.
    EXPECT_EQ(HexText(blob), HexText(compact.buffer()));
    ASSERT_TRUE(extras.GetBlob(26, blob));
    EXPECT_EQ(HexText(blob), "01");
    ASSERT_TRUE(extras.GetBlob(30, blob));
    // Kind, element, extra, excluded, 1-based bar, 1-based plane of the glass.
    EXPECT_EQ(HexText(blob), "03000000"
                             "f4010000"
                             "00000000"
                             "01000000"
                             "05000000"
                             "00000000"
                             "09000000"
                             "58020000"
                             "02000000"
                             "01000000"
                             "00000000"
                             "02000000"
                             "05000000"
                             "bc020000"
                             "00000000"
                             "00000000"
                             "00000000"
                             "00000000");
    // This frame has neither FrameFlags 1 nor hardware lines, so key 29 is absent and not an empty
    // list.
    EXPECT_FALSE(extras.GetBlob(29, blob));
}

TEST(FrameSnapshot, HandMadeKitKeepsItsHardwareLines)
{
    RectangleFrame r;
    // Marks the kit as hand-made.
    r.Frame.FrameFlags = 1;
    TWorkLine a, b;
    a.ElemId = 11;
    a.Sale = 2.5;
    a.Purchase = 1.5;
    a.Quantity = 3;
    b.ElemId = 12;
    r.Frame.FurLines = {a, b};
    // One zone for two lines: the second line has no zone of its own and must be written with 0.
    r.Frame.FurLineZones = {7};
    QByteArray blob;
    ASSERT_TRUE(TBufData(r.Frame.SaveToSvFrame().Extras).GetBlob(29, blob));
    // The count 2, then 28 bytes a line: element, sale and purchase as doubles, quantity and zone.
    // The sale price 2.5 is 0000000000000440, and the zone 7 follows the quantity 3.
    EXPECT_EQ(HexText(blob), "02000000"
                             "0b000000"
                             "0000000000000440"
                             "000000000000f83f"
                             "03000000"
                             "07000000"
                             "0c000000"
                             "0000000000000000"
                             "0000000000000000"
                             "00000000"
                             "00000000");
}

TEST(FrameSnapshot, BlockWindowValuesGoWithTheOuterFrame)
{
    RectangleFrame r;
    SnapshotWindow window;
    window.Item = QPointF(12.5, -3);
    // An owner window alone is not enough: the snapshot taken before ShownInOwnerWindow is set has
    // no block entries.
    r.Frame.OwnerWindow = &window;
    const TBufData hidden(r.Frame.SaveToSvFrame().Extras);
    QByteArray blob;
    EXPECT_FALSE(hidden.GetBlob(3, blob));
    r.Frame.ShownInOwnerWindow = 1;
    const TBufData shown(r.Frame.SaveToSvFrame().Extras);
    ASSERT_TRUE(shown.GetBlob(3, blob));
    EXPECT_EQ(blob, "params");
    ASSERT_TRUE(shown.GetBlob(4, blob));
    EXPECT_EQ(blob, "lines");
    ASSERT_TRUE(shown.GetBlob(8, blob));
    EXPECT_EQ(blob, "conn");
    double x = 0, y = 0;
    // The item's position is split into two doubles, x under key 5 and y under key 6.
    EXPECT_TRUE(shown.GetDouble(5, x));
    EXPECT_TRUE(shown.GetDouble(6, y));
    EXPECT_EQ(x, 12.5);
    EXPECT_EQ(y, -3);
    int32_t v7 = 0, v9 = 0;
    EXPECT_TRUE(shown.GetInt(7, v7));
    EXPECT_TRUE(shown.GetInt(9, v9));
    EXPECT_EQ(v7, 71);
    EXPECT_EQ(v9, 72);
    // The window is destroyed before the frame, so the frame lets go of it here.
    r.Frame.ShownInOwnerWindow = 0;
    r.Frame.OwnerWindow = nullptr;
}

TEST(FrameSnapshot, OfferMainPositionEmbedsItsSubPositions)
{
    FakeMainWindow mainWindow;
    RectangleFrame outer, subA, subB;
    // Makes the two sub-positions' frames differ, so the order of the embedded records matters.
    subB.Frame.Scale = 2;
    SnapshotWindow window, windowA, windowB;
    windowA.Frames = {&subA.Frame};
    windowB.Frames = {&subB.Frame};
    window.Subs = {&windowA, &windowB};
    outer.Frame.OwnerForm = &window;
    subA.Frame.OwnerForm = &window; // a sub-position's frame would embed again if it could

    // Sub-positions are embedded only when every condition holds: offer mode, a main position with
    // number 0, a frame in each sub-position, and a flag of 0. Each later case breaks one of them.
    struct Case {
        bool Offer;
        int32_t SubNumber;
        bool EmptySub;
        uint8_t Flag;
        bool Embedded;
    } cases[] = {
        {true, 0, false, 0, true}, {false, 0, false, 0, false}, {true, 1, false, 0, false},
        {true, 0, true, 0, false}, {true, 0, false, 1, false},
    };
    for (const Case &c : cases) {
        mainWindow.CommProp = c.Offer;
        window.SubNumber = c.SubNumber;
        // One sub-position without a frame prevents the whole blob, including the record of the
        // other sub-position.
        windowB.Frames = c.EmptySub ? QList<TMainFrame *>{} : QList<TMainFrame *>{&subB.Frame};
        QByteArray blob;
        const bool embedded = TBufData(outer.Frame.SaveToSvFrame(c.Flag).Extras).GetBlob(31, blob);
        EXPECT_EQ(embedded, c.Embedded) << c.Offer << c.SubNumber << c.EmptySub << int(c.Flag);
        if (!embedded)
            continue;
        // Flag 1 stops the embedding. Since subA's frame points to the main window, a snapshot
        // with flag 0 would take in the sub-positions again.
        const std::vector<TSaveFrame> frames = {subA.Frame.SaveToSvFrame(1), subB.Frame.SaveToSvFrame(1)};
        vh::bin::BinaryWriter block;
        WriteSvFrameBlock(frames, block);
        // The blob under key 31 is the same block that WriteSvFrameBlock produces for the
        // sub-positions' frames in order.
        EXPECT_EQ(HexText(blob), HexText(block.buffer()));
        EXPECT_FALSE(TBufData(frames[0].Extras).GetBlob(31, blob));
    }
    outer.Frame.OwnerForm = subA.Frame.OwnerForm = nullptr;
}

TEST(FrameSnapshot, ClearPlaneGlassProvForgetsTheSuppliersOfTheWholeTree)
{
    SashedRectangle f;
    // An opening without vertices comes first, so the helper must cope with a plane that has no
    // first vertex and still reach the next one.
    f.Sash->Planes.append(std::make_unique<TPlane>(f.Sash, TProfileRecord{}));
    TPlane *glazed = f.Sash->Planes.append(std::make_unique<TPlane>(f.Sash, TProfileRecord{}));
    for (TImpost *bar : f.Sash->Bars) {
        glazed->AddVertex(&bar->b1, nullptr);
        // Uses the right opening's glass, with glass 44 and supplier 9, so the sash has a supplier
        // to lose.
        f.Sash->SetGlassOnBars(&bar->b1, *f.Right->GetGlassDescr());
    }
    TSaveFrame s = f.r.Frame.SaveToSvFrame();
    ASSERT_EQ(s.Sashes[0].Planes.size(), 2u);
    ClearPlaneGlassProv(s);
    for (const TSavePlane &plane : s.Planes) {
        EXPECT_EQ(plane.Vertices[0].Glass.IdProv, 0);
        EXPECT_EQ(plane.Vertices[1].Glass.IdProv, 9); // only the first vertex
    }
    EXPECT_TRUE(s.Sashes[0].Planes[0].Vertices.empty());
    EXPECT_EQ(s.Sashes[0].Planes[1].Vertices[0].Glass.IdProv, 0);
    // Only the supplier is cleared; the glass id stays.
    EXPECT_EQ(s.Sashes[0].Planes[1].Vertices[0].Glass.IdGlass, 44);
}

TEST(FrameSnapshot, ScalingDividesOnlyTheBarPoints)
{
    SashedRectangle f;
    TSaveFrame s = f.r.Frame.SaveToSvFrame();
    // A copy from before the scaling, to prove which points were left alone.
    const TSaveFrame before = s;
    // Different divisors for x and y would reveal a mixed-up axis. The mullion's point 3 goes from
    // (470, 60) to (235, 15).
    ScaleSvFrameX(s, 2);
    ScaleSvFrameY(s, 4);
    EXPECT_EQ(s.Imposts[4].Points[3].X, 235);
    EXPECT_EQ(s.Imposts[4].Points[3].Y, 15);
    // Scaling goes down into the sashes: 530 / 2 = 265 and 60 / 4 = 15.
    EXPECT_EQ(s.Sashes[0].Imposts[0].Points[0].X, 265);
    EXPECT_EQ(s.Sashes[0].Imposts[0].Points[0].Y, 15);
    EXPECT_EQ(s.Planes[0].Vertices[0].Point.X, before.Planes[0].Vertices[0].Point.X);
    EXPECT_EQ(s.Imposts[4].ArcCenter.X, before.Imposts[4].ArcCenter.X);
}

TEST(FrameSnapshot, SmallConstructionStreamIsByteExact)
{
    // The expected bytes depend on the fixture too, so a change to SashedRectangle or
    // RectangleFrame can fail this test while the writer is unchanged.
    SashedRectangle f;
    f.Left->BeadExcluded = 1;
    f.r.Frame.Overrides = {TWorkElem{&f.r.Frame, f.r.Mullion, 500, 3, 0, 1}};
    f.r.Frame.ExtraPrice = 150;
    f.r.Frame.PaintText = QStringLiteral("Белый@@");
    f.r.Frame.KitName = QStringLiteral("Общий комплект");
    const QByteArray stream = Stream(f.r.Frame);
    // The expected text is split into lines for reading, and the line breaks are removed before it
    // is turned into bytes.
    const QByteArray golden = QByteArray::fromHex(QByteArray(SmallConstructionStream).replace('\n', ""));
    EXPECT_EQ(HexText(stream), HexText(golden));
}

namespace {

// A plane whose first vertex names the glass and carries a descriptor of that thickness.
TSavePlane GlassPlane(int32_t glassId, int32_t thickness)
{
    TSavePlane::TInfPnt v;
    v.IdGlass = glassId;
    v.Glass.IsSet = 1;
    v.Glass.GlsSz[0] = thickness;
    TSavePlane plane;
    // The second vertex stays at its defaults, so the glass can only be found through the first
    // one.
    plane.Vertices = {v, TSavePlane::TInfPnt()};
    return plane;
}

TGlassDescr Thickness(int32_t mm)
{
    TGlassDescr g;
    g.IsSet = 1;
    g.GlsSz[0] = mm;
    return g;
}

} // namespace

TEST(FrameSnapshot, GlassOfTheTreeIsCollectedOnceEach)
{
    TSaveFrame sash;
    // Glass 2 also occurs in the outer frame, which checks for duplicates between a sash and its
    // parent.
    sash.Planes = {GlassPlane(2, 6), GlassPlane(3, 8)};
    TSaveFrame s;
    // Two planes here must be passed over: one with glass id 0, although its descriptor has a
    // thickness of 5, and one without vertices.
    s.Planes = {GlassPlane(1, 4), GlassPlane(0, 5), TSavePlane(), GlassPlane(2, 6)};
    s.Sashes = {sash};
    FakeProfileLookup lookup;
    // Loaded, glass 3 is the same unit as glass 1.
    lookup.StoredGlass = {{1, Thickness(24)}, {2, Thickness(32)}, {3, Thickness(24)}};
    FakeMainWindow mainWindow;
    // Without offer mode the glasses are loaded by id, and repeats are dropped by comparing the
    // loaded descriptors: id 2 is loaded twice and listed once, and id 3 equals id 1 at 24. In
    // offer mode nothing is loaded and the saved descriptors count, so 4 is already known and 6
    // and 8 are new.
    struct Case {
        bool Offer;
        std::vector<int32_t> Loaded;
        std::vector<int32_t> Collected; // thicknesses, the one already listed first
        std::vector<int32_t> Added;
    } cases[] = {
        {false, {1, 2, 2, 3}, {4, 24, 32}, {24, 32}},
        {true, {}, {4, 6, 8}, {6, 8}},
    };
    for (const Case &c : cases) {
        mainWindow.CommProp = c.Offer;
        lookup.LoadedGlassIds.clear();
        // The list is not empty at the start. An entry already there stays in front and is not
        // reported as added.
        std::vector<TGlassDescr> glasses = {Thickness(4)};
        std::vector<TGlassDescr> added;
        GetGlassFromSvFrame(s, glasses, &lookup, &added);
        // The order shows the walk: the frame's own planes first, then those of its sashes.
        EXPECT_EQ(lookup.LoadedGlassIds, c.Loaded);
        std::vector<int32_t> collected, addedSizes;
        for (const TGlassDescr &g : glasses)
            collected.push_back(g.GlsSz[0]);
        for (const TGlassDescr &g : added)
            addedSizes.push_back(g.GlsSz[0]);
        EXPECT_EQ(collected, c.Collected) << c.Offer;
        EXPECT_EQ(addedSizes, c.Added) << c.Offer;
    }
}
