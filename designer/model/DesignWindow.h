#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/core/WoodColors.h"
#include "designer/model/DesignMenu.h"
#include "designer/model/frame/KitKey.h"
#include "designer/model/dimension/SizeEdit.h"
#include "platform/gdi/Types.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TImpost;
class TMainFrame;
class TSizeLine;
class TPlane;
class TShPropsForm;
class TShpros;
namespace vh::gdi {
class DeviceContext;
}

struct TSaveFrame;

// A row of a design window's element list as the construction model edits it: a caption and
// sub-items (profile description, length, radius, arc height).
class TListItem {
public:
    virtual void SetCaption(const QString &caption) = 0;
    virtual QStringList SubItems() const = 0;
    virtual void SetSubItems(const QStringList &subItems) = 0;
    // Removes the row from its list, releasing its item description; the item is gone afterwards.
    virtual void Delete() = 0;

protected:
    ~TListItem() = default;
};

// The data of a glass-unit list item: the openings it stands for and their total glass area
// (square metres). Own is set for the window's own items (glass of an unprojected position),
// which the model never merges into or clears.
struct TGlassItemRecord {
    // The window's own records carry more: a window may keep a record of its own kind.
    virtual ~TGlassItemRecord() = default;
    QList<TPlane *> Planes; // not owned
    double Area = 0;
    uint8_t Own = 0;
};

// An item of a design window's glass-unit list: the glass text, the sub-items area
// ("###0.0000") and count, and its record.
struct TGlassListItem {
    QString Caption;
    QStringList SubItems;
    std::unique_ptr<TGlassItemRecord> Record;

    // Shows the area and the count in the sub-items.
    void ShowTotals(double area, int count);
};

// What a design window is being used for.
enum class TEditMode : uint8_t {
    Main = 0,
    BlockLayout = 1,
    DecorLayout = 2,
    Measuring = 3,
    MuntinEditing = 4,
    DistanceMeasuring = 5,
};

// The position parameters of a design window that a new outer frame takes.
struct TPositionParams {
    int32_t IdShtp = 0;      // glazing bead
    int32_t IdShtpStyle = 0; // bead style
    int32_t IdShtpRes = 0;   // bead result
    int32_t IdFurSys = 0;    // hardware system
    int32_t IdSubFur = 0;    // hardware sub-system
};

class TPositionColors;

// What the construction model uses of a design window.
class TDesignWindow {
public:
    // Adds a row for the bar to the element list, with an item description that refers to the
    // bar; none when the window shows no element list.
    virtual TListItem *AddElementItem(TImpost *bar) = 0;

    // Repaints all frames of the window.
    virtual void RedrawConstruction() = 0;
    // Fits the drawing scale to the window's size after the construction changed its size.
    virtual void FitToWindowAuto() {}
    // Marks the window, that is its order position, as modified.
    virtual void SetModified(bool modified) = 0;
    // Marks the window's block manager changed, so that it saves the constructions again.
    virtual void SetBlockModified() = 0;
    virtual TEditMode GetEditMode() const = 0;
    // The elements picked in the element list, in selection order; an element that is no bar is
    // given as none.
    virtual std::vector<TImpost *> SelectedElements() const { return {}; }
    // Whether the window's list of selected elements holds the bar.
    bool IsElementSelected(const TImpost *bar) const;
    // Whether the list of elements picked together for the alignment commands is empty.
    virtual bool MultiSelectionEmpty() const { return true; }
    // The outer-axes dimension button (tbSizeOutAxes) is down.
    virtual bool SizeOutAxesDown() const { return false; }

    // The element menu; the handle position menu is its item "N4".
    virtual TPopupMenu &PopupMenu1() = 0;
    virtual vh::gdi::TPoint ClientToScreen(vh::gdi::TPoint client) const = 0;

    // A new hidden in-place editor on the window for the line's value.
    virtual std::unique_ptr<TSizeEdit> CreateSizeEdit(TSizeLine *line) = 0;
    // Gives the editor the keyboard focus.
    virtual void SetActiveControl(TSizeEdit *edit) = 0;

    // Enables the arc, move, rotate and mirror tools.
    virtual void SetArcToolsEnabled(bool enabled) { ArcToolsEnabled = enabled; }
    // Whether any frame of the window's block holds decorative bars, or glazing bars; and their
    // removal from all openings of all frames.
    virtual bool HasDecor() const = 0;
    virtual bool HasMuntins() const = 0;
    virtual void RemoveAllDecor() = 0;
    virtual void RemoveAllMuntins() = 0;
    // The window's single frame is also shown in a block window.
    virtual bool IsBlockComponent() const = 0;
    // The muntin properties form of the window; none when it has no such form.
    virtual TShPropsForm *ShPropsForm() const { return nullptr; }
    // The size-mode tool button "Выбор режима ввода размеров" (SetSizeTB) and the size menu's
    // items "вертикальный" (N36) and "горизонтальный" (N37).
    virtual void SetSizeModeButtonEnabled(bool enabled) = 0;
    virtual void SetSizeMenuItemsEnabled(bool enabled) = 0;

