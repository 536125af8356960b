#pragma once
#include "designer/model/muntin/Shpros.h"

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct TSaveFrame;
class TMainFrame;

// The stored form of a muntin layout's junctions and segments in a frame snapshot and the
// design stream: packed little-endian entries of TSaveShpros::JuncSize and SegmSize bytes,
// without the runtime fields.
QByteArray SaveShJunctions(std::span<const TShJunction> junctions);
QByteArray SaveShSegments(std::span<const TShSegment> segments);
// None when the block is not a whole number of entries.
std::optional<std::vector<TShJunction>> LoadShJunctions(const QByteArray &block);
// None when the block is not a whole number of entries, or an entry names a junction outside
// 0 .. junctionCount − 1 or has a kind other than straight and arc. Segments come unselected.
std::optional<std::vector<TShSegment>> LoadShSegments(const QByteArray &block, int32_t junctionCount);

// The frame's layouts into the snapshot's records, in list order.
void SaveShprosToSvFrame(TSaveFrame &saved, const TMainFrame &frame);
// Appends a layout per record onto the frame's opening of that index, once the openings exist.
// A record whose opening is not in the list, or whose entries are damaged, is dropped whole.
void RestoreShpros(const TSaveFrame &saved, TMainFrame &frame);
