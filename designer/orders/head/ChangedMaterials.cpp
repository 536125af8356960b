/*
 * Compares an order's stored and edited state and collects the material letters and day groups to
 * check again. Windows are compared per material with the loaded rows; delivery is judged as a
 * whole by DeliveryKept.
 */
#include "designer/orders/head/ChangedMaterials.h"

#include <algorithm>

namespace {

constexpr char DeliveryLetter = '0';

// The shipping conditions are no harder than the stored ones.
bool DeliveryKept(const TStageDelivery &stored, const TStageDelivery &edited, const TNewDelivery &delivery,
                  const std::function<int32_t(int32_t)> &isArea)
{
    // Switching to the customer's own car passes; giving it up fails.
    const bool ownCar = stored.OwnCar == edited.OwnCar || edited.OwnCar;
    const bool dates = stored.MakeDay == edited.MakeDay && stored.UnloadDay == edited.UnloadDay;
    const bool district =
        edited.OwnCar || stored.RegionId == delivery.RegionId || isArea(stored.RegionId) >= isArea(delivery.RegionId);
    // Any single service above its stored value fails, such as floor 4 after 3.
    const bool services =
        stored.Discharge >= delivery.Discharge && stored.Floor >= delivery.Floor && stored.Charge >= delivery.Charge;
    return ownCar && dates && district && services;
}

} // namespace

TDayChecks CollectChangedMaterials(const TStageDelivery &stored, const TStageDelivery &edited,
                                   const std::vector<TMaterialWindows> &editedWindows,
                                   const std::vector<TMaterialWindows> &loaded, const TNewDelivery &delivery,
                                   const std::function<int32_t(int32_t)> &isArea)
{
    TDayChecks checks;
    for (const TMaterialWindows &row : editedWindows) {
        const auto before = std::find_if(loaded.begin(), loaded.end(),
                                         [&row](const TMaterialWindows &l) { return l.MaterialId == row.MaterialId; });
        if (before == loaded.end())
            continue;
        // A moved make date marks each matched material even with unchanged counts, and it fails
        // DeliveryKept too. With one loaded "P" row, the result is the letters P0 and the groups
        // 2, 3, 1.
        if (before->WinNum < row.WinNum || before->WinNumNs < row.WinNumNs || stored.MakeDay != edited.MakeDay)
            checks.Materials.append(row.MaterialId.isEmpty() ? '\0' : row.MaterialId.at(0).toLatin1());
    }
    if (!checks.Materials.isEmpty())
        checks.Groups = {2, 3};
    if (!DeliveryKept(stored, edited, delivery, isArea)) {
        checks.Materials.append(DeliveryLetter);
        checks.Groups.push_back(1);
    }
    return checks;
}

TDayChecks NewOrderDayChecks() { return {QByteArrayLiteral("PWA0"), {1, 2, 3}}; }
