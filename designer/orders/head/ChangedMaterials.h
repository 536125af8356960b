#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What an edit of an existing order's head asks of the production days: more windows or a moved
// make date need the production and completion days, harder delivery conditions the shipping day.
// Fewer windows never need a check.

// A stage row as far as the checks read it; dates as whole day numbers, none when empty.
struct TStageDelivery {
    std::optional<int32_t> MakeDay, UnloadDay;
    bool OwnCar = false;
    int32_t RegionId = 0;
    int32_t Discharge = 0, Floor = 0, Charge = 0;
};

// A window row of a stage: its MATERIAL_ID and the windows and non-standard windows.
struct TMaterialWindows {
    QString MaterialId;
    int32_t WinNum = 0;
    int32_t WinNumNs = 0;
};

// The delivery as the form now shows it.
struct TNewDelivery {
    int32_t RegionId = 0;
    int32_t Discharge = 0, Charge = 0;
    int32_t Floor = 0; // 0 when not lifted
};

// The material letters ('0' for the order's delivery) and the groups (1 shipping, 2 production,
// 3 completion) to check.
struct TDayChecks {
    QByteArray Materials;
    std::vector<int32_t> Groups;
    bool empty() const { return Materials.isEmpty(); }
};

// stored: the stage row as stored; edited: the main window's edited copy with its window rows;
// loaded: the window rows loaded when the order was opened; isArea: the IS_AREA flag of a
// district (0 for a missing one).
TDayChecks CollectChangedMaterials(const TStageDelivery &stored, const TStageDelivery &edited,
                                   const std::vector<TMaterialWindows> &editedWindows,
                                   const std::vector<TMaterialWindows> &loaded, const TNewDelivery &delivery,
                                   const std::function<int32_t(int32_t)> &isArea);

// A new order checks every material and the delivery on all three groups.
TDayChecks NewOrderDayChecks();
