#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>

// The interface of the price panel plug-in "pricepanel.fpl" in <ConstrPath>, for the panel and the
// designer alike. The designer resolves every name of PricePanelExportNames, calls _GetFinFrame,
// then registers its callbacks; all calls come on its main thread.
//
// - Texts are zero-terminated UTF-8; a null text counts as empty. Booleans are one byte, 0 or 1.
// - A price list crosses as one text of "NAME=value" lines, each ended by "\n". It belongs to the
//   side that built it and is valid during the call only: the panel frees the one it passes to
//   UpplyChange when that callback returns.
// - Without a panel (before _GetFinFrame, after _DeleteFinFrm) every export but _GetFinFrame does
//   nothing, and a callback registered then is lost, not kept for a later panel.
// - No exception leaves an export. Registered callbacks must not throw either: the panel's own
//   frames lie between a callback and the host's event loop.

#define PRICEPANEL_GET_FIN_FRAME_EXPORT "_GetFinFrame"
#define PRICEPANEL_DELETE_FIN_FRM_EXPORT "_DeleteFinFrm"
#define PRICEPANEL_SET_PRICE_TO_FIN_FRM_EXPORT "_SetPriceToFinFrm"
#define PRICEPANEL_FILL_PRICE_INFO_EXPORT "_FillPriceInfo"
#define PRICEPANEL_SET_DATA_SET_EXPORT "_SetDataSet"
#define PRICEPANEL_HIDE_PART_EXPORT "_HidePart"
#define PRICEPANEL_SHOW_ALL_PART_EXPORT "_ShowAllPart"
#define PRICEPANEL_SET_CURRENCY_FORMAT_EXPORT "_SetCurrencyFormat"
#define PRICEPANEL_SET_LAMIN_OST_INFO_EXPORT "_SetLaminOstInfo"
#define PRICEPANEL_WIN_TO_TOP_EXPORT "_WinToTop"
#define PRICEPANEL_SET_PRICE_PERIOD_EXPORT "_SetPricePeriod"
#define PRICEPANEL_SET_CURRENT_PERIOD_EXPORT "_SetCurrentPeriod"
#define PRICEPANEL_GET_POS_ORDER_INFO_EXPORT "_GetPosOrderInfo"
#define PRICEPANEL_SET_DATE_PRICE_EXPORT "_SetDatePrice"
#define PRICEPANEL_GET_DATE_ENABLED_EXPORT "_GetDateEnabled"
#define PRICEPANEL_GET_DATE_PRICE_EXPORT "_GetDatePrice"
#define PRICEPANEL_SET_CB_CALC_PRICE_EXPORT "_SetCB_CalcPrice"
#define PRICEPANEL_SET_CB_GET_VALUE_EXPORT "_SetCB_GetValue"
#define PRICEPANEL_SET_CB_UPPLY_CHANGE_EXPORT "_SetCB_UpplyChange"
#define PRICEPANEL_SET_CB_GET_POS_MIN_EXPORT "_SetCB_GetPosMin"
#define PRICEPANEL_SET_CB_GET_POS_MAX_EXPORT "_SetCB_GetPosMax"
#define PRICEPANEL_SET_CB_SHOW_SEL_DOPS_EXPORT "_SetCB_ShowSelDops"
#define PRICEPANEL_SET_CB_SHOW_ORDER_INFO_EXPORT "_SetCB_ShowOrderInfo"
#define PRICEPANEL_SET_CB_HIDE_ORDER_INFO_EXPORT "_SetCB_HideOrderInfo"
#define PRICEPANEL_SET_CB_CHECK_USR_RGHT_EXPORT "_SetCB_CheckUsrRght"
#define PRICEPANEL_SET_CB_SET_USE_ALL_PRICE_PERIOD_EXPORT "_SetCB_SetUseAllPricePeriod"
#define PRICEPANEL_SET_CB_SET_CURRENT_PERIOD_OUT_EXPORT "_SetCB_SetCurrentPeriodOut"

