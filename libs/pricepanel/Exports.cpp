/*
 * Gives a host program C entry points to one Qt price panel kept in a file-wide slot. _GetFinFrame
 * fills the slot and _DeleteFinFrm empties it; in between, the commands convert raw C arguments to
 * Qt types and forward them to the panel. The registrations serve the opposite direction: each
 * stores a lambda in a callback member of the panel, and that lambda converts Qt values back to C
 * for the host. Registrations therefore have to follow _GetFinFrame and be repeated for each new
 * panel. The slot has no lock, so calls must stay on one thread.
 */
#include "libs/pricepanel/PricePanel.h"
#include "libs/pricepanel/TFinFrmOut.h"

#include "platform/text/Numbers.h"
#include "platform/ui/WidgetUi.h"

#include <QApplication>
#include <memory>
#include <type_traits>

// C linkage keeps the names unmangled, so a lookup by the strings in PricePanel.h finds them;
// default visibility exports them even when the library is built with hidden symbols.
#define PRICEPANEL_API extern "C" __attribute__((visibility("default")))

using vh::pricepanel::TFinFrmOut;

namespace {

// The library's numbers use "," from the moment it is loaded.
[[maybe_unused]] const bool commaOnLoad = (vh::text::setDecimalSeparator(QLatin1Char(',')), true);

// The one panel. A library unloaded with its panel still there takes the window with it; once
// the application has gone there is nothing left to destroy a window with.
struct PanelSlot {
    std::unique_ptr<TFinFrmOut> panel;
    ~PanelSlot()
    {
        // release() gives up the pointer without deleting, so the unique_ptr member, destroyed
        // right after this body, finds nothing to delete.
        if (!QCoreApplication::instance())
            (void)panel.release();
    }
};
PanelSlot panelSlot;

// The panel's message boxes, in its own copy of the seam, while a panel exists.
vh::ui::WidgetUi widgetUi;

// Runs work on the panel when there is one. Nothing escapes to the host, which calls through C.
template <class Work>
void onPanel(Work &&work)
{
    if (!panelSlot.panel)
        return;
    try {
        // An exception ends the work silently: the host gets no sign of it, and whatever the panel
        // had changed by then stays changed.
        std::forward<Work>(work)(*panelSlot.panel);
    } catch (...) {
    }
}

// fromUtf8 turns a null pointer into a null QString, so callers need no null check of their own.
QString text(const char *utf8) { return QString::fromUtf8(utf8); }

// Skipping empty parts drops the piece after the last newline: "A=1\nB=2\n" gives two lines, not
// three. Null or empty text gives an empty list.
QStringList priceList(const char *utf8) { return text(utf8).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

// The list lives until the host's callback returns.
void sendPriceList(void *object, PricePanelUpplyChangeCallback function, const QStringList &list)
{
    // The lines "A=1" and "B=2" become "A=1\nB=2\n". An empty list reaches the host as an empty
    // text, not as a null pointer.
    QByteArray lines;
    for (const QString &line : list)
        lines += line.toUtf8() + '\n';
    function(object, lines.constData());
}

QPoint point(PricePanelPoint at) { return QPoint(at.x, at.y); }

// A registration: the panel's callback calls the host's function with its object, or is empty.
template <class Callback, class Function, class Adapter>
void registerCallback(Callback TFinFrmOut::*callback, Function function, Adapter adapter)
{
    // A null function must not be wrapped: the panel would then hold a callback that looks set and
    // calls through null. Registering again replaces the earlier callback. The adapters capture
    // object and function by value because they outlive the export call.
    onPanel([&](TFinFrmOut &panel) { panel.*callback = function ? Callback(adapter) : Callback(); });
}

} // namespace

// One QApplication serves the process, so the panel's window joins the host's event loop, its
// exception box and its window list as it is.
PRICEPANEL_API void *_GetFinFrame(void *application)
{
    // Needs its own try, since onPanel does nothing without a panel. If construction throws, the
    // slot stays empty and a later call can try again.
    try {
        // The application is checked only when a panel has to be created; with one present, it is
        // returned whatever the argument.
        if (!panelSlot.panel) {
            QCoreApplication *instance = QCoreApplication::instance();
            // The cast also fails on a null instance, so a process with no application, or with
            // one that is not a QApplication, is refused before any widget is built.
            if (!qobject_cast<QApplication *>(instance) || application != instance)
                return nullptr;
            // Repeats the load-time setting, so a new panel starts with the comma even if the
            // separator was changed in between.
            vh::text::setDecimalSeparator(QLatin1Char(','));
            // A handler that is already installed is kept; ours only fills an empty place.
            if (!vh::ui::uiHandler())
                vh::ui::setUiHandler(&widgetUi);
            panelSlot.panel = std::make_unique<TFinFrmOut>();
        }
        // The host gets a bare address and reads it as a QWidget, so the conversion to that base
        // must happen before the type is lost in void *.
        return static_cast<QWidget *>(panelSlot.panel.get());
    } catch (...) {
        return nullptr;
    }
}

PRICEPANEL_API void _DeleteFinFrm()
{
    // The panel goes first, while the message handler is still in place for anything its
    // destruction may show. reset() empties the slot before deleting, so an export called during
    // the destruction finds no panel.
    panelSlot.panel.reset();
    // Only our own handler is removed; one installed by somebody else stays.
    if (vh::ui::uiHandler() == &widgetUi)
        vh::ui::setUiHandler(nullptr);
}

PRICEPANEL_API void _SetPriceToFinFrm(const char *list)
{
    // The text is split inside the work, so it is not read without a panel, and a failed
    // allocation is caught by onPanel.
    onPanel([&](TFinFrmOut &panel) { panel.LoadPrices(priceList(list)); });
}

PRICEPANEL_API void _FillPriceInfo()
{
    onPanel([](TFinFrmOut &panel) { panel.SendPrices(); });
}

PRICEPANEL_API void _SetDataSet(const std::uint8_t *bytes, std::int64_t size)
{
    // Null bytes with size 0 pass and reach the panel as an empty array; null with a positive size
    // would be read through.
    if (size < 0 || (!bytes && size > 0))
        return;
    // Read in place: the panel copies the items out during the call.
    onPanel([&](TFinFrmOut &panel) {
        panel.SetDataSet(QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), static_cast<qsizetype>(size)));
    });
}

