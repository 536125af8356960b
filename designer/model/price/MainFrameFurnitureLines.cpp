// The hardware lines of a sash read back from a stored design.
#include "designer/model/frame/MainFrame.h"
#include "platform/binary/BinaryIO.h"

namespace {

// Element id, sale, purchase, quantity and zone.
constexpr int32_t StoredLineSize = 4 + 8 + 8 + 4 + 4;

} // namespace

bool TMainFrame::ReadFurnitureLines(const QByteArray &stream)
{
    std::vector<TWorkLine> lines;
    std::vector<int32_t> zones;
    try {
        vh::bin::BinaryReader reader(stream);
        // The count may not claim more lines than the bytes after it can hold.
        const int32_t count = reader.count(reader.remaining() / StoredLineSize);
        lines.reserve(static_cast<size_t>(count));
        zones.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            TWorkLine line;
            line.ElemId = reader.i32();
            line.Sale = reader.f64();
            line.Purchase = reader.f64();
            line.Quantity = reader.i32();
            zones.push_back(reader.i32());
            lines.push_back(std::move(line));
        }
    } catch (const vh::bin::FormatError &) {
        return false;
    }
    FurLines = std::move(lines);
    FurLineZones = std::move(zones);
    return true;
}