    // The position parameters and the glass description that new frames take.
    virtual TPositionParams PositionParams() const { return {}; }
    // The position's colours as an outward door turns them; none when the window keeps none.
    virtual TPositionColors *PositionColors() { return nullptr; }
    virtual TGlassDescr GlassDescription() const { return {}; }
    // Clears the four float values the window keeps for the next new frame.
    virtual void ClearNewFrameValues() {}
    // Makes the frame the window's current frame.
    virtual void SetCurrentFrame(TMainFrame * /*frame*/) {}
    // Forgets a frame that goes: it leaves the window's lists, and every entry of its hardware
    // list view that refers to it is deleted.
    virtual void RemoveFrame(TMainFrame * /*frame*/) {}

    // ---- What the sash edits ask of the window.
    // Releases the move, rotate and mirror tool buttons.
    virtual void ReleaseTransformButtons() {}
    // Enables the sash buttons for the sash (none: for no sash).
    virtual void UpdateSashButtons(TMainFrame * /*sash*/) {}
    // Deletes the additional item of the position; false when the user may not (the window has
    // said why). itemFlag is the caller's item flag.
    virtual bool DeleteDopItem(int32_t /*itemId*/, int32_t /*itemFlag*/) { return true; }

    // ---- The glass-unit list and the glazing-bar sets of the window's frames.
    // The first item, from the top, whose caption equals the text without regard to case and
    // whose record is a generated one; none when there is none.
    TGlassListItem *FindEmptyGlassItem(const QString &caption) const;
    // Deletes the generated items with their records; the window's own items stay.
    void ClearEmptyGlassItems();
    // Appends an item with the caption, the area and the count as its sub-items, and the record.
    TGlassListItem *AddGlassItem(const QString &caption, double area, int count,
                                 std::unique_ptr<TGlassItemRecord> record);
    // The constructions of the window's block, in block order.
    virtual QList<TMainFrame *> BlockFrames() const = 0;
    // The position number and the position's quantity (CSpinEdit1).
    virtual int32_t PositionNumber() const = 0;
    virtual int32_t Quantity() const = 0;
    std::vector<std::unique_ptr<TGlassListItem>> GlassItems;
    QList<TShpros *> ShprosSets; // the muntin layouts with a selection, not owned

    uint8_t SizeEntryMode = 0;    // 1 single entry, 2 sequential entry, 3 overall first
    uint8_t SizeEntryPending = 0; // a typed dimension value is not yet applied
    bool ArcToolsEnabled = true;  // the arc, move, rotate and mirror tools
    uint8_t Unprojected = 0;      // the position is unprojected
    uint8_t ProductWindow = 0;    // the window shows a product, not an order position
    // The opening whose decorative layout is being edited; the plane rebuild points it at the
    // rebuilt opening.
    TPlane *DecorPlane = nullptr;

    // ---- The hardware of the window's sashes: the hardware list box (one item per sash at
    // most), the net list and the sash list view.
    // The sash's item takes the text and the error flag; made when the sash has none.
    virtual void SetFurInfoItem(TMainFrame * /*sash*/, const QString & /*text*/, bool /*error*/) {}
    // Deletes the sash's item, when it has one.
    virtual void RemoveFurInfoItem(TMainFrame * /*sash*/) {}
    // Shows the net lines; no sub-kit list.
    virtual void SetFittingsLists(const QList<TFurInfoLine> & /*nets*/) {}
    // Appends an item to the sash list view.
    virtual void AddSashListItem(const QString & /*text*/, TMainFrame * /*sash*/) {}
    // The gasket colour the bill of materials chose: the window keeps its id and shows its name.
    virtual void SetGasketColor(int32_t /*colorId*/, const QString & /*name*/) {}
    // The extra colours a wooden frame's bill adopted (drip edge, its RAL number, caps, gasket):
    // the window keeps them and shows the drip-edge and cap colour names.
    virtual void TakeDripEdgeColors(const std::array<int32_t, 4> & /*ids*/, const QString & /*dripText*/,
                                    const QString & /*capText*/)
    {
    }

