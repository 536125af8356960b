#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct TSaveFrame;

// Stored constructions are checked whole before a frame is made from them, so that damaged data
// builds nothing and touches nothing.

// The extras blobs of the tree (frames and bars, sashes included) parse, the frame keys with
// fixed-size entries (bead-excluded glass, overrides) hold whole entries, the manual operations
// of every bar read, and the sub-positions of a frame read as a block whose records pass the
// same check without sub-positions of their own.
bool IsSvFrameTreeIntact(const TSaveFrame &frame);
// Shows that the stored construction data are damaged (stop icon).
void ShowSnapshotDamaged();
// The records of a stored block, copied out of the reader library; none when the reader gives
// nothing for it. Records are not checked.
std::optional<std::vector<TSaveFrame>> ReadSvFrameBlock(const QByteArray &bytes);
// ReadSvFrameBlock with every record checked; none, after the damage message, for a stream the
// reader refuses or a record that fails the check.
std::optional<std::vector<TSaveFrame>> ReadCheckedSvFrameBlock(const QByteArray &bytes);