// Every export the panel must have; the host resolves them in this order and names the first one
// missing.
inline constexpr const char *PricePanelExportNames[] = {
    PRICEPANEL_GET_FIN_FRAME_EXPORT,
    PRICEPANEL_DELETE_FIN_FRM_EXPORT,
    PRICEPANEL_SET_PRICE_TO_FIN_FRM_EXPORT,
    PRICEPANEL_FILL_PRICE_INFO_EXPORT,
    PRICEPANEL_SET_DATA_SET_EXPORT,
    PRICEPANEL_HIDE_PART_EXPORT,
    PRICEPANEL_SHOW_ALL_PART_EXPORT,
    PRICEPANEL_SET_CURRENCY_FORMAT_EXPORT,
    PRICEPANEL_SET_LAMIN_OST_INFO_EXPORT,
    PRICEPANEL_WIN_TO_TOP_EXPORT,
    PRICEPANEL_SET_PRICE_PERIOD_EXPORT,
    PRICEPANEL_SET_CURRENT_PERIOD_EXPORT,
    PRICEPANEL_GET_POS_ORDER_INFO_EXPORT,
    PRICEPANEL_SET_DATE_PRICE_EXPORT,
    PRICEPANEL_GET_DATE_ENABLED_EXPORT,
    PRICEPANEL_GET_DATE_PRICE_EXPORT,
    PRICEPANEL_SET_CB_CALC_PRICE_EXPORT,
    PRICEPANEL_SET_CB_GET_VALUE_EXPORT,
    PRICEPANEL_SET_CB_UPPLY_CHANGE_EXPORT,
    PRICEPANEL_SET_CB_GET_POS_MIN_EXPORT,
    PRICEPANEL_SET_CB_GET_POS_MAX_EXPORT,
    PRICEPANEL_SET_CB_SHOW_SEL_DOPS_EXPORT,
    PRICEPANEL_SET_CB_SHOW_ORDER_INFO_EXPORT,
    PRICEPANEL_SET_CB_HIDE_ORDER_INFO_EXPORT,
    PRICEPANEL_SET_CB_CHECK_USR_RGHT_EXPORT,
    PRICEPANEL_SET_CB_SET_USE_ALL_PRICE_PERIOD_EXPORT,
    PRICEPANEL_SET_CB_SET_CURRENT_PERIOD_OUT_EXPORT,
};
static_assert(std::size(PricePanelExportNames) == 27);

