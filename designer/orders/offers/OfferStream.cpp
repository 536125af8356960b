/*
 * Turns an offer record into one byte array and reads it back. The layout carries no field tags,
 * so the writer and the reader must make the same calls in the same order, and a change to one
 * needs its twin in the other. The head, prices, positions and the item and net records are
 * required; the sections behind them may be missing. Blocks of other owners are measured by
 * walking their lengths, then copied whole. The reader fills a local record, and a format error on
 * the way becomes the Damaged result.
 */
#include "designer/orders/offers/OfferStream.h"

#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/stream/SnapshotIntegrity.h"
#include "designer/orders/offers/OfferFileHead.h"
#include "libs/designreader/DesignReader.h"
#include "platform/binary/BinaryIO.h"

#include <cstring>

using vh::bin::BinaryReader;
using vh::bin::BinaryWriter;
using vh::bin::FormatError;

namespace {

// Both the writer and the reader use these widths: changing one shifts everything behind it, and
// streams written before no longer read.
constexpr int AddressSize = 256;
constexpr int PhoneSize = 100;
constexpr int ContactSize = 100;
constexpr int NumberSize = 20;
// The unprojected list is stored without a count: the opening mark tells that it is there, the
// closing mark ends it.
const QByteArray UnprojBegin("unproj_beg");
const QByteArray UnprojEnd("unproj_end");

// A fixed field keeps its last byte zero.
void WriteFixed(BinaryWriter &out, const QString &text, int size) { out.fixedText(text.left(size - 1), size); }

void WritePositions(const QList<TOfferPosition> &positions, BinaryWriter &out)
{
    // One record per frame, each with its position's count and number: a position of several
    // frames is consecutive records of one number.
    std::vector<TSvPosition> records;
    for (const TOfferPosition &p : positions) {
        // A position without frames still needs a record, or it would be missing from the list and
        // the position count would not match on reading.
        if (p.Frames.empty())
            records.push_back({.First = p.ItemCount, .Second = p.Number, .Frame = nullptr});
        for (const TSaveFrame &frame : p.Frames)
            records.push_back({.First = p.ItemCount, .Second = p.Number, .Frame = &frame});
    }
    WriteSvPositionList(records, out);
}

// The records of the position list grouped into positions by their numbers.
QList<TOfferPosition> ReadPositions(BinaryReader &in)
{
    // The frame reader works on a plain buffer, so it gets a copy of the rest while this reader
    // stays in place; stream.Pos then tells how far to skip.
    const int start = in.pos();
    const QByteArray rest = in.bytes(in.remaining());
    in.seek(start);
    TSvStream stream{.Data = rest.constData(), .Size = static_cast<int32_t>(rest.size()), .Pos = 0};
    int32_t count = 0;
    int32_t *counts = nullptr;
    int32_t *numbers = nullptr;
    TSaveFrame *frames = StreamBusPropToSvFrame(&stream, count, &numbers, &counts);
    QList<TOfferPosition> positions;
    // Another container kind is read as a count alone, with no records behind it.
    const bool read = stream.Pos > 0 && (count == 0 || (frames && numbers && counts));
    // Only neighbouring records are joined, and the first one gives the item count. Numbers 5, 5,
    // 7 become two positions, with two frames and one. Neighbouring positions of one number would
    // merge and fail the count check in ReadOfferStream.
    for (int32_t i = 0; read && i < count; ++i) {
        if (positions.isEmpty() || positions.back().Number != numbers[i])
            positions.append({.ItemCount = counts[i], .Number = numbers[i], .Frames = {}, .Price = 0, .Marking = {}});
        positions.back().Frames.push_back(frames[i]);
    }
    // The frames were copied into positions above, and the pointers are not used after this call.
    // It stands before the throw so that a failed read runs it too.
    svFrameDelete();
    if (!read)
        throw FormatError("damaged position list");
    in.skip(stream.Pos);
    // The windows take their block data from these records while the offer opens.
    for (const TOfferPosition &p : positions)
        for (const TSaveFrame &frame : p.Frames)
            if (!IsSvFrameTreeIntact(frame))
                throw FormatError("damaged construction");
    // The record of a position without a construction holds no bar.
    for (TOfferPosition &p : positions)
        if (p.Frames.size() == 1 && p.Frames.front().Imposts.empty() && p.Frames.front().Sashes.empty())
            p.Frames.clear();
    return positions;
}

// The bytes of a block whose owner reads it later, checked for length only.
QByteArray MontageBlock(BinaryReader &in)
{
    const int start = in.pos();
    // A first or second value of zero or less ends the block there, so the writer's -1 for an
    // empty block is read as four bytes. Otherwise three blocks with their lengths follow: values
    // 1 and 1 and lengths 0, 0 and 5 make 4 + 4 + 4 + 4 + 9 = 25 bytes.
    if (in.i32() > 0 && in.i32() > 0)
        for (int i = 0; i < 3; ++i)
            in.skip(in.count(in.remaining()));
    const int end = in.pos();
    in.seek(start);
    return in.bytes(end - start);
}

// Walks the entries to find the end, then goes back and copies the block with its count. One
// module with a 3-byte name and 10 bytes of data takes 4 + 4 + 3 + 4 + 10 = 25 bytes; an empty
// block is the zero count alone.
QByteArray PlugInBlock(BinaryReader &in)
{
    const int start = in.pos();
    // Each entry holds at least its two lengths; one without a name carries no data.
    const int32_t modules = in.count(in.remaining() / 8);
    for (int32_t i = 0; i < modules; ++i) {
        const int32_t name = in.count(in.remaining());
        in.skip(name);
        if (name == 0)
            in.i32();
        else
            in.skip(in.count(in.remaining()));
    }
    const int end = in.pos();
    in.seek(start);
    return in.bytes(end - start);
}

// Looks ahead without consuming: the position is put back whatever the answer, and too few bytes
// left count as no match.
bool NextIs(BinaryReader &in, const QByteArray &mark)
{
    if (in.remaining() < mark.size())
        return false;
    const int start = in.pos();
    const bool is = in.bytes(static_cast<int>(mark.size())) == mark;
    in.seek(start);
    return is;
}

QList<TOfferUnprojected> ReadUnprojected(BinaryReader &in)
{
    QList<TOfferUnprojected> list;
    in.skip(static_cast<int>(UnprojBegin.size()));
    while (!NextIs(in, UnprojEnd)) {
        TOfferUnprojected u;
        u.Number = in.i32();
        u.Archive = in.bytes(in.count(in.remaining()));
        list.append(u);
    }
    in.skip(static_cast<int>(UnprojEnd.size()));
    return list;
}

void ReadOptional(BinaryReader &in, TOfferStream &o)
{
    // Marks a section as present only when bytes are left at its start. Once the end is reached no
    // later section is taken, and their fields keep the defaults, such as -1 for PricePeriodId. A
    // stream ending after the ready time gives Present = 1 + 2 + 4 = 7.
    auto section = [&](TOfferSection s) {
        if (in.atEnd())
            return false;
        o.Present |= 1u << static_cast<int>(s);
        return true;
    };
    if (section(TOfferSection::Notes))
        for (QString &note : o.Notes)
            note = in.countedText();
    if (section(TOfferSection::ReadyDate))
        o.ReadyDate = in.f64();
    if (section(TOfferSection::ReadyTime)) {
        o.ReadyTimeId = in.i16();
        o.DeliveryTime = in.countedText();
    }
    if (section(TOfferSection::Montage))
        o.Montage = MontageBlock(in);
    if (section(TOfferSection::Delivery)) {
        o.OwnCar = in.u8();
        o.RegionId = in.i32();
        o.Charge = in.i32();
        o.Floor = in.i32();
        o.Discharge = in.i32();
    }
    if (section(TOfferSection::FullInfo)) {
        o.FullInfo = in.i32();
        if (o.FullInfo != 0) {
            o.White = in.u8();
            // A longer block is cut and its rest skipped, so that the next section starts in the
            // right place: of 150 bytes, 147 are kept and 3 skipped.
            const int32_t size = in.count(in.remaining());
            o.PriceBlock = in.bytes(std::min(size, TOfferStream::PriceBlockSize));
            in.skip(size - static_cast<int32_t>(o.PriceBlock.size()));
        }
    }
    if (section(TOfferSection::Exchange))
        o.Exchange = in.i32();
    if (section(TOfferSection::WorkshopAndPeriod)) {
        // The workshop is stored only with the full info, so this test must match the one in
        // WriteOfferStream.
        if (o.FullInfo != 0)
            o.WorkshopId = in.i32();
        o.PricePeriodId = in.i32();
    }
    if (section(TOfferSection::PlugIns))
        o.PlugInData = PlugInBlock(in);
    // Without its opening mark the section is absent and the stream goes on with the files.
    if (NextIs(in, UnprojBegin) && section(TOfferSection::Unprojected))
        o.Unprojected = ReadUnprojected(in);
    if (section(TOfferSection::Files))
        o.Files = in.bytes(in.count(in.remaining()));
}

} // namespace

