#pragma once
#include "designer/model/frame/FrameMeasures.h"

#include <QString>
#include <cstdint>

struct TFurGrpHE;

// What a sash's kit was last chosen from: the hardware module is asked again only when a new key
// differs from the stored one. In memory only; compared field by field (KitKeyEquals).
struct TKitKey {
    const TFurGrpHE *Settings = nullptr; // the sash's own settings block; none while it has none
    TSashExtents Extents;
    double HandleHeight = 0; // rounded to a whole number
    int32_t HandleMode = 0;
    uint8_t KindCode = 0;
    int32_t ProfileId = 0;
    uint8_t Passive = 0; // the first of the extents' stulp pair is 1
    uint8_t Active = 0;  // the second is 1
    int32_t StulpId = 0; // of the sash's cover strip; 0 without one
    int32_t ExtraColorId = 0;
    int32_t OverlayColorId = 0;
    int32_t HandleId = 0;
};

class TMainFrame;

// One info line of a construction's hardware: its text and the sash it tells about.
struct TFurInfoLine {
    QString Text;
    TMainFrame *Sash = nullptr;

    bool operator==(const TFurInfoLine &) const = default;
};