PRICEPANEL_API void _HidePart()
{
    onPanel([](TFinFrmOut &panel) { panel.Collapse(); });
}

PRICEPANEL_API void _ShowAllPart()
{
    onPanel([](TFinFrmOut &panel) { panel.ExpandAll(); });
}

PRICEPANEL_API void _SetCurrencyFormat(const char *format)
{
    onPanel([&](TFinFrmOut &panel) { panel.SetCurrencyFormat(text(format)); });
}

PRICEPANEL_API void _SetLaminOstInfo(std::uint8_t show, const char *info)
{
    // Any nonzero byte counts as true.
    onPanel([&](TFinFrmOut &panel) { panel.SetLaminOstInfo(show != 0, text(info)); });
}

PRICEPANEL_API void _WinToTop()
{
    onPanel([](TFinFrmOut &panel) {
        // Changing a window flag hides a visible widget in Qt, so show() has to follow, and
        // raise() comes last to act on the shown window. The flag stays set after the call.
        panel.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        panel.show();
        panel.raise();
    });
}

PRICEPANEL_API void _SetPricePeriod(const PricePanelPeriodItem *items, std::int32_t count)
{
    // Rejecting negative counts also protects the cast to size_t below, which would turn -1 into a
    // huge reservation.
    if (count < 0 || (!items && count > 0))
        return;
    onPanel([&](TFinFrmOut &panel) {
        std::vector<vh::pricepanel::PricePeriodItem> copied;
        copied.reserve(static_cast<size_t>(count));
        // Each text is converted into a QString of its own, while the record pointer is passed on
        // as it is. The items array may go after the call, but the records may not. Null records
        // are not filtered here.
        for (std::int32_t i = 0; i < count; ++i)
            copied.push_back({text(items[i].text), items[i].record});
        panel.StorePeriods(copied);
    });
}