    // ---- The muntin editing mode: the layout under edit fills the window, with the muntin tool
    // bar and the properties form beside it in the properties panel.
    // Enters the mode with MuntinEditing (binding the form to the layout under edit); another
    // mode leaves it.
    virtual void SetEditMode(TEditMode /*mode*/) {}
    // Presses the selection tool (ShModeSel) of the muntin tool bar down.
    virtual void PressShModeSel() {}
    // The properties panel (pnProps) is shown at its full width; the split button's toggle.
    virtual bool PropsPanelWide() const { return true; }
    virtual void TogglePropsPanel() {}
    virtual void HideShPropsForm() {}
    // Switches the block window back to its block layout.
    virtual void ShowBlockLayout() {}
    TShpros *EditedShpros = nullptr; // the layout under edit, not owned; none outside the mode

    // ---- What a construction's snapshot keeps of its window and block.
    // The position's material: 1 PVC, 2 wood, 3 wood-aluminium.
    virtual int32_t Material() const { return 1; }
    // The block window's design parameters, dimension lines and connectors, as stored blobs.
    virtual QByteArray WriteParamsToStream() const { return {}; }
    virtual QByteArray SaveSizeLines() const { return {}; }
    virtual QByteArray SaveConnectors() const { return {}; }
    // Where the block shows the construction's item; none when the block holds none for it.
    virtual std::optional<QPointF> BlockItemPosition(const TMainFrame * /*frame*/) const { return std::nullopt; }
    // The two values of the block window kept with its outer frame.
    virtual int32_t BlockValue() const { return 0; }
    virtual int32_t BlockValue2() const { return 0; }
    // The sub-position number (0 for a main position) and the windows of its sub-positions.
    virtual int32_t SubPositionNumber() const { return 0; }
    virtual QList<TDesignWindow *> SubPositions() const { return {}; }

    // ---- What the frame's drawing asks of the window.
    // The sub-profile check box "Подставочный профиль" (UsePodstav) is checked.
    virtual bool SubProfileChecked() const { return false; }
    // The check box "AxesArea" is checked: the area inside the bars' axes is hatched.
    virtual bool AxesAreaChecked() const { return false; }
    // The opening-direction arrow draws itself: its two regions filled when it is shown.
    virtual void DrawDirectionArrow(vh::gdi::DeviceContext & /*dc*/) {}
    // Draws the opening over the picture, with the mark of side (a vertex index) unless it is -1.
    virtual void DrawOpeningHover(TPlane * /*plane*/, qsizetype /*side*/) {}

    // ---- Decor editing of an opening (edit mode DecorLayout): the decor tool bar (PanDek), the
    // properties panel (pnProps) the false-bar dialog docks to, and the block manager's redraw.
    virtual void ShowDecorToolBar(bool /*shown*/) {}
    // The properties panel's rectangle in screen coordinates; empty when the window has none.
    virtual vh::gdi::TRect PropsPanelScreenRect() const { return {}; }
    // Asks the block manager to draw the block again.
    virtual void RequestBlockRedraw() {}
    uint8_t Updating = 0; // a typed decor value is moving the bars
    // The recalculation of a wooden construction may lay extension bars by itself; some
    // commands, such as adding sashes, clear it while they run.
    uint8_t AutoUpdate = 1;

    // ---- What an opening's drawing, decor clicks and context menu read of the window.
    // The program-wide view switches: axes only (CheckBox1), bars left out (CheckBox5) and
    // surfaces (CheckBox3).
    virtual bool AxisView() const { return false; }
    virtual bool NoBarsView() const { return false; }
    virtual bool SurfaceView() const { return false; }
    // The angle marks button (btShowAngles) is down.
    virtual bool ShowAnglesDown() const { return false; }
    // How many objects are selected together, and the openings among them.
    virtual int SelectedObjectCount() const { return 0; }
    virtual QList<TPlane *> SelectedPlanes() const { return {}; }
    // Some open design window has unsaved changes.
    virtual bool AnyWindowModified() const { return false; }
    // Top-left corner of the square inset picture of that size in the client area.
    virtual vh::gdi::TPoint GetInsetOrigin(int /*w*/, int /*h*/) const { return {}; }
    // Closes decor editing as the window's hidden decor button does.
    virtual void CloseDecorEditing() {}