void TOfferStream::SetDelivery(const TDeliveryInfo &delivery)
{
    Date = delivery.ShipDate;
    Address = delivery.Address;
    Phone = delivery.Phone;
    Contact = delivery.Contact;
    ReadyDate = delivery.ReadyDate;
    ReadyTimeId = delivery.ReadyTimeId;
    DeliveryTime = delivery.DeliveryTime;
}

QByteArray WriteOfferStream(const TOfferStream &o)
{
    BinaryWriter out;
    out.bytes(OfferFileMagic, 4);
    out.i32(o.Version);
    out.i32(o.OfferRef);
    out.f64(o.Date);
    WriteFixed(out, o.Address, AddressSize);
    WriteFixed(out, o.Phone, PhoneSize);
    WriteFixed(out, o.Contact, ContactSize);
    WriteFixed(out, o.Number, NumberSize);
    out.i32(static_cast<int32_t>(o.Chain.size()));
    out.bytes(o.Chain);
    out.i32(o.ItemTotal);
    out.i32(o.DealerId);
    out.i32(o.UserId);
    out.i32(o.MarkupCode);
    out.i32(o.DiscountCode);
    out.i32(static_cast<int32_t>(o.Positions.size()));
    out.f64(o.OrderTotal);
    // Prices go ahead of the position list and markings behind it; the shared order of o.Positions
    // is what ties them together on reading.
    for (const TOfferPosition &p : o.Positions)
        out.f32(p.Price);
    out.f64(o.ItemsTotal);
    out.f64(o.CalcDate);
    WritePositions(o.Positions, out);
    for (const TOfferPosition &p : o.Positions)
        out.countedText(p.Marking);
    WriteOfferItemRecords(out, o.Items);
    WriteOfferNetRecords(out, o.Nets);
    for (const QString &note : o.Notes)
        out.countedText(note);
    out.f64(o.ReadyDate);
    out.i16(o.ReadyTimeId);
    out.countedText(o.DeliveryTime);
    if (o.Montage.isEmpty())
        out.i32(-1);
    else
        out.bytes(o.Montage);
    out.u8(o.OwnCar);
    out.i32(o.RegionId);
    out.i32(o.Charge);
    out.i32(o.Floor);
    out.i32(o.Discharge);
    out.i32(o.FullInfo);
    if (o.FullInfo != 0) {
        out.u8(o.White);
        out.i32(static_cast<int32_t>(o.PriceBlock.size()));
        out.bytes(o.PriceBlock);
    }
    out.i32(o.Exchange);
    if (o.FullInfo != 0)
        out.i32(o.WorkshopId);
    out.i32(o.PricePeriodId);
    // An empty block still needs its zero count, or the reader would take the mark that follows
    // for a module count.
    if (o.PlugInData.isEmpty())
        out.i32(0);
    else
        out.bytes(o.PlugInData);
    out.bytes(UnprojBegin);
    for (const TOfferUnprojected &u : o.Unprojected) {
        out.i32(u.Number);
        out.i32(static_cast<int32_t>(u.Archive.size()));
        out.bytes(u.Archive);
    }
    out.bytes(UnprojEnd);
    // Being last, the files can be left out whole: the reader then finds the end of the stream and
    // leaves their bit in Present unset.
    if (!o.Files.isEmpty()) {
        out.i32(static_cast<int32_t>(o.Files.size()));
        out.bytes(o.Files);
    }
    return out.take();
}

