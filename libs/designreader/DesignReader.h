#pragma once
#include "libs/designreader/SvFrame.h"

#include <cstdint>

// The design stream reader library: turns stored design streams of every version into frame
// snapshots. Each read pushes its result on the library's result stack; svFrameDelete releases
// the latest one and makes the one before it current again, so a nested read (a block kept in
// a frame's extras) leaves the outer result intact. A caller copies what it keeps and releases
// every result it got, null results included. A damaged or short stream gives null, count 0
// and leaves the read position where it was.

// The caller's bytes and the read position that each read advances by what it consumed.
struct TSvStream {
    const char *Data = nullptr;
    int32_t Size = 0;
    int32_t Pos = 0;
};

#define DESIGNREADER_EXPORT __attribute__((visibility("default")))

extern "C" {
// A version number (0 or 1) and one record of it.
DESIGNREADER_EXPORT TSaveFrame *StreamToSvFrame(TSvStream *stream);
// A block: its kind, then one record (kinds 0, 1) or a count and that many records.
DESIGNREADER_EXPORT TSaveFrame *StreamBlockToSvFrame(TSvStream *stream, int32_t &count);
// A position list: kind, count, then per position two values and one record. The first value
// of each position goes to `firstValues`, the second to `secondValues`.
DESIGNREADER_EXPORT TSaveFrame *StreamBusPropToSvFrame(TSvStream *stream, int32_t &count,
                                                       int32_t **secondValues, int32_t **firstValues);
// Releases the latest result.
DESIGNREADER_EXPORT void svFrameDelete();
}
