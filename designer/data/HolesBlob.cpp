/*
 * Serialises a cut bar into one binary stream. BuildHolesBlob writes the record's fields in
 * sequence and lets two helpers insert the handle and sash lists. Values carry no names, so a
 * reader finds them only by their order and the counts before the lists; moving or resizing one
 * write shifts everything after it.
 */
#include "designer/data/HolesBlob.h"

#include "designer/core/CutRecord.h"
#include "platform/binary/BinaryIO.h"

using vh::bin::BinaryWriter;

namespace {

// An entry of a list, a zero entry past its end.
template <class T>
T entryOr(const QVector<T> &list, int index)
{
    // Ptrs may be shorter than the announced count; zeros fill the gap so that the number of
    // entries still matches it.
    return index < list.size() ? list[index] : T{};
}

void writeHandles(BinaryWriter &w, const TPosList &handles)
{
    const int32_t count = handles.Count();
    w.i32(count);
    // Values and numbers form two separate runs: two handles take 4 + 16 + 8 = 28 bytes.
    for (int32_t i = 0; i < count; ++i)
        w.f64(handles.Values[i]);
    for (int32_t i = 0; i < count; ++i)
        w.i32(entryOr(handles.Ptrs, i));
}

void writeSashNumbers(BinaryWriter &w, const TPosList &sashes)
{
    const int32_t count = sashes.Count();
    w.i32(count);
    for (int32_t i = 0; i < count; ++i)
        w.i32(entryOr(sashes.Ptrs, i));
}

} // namespace

QByteArray BuildHolesBlob(const TCutBar &bar)
{
    const TCutRecord &r = bar.Record;
    BinaryWriter w;
    w.u8('H');
    w.f64(r.Length);
    w.f64(r.WoodFrameWidth);
    w.i32(r.ProfId);
    w.i32(r.Flags);
    w.f64(r.HandleOffset);
    w.i32(static_cast<int32_t>(r.Holes.size()));
    for (const TCutHole &hole : r.Holes) {
        w.u8(hole.Sides);
        w.f64(hole.Pos);
        w.f64(hole.Width);
    }
    w.f64(r.IronLength);
    w.i32(r.IronId);

    // Without free handles each of the three lists stands as one zero entry.
    w.i32(static_cast<int32_t>(r.FreeHandles.size()));
    if (r.FreeHandles.isEmpty()) {
        // These 17 bytes follow a count of 0, so a reader has to step over one near limit, one far
        // limit and one side even then.
        w.zeros(8 + 8 + 1);
    } else {
        for (const TCutFreeHandle &h : r.FreeHandles)
            w.f64(h.NearLimit);
        for (const TCutFreeHandle &h : r.FreeHandles)
            w.f64(h.FarLimit);
        for (const TCutFreeHandle &h : r.FreeHandles)
            w.u8(h.SashSide);
    }

    // Connectors, and the angles further down, have no count of their own; they rely on the one
    // written before the holes and must keep the same hole order.
    for (const TCutHole &hole : r.Holes)
        w.i32(hole.Connector);
    w.u8(r.DrainageMode);
    w.u8(r.FrameOption);
    for (const TCutHole &hole : r.Holes)
        w.f64(hole.Angle);
    // The flag is inverted: FirstPass 0 is stored as 1, any other value as 0.
    w.u8(r.FirstPass == 0 ? 1 : 0);

    writeHandles(w, bar.Handles);
    w.i32(r.ConnectorB);
    w.i32(r.ConnectorE);
    w.u8(r.CoverStrip);
    w.u8(r.FreeSpanSet);
    w.f64(r.FreeSpanStart);
    w.f64(r.FreeSpanEnd);
    w.i32(r.LockElemId);
    w.f64(r.SashBarMeasure);
    writeSashNumbers(w, bar.Sashes);

    w.i32(static_cast<int32_t>(r.Valves.size()));
    for (const TCutValve &v : r.Valves) {
        w.i32(v.ProfId);
        w.f64(v.Pos);
    }
    w.i32(static_cast<int32_t>(r.Operations.size()));
    for (const TCutOperation &op : r.Operations) {
        w.f64(op.Pos);
        // The code is cut to 10 characters, one below the field width of 11.
        w.fixedText(op.Code.left(10), 11);
    }
    w.i32(r.HandleHeight);
    return w.take();
}
