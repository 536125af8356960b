#pragma once
#include <QList>
#include <QString>
#include <cstdint>

class QMenu;
class QObject;
class QWidget;
class TDesignWindow;
class TDirectDraw;
class TMainFrame;
class TSpeedPos;
struct TGlassDescr;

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
    // Asks for a login and tests the right of that user; refused where no one can log in.
    virtual bool CheckUserRight(int32_t /*right*/) { return false; }

    // ---- What a design window asks of the main window when it is made, fills its first
    // construction and closes. The defaults are those of a main window without a new-window
    // dialog yet.
    // The size of a new construction, millimetres.
    virtual double DefaultWidth() const { return 2500; }
    virtual double DefaultHeight() const { return 2500; }
    // The profile system, colour, bead, bead result and sub-kit that new constructions take.
    virtual int32_t DefaultProfSys() const { return 0; }
    virtual int32_t DefaultColor() const { return 0; }
    virtual int32_t DefaultShtp() const { return 0; }
    virtual int32_t DefaultShtpRes() const { return 0; }
    virtual int32_t DefaultSubFur() const { return 0; }
    // The chosen template is a shape plug-in, not a template design file.
    virtual bool PlugInTemplate() const { return false; }
    // The marking text new constructions take.
    virtual QString CurrentMarking() const { return {}; }
    // No order or offer is open.
    virtual bool NoOrderOpen() const { return true; }
    // The window being made receives its constructions otherwise: it makes no first one.
    virtual bool NoFirstFrame() const { return false; }
    // Asks whether the changed order is to be saved, saves or discards it and closes it; true
    // lets the window close.
    virtual bool CheckUnsavedChanges(TDesignWindow * /*window*/) { return true; }
    // Hides the control-button panel (pnCntrlButt).
    virtual void HideControlButtons() {}
    // The active MDI child; none when there is none.
    virtual QObject *ActiveChildWindow() const { return nullptr; }
    // The menu item "Комплектация" of the main window.
    virtual void SetKitMenuEnabled(bool /*enabled*/) {}
    // Creates the position's first construction in the window through the new-position dialog;
    // false when the user cancelled.
    virtual bool CreatePosition(TDesignWindow * /*window*/) { return false; }

    // ---- What the drawing canvas asks of the main window.
    // The open order's number as the caption shows it.
    virtual QString OrderNumberText() const { return {}; }
    // A click on the canvas ends the "just saved" state of the order.
    virtual void ClearJustSaved() {}
    // The canvas itself, which the main window makes unbound and owns; none without one.
    virtual TDirectDraw *GetDirectDraw() const { return nullptr; }

    // ---- What the block prices show in the main window.
    // Drawing is held back: the block shows and describes nothing meanwhile.
    virtual bool DrawingSuppressed() const { return false; }
    // The text of the status bar's panel of that index (StatusBar1).
    virtual void SetStatusPanel(int /*index*/, const QString & /*text*/) {}
    // The order's price shown again after a position's price changed.
    virtual void RefreshOrderPrice() {}

    // ---- What the undo of a design window asks of the main window.
    // The undo command "Отменить последнее действие", which the window's undo button also runs.
    virtual void UndoClick() {}
    // Closes the shared progress window when one is open.
    virtual void CloseProgress() {}

    // ---- General settings of a position.
    // Recalculates the prices of the open order (TForm1::RecalcPrices); false when it failed or
    // no main window prices.
    virtual bool RecalcPrices() { return false; }

    // ---- The design window's diagnostic group.
    // Runs the main menu's command "Инфо/деньги".
    virtual void RunInfoMoneyCommand() {}

    // ---- What a design window's property panel asks of the main window.
    // Positions are being built: the item count is not taken from the spin edit meanwhile.
    virtual bool BuildingPositions() const { return false; }
    // The marking reset runs: a new marking marks nothing modified.
    virtual bool ResettingMarking() const { return false; }
    // The marking and the item count text new positions take over.
    virtual void SetLastMarking(const QString & /*text*/) {}
    virtual QString LastCountText() const { return {}; }
    virtual void SetLastCountText(const QString & /*text*/) {}
    // Whether the order allows that many more PVC, wooden and aluminium items; it says why not.
    virtual bool CheckOrderedCounts(int32_t /*pvc*/, int32_t /*wood*/, int32_t /*alu*/) { return true; }
    // Sums the item counts of the positions, capping the button's (none: only sums).
    virtual bool FitPositionCount(TSpeedPos * /*button*/) { return true; }
    // The order's totals of additional items, sent to the price panel.
    virtual void CalcDopTotals() {}
    virtual void SendPriceToPanel() {}
    // Reloads the customer's discounts and prices every window again.
    virtual void ReloadDiscountsAndRecalc() {}
    // The command "Дополнительная комплектация" of the order.
    virtual void ShowOrderExtras() {}
    // The block number of the block-layout window whose block holds the frame; 0 when none does.
    virtual int32_t BlockNumberOfFrame(const TMainFrame * /*frame*/) const { return 0; }

    // ---- The bar commands of a design window.
    // Deletes the window's position from the order after asking; false when the user declined
    // or parts of the position are in production.
    virtual bool DeletePosition(TDesignWindow * /*window*/) { return false; }

    // ---- What the glass commands of a design window ask of the main window.
    // The glass new windows take, remembered with the mark that window parameters are there.
    virtual void RememberGlass(const TGlassDescr & /*descr*/) {}
    // The glass-unit menu rebuilt from the descriptors.
    virtual void FillGlassMenu(const QList<TGlassDescr *> & /*descrs*/) {}
    // The glass-unit menu refreshed from the order's positions once the main thread is free.
    virtual void StartGlassMenuUpdate() {}
    // The order's position windows in the list's plain order.
    virtual QList<QObject *> PositionWindows() { return {}; }
    // The order's position windows in the order of their position numbers.
    virtual QList<TDesignWindow *> PositionWindowsByNumber() { return {}; }

    // ---- What the design window's sash commands ask of the main window.
    // Shows or clears the price panel's note on the cost of remainders.
    virtual void ShowRemainderInfo() {}

    // ---- What the position buttons ask of the main window.
    // The bar of the order's positions, of its block positions or of its offer products; none
    // without a main window that shows them.
    enum class TPositionBar : uint8_t { Positions, BlockPositions, Products };
    virtual QWidget *PositionBar(TPositionBar /*bar*/) const { return nullptr; }
    // The position and product bars laid out again, each keeping its visibility.
    virtual void RelayoutPositionBars() {}
    // A hidden position window becomes an MDI child; nothing for another window.
    virtual void MakeMdiChild(TDesignWindow * /*window*/) {}
    // A window made for an offer product of a stored position joins the position-window list.
    virtual void AddProductWindow(TDesignWindow * /*window*/) {}
    // The menu the pressed position button opens on a right click; none.
    virtual QMenu *PositionButtonMenu() const { return nullptr; }
};

// The application's main window; none before it exists (and in most model tests).
extern TMainWindowLink *MainWindow;

// A main window is there and has an order open: what the block and canvas queries need.
inline bool OrderOpen() { return MainWindow && !MainWindow->NoOrderOpen(); }

// Appends an entry about the frame (and a number, such as a position or a row id) to the
// order-state log; nothing without a main window.
inline void LogFrame(TMainFrame *frame, const QString &text, int32_t value = 0)
{
    if (MainWindow)
        MainWindow->AddLogItem(text, frame, value);
}

// The main window is shutting down.
inline bool MainFormClosing() { return MainWindow && MainWindow->Closing(); }
