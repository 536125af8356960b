/*
 * Packs the two descriptors into byte arrays and reads them back. Writer and reader share no
 * layout table, so a field added, moved or resized in one must change in the other and in the size
 * constant.
 */
#include "designer/orders/items/DopBlobs.h"

#include "platform/binary/BinaryIO.h"

QByteArray GlassDescBlob(const TGlassDescr &glass)
{
    vh::bin::BinaryWriter out;
    glass.WriteStream(out);
    out.i32(glass.Trans);
    return out.take();
}

std::optional<TGlassDescr> ReadGlassDescBlob(const QByteArray &blob)
{
    if (blob.size() < GlassDescBlobSize)
        return std::nullopt;
    vh::bin::BinaryReader in(blob);
    TGlassDescr glass = TGlassDescr::ReadStream(in);
    glass.Trans = in.i32();
    return glass;
}

QByteArray ShprDescBlob(const TShprDescr &muntins)
{
    vh::bin::BinaryWriter out;
    // The head is 4 + 4 + 4 + 1 + 8 + 4 = 25 bytes, matching ShprDescHeadSize.
    out.i32(muntins.System);
    out.i32(muntins.Profile);
    out.i32(muntins.Chamber);
    out.u8(muntins.Material);
    out.f64(muntins.Length);
    out.i32(static_cast<int32_t>(muntins.JunctionIds.size()));
    for (int32_t id : muntins.JunctionIds)
        out.i32(id);
    return out.take();
}

std::optional<TShprDescr> ReadShprDescBlob(const QByteArray &blob)
{
    if (blob.size() < ShprDescHeadSize)
        return std::nullopt;
    vh::bin::BinaryReader in(blob);
    TShprDescr muntins;
    muntins.System = in.i32();
    muntins.Profile = in.i32();
    muntins.Chamber = in.i32();
    muntins.Material = in.u8();
    muntins.Length = in.f64();
    const int32_t count = in.i32();
    // Checked before the reserve, so a bad count cannot ask for huge memory; dividing avoids the
    // overflow of count * 4. With 7 bytes left, 7 / 4 = 1, so a count of 2 is refused.
    if (count < 0 || count > in.remaining() / 4)
        return std::nullopt;
    muntins.JunctionIds.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        muntins.JunctionIds.push_back(in.i32());
    return muntins;
}
