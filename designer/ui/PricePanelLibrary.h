#pragma once
#include "libs/pricepanel/PricePanel.h"
#include "platform/win/DynamicLibrary.h"

#include <QString>

// Every entry of the price panel plug-in, resolved before any of them is called.
struct TPricePanelApi {
    PricePanelGetFinFrameFunction GetFinFrame = nullptr;
    PricePanelCommandFunction DeleteFinFrm = nullptr;
    PricePanelSetPriceToFinFrmFunction SetPriceToFinFrm = nullptr;
    PricePanelCommandFunction FillPriceInfo = nullptr;
    PricePanelSetDataSetFunction SetDataSet = nullptr;
    PricePanelCommandFunction HidePart = nullptr;
    PricePanelCommandFunction ShowAllPart = nullptr;
    PricePanelSetCurrencyFormatFunction SetCurrencyFormat = nullptr;
    PricePanelSetLaminOstInfoFunction SetLaminOstInfo = nullptr;
    PricePanelCommandFunction WinToTop = nullptr;
    PricePanelSetPricePeriodFunction SetPricePeriod = nullptr;
    PricePanelSetCurrentPeriodFunction SetCurrentPeriod = nullptr;
    PricePanelGetPosOrderInfoFunction GetPosOrderInfo = nullptr;
    PricePanelCommandFunction SetDatePrice = nullptr;
    PricePanelGetDateEnabledFunction GetDateEnabled = nullptr;
    PricePanelGetDatePriceFunction GetDatePrice = nullptr;
    PricePanelSetCBNotifyFunction SetCB_CalcPrice = nullptr;
    PricePanelSetCBGetValueFunction SetCB_GetValue = nullptr;
    PricePanelSetCBUpplyChangeFunction SetCB_UpplyChange = nullptr;
    PricePanelSetCBGetPosMinFunction SetCB_GetPosMin = nullptr;
    PricePanelSetCBGetPosMaxFunction SetCB_GetPosMax = nullptr;
    PricePanelSetCBShowSelDopsFunction SetCB_ShowSelDops = nullptr;
    PricePanelSetCBNotifyFunction SetCB_ShowOrderInfo = nullptr;
    PricePanelSetCBNotifyFunction SetCB_HideOrderInfo = nullptr;
    PricePanelSetCBCheckUsrRghtFunction SetCB_CheckUsrRght = nullptr;
    PricePanelSetCBSetUseAllPricePeriodFunction SetCB_SetUseAllPricePeriod = nullptr;
    PricePanelSetCBSetCurrentPeriodOutFunction SetCB_SetCurrentPeriodOut = nullptr;
};

// The price panel library of an installation folder: the first "*.fpl" file by name. A library
// that lacks one of the panel's exports counts as no panel, so no entry is ever called empty.
class TPricePanelLibrary {
public:
    // False, nothing held, without a file, when it does not load or when an export is missing
    // (reason names the file or the export).
    bool Load(const QString &folder, QString &reason);
    bool IsLoaded() const { return m_library.isLoaded(); }
    // The entries; all empty while nothing is loaded.
    const TPricePanelApi &Api() const { return m_api; }
    // The panel's window goes first (_DeleteFinFrm), then the library.
    void Free();

private:
    vh::win::DynamicLibrary m_library;
    TPricePanelApi m_api;
};
