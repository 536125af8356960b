#pragma once
#include "platform/binary/Types.h"

#include <QString>
#include <cstdint>

// The hardware groups of a hardware string and hardware system (the kit description a sash keeps
// as its settings block): the condition text, the system and the ids of the matching groups as a
// comma-separated list. Stored as 2052 bytes: two texts of 1024 characters around the system id.
struct TFurGrpHE {
    QString Condition;
    int32_t FurSystem = 0;
    QString Groups;

    bool operator==(const TFurGrpHE &) const = default;
};

// Empties the block and answers it.
TFurGrpHE *ClearSettingsBlock(TFurGrpHE *block);

// What the construction model asks of the hardware data module. The hardware data module
// implements it; model tests use small fakes.
class THardwareLookup {
public:
    virtual ~THardwareLookup() = default;

    // The handle height in millimetres that the hardware of the sash's group record prescribes
    // for a sash dimension in whole millimetres; 0 when the data give none.
    virtual Extended GetHandleHeight(const TFurGrpHE *group, int32_t sizeMm) = 0;
};