    // ---- What a frame rebuilt from a snapshot hands its owning window.
    // The drainage check boxes from the outer frame's drainage mode (1 reverse, 2 none).
    virtual void SetDrainageChecks(int32_t /*mode*/) {}
    // The paint text and parameter of the outer frame; the four paint ids of a frame.
    virtual void TakeFramePaint(const QString & /*text*/, int32_t /*param*/) {}
    // A copy of the outer frame's wooden colour set, and the text that names it when it came from
    // the order's stored colours (empty otherwise).
    virtual void TakeWoodColors(const TWoodColors & /*colors*/, const QString & /*shownText*/) {}
    virtual void TakePaintIds(const int32_t (&/*ids*/)[4]) {}
    // The extra price shown as money, its change handler detached meanwhile.
    virtual void ShowExtraPrice(double /*price*/) {}
    // The block window value kept with the outer frame.
    virtual void SetBlockValue(int32_t /*value*/) {}
    // The sub-profile check box ticked.
    virtual void CheckSubProfile() {}
    // A hidden design window for the sub-position of that number (from 1), its block holding the
    // record.
    virtual void AddSubPosition(int32_t /*number*/, const TSaveFrame & /*record*/) {}
    // The scale of the window's block manager; none without one.
    virtual std::optional<double> BlockScale() const { return std::nullopt; }

    // ---- What the price and the recalculation timer read of the window and show in it.
    // The extra price as typed (edAddPrice).
    virtual QString ExtraPriceText() const { return {}; }
    // The four paint colour ids; the fourth is the gasket colour.
    virtual std::array<int32_t, 4> PaintColorIds() const { return {}; }
    // The non-standard production check box (CB_un_stand).
    virtual void SetNonStandardChecked(bool /*checked*/) {}
    virtual void SetNonStandardEnabled(bool /*enabled*/) {}
    // Removes the frame's sub-profile item from the window's lists; clears the sub-profile check
    // box (UsePodstav).
    virtual void DeleteSubProfile(TMainFrame * /*frame*/) {}
    virtual void UncheckSubProfile() {}
    // The block manager shows its constructions again.
    virtual void RefreshBlock() {}
    // The sash list view (ListView2) emptied; repainted.
    virtual void ClearSashList() {}
    virtual void RepaintSashList() {}
    // Shows the sub-kit lines and the net lines.
    virtual void SetKitAndNetLists(const QList<TFurInfoLine> & /*subKits*/, const QList<TFurInfoLine> &nets)
    {
        SetFittingsLists(nets);
    }
    // Ors the bits into the block manager's flags (bit 0: recalculated since the last edit).
    virtual void SetBlockFlags(uint8_t /*bits*/) {}
    uint8_t ManualNonStandard = 0;  // the user set the non-standard check box by hand
    uint8_t HandlersSuppressed = 0; // the check boxes' change handlers do nothing
    uint8_t Loading = 0;            // edit handlers do not mark the window modified

    // ---- What the selection and edit tools of a frame ask of the window.
    // The status hint of the pointer; the window remembers the opening and the bar last hovered,
    // compared only, never followed.
    virtual void SetHint(const QString & /*hint*/) {}
    TPlane *HoveredPlane = nullptr;
    TImpost *HoveredBar = nullptr;
    // The window's positions are combined into one picture (the overall dimension lines of the
    // single constructions are not typed then).
    virtual bool CombinesPositions() const { return false; }
    // The size menu's command "ввести новые" (N39).
    virtual void N39Click() {}
    // Switches the designed position to an unprojected one (tbProj).
    virtual void tbProjClick() {}
    // The block manager lays the block out again.
    virtual void ArrangeBlock() {}
    // The frame of the block whose tree holds the bar; none when no block frame does.
    virtual TMainFrame *FindFrameAt(const TImpost *bar) const;
    // The undo stack of the block: pushes a snapshot, drops the last one, restores the last one.
    virtual void SaveUndoState() {}
    virtual void DropLastUndoState() {}
    virtual void Undo() {}

    // ---- The saved kit of an order position.
    // The state byte of the window's block manager; bit value BlockKeepsNoMaterials set: the
    // material rows of its constructions are not saved.
    static constexpr uint8_t BlockKeepsNoMaterials = 4;
    virtual uint8_t BlockState() const { return 0; }
    // ---- What the impost insertion asks of the window.
    // Puts the mouse pointer at the screen point.
    virtual void SetCursorPos(vh::gdi::TPoint /*screen*/) {}
    // The command "Удалить раскладку": in the decorative-layout mode it offers to delete the
    // layout of the decor opening.
    virtual void ToolButton2Click() {}

    // ---- What the glazing-variant strip (SpeedButton17) asks of its window.
    // The frame the main window holds as being edited; none when there is none.
    virtual TMainFrame *EditedFrame() const { return nullptr; }
    // The window's own false-bar grid command, which the strip's false-bar button runs instead of
    // its own; none when the window has none.
    virtual std::function<void()> FalseBarGridCommand() { return {}; }

    // ---- Showing the glass-unit list.
    // The list changed: a window that shows it shows it again.
    virtual void GlassItemsChanged() {}

protected:
    ~TDesignWindow() = default;
};