extern "C" {

// A screen point in pixels.
struct PricePanelPoint {
    std::int32_t x;
    std::int32_t y;
};

// The host's record of one price period, 7 bytes packed. The panel keeps pointers to the host's
// records and reads them whenever it needs them; the host keeps them until after _DeleteFinFrm.
#pragma pack(push, 1)
struct PricePanelPeriodRecord {
    std::int32_t id; // 0 and -1 stand for no period
    std::uint8_t enabled;
    std::uint8_t active;
    std::uint8_t current;
};
#pragma pack(pop)

// One item of the period list: its description and the host's record. The panel copies the text
// and the pointer; an item without a record is left out.
struct PricePanelPeriodItem {
    const char *text;
    const PricePanelPeriodRecord *record;
};

// The callbacks, each a function of the host called with the object registered beside it.
using PricePanelNotifyCallback = void (*)(void *object); // CalcPrice, ShowOrderInfo, HideOrderInfo
// The number the host holds under key in its price list; 0 when it has none.
using PricePanelGetValueCallback = float (*)(void *object, const char *key);
// The panel's price list (see above): the thirty keys it sends back.
using PricePanelUpplyChangeCallback = void (*)(void *object, const char *list);
// Where the bottom-left corner of the collapsed or mini panel goes.
using PricePanelGetPosMinCallback = PricePanelPoint (*)(void *object);
// Where the top-left corner of the full panel goes; *bottom receives the screen y of its bottom edge.
using PricePanelGetPosMaxCallback = PricePanelPoint (*)(void *object, std::int32_t *bottom);
// Shows the host's additional-items editor with its top-left corner at (x, y).
using PricePanelShowSelDopsCallback = void (*)(void *object, std::int32_t x, std::int32_t y);
// 1 when the user has the right; the host asks for any dialogs and messages itself.
using PricePanelCheckUsrRghtCallback = std::uint8_t (*)(void *object, std::int32_t right);
using PricePanelSetUseAllPricePeriodCallback = void (*)(void *object, std::uint8_t useAll);
using PricePanelSetCurrentPeriodOutCallback = void (*)(void *object, std::int32_t periodId);

// Takes the host's QApplication and returns the panel's top-level QWidget, created hidden, or the
// panel that exists already. Null when the process has no QApplication or application is not it.
using PricePanelGetFinFrameFunction = void *(*)(void *application);
// _DeleteFinFrm, _FillPriceInfo, _HidePart, _ShowAllPart, _WinToTop and _SetDatePrice, which
// does nothing.
using PricePanelCommandFunction = void (*)();
// Loads the host's price list into the rows and the totals.
using PricePanelSetPriceToFinFrmFunction = void (*)(const char *list);
// The bytes of the host's additional-items dataset saved with platform/dataset's stream; damaged
// bytes leave the panel's items as they are.
using PricePanelSetDataSetFunction = void (*)(const std::uint8_t *bytes, std::int64_t size);
// A display format such as ",0.00у.е'.';-,0.00у.е'.'".
using PricePanelSetCurrencyFormatFunction = void (*)(const char *format);
using PricePanelSetLaminOstInfoFunction = void (*)(std::uint8_t show, const char *text);
// Only the first list counts.
using PricePanelSetPricePeriodFunction = void (*)(const PricePanelPeriodItem *items, std::int32_t count);
using PricePanelSetCurrentPeriodFunction = void (*)(std::int32_t periodId);
// Writes the panel's top-right corner (the window's left + the panel's width, the window's top)
// and returns 1; 0, writing nothing, without a panel or a point.
using PricePanelGetPosOrderInfoFunction = std::uint8_t (*)(PricePanelPoint *point);
// Always 0 and 0.0.
using PricePanelGetDateEnabledFunction = std::int32_t (*)();
using PricePanelGetDatePriceFunction = double (*)();

// The registrations; a null function empties the callback.
using PricePanelSetCBNotifyFunction = void (*)(void *object, PricePanelNotifyCallback function);
using PricePanelSetCBGetValueFunction = void (*)(void *object, PricePanelGetValueCallback function);
using PricePanelSetCBUpplyChangeFunction = void (*)(void *object, PricePanelUpplyChangeCallback function);
using PricePanelSetCBGetPosMinFunction = void (*)(void *object, PricePanelGetPosMinCallback function);
using PricePanelSetCBGetPosMaxFunction = void (*)(void *object, PricePanelGetPosMaxCallback function);
using PricePanelSetCBShowSelDopsFunction = void (*)(void *object, PricePanelShowSelDopsCallback function);
using PricePanelSetCBCheckUsrRghtFunction = void (*)(void *object, PricePanelCheckUsrRghtCallback function);
using PricePanelSetCBSetUseAllPricePeriodFunction = void (*)(void *object,
                                                             PricePanelSetUseAllPricePeriodCallback function);
using PricePanelSetCBSetCurrentPeriodOutFunction = void (*)(void *object,
                                                            PricePanelSetCurrentPeriodOutCallback function);
}

static_assert(sizeof(PricePanelPoint) == 8);
static_assert(sizeof(PricePanelPeriodRecord) == 7 && offsetof(PricePanelPeriodRecord, enabled) == 4 &&
              offsetof(PricePanelPeriodRecord, current) == 6);
static_assert(sizeof(PricePanelPeriodItem) == 2 * sizeof(void *));