PRICEPANEL_API void _SetCurrentPeriod(std::int32_t periodId)
{
    onPanel([&](TFinFrmOut &panel) { panel.SetCurrentPeriod(periodId); });
}

PRICEPANEL_API std::uint8_t _GetPosOrderInfo(PricePanelPoint *point)
{
    // Does not use onPanel because the host needs to learn whether the point was written. With the
    // window at (100, 50) and a width of 306, the point is (406, 50).
    if (!panelSlot.panel || !point)
        return 0;
    // The window's left and top as the host placed it, and the panel's own width.
    const TFinFrmOut &panel = *panelSlot.panel;
    *point = {panel.x() + panel.width(), panel.y()};
    return 1;
}

// An empty body still matters: the host looks up every listed name, so the symbol must exist.
PRICEPANEL_API void _SetDatePrice() {}

PRICEPANEL_API std::int32_t _GetDateEnabled() { return 0; }

PRICEPANEL_API double _GetDatePrice() { return 0.0; }

PRICEPANEL_API void _SetCB_CalcPrice(void *object, PricePanelNotifyCallback function)
{
    registerCallback(&TFinFrmOut::CalcPrice, function, [=] { function(object); });
}

PRICEPANEL_API void _SetCB_GetValue(void *object, PricePanelGetValueCallback function)
{
    // The temporary UTF-8 key lives until the host's function returns, so the host must copy it to
    // keep it.
    registerCallback(&TFinFrmOut::GetValue, function,
                     [=](const QString &key) { return function(object, key.toUtf8().constData()); });
}

PRICEPANEL_API void _SetCB_UpplyChange(void *object, PricePanelUpplyChangeCallback function)
{
    registerCallback(&TFinFrmOut::UpplyChange, function,
                     [=](const QStringList &list) { sendPriceList(object, function, list); });
}

PRICEPANEL_API void _SetCB_GetPosMin(void *object, PricePanelGetPosMinCallback function)
{
    registerCallback(&TFinFrmOut::GetPosMin, function, [=] { return point(function(object)); });
}

PRICEPANEL_API void _SetCB_GetPosMax(void *object, PricePanelGetPosMaxCallback function)
{
    // bottom goes both ways: the host's variable starts with the panel's value, so a host that
    // does not write it leaves bottom unchanged.
    registerCallback(&TFinFrmOut::GetPosMax, function, [=](int &bottom) {
        std::int32_t hostBottom = bottom;
        const QPoint corner = point(function(object, &hostBottom));
        bottom = hostBottom;
        return corner;
    });
}

PRICEPANEL_API void _SetCB_ShowSelDops(void *object, PricePanelShowSelDopsCallback function)
{
    registerCallback(&TFinFrmOut::ShowSelDops, function, [=](int x, int y) { function(object, x, y); });
}

PRICEPANEL_API void _SetCB_ShowOrderInfo(void *object, PricePanelNotifyCallback function)
{
    registerCallback(&TFinFrmOut::ShowOrderInfo, function, [=] { function(object); });
}

PRICEPANEL_API void _SetCB_HideOrderInfo(void *object, PricePanelNotifyCallback function)
{
    registerCallback(&TFinFrmOut::HideOrderInfo, function, [=] { function(object); });
}

PRICEPANEL_API void _SetCB_CheckUsrRght(void *object, PricePanelCheckUsrRghtCallback function)
{
    // The host's byte becomes a bool here, with any nonzero value granting the right.
    registerCallback(&TFinFrmOut::CheckUsrRght, function, [=](int right) { return function(object, right) != 0; });
}

