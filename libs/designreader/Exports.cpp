#include "libs/designreader/DesignReader.h"
#include "libs/designreader/FrameReader.h"

#include <memory>
#include <optional>

using vh::bin::BinaryReader;
using vh::bin::FormatError;

namespace {

// What one read call produced: its records and, for a position list, the two values of each
// position. A null result holds nothing.
struct SvResult {
    std::vector<TSaveFrame> Frames;
    std::vector<int32_t> FirstValues;
    std::vector<int32_t> SecondValues;
};

// Every read pushes its result; svFrameDelete pops the latest.
std::vector<std::unique_ptr<SvResult>> &results()
{
    static std::vector<std::unique_ptr<SvResult>> stack;
    return stack;
}

SvResult &pushResult()
{
    results().push_back(std::make_unique<SvResult>());
    return *results().back();
}

// The records of a result, reserved for at least one so that an empty array is not null.
std::vector<TSaveFrame> &makeFrames(SvResult &result, int32_t count)
{
    result.Frames.reserve(static_cast<size_t>(std::max(count, int32_t(1))));
    result.Frames.resize(static_cast<size_t>(count));
    return result.Frames;
}

std::optional<BinaryReader> openStream(const TSvStream *stream)
{
    if (!stream || stream->Size < 0 || stream->Pos < 0 || stream->Pos > stream->Size ||
        (!stream->Data && stream->Size > 0))
        return std::nullopt;
    BinaryReader in(stream->Data, stream->Size);
    in.seek(stream->Pos);
    return in;
}

int32_t readCount(BinaryReader &in, int minSize) { return in.count(in.remaining() / minSize); }

// The record version of each position-list kind; -1 for a kind that is not one.
int positionListVersion(int32_t kind)
{
    switch (kind) {
    case 3: return 5;
    case 8: return 7;
    case 10: return 9;
    default: return -1;
    }
}

// Runs one read into a fresh result. On a damaged stream everything it built is released, the
// result stays empty and the stream position unchanged.
template <typename Read>
TSaveFrame *readInto(TSvStream *stream, int32_t *count, Read read)
{
    SvResult &result = pushResult();
    std::optional<BinaryReader> in = openStream(stream);
    if (!in) {
        if (count)
            *count = 0;
        return nullptr;
    }
    try {
        TSaveFrame *frames = read(*in, result);
        stream->Pos = in->pos();
        return frames;
    } catch (const FormatError &) {
        result = SvResult();
        if (count)
            *count = 0;
        return nullptr;
    }
}

} // namespace

extern "C" {

TSaveFrame *StreamToSvFrame(TSvStream *stream)
{
    return readInto(stream, nullptr, [](BinaryReader &in, SvResult &result) -> TSaveFrame * {
        const int32_t version = in.i32();
        if (version != 0 && version != 1)
            return nullptr;
        FrameReader reader(in, version);
        reader.read(makeFrames(result, 1).front());
        return result.Frames.data();
    });
}

TSaveFrame *StreamBlockToSvFrame(TSvStream *stream, int32_t &count)
{
    return readInto(stream, &count, [&count](BinaryReader &in, SvResult &result) -> TSaveFrame * {
        const int32_t kind = in.i32();
        count = 1;
        if (kind < 0 || !FrameReader::isRecordVersion(kind))
            return nullptr;
        FrameReader reader(in, kind);
        const int32_t n = kind < 2 ? 1 : readCount(in, FrameReader::minRecordSize(kind));
        for (TSaveFrame &frame : makeFrames(result, n))
            reader.read(frame);
        count = n;
        return result.Frames.data();
    });
}

TSaveFrame *StreamBusPropToSvFrame(TSvStream *stream, int32_t &count, int32_t **secondValues,
                                   int32_t **firstValues)
{
    return readInto(stream, &count, [&](BinaryReader &in, SvResult &result) -> TSaveFrame * {
        const int32_t kind = in.i32();
        const int version = positionListVersion(kind);
        if (version < 0) {
            count = in.i32();
            return nullptr;
        }
        const int32_t n = readCount(in, 8 + FrameReader::minRecordSize(version));
        FrameReader reader(in, version);
        std::vector<TSaveFrame> &frames = makeFrames(result, n);
        result.FirstValues.resize(static_cast<size_t>(n));
        result.SecondValues.resize(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            result.FirstValues[i] = in.i32();
            result.SecondValues[i] = in.i32();
            reader.read(frames[i]);
        }
        count = n;
        if (secondValues)
            *secondValues = result.SecondValues.data();
        if (firstValues)
            *firstValues = result.FirstValues.data();
        return frames.data();
    });
}

void svFrameDelete()
{
    if (!results().empty())
        results().pop_back();
}
}
