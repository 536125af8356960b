// The clipboard block of a copied glass unit.
#include "designer/model/opening/GlassCopy.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/Shpros.h"
#include "platform/binary/BinaryIO.h"

#include <QBuffer>

namespace {

// The fixed part: flag, descriptor, width, height, shape, summary and the closing count.
constexpr int64_t FixedSize = 1 + 85 + 8 + 8 + 4 + TShprDescr::Size + 4;

} // namespace

TGlassCopy TGlassCopy::Of(const TPlane &plane, const TGlassDescr &glass)
{
    TGlassCopy copy;
    copy.Glass = glass;
    plane.GlassSizeByDelta(copy.Width, copy.Height);
    copy.ShapeKind = plane.ShapeKind();
    QBuffer contour;
    // Only an opening with a muntin set fills the summary; otherwise it keeps its zero defaults,
    // the material byte included. The two branches also write the contour by different methods.
    if (TShpros *set = plane.FindMuntinSet()) {
        copy.HasMuntins = true;
        plane.WriteGlassContour(contour);
        TShprDescr &m = copy.Muntins;
        m.System = set->GetSystem();
        m.Profile = set->GetProfile();
        m.Chamber = set->Chamber;
        m.Material = plane.Owner ? uint8_t(plane.Owner->GetMaterialCode()) : uint8_t('P');
        // The call demands a connector count, but the copy does not keep it. The ids below are
        // listed for every junction, with 0 where no connector was chosen, so their number can be
        // larger.
        int32_t connectors = 0;
        set->GetLengthAndJunctions(m.Length, connectors);
        for (const TShJunction &junction : set->Juncs->Items)
            m.JunctionIds.push_back(junction.ConnectorId);
    } else {
        plane.WriteGlassContourPlain(contour);
    }
    copy.Contour = contour.data();
    return copy;
}

QByteArray TGlassCopy::Write() const
{
    vh::bin::BinaryWriter out;
    out.u8(HasMuntins ? 'Y' : 'N');
    Glass.WriteStream(out);
    out.i32(Glass.Trans);
    // The contour's length is not written. Read works it out from the block's size and the closing
    // count, which is why the contour can stand in the middle.
    out.bytes(Contour);
    out.f64(Width);
    out.f64(Height);
    out.i32(ShapeKind);
    out.i32(Muntins.System);
    out.i32(Muntins.Profile);
    out.i32(Muntins.Chamber);
    out.u8(Muntins.Material);
    out.f64(Muntins.Length);
    const auto count = static_cast<int32_t>(Muntins.JunctionIds.size());
    out.i32(count);
    out.i32(0); // the ids follow the summary
    for (int32_t id : Muntins.JunctionIds)
        out.i32(id);
    // The count is repeated at the very end, where it can be found before the contour's length is
    // known.
    out.i32(count);
    return out.take();
}

std::optional<TGlassCopy> TGlassCopy::Read(const QByteArray &block)
{
    const int64_t size = block.size();
    // The fixed part is 1 + 85 + 8 + 8 + 4 + 29 + 4 = 139 bytes; below that there is not even room
    // for an empty contour and no ids.
    if (size < FixedSize)
        return std::nullopt;
    try {
        vh::bin::BinaryReader last(block);
        last.seek(int(size - 4));
        const int64_t count = last.i32();
        // What the fixed part and the ids leave over is the contour. A block of 251 bytes with 3
        // ids gives 251 - 139 - 12 = 100. The arithmetic is in 64 bits, so 4 * count cannot
        // overflow for a 32-bit count.
        const int64_t contourSize = size - FixedSize - 4 * count;
        // A negative count would enlarge the contour size, so it needs its own test. A contour
        // size of at least 0 also limits the ids to what the block can hold.
        if (count < 0 || contourSize < 0)
            return std::nullopt;
        vh::bin::BinaryReader in(block);
        TGlassCopy copy;
        const uint8_t flag = in.u8();
        if (flag != 'Y' && flag != 'N')
            return std::nullopt;
        copy.HasMuntins = flag == 'Y';
        copy.Glass = TGlassDescr::ReadStream(in);
        copy.Glass.Trans = in.i32();
        copy.Contour = in.bytes(int(contourSize));
        copy.Width = in.f64();
        copy.Height = in.f64();
        copy.ShapeKind = in.i32();
        TShprDescr &m = copy.Muntins;
        m.System = in.i32();
        m.Profile = in.i32();
        m.Chamber = in.i32();
        m.Material = in.u8();
        m.Length = in.f64();
        // The summary's own count is read at an offset that depends on the closing one, so
        // agreement confirms that the split was right.
        if (in.i32() != count)
            return std::nullopt;
        in.skip(4);
        m.JunctionIds.reserve(size_t(count));
        for (int64_t i = 0; i < count; ++i)
            m.JunctionIds.push_back(in.i32());
        return copy;
    } catch (const vh::bin::FormatError &) {
        return std::nullopt;
    }
}
