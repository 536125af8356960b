#pragma once
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"

#include <QByteArray>
#include <vector>

// Writes frame snapshots as design streams of any stored version, field by field, so that the
// reader's tests have golden streams of every kind. Today's version (record 9, block 9, position
// list 10) is the designer's own writer; the builder makes only the older ones, which the
// designer no longer writes.
namespace svtest {

// One frame record of `version`, with its sashes. Versions 0 and 1 put `sashLead` before
// every sash record.
void writeRecord(vh::bin::BinaryWriter &out, const TSaveFrame &frame, int version, int32_t sashLead = 0x5A5A5A5A);
// Kind 0 or 1: the kind and one record; other kinds: kind, count and the records.
QByteArray block(int kind, const std::vector<TSaveFrame> &frames);

struct Position {
    int32_t First = 0;
    int32_t Second = 0;
    TSaveFrame Frame;
};
QByteArray positionList(int kind, const std::vector<Position> &positions);

// The record of a position without a construction, as written today.
TSaveFrame emptyFrame();

// What reading `frame` back from a stream of `version` gives: the fields the version does not
// store take their defaults, old imposts get their joints repaired, and the bars are numbered
// from `serial` on (advanced past the numbers handed out).
TSaveFrame expectedAfterRead(const TSaveFrame &frame, int version, int32_t &serial);

// A frame with every kind of content: bars with texts, arrays and markers, an arc bar, a
// decorative bar, openings with glass, a muntin layout and one sash. Values grow with `seed`.
TSaveFrame sampleFrame(int seed);

} // namespace svtest
