/*
 * Packs a TWinParams into a flat byte record and reads it back. The record has no tags or version,
 * so the two functions must walk the fields in exactly the same order, and a field added to one
 * has to be added to the other at the same place. Reading is all or nothing: a record that doesn't
 * fit gives an empty optional, never a half-filled value.
 */
#include "designer/ui/design/WinParamsStream.h"

#include "platform/binary/BinaryIO.h"
#include "platform/text/Encoding.h"

namespace {

constexpr int MaterialCount = 3;

// A caption, whose length and bytes must leave the glass bytes at the end untouched.
QString ReadCaption(vh::bin::BinaryReader &in)
{
    // The 4 is the length field itself, still unread when the limit is worked out. With 100 bytes
    // left before the glass part, a caption can take at most 96.
    const int32_t length = in.count(in.remaining() - 4 - WinParamsGlassBytes);
    return vh::text::fromCp1251(in.bytes(length));
}

} // namespace

QByteArray WriteWinParams(const TWinParams &params)
{
    vh::bin::BinaryWriter out;
    for (const int32_t id : {params.IdProfSys, params.IdClr, params.IdShtpStyle, params.IdFurSys, params.IdClrDop,
                             params.IdShtp, params.IdShtpRes, params.IdSubFur, params.IdClr2, params.Sides})
        out.i32(id);
    // Mat counts from 1 in memory and from 0 in the record, so 1 to 3 are stored as 0 to 2. The
    // reader refuses any other byte.
    out.u8(static_cast<uint8_t>(params.Mat - 1));
    for (const int32_t id : {params.ColDopWOTL, params.ColDopWOTLRal, params.ColDopWOTLZagl, params.ColDopUplt})
        out.i32(id);
    for (const QString *caption : {&params.DescrProfSys, &params.DecsrClr, &params.DescrShtpStyle, &params.DescrFurSys})
        out.countedText(*caption);
    vh::bin::BinaryWriter glass;
    params.GlassDescr.WriteStream(glass);
    // Keeps only the leading part of the glass stream form; the reader fills the rest up again.
    out.bytes(glass.buffer().left(WinParamsGlassBytes));
    return out.take();
}

std::optional<TWinParams> ReadWinParams(const QByteArray &bytes)
{
    try {
        vh::bin::BinaryReader in(bytes);
        TWinParams p;
        for (int32_t *id : {&p.IdProfSys, &p.IdClr, &p.IdShtpStyle, &p.IdFurSys, &p.IdClrDop, &p.IdShtp, &p.IdShtpRes,
                            &p.IdSubFur, &p.IdClr2, &p.Sides})
            *id = in.i32();
        const uint8_t material = in.u8();
        if (material >= MaterialCount)
            return std::nullopt;
        p.Mat = material + 1;
        for (int32_t *id : {&p.ColDopWOTL, &p.ColDopWOTLRal, &p.ColDopWOTLZagl, &p.ColDopUplt})
            *id = in.i32();
        for (QString *caption : {&p.DescrProfSys, &p.DecsrClr, &p.DescrShtpStyle, &p.DescrFurSys})
            *caption = ReadCaption(in);
        // The captions vary in length, so this is where surplus or missing bytes show up.
        if (in.remaining() != WinParamsGlassBytes)
            return std::nullopt;
        // The stream form's trailing costs were not stored: read them as 0.
        vh::bin::BinaryReader glass(in.bytes(WinParamsGlassBytes) +
                                    QByteArray(TGlassDescr::StreamSize - WinParamsGlassBytes, '\0'));
        p.GlassDescr = TGlassDescr::ReadStream(glass);
        return p;
    } catch (const vh::bin::FormatError &) {
        return std::nullopt;
    }
}
