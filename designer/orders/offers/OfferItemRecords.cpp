/*
 * Converts the item and net lists of an offer file to and from their binary blocks, and packs the
 * Extra bytes and Kind values of particular items. Each writer and its reader handle the fields in
 * the same order, with no tags between them, so a change to one needs the same change in the other
 * and in the record's Size.
 */
#include "designer/orders/offers/OfferItemRecords.h"

#include "platform/binary/BinaryIO.h"
#include "platform/text/Encoding.h"

using vh::bin::BinaryReader;
using vh::bin::BinaryWriter;

namespace {

// Both widths are part of the record sizes. An item takes 5 * 4 + 5 + 31 + 1 + 12 * 4 + 4 = 109
// bytes, the last 4 being the length of Extra, and a net 6 * 4 + 5 + 31 + 1 = 61.
constexpr int PurposeSize = 5;
constexpr int ColorsSize = 31;

void WriteTexts(BinaryWriter &out, const QString &purpose, const QString &colors)
{
    // Texts are cut to one less than the field, so a purpose keeps 4 characters and the colors 30.
    out.fixedText(purpose.left(PurposeSize - 1), PurposeSize);
    out.fixedText(colors.left(ColorsSize - 1), ColorsSize);
}

// At most as many records as the rest of the data could hold.
int32_t RecordCount(BinaryReader &in, int recordSize) { return in.count(in.remaining() / recordSize); }

} // namespace

void WriteOfferItemRecords(BinaryWriter &out, const QList<TOfferItemRecord> &records)
{
    out.i32(int32_t(records.size()));
    for (const TOfferItemRecord &r : records) {
        for (int32_t value : {r.Position, r.Count, r.ArticleId, r.Width, r.Length})
            out.i32(value);
        WriteTexts(out, r.Purpose, r.Colors);
        out.u8(r.Hidden ? 1 : 0);
        for (int32_t value : r.Kind)
            out.i32(value);
        out.i32(int32_t(r.Extra.size()));
        out.bytes(r.Extra);
    }
}

QList<TOfferItemRecord> ReadOfferItemRecords(BinaryReader &in)
{
    // Size is the least an item can take, with Extra empty, so it gives an upper limit for the
    // count: 1000 bytes left allow at most 9 items. This also keeps a damaged count from reserving
    // a huge list.
    const int32_t count = RecordCount(in, TOfferItemRecord::Size);
    QList<TOfferItemRecord> records;
    records.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        TOfferItemRecord r;
        r.Position = in.i32();
        r.Count = in.i32();
        r.ArticleId = in.i32();
        r.Width = in.i32();
        r.Length = in.i32();
        r.Purpose = in.fixedText(PurposeSize);
        r.Colors = in.fixedText(ColorsSize);
        r.Hidden = in.u8() != 0;
        for (int32_t &value : r.Kind)
            value = in.i32();
        // The length is checked against the data left before the bytes are taken.
        r.Extra = in.bytes(in.count(in.remaining()));
        records << r;
    }
    return records;
}

void WriteOfferNetRecords(BinaryWriter &out, const QList<TOfferNetRecord> &records)
{
    out.i32(int32_t(records.size()));
    for (const TOfferNetRecord &r : records) {
        for (int32_t value : {r.Position, r.Count, r.Opening, r.NetType, r.Width, r.Height})
            out.i32(value);
        WriteTexts(out, r.Purpose, r.Colors);
        out.u8(r.Hidden ? 1 : 0);
    }
}

QList<TOfferNetRecord> ReadOfferNetRecords(BinaryReader &in)
{
    const int32_t count = RecordCount(in, TOfferNetRecord::Size);
    QList<TOfferNetRecord> records;
    records.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        TOfferNetRecord r;
        r.Position = in.i32();
        r.Count = in.i32();
        r.Opening = in.i32();
        r.NetType = in.i32();
        r.Width = in.i32();
        r.Height = in.i32();
        r.Purpose = in.fixedText(PurposeSize);
        r.Colors = in.fixedText(ColorsSize);
        r.Hidden = in.u8() != 0;
        records << r;
    }
    return records;
}

QString DripCharacteristic(const QByteArray &extra)
{
    if (extra.isEmpty())
        return {};
    // Only the last byte is dropped. DripExtra("AB", 12) makes "AB", a zero, "12" and a zero, and
    // the text returned still holds the inner zero and the 12, so it isn't the bare characteristic
    // that DripExtra takes.
    return vh::text::fromCp1251(extra.left(extra.size() - 1));
}

QByteArray DripExtra(const QString &characteristic, int32_t size)
{
    return vh::text::toCp1251(characteristic) + '\0' + QByteArray::number(size) + '\0';
}

TValvePlacement ValvePlacementFromExtra(const QByteArray &extra)
{
    TValvePlacement placement;
    // One byte, an int32 and one byte make 6. Longer data is accepted and its tail ignored.
    if (extra.size() < 6)
        return placement;
    BinaryReader in(extra);
    placement.Bar = in.u8();
    placement.Offset = in.i32();
    placement.Sash = in.u8();
    return placement;
}

QByteArray ValveExtra(const TValvePlacement &placement)
{
    BinaryWriter out;
    out.u8(placement.Bar);
    out.i32(placement.Offset);
    out.u8(placement.Sash);
    return out.take();
}

TPartHandData PartHandDataFromExtra(const QByteArray &extra)
{
    TPartHandData data;
    // Three int32 values make 12 bytes; anything shorter gives the defaults rather than an error.
    if (extra.size() < 12)
        return data;
    BinaryReader in(extra);
    data.HandPrice = in.i32();
    data.HandId = in.i32();
    data.IronId = in.i32();
    return data;
}

QByteArray PartHandExtra(const TPartHandData &data)
{
    BinaryWriter out;
    for (int32_t value : {data.HandPrice, data.HandId, data.IronId})
        out.i32(value);
    return out.take();
}

// Panes are stored codes first, then thicknesses, but spacers widths first, then kinds. The second
// pane thus reads kind[3] and kind[6], the second spacer kind[9] and kind[11]. Other fields of
// descr keep their values.
TGlassDescr &GlassDescrFromOfferRecord(TGlassDescr &descr, const std::array<int32_t, 12> &kind)
{
    descr.IdProv = kind[0];
    descr.PckTp = kind[1];
    for (int i = 0; i < 3; ++i) {
        descr.GlsTp[i] = kind[size_t(2 + i)];
        descr.GlsSz[i] = kind[size_t(5 + i)];
    }
    for (int i = 0; i < 2; ++i) {
        descr.FlrSz[i] = kind[size_t(8 + i)];
        descr.FlrTp[i] = kind[size_t(10 + i)];
    }
    return descr;
}

// The exact inverse of the index mapping in GlassDescrFromOfferRecord; the two must change
// together.
std::array<int32_t, 12> OfferRecordOfGlass(const TGlassDescr &d)
{
    return {d.IdProv,   d.PckTp,    d.GlsTp[0], d.GlsTp[1], d.GlsTp[2], d.GlsSz[0],
            d.GlsSz[1], d.GlsSz[2], d.FlrSz[0], d.FlrSz[1], d.FlrTp[0], d.FlrTp[1]};
}
