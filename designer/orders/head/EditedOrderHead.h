#pragma once
#include "designer/orders/head/ChangedMaterials.h"

#include <QString>
#include <cstdint>
#include <vector>

// The main window's working copy of an open order's head. The order form writes an existing
// order's edits into it on OK; the main window stores it with the whole order and acts on the
// flags after the form has closed.

// A stage row of the copy.
struct TEditedStage {
    int32_t Id = 0;
    int32_t WinNum = 0, WinNumNs = 0, AlWinNum = 0;
    TStageDelivery Delivery;
    QString Address, DeliveryTime;
};

struct TEditedOrderHead {
    // The order row.
    int32_t WinNum = 0, WinNumNs = 0, AlWinNum = 0;
    QString DNumber, AliasName;
    // The order's stages and the one open in the main window.
    std::vector<TEditedStage> Stages;
    int32_t CurrentStageId = 0;
    // The open stage's window rows as edited, and as loaded when the order was opened.
    std::vector<TMaterialWindows> StageWindows;
    std::vector<TMaterialWindows> LoadedWindows;

    // Set by the form's OK.
    bool OrderHeadEdited = false;
    int32_t OrderDealerId = 0;
    bool DealerChanged = false; // reload the dealer's discounts and recalculate every price
    bool MainDealerNumberChanged = false;
    int32_t StageWindowCount = 0;
    int32_t Floor = 0;
};
