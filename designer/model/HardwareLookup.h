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
    // The default handle position mode of a visible hardware system; -1 when there is none.
    virtual int32_t GetDefaultHandle(int32_t furSystem) = 0;
    // The hardware string of a sash: opening type, kind group, size in mm (1500 for 0), text,
    // handle position mode and opening shape.
    virtual QString MakeFurString(uint8_t openingType, int32_t kindGroup, int32_t height, int32_t width,
                                  const QString &text, uint8_t handleMode, uint8_t openingShape) = 0;
    // The COMPL_ID of the first common kit of the hardware system for the hardware string,
    // trimmed; empty when there is none.
    virtual QString FirstCommonKit(int32_t furSystem, const QString &furString) = 0;
};