TOfferRead ReadOfferStream(const QByteArray &data, TOfferStream &offer)
{
    if (data.size() < 4 || std::memcmp(data.constData(), OfferFileMagic, 4) != 0)
        return TOfferRead::NotAnOffer;
    try {
        BinaryReader in(data);
        in.skip(4);
        TOfferStream o;
        o.Version = in.i32();
        o.OfferRef = in.i32();
        o.Date = in.f64();
        o.Address = in.fixedText(AddressSize);
        o.Phone = in.fixedText(PhoneSize);
        o.Contact = in.fixedText(ContactSize);
        o.Number = in.fixedText(NumberSize);
        o.Chain = in.bytes(in.count(in.remaining()));
        o.ItemTotal = in.i32();
        o.DealerId = in.i32();
        o.UserId = in.i32();
        o.MarkupCode = in.i32();
        o.DiscountCode = in.i32();
        // Each price takes four bytes, so a count above a quarter of what is left is refused
        // before memory is taken for it. The prices wait in their own list because the positions
        // are read later.
        const int32_t n = in.count(in.remaining() / 4);
        o.OrderTotal = in.f64();
        std::vector<float> prices(static_cast<size_t>(n));
        for (float &price : prices)
            price = in.f32();
        o.ItemsTotal = in.f64();
        o.CalcDate = in.f64();
        o.Positions = ReadPositions(in);
        if (o.Positions.size() != n)
            throw FormatError("position count differs from the position list");
        for (int32_t i = 0; i < n; ++i) {
            o.Positions[i].Price = prices[static_cast<size_t>(i)];
            o.Positions[i].Marking = in.countedText();
        }
        o.Items = ReadOfferItemRecords(in);
        o.Nets = ReadOfferNetRecords(in);
        ReadOptional(in, o);
        offer = std::move(o);
        return TOfferRead::Read;
    } catch (const FormatError &) {
        return TOfferRead::Damaged;
    }
}
