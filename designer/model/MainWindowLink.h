#pragma once
#include <QString>
#include <cstdint>

class TMainFrame;

// What the construction model asks of the designer's main window: the open order, the
// calculation token that the recalculation timer and the price calculation share, the order-state
// log and the window's state flags. The main window implements it; model tests use small fakes.
class TMainWindowLink {
public:
    virtual ~TMainWindowLink() = default;

    // Takes the calculation token (read and cleared under the calculation lock): false, nothing
    // taken, while a calculation or another frame holds it.
    virtual bool TakeCalcToken() = 0;
    virtual void ReturnCalcToken() = 0;
    // The id of the open order (ORD_ID of the glass rows).
    virtual int32_t OrderId() const = 0;
    // The order's markup and discount, percent.
    virtual double Markup() const = 0;
    virtual double Discount() const = 0;
    // Appends an entry to the order-state log.
    virtual void AddLogItem(const QString &text, TMainFrame *frame, int32_t value) = 0;
    // A commercial offer, not an order, is open.
    virtual bool IsCommPropOpen() const = 0;
    // Drops a glass-unit id from the order's list of stored glass units.
    virtual void RemoveOrderGlassId(int32_t glassId) = 0;
    // Advances the shared progress form by one step.
    virtual void StepProgress() = 0;
    // Pictures of stored designs are drawn large (labels of 35 instead of 15).
    virtual bool LargePicture() const = 0;
    virtual void SetLargePicture(bool large) = 0;
    // Set while an offer file is read and during a bulk change of an order.
    virtual bool BulkLoad() const = 0;
    // The main window shuts down: the model leaves the windows' lists alone.
    virtual bool Closing() const = 0;
    // Dimension lines are laid out with the wide spacing.
    virtual bool WideSizeSpacing() const = 0;
    // Brings the price panel to the top, as after leaving a decor layout.
    virtual void BringPricePanelToTop() {}
};

// The application's main window; none before it exists (and in most model tests).
extern TMainWindowLink *MainWindow;

// Appends an entry about the frame to the order-state log; nothing without a main window.
inline void LogFrame(TMainFrame *frame, const QString &text)
{
    if (MainWindow)
        MainWindow->AddLogItem(text, frame, 0);
}

// The main window is shutting down.
inline bool MainFormClosing() { return MainWindow && MainWindow->Closing(); }
