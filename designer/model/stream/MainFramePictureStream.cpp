// The construction picture a position stores beside its design stream, and the sash size
// records of its saving.
#include "designer/core/PictureStream.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/bar/PictureFloatPoints.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/opening/Plane.h"
#include "platform/binary/BinaryIO.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// How far dimension records stand off their lines in a construction picture.
constexpr int32_t PictureTickLength = 40;

// A partial dimension line within this of the overall one is not repeated.
constexpr double RepeatTolerance = 0.9;

// The point and the origin are each turned into float points before they are subtracted, so
// rounding acts on the two values and not on their difference. Opening marks, opening numbers and
// dimension records all take their coordinates from here.
TFloatPoint MapAsFloats(const TPictureTransform &transform, TGeoPoint p)
{
    return FloatPointDiv(FloatPointSub(MakeFloatPoint(p), MakeFloatPoint(transform.Origin)), transform.Divisor);
}

void WriteFloatPoint(vh::bin::BinaryWriter &stream, TFloatPoint p) { WritePicturePoint(stream, {p.X, p.Y}); }

TFloatPoint Middle(TFloatPoint p, TFloatPoint q) { return {(p.X + q.X) / 2, (p.Y + q.Y) / 2}; }

// The flags byte of the header: bit 1 leaves the horizontal partial lines out, bit 2 the vertical
// ones; a row stays out while it has no partial line or its first one repeats the overall line.
uint8_t LeftOutRows(const TSizeLineList &lines)
{
    // True means the row is left out, so a list without active partial lines gives 3. A value is
    // kept only while its row is still out, which makes it the value of the first partial line and
    // not of the latest.
    bool horizontal = true, vertical = true;
    double horizontalPart = 0, verticalPart = 0;
    for (const TSizeLine *line : lines) {
        if (!line->Active)
            continue;
        const uint8_t f = line->Flags;
        const double d = line->Value;
        if ((f & TSizeLine::Horizontal) && !(f & TSizeLine::Overall) && horizontal) {
            horizontalPart = d;
            horizontal = false;
        }
        if ((f & TSizeLine::Vertical) && !(f & TSizeLine::Overall) && vertical) {
            verticalPart = d;
            vertical = false;
        }
        // The comparison sees only the partial line that came before the overall one in the list,
        // so the order of the list matters. A first part of 1200.5 against an overall 1200 differs
        // by 0.5 and puts the row out again; parts of 700 and 500 compare 700 with 1200 and the
        // row stays.
        if (f == (TSizeLine::Horizontal | TSizeLine::Overall) && std::abs(horizontalPart - d) < RepeatTolerance)
            horizontal = true;
        if (f == (TSizeLine::Vertical | TSizeLine::Overall) && std::abs(verticalPart - d) < RepeatTolerance)
            vertical = true;
    }
    return static_cast<uint8_t>((horizontal ? 1 : 0) + (vertical ? 2 : 0));
}

// Takes the same leftOut byte that went into the header, so the header and the lines that follow
// it agree. Overall lines are written whatever the byte says; only active partial lines are
// dropped by it.
void WriteSizeLines(const TSizeLineList &lines, uint8_t leftOut, vh::bin::BinaryWriter &stream,
                    const TPictureTransform &transform)
{
    for (const TSizeLine *line : lines) {
        if (!line->Active)
            continue;
        if (!line->IsOverall() && ((line->IsHorizontal() && (leftOut & 1)) || (line->IsVertical() && (leftOut & 2))))
            continue;
        line->WritePicture(stream, transform);
    }
}

// The bar's records: a decorative bar's own, the outline of any other bar that is drawn as a
// profile.
void WriteBar(const TImpost &bar, vh::bin::BinaryWriter &stream, const TPictureTransform &transform)
{
    // A decorative bar is finished here and must not reach the tests below, which would drop it or
    // write a profile outline for it.
    if (const TDImpost *decor = AsDecor(&bar)) {
        decor->WritePictureLine(stream, transform);
        return;
    }
    if (bar.ProfType == 2 || bar.IsCoverStrip() || bar.IsDecor || bar.DrawAsLineOnly())
        return;
    bar.WritePicture(stream, transform);
}

