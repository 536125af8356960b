#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The order head as the order form shows it, and the snapshot of it that decides whether an
// existing order must be reported to the supplier's order system again.

// One stored window row of the stage: the material letter, windows and non-standard windows.
struct TStageWinNum {
    char Material = 0;
    int32_t Count = 0;
    int32_t NonStandard = 0;
};

// The form's values; dates as whole day numbers, ids 0 for none.
struct TOrderHeadValues {
    bool NewOrder = true;
    QString Number;  // existing orders only
    int32_t Pos = 0; // the stage's STAGEPOS, existing orders only
    int32_t ProvDeal = 0;
    QString Note1, Note2, Note3;
    bool IsWhite = false;
    std::vector<TStageWinNum> WinNums; // in the materials' sort order
    std::optional<int32_t> MakeDay, UnloadDay;
    int32_t ReadyPeriod = 0;
    int32_t UnloadPeriod = 0;
    QString FIO, KontaktData, KontaktNote;
    bool OwnCar = false;
    int32_t RegionId = 0;
    QString Address;
    bool Lifted = false;
    int32_t Floor = 0; // the floor edit's number, counted only when Lifted
    bool Loading = false, Unloading = false;
    QString DeliveryTime;

    int32_t FloorNumber() const { return Lifted ? Floor : 0; }
};

struct TOrderHeadState {
    int32_t MakeDay = 0, UnloadDay = 0, ReadyPeriod = 0;
    QString FIO, KontaktData, KontaktNote;
    int32_t OwnCar = 0;
    QString Address, DeliveryTime;
    int32_t UnloadPeriod = 0, District = 0, Loading = 0, Unloading = 0, Floor = 0, ProvDeal = 0;
    QString Note1, Note2, Note3;
    int32_t IsWhite = 0;
    int32_t PTotal = 0, PNonStandard = 0, WTotal = 0, WNonStandard = 0, ATotal = 0, ANonStandard = 0;
    bool operator==(const TOrderHeadState &) const = default;
};

// Fills state from the form's values; a date the form does not show, and the window pair of a
// material without a stored row, keep what state held.
void TakeHeadState(const TOrderHeadValues &values, TOrderHeadState &state);
// Any field different (texts compared exactly).
bool HeadStateDiffers(const TOrderHeadState &a, const TOrderHeadState &b);
