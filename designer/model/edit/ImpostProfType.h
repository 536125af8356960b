#pragma once
#include <cstdint>

class TMainFrame;

// The profile type of a new impost of the frame: a sash of a wood-aluminium frame, or of a
// plastic one whose system takes its imposts from the compatibility list, takes type 23; any
// other frame type 4.
int32_t NewImpostProfType(const TMainFrame &frame);