// The head announces three points, so exactly three must follow it; a mark with fewer or more
// would shift everything read after it.
void WriteMark(vh::bin::BinaryWriter &stream, TFloatPoint p1, TFloatPoint p2, TFloatPoint p3)
{
    WritePicturePointsHead(stream, TPictureRecord::OpeningMark, 3);
    for (const TFloatPoint p : {p1, p2, p3})
        WriteFloatPoint(stream, p);
}

// The lines that show how a sash opens, between the inner corners of its left and right sash bars.
void WriteOpeningMarks(const TMainFrame &sash, vh::bin::BinaryWriter &stream, const TPictureTransform &transform)
{
    TFloatPoint l1, l2, r1, r2;
    for (const TImpost *bar : sash.Bars) {
        if (bar->Kind != TBarKind::SashBar)
            continue;
        // When several sash bars carry the same side flag, the last one in the list sets the
        // corners. A bar with both flags would set both sides, since the tests are independent.
        if (bar->PosFlags & PosFlag::Left) {
            l1 = MapAsFloats(transform, bar->OverlapB1);
            l2 = MapAsFloats(transform, bar->OverlapE2);
        }
        if (bar->PosFlags & PosFlag::Right) {
            r1 = MapAsFloats(transform, bar->OverlapB1);
            r2 = MapAsFloats(transform, bar->OverlapE2);
        }
    }
    // The centre serves only the sliding arrows. It is the middle of the outermost corner values:
    // left corners at X 10 and right ones at X 110 give 60. For Y, l2 and r1 supply the smaller
    // end and l1 and r2 the larger, because the two side bars run in opposite directions.
    const float cx = (std::min(l1.X, l2.X) + std::max(r1.X, r2.X)) / 2;
    const float cy = (std::min(l2.Y, r1.Y) + std::max(l1.Y, r2.Y)) / 2;
    // The arrow of a sliding sash, 30 by 20 millimetres at the picture's scale.
    const TFloatPoint arrow = FloatPointDiv({30, 20}, transform.Divisor);
    // A turning sash gets an angle whose ends are the two corners of one side bar and whose tip is
    // the middle of the opposite bar. The tilt-turn kinds write that angle first and then a second
    // one from l1 to r2 with its tip midway between l2 and r1, which is the only mark of a
    // transom.
    switch (sash.KindCode) {
    case TFrameKind::TurnL:
    case TFrameKind::StulpL:
        WriteMark(stream, l2, Middle(r1, r2), l1);
        break;
    case TFrameKind::TurnR:
    case TFrameKind::StulpR:
        WriteMark(stream, r1, Middle(l2, l1), r2);
        break;
    case TFrameKind::TiltTurnL:
        WriteMark(stream, l2, Middle(r1, r2), l1);
        WriteMark(stream, l1, Middle(l2, r1), r2);
        break;
    case TFrameKind::TiltTurnR:
        WriteMark(stream, r1, Middle(l2, l1), r2);
        WriteMark(stream, l1, Middle(l2, r1), r2);
        break;
    case TFrameKind::Transom:
        WriteMark(stream, l1, Middle(l2, r1), r2);
        break;
    case TFrameKind::Sliding1:
        // The short leg comes first, then the long line towards the other side. With the centre at
        // (60, 50) and an arrow of 3 by 2 the points are (63, 48), (63, 50) and (57, 50); the
        // other sliding kind mirrors them in X.
        WriteMark(stream, {cx + arrow.X, cy - arrow.Y}, {cx + arrow.X, cy}, {cx - arrow.X, cy});
        break;
    case TFrameKind::Sliding2:
        WriteMark(stream, {cx - arrow.X, cy - arrow.Y}, {cx - arrow.X, cy}, {cx + arrow.X, cy});
        break;
    case TFrameKind::Unnamed:
    // These kinds still write a mark record, with three default points in place of mapped corners.
    case TFrameKind::TopHung:
        WriteMark(stream, {}, {}, {});
        break;
    case TFrameKind::Outer:
        break;
    }
}

} // namespace