PRICEPANEL_API void _SetCB_SetUseAllPricePeriod(void *object, PricePanelSetUseAllPricePeriodCallback function)
{
    registerCallback(&TFinFrmOut::SetUseAllPricePeriod, function,
                     [=](bool useAll) { function(object, useAll ? 1 : 0); });
}

PRICEPANEL_API void _SetCB_SetCurrentPeriodOut(void *object, PricePanelSetCurrentPeriodOutCallback function)
{
    registerCallback(&TFinFrmOut::SetCurrentPeriodOut, function, [=](int periodId) { function(object, periodId); });
}

// The host finds these functions by name at run time, where no compiler compares signatures. Each
// check ties a definition to the pointer type in PricePanel.h, so changing one side alone stops
// the build. The name strings are not checked here.
static_assert(std::is_same_v<decltype(&_GetFinFrame), PricePanelGetFinFrameFunction>);
static_assert(std::is_same_v<decltype(&_DeleteFinFrm), PricePanelCommandFunction>);
static_assert(std::is_same_v<decltype(&_SetPriceToFinFrm), PricePanelSetPriceToFinFrmFunction>);
static_assert(std::is_same_v<decltype(&_FillPriceInfo), PricePanelCommandFunction>);
static_assert(std::is_same_v<decltype(&_SetDataSet), PricePanelSetDataSetFunction>);
static_assert(std::is_same_v<decltype(&_HidePart), PricePanelCommandFunction>);
static_assert(std::is_same_v<decltype(&_ShowAllPart), PricePanelCommandFunction>);
static_assert(std::is_same_v<decltype(&_SetCurrencyFormat), PricePanelSetCurrencyFormatFunction>);
static_assert(std::is_same_v<decltype(&_SetLaminOstInfo), PricePanelSetLaminOstInfoFunction>);
static_assert(std::is_same_v<decltype(&_WinToTop), PricePanelCommandFunction>);
static_assert(std::is_same_v<decltype(&_SetPricePeriod), PricePanelSetPricePeriodFunction>);
static_assert(std::is_same_v<decltype(&_SetCurrentPeriod), PricePanelSetCurrentPeriodFunction>);
static_assert(std::is_same_v<decltype(&_GetPosOrderInfo), PricePanelGetPosOrderInfoFunction>);
static_assert(std::is_same_v<decltype(&_SetDatePrice), PricePanelCommandFunction>);
static_assert(std::is_same_v<decltype(&_GetDateEnabled), PricePanelGetDateEnabledFunction>);
static_assert(std::is_same_v<decltype(&_GetDatePrice), PricePanelGetDatePriceFunction>);
static_assert(std::is_same_v<decltype(&_SetCB_CalcPrice), PricePanelSetCBNotifyFunction>);
static_assert(std::is_same_v<decltype(&_SetCB_GetValue), PricePanelSetCBGetValueFunction>);
static_assert(std::is_same_v<decltype(&_SetCB_UpplyChange), PricePanelSetCBUpplyChangeFunction>);
static_assert(std::is_same_v<decltype(&_SetCB_GetPosMin), PricePanelSetCBGetPosMinFunction>);
static_assert(std::is_same_v<decltype(&_SetCB_GetPosMax), PricePanelSetCBGetPosMaxFunction>);
static_assert(std::is_same_v<decltype(&_SetCB_ShowSelDops), PricePanelSetCBShowSelDopsFunction>);
static_assert(std::is_same_v<decltype(&_SetCB_ShowOrderInfo), PricePanelSetCBNotifyFunction>);
static_assert(std::is_same_v<decltype(&_SetCB_HideOrderInfo), PricePanelSetCBNotifyFunction>);
static_assert(std::is_same_v<decltype(&_SetCB_CheckUsrRght), PricePanelSetCBCheckUsrRghtFunction>);
static_assert(std::is_same_v<decltype(&_SetCB_SetUseAllPricePeriod), PricePanelSetCBSetUseAllPricePeriodFunction>);
static_assert(std::is_same_v<decltype(&_SetCB_SetCurrentPeriodOut), PricePanelSetCBSetCurrentPeriodOutFunction>);
