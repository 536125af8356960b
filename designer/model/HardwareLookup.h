#pragma once
#include "designer/core/WoodColors.h"
#include "platform/binary/Types.h"

#include <QString>
#include <QVector>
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

// What one construction brings to its labour cost, as the frame model counts it.
struct TWorkInput {
    int32_t ProductKind = 0; // 1 window, 2 balcony door, 3 light door, 4 entrance door
    int32_t FrameBars = 0;
    QVector<double> GlassAreas; // square metres, one per glass unit
    int32_t SashCount = 0;
    QVector<double> SashWidths; // millimetres, one per sash
    QVector<double> SashHeights;
    double Height = 0; // millimetres
    double Width = 0;
    double Area = 0; // square metres
    int32_t FrenchMullions = 0;
    int32_t Decor = 0;
    int32_t Slanted = 0;
    int32_t Arched = 0;
    int32_t GlassUnits = 0;
    int32_t Milling = 0;
    int32_t MullionBars = 0; // French-sash mullions not counted
    int32_t SashBars = 0;
};

// What the construction model asks of the hardware data module. The hardware data module
// implements it; model tests use small fakes.
class THardwareLookup {
public:
    virtual ~THardwareLookup() = default;

    // The handle height in millimetres that the hardware of the sash's group record prescribes
    // for a sash dimension in whole millimetres; 0 when the data give none.
    virtual Extended GetHandleHeight(const TFurGrpHE *group, int32_t sizeMm) = 0;

    // The labour cost of an outer frame's construction: its sale and dealer price, by the rates
    // of the material ('W' or 'V' wood, any other letter PVC).
    virtual void CalcWorkCost(const TWorkInput &input, char material, double &salePrice, double &dealerPrice) = 0;

    // The default handle position mode of a visible hardware system; -1 when there is none.
    virtual int32_t GetDefaultHandle(int32_t furSystem) = 0;
    // The COMPL_ID of the first common kit of the hardware system for the hardware string,
    // trimmed; empty when there is none.
    virtual QString FirstCommonKit(int32_t furSystem, const QString &furString) = 0;
    // The kit description of a sash: the shared group record of its hardware string (the kit
    // text, a blank between, the sub-kit text, and the rebate lengths) in the hardware system.
    virtual const TFurGrpHE *GetSashFurGroups(int32_t hwSystem, int32_t shapeIndex, int32_t productIndex,
                                              int32_t openingIndex, const QString &kitText, int32_t handleModeIndex,
                                              const QString &subKitText, int32_t width, int32_t height) = 0;
    // The handle's type word without blanks, and its double-sided flag when asked; empty and 0 for
    // a handle without a row.
    virtual QString GetHandleType(int32_t handleId, int32_t *dblSide = nullptr) = 0;
    // Opens the handles the record's groups offer for the profile and answers the COMPON_ID of
    // the first; 0 when none is offered.
    virtual int32_t FirstHandle(const TFurGrpHE *group, int32_t profId) = 0;
    // The overlay colour of a sash's hardware for its colour, material letter ('P' or 'W'), wood
    // colour set, side letter and paint text. No overlay colour (0) until the hardware module
    // answers it with its colour tables.
    virtual int32_t GetOverlayColor(const TFurGrpHE * /*group*/, int32_t /*colorId*/, char /*material*/,
                                    const TWoodColors & /*colors*/, char /*side*/, const QString & /*colorText*/)
    {
        return 0;
    }
};
