#pragma once
#include "platform/binary/Types.h"

#include <cstdint>

struct TFurGrpHE;

// What the construction model asks of the hardware data module. The hardware data module
// implements it; model tests use small fakes.
class THardwareLookup {
public:
    virtual ~THardwareLookup() = default;

    // The handle height in millimetres that the hardware of the sash's group record prescribes
    // for a sash dimension in whole millimetres; 0 when the data give none.
    virtual Extended GetHandleHeight(const TFurGrpHE *group, int32_t sizeMm) = 0;
};
