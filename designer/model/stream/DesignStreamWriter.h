#pragma once
#include "libs/designreader/SvFrame.h"

#include <cstdint>
#include <span>

namespace vh::bin {
class BinaryWriter;
}

// The design stream of today's record version: frame snapshots written field by field, the
// sashes recursively. The writers append to the stream and never move in it.

// One frame record and, recursively, its sashes.
void WriteSaveFrame(const TSaveFrame &frame, vh::bin::BinaryWriter &out);
// The record of a position without a construction: every number 0, every text and list empty.
void WriteEmptySvFrame(vh::bin::BinaryWriter &out);
// One 61-byte connection record of a bar.
void WriteSaveConnection(vh::bin::BinaryWriter &out, const TSaveConnection &c);

// Container kinds of the stream.
enum class TSvContainer : int32_t { Block = 9, PositionList = 10 };

// A block: kind 9, the count and the records; a position without frames is written as one empty
// record, so that every block holds at least one.
void WriteSvFrameBlock(std::span<const TSaveFrame> frames, vh::bin::BinaryWriter &out);

// One position of a position list: its two values and the record that stands for it, its first
// frame or none. A position carries one record only, because readers take exactly one.
struct TSvPosition {
    int32_t First = 0;
    int32_t Second = 0;
    const TSaveFrame *Frame = nullptr; // not owned; none writes the empty record
};
// A position list: kind 10, the count, then per position its two values and one record.
void WriteSvPositionList(std::span<const TSvPosition> positions, vh::bin::BinaryWriter &out);
