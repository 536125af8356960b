/*
 * Turns contour entries into the two arrays of the plug-in interface, flags and packed points. The
 * point bytes do not tell a corner from an arc, so both arrays must come from the same list in the
 * same order.
 */
#include "libs/shapes/ShapeEntries.h"

#include "platform/binary/BinaryIO.h"

#include <cstring>

namespace vh::shapes {

std::vector<ShapeEntry> cornerEntries(std::initializer_list<std::pair<double, double>> list)
{
    std::vector<ShapeEntry> entries;
    for (const auto &[x, y] : list)
        entries.push_back(ShapeEntry{false, x, y});
    return entries;
}

QByteArray encodeEntries(const std::vector<ShapeEntry> &entries)
{
    vh::bin::BinaryWriter out;
    for (const ShapeEntry &e : entries) {
        out.extended(e.x);
        out.extended(e.y);
        // A corner ends here at 20 bytes and an arc goes on to 52, so a corner followed by an arc
        // takes 72.
        if (!e.arc)
            continue;
        out.extended(e.middleX);
        out.extended(e.middleY);
        out.f64(e.radius);
        out.i32(e.sense);
    }
    return out.take();
}

bool handOver(const std::vector<ShapeEntry> &entries, const TGmtHost &host, std::int32_t **flags,
              std::uint8_t **points, std::int32_t *count)
{
    const QByteArray bytes = encodeEntries(entries);
    const auto flagBytes = static_cast<std::int64_t>(entries.size() * sizeof(std::int32_t));
    void *flagBlock = host.allocate(host.context, flagBytes);
    void *pointBlock = flagBlock ? host.allocate(host.context, bytes.size()) : nullptr;
    if (!flagBlock || !pointBlock) {
        // A flag block without a point block goes back to the host here, since the caller never
        // gets a pointer to it.
        if (flagBlock)
            host.release(host.context, flagBlock);
        return false;
    }
    vh::bin::BinaryWriter flagOut;
    for (const ShapeEntry &e : entries)
        flagOut.i32(e.arc ? SHAPE_ARC_FLAG : SHAPE_CORNER_FLAG);
    std::memcpy(flagBlock, flagOut.buffer().constData(), static_cast<size_t>(flagBytes));
    std::memcpy(pointBlock, bytes.constData(), static_cast<size_t>(bytes.size()));
    *flags = static_cast<std::int32_t *>(flagBlock);
    *points = static_cast<std::uint8_t *>(pointBlock);
    *count = static_cast<std::int32_t>(entries.size());
    return true;
}

} // namespace vh::shapes
