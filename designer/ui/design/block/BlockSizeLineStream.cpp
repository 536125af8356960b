#include "designer/ui/design/block/BlockManager.h"

#include "platform/binary/BinaryIO.h"

#include <cmath>

namespace {
constexpr int RecordSize = 33;
// The cells grow with the square of the lines: a block of more lines than any layout needs is
// taken as damaged rather than built.
constexpr int32_t MaxLines = 1000;
// Lines are drawn at whole drawing units with small offsets: a place far beyond any layout, or no
// number at all, is damage.
constexpr double MaxCoordinate = 1e8;

bool DrawablePlace(double value)
{
    return std::isfinite(value) && std::abs(value) <= MaxCoordinate;
}

bool KnownFlags(uint8_t flags)
{
    return flags == 1 || flags == 2 || flags == 5 || flags == 6;
}

struct TLineRecord {
    uint8_t Flags;
    double Cross, Value, Start, End;
};
} // namespace

QByteArray TBlockManager::SaveSizeLines() const
{
    vh::bin::BinaryWriter w;
    w.i32(int32_t(SizeLines.size()));
    w.f64(Scale);
    for (const TBlockSizeLine *line : SizeLines) {
        w.u8(line->Flags);
        w.f64(line->Cross);
        w.f64(line->Value);
        w.f64(line->Start);
        w.f64(line->End);
    }
    return w.take();
}

void TBlockManager::LoadSizeLines(const QByteArray &stream)
{
    // The whole stream is read before anything changes: a damaged one leaves the block as it was.
    vh::bin::BinaryReader r(stream);
    const int32_t count = r.i32();
    const double scale = r.f64();
    if (count < 0 || count > r.remaining() / RecordSize)
        throw vh::bin::FormatError("block dimension lines: count beyond the stream");
    if (count > MaxLines)
        throw vh::bin::FormatError("block dimension lines: more lines than a block can hold");
    if (!std::isfinite(scale) || scale <= 0)
        throw vh::bin::FormatError("block dimension lines: a scale that is no positive number");
    std::vector<TLineRecord> records;
    records.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        TLineRecord rec{};
        rec.Flags = r.u8();
        rec.Cross = r.f64();
        rec.Value = r.f64();
        rec.Start = r.f64();
        rec.End = r.f64();
        if (!KnownFlags(rec.Flags))
            throw vh::bin::FormatError("block dimension lines: unknown line kind");
        if (!DrawablePlace(rec.Cross) || !DrawablePlace(rec.Start) || !DrawablePlace(rec.End) ||
            !std::isfinite(rec.Value))
            throw vh::bin::FormatError("block dimension lines: a line where no layout can be");
        records.push_back(rec);
    }

    SizeLines.clear();
    Scale = scale;
    for (const TLineRecord &rec : records) {
        auto line = std::make_unique<TBlockSizeLine>(rec.Start, rec.Cross, rec.Flags, Scale, this);
        line->End = rec.End;
        line->HasValue = 1;
        line->Value = rec.Value;
        SizeLines.append(std::move(line));
    }
    BuildLayoutCells();
    PlaceFrames();
    Arrange();
}