// Writes a frame and then, by recursion, its sashes. The frame without a parent sets transform and
// counter, and the sashes go on with both, so the whole tree shares one scale and one numbering.
// False comes only from that top frame and before anything is written, which is why the result of
// the sash calls is not looked at.
bool TMainFrame::WritePlaneContours(vh::bin::BinaryWriter &stream, TPictureTransform &transform, int32_t &counter)
{
    if (!ParentFrame) {
        // The header needs the outer opening: without it the position stores no picture.
        if (OuterPlanes.isEmpty())
            return false;
        counter = 0;
        double aspect = 0;
        transform = OuterPlanes.first()->PictureTransform(&aspect);
        transform.TickLength = PictureTickLength;
        // Worked out once, because the header byte and the choice of lines must come from the same
        // value.
        const uint8_t leftOut = LeftOutRows(SizeLines);
        WritePictureHeader(stream, aspect, leftOut);
        WriteSizeLines(SizeLines, leftOut, stream, transform);
    }
    if (!OuterPlanes.isEmpty())
        OuterPlanes.first()->WriteContourPolyline(stream, transform);
    for (const TImpost *bar : Bars)
        WriteBar(*bar, stream, transform);
    if (KindCode != TFrameKind::Outer)
        WriteOpeningMarks(*this, stream, transform);
    for (const TPlane *plane : Planes) {
        // An occupied plane takes no number, so the numbers have no gaps. With three planes, the
        // second one occupied, this frame uses 1 and 2, and the first free plane of its sashes
        // gets 3.
        if (IsPlaneOccupied(plane))
            continue;
        ++counter;
        const vh::gdi::TPoint centre = plane->InnerCentre();
        WritePicturePointsHead(stream, TPictureRecord::OpeningNumber, 1);
        WriteFloatPoint(stream, MapAsFloats(transform, TGeoPoint{Extended(centre.X), Extended(centre.Y)}));
        stream.i32(counter);
    }
    for (const TExtSizeLine &mark : SizeMarks()) {
        WritePicturePointsHead(stream, TPictureRecord::Dimension, 2);
        WriteFloatPoint(stream, MapAsFloats(transform, mark.A));
        WriteFloatPoint(stream, MapAsFloats(transform, mark.B));
        stream.f64(mark.Length);
        stream.u8(TExtSizeLine::PictureFlags);
    }
    for (TMainFrame *sash : Sashes)
        sash->WritePlaneContours(stream, transform, counter);
    return true;
}

// Works in two passes over the same tree. Count adds the number of direct sashes at each frame, so
// an outer frame with two sashes, the first holding one more, gives 2 + 1 = 3. Fill then stores a
// frame before its own sashes: first sash, nested sash, second sash. The starting frame itself is
// not counted.
void TMainFrame::FillSashSizeRecord(int32_t &count, std::span<TSashSizeRec> records, qsizetype &cursor,
                                    TSashSizeMode mode)
{
    // The cursor is checked against the span, so a span that is too short leaves the remaining
    // sashes unrecorded instead of being overrun. The outer frame passes by without moving the
    // cursor.
    if (mode == TSashSizeMode::Fill && KindCode != TFrameKind::Outer && cursor >= 0 &&
        cursor < qsizetype(records.size())) {
        TSashSizeRec &record = records[size_t(cursor)];
        TSashExtents extents;
        GetExtents(extents, 0);
        record.Width = extents.Bottom;
        record.Height = extents.Right;
        // A stulp sash gets its code whatever its handle mode is, so this test has to come before
        // the mode.
        if (IsStulpKind(KindCode)) {
            record.HandleCode = -4;
        } else {
            switch (HandleMode) {
            case TFittings::ModeFixed:
                record.HandleCode = -1;
                break;
            case TFittings::ModeFree:
                // Only a free handle stores a height, cut to whole units: 1050.7 becomes 1050. The
                // other modes use negative codes, which keeps them apart from a height.
                record.HandleCode = static_cast<int32_t>(vh::text::trunc(extents.HandleHeight));
                break;
            case TFittings::ModeMiddle:
                record.HandleCode = -2;
                break;
            case TFittings::ModeBalcony:
                record.HandleCode = -3;
                break;
            default:
                break;
            }
        }
        ++cursor;
    }
    if (mode == TSashSizeMode::Count)
        count += static_cast<int32_t>(Sashes.size());
    for (TMainFrame *sash : Sashes)
        sash->FillSashSizeRecord(count, records, cursor, mode);
}

// The order and widths are the stored layout: two 8-byte values and a 4-byte one, 20 bytes a
// record.
void TMainFrame::WriteSashSizeRecord(vh::bin::BinaryWriter &stream, const TSashSizeRec &record)
{
    stream.f64(record.Width);
    stream.f64(record.Height);
    stream.i32(record.HandleCode);
}
