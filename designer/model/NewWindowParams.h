#pragma once
#include "designer/core/WoodColors.h"

#include <QString>
#include <cstdint>

// The colour settings of the new-window dialog as a frame takes them, filled by the main window
// from the dialog's active profile page.
struct TNewWindowParams {
    int32_t Color2 = 0; // second colour id
    int32_t ColDop = 0; // extra colour id
    int32_t Sides = 0;  // painted-sides mode
    QString KrasColors; // paint colour text
    int32_t PaintFlags = 0;
    uint8_t ProfileFrameFlag = 0;   // the PVC page's flag byte; 0 on a wooden page
    int32_t StoredProfileFrame = 0; // the main window's stored profile-frame value
    TWoodColors WoodColors;         // the wooden page's colour set
    QString OverlayColor;           // the wood-aluminium page's overlay colour text
};
