#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/core/IdTextList.h"
#include "designer/core/WoodColors.h"
#include "designer/geometry/GeoTypes.h"
#include "designer/model/DesignWindow.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/commands/DirectionArrow.h"
#include "designer/ui/design/panel/WorkElemTree.h"
#include "designer/ui/design/WindowTool.h"
#include "platform/ui/Deferred.h"
#include "platform/ui/DeferredList.h"
#include "platform/ui/DeferredMenu.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

class TDirectDraw;
class TFittings;
enum class TFrameKind : uint8_t;
namespace vh::gdi {
class DeviceContext;
}
class QAction;
class QActionGroup;
class QButtonGroup;
class QFileDialog;
class QPlainTextEdit;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TActionMenu;
class TBlockConnector;
class TBlockManager;
class TBlockSizeLine;
class TDesignDialogs;
class TfmShProps;
class TNavGroup;
class TSaveEffects;
class TSoedBlock;
struct TCutBar;
class TUndoCls;
struct TDataModuleSet;
struct TUnprojWinValues;
class TOVBase;
class TImpListItem;
class TInAngleImpost;
struct TUnprojFileItem;
struct TUnprojGlassItem;
struct TUnprojImpostDescr;

// The design window of one order position: its constructions drawn on the canvas and edited, the
// property panel with the design parameters, and the state that the edit commands share. The
// main window makes it hidden and later puts it into an MDI sub-window. Its components carry the
// names by which the commands find them (findChild).
class TForm2 : public QWidget, public TDesignWindow {
    Q_OBJECT
public:
    // Builds the components, takes the parameters and runs FormCreate. dialogs may be none: then
    // the window takes the program's (DesignDialogs), and without them every dialog of another
    // subsystem answers as cancelled.
    TForm2(QWidget *owner, TDesignParams params, TDesignDialogs *dialogs = nullptr);
    // FormDestroy.
    ~TForm2() override;

    // ---- Design parameters.
    int32_t Mat = 1; // 1 PVC, 2 wood, 3 wood-aluminium
    int32_t IdProfSys = 0;
    int32_t IdClr = 0;
    int32_t IdClr2 = 0;
    int32_t IdClrDop = 0;
    int32_t Sides = 0; // 0 white, 1 one-sided, 2 two-sided, 3 non-standard
    int32_t IdShtp = 0;
    int32_t IdShtpStyle = 0;
    int32_t IdShtpRes = 0;
    int32_t IdFurSys = 0;
    int32_t IdSubFur = 0;
    int32_t OrderId = -1;
    int32_t PosNumber = 0;
    int32_t PrmKras = 0; // 1 outside paint, 2 inside paint, 4 and 8 lamination, 16 rebate, 32 two colours
    QString AllKras;     // outside, inside and rebate colours joined by "@"
    int32_t ColDopWOTL = 0;
    int32_t ColDopWOTLRal = 0;
    int32_t ColDopWOTLZagl = 0;
    int32_t ColDopUplt = 0;
    TWoodColors WoodColors;
    TGlassDescr GlassDescr; // of new constructions
    QString DescrProfSys;
    QString DecsrClr;
    QString DescrShtpStyle;
    QString DescrFurSys;
    QString WnkColor;
    uint8_t ParamsFlag = 0;
    QString TemplateFile;

    // ---- Window state.
    uint8_t BlockPosition = 0;
    int32_t BlockNumber = 0;
    int32_t BlockIndex = -1;
    uint8_t Modified = 0;
    uint8_t Resave = 0; // the next order save writes the position again, changed or not
    uint8_t Loading = 1; // until the main window has filled the window
    // Set by the main window for a window it fills hidden: its picture is drawn at its first
    // show instead of at every step of the filling.
    uint8_t DrawOnFirstShow = 0;
    uint8_t EditEnabled = 1;
    TEditMode EditMode = TEditMode::Main;
    uint8_t CloseWithoutAsking = 0;
    double Scale = 0;
    double FittedScale = 0;
    std::unique_ptr<TBlockManager> BlockManager;
    std::unique_ptr<TUndoCls> UndoStack;
    TMainFrame *CurrentFrame = nullptr;  // not owned
    TForm2 *DelegateWindow = nullptr;    // stands for this window as the active one
    TSpeedPosHolder PositionButton;
    int32_t ProductIndex = 0; // an offer product's index 1, 2, ...; 0 for a main version
    // The buttons of the position's offer products, drawn highlighted with BlockLinkButtons
    // while the window is current; not owned.
    QList<TSpeedPos *> ProductButtons;
    QList<QToolButton *> SashButtons;    // the 22 add-sash buttons
    TDesignDialogs *Dialogs;             // not owned

    // ---- Creation and the design parameters.
    // The first construction of a new position: a shape plug-in's contour or the template
    // design file when there is a template, else a rectangle; none without profile system and
    // colour, or when the template is refused.
    void CreateFirstFrame();
    // The captions, kept and shown beside their parameter.
    void SetProfSysDescr(const QString &text);
    void SetColorDescr(const QString &text);
    void SetFurSysDescr(const QString &text);
    void SetShtpStyleDescr(const QString &text);
    void SetOverlayColorDescr(const QString &text);
    // The extra colours a wooden frame's bill adopted, with the drip-edge and cap colour names.
    void TakeDripEdgeColors(const std::array<int32_t, 4> &ids, const QString &dripText,
                            const QString &capText) override;
    // The four extra colours as the constructions' price pass takes them and as a rebuilt outer
    // frame hands them back; the fourth is the gasket colour (Form2PaintIds.cpp).
    std::array<int32_t, 4> PaintColorIds() const override;
    void TakePaintIds(const int32_t (&ids)[4]) override;
    // The gasket colour the bill of materials chose: kept, and named in its caption.
    void SetGasketColor(int32_t colorId, const QString &name) override;
    // A rebuilt outer frame's paint text and flags, and its extra price shown as money without
    // counting as an edit.
    void TakeFramePaint(const QString &text, int32_t param) override;
    void ShowExtraPrice(double price) override;
    // Shows the extra-colour rows the material has.
    void UpdateColorLabels();
    void HideDripRailLabels();
    // The outer-axes dimension button has no use for PVC.
    void HideOutAxesSizeButton();
    // Takes what the new-window dialog chose, with the four extra colour ids; nothing without a
    // dialog.
    void TakeParamsFromDialog(const TNewWindowChoice *dialog, const std::array<int32_t, 4> &colorIds);
    // Takes the parameters stored with an unprojected position; nothing without a record.
    void ApplyStoredWinParams(const TUnprojWinValues *record);
    // Reads the stored glass units, profile elements, files and parameters of this unprojected
    // position; false when its archive is damaged, which leaves it without files and parameters.
    bool LoadStoredUnprojected(TOVBase &base);
    // Takes the parameters of a saved frame; nothing without one. modules: the data modules to
    // ask for the captions, the global ones when none.
    void ApplySavedFrameParams(TSaveFrame *saved, const TDataModuleSet *modules);

    // ---- Window state.
    // The position button's number and item count; 0 without a button.
    int32_t GetPositionNumber() const;
    int32_t GetCopyCount() const;
    void SetUnprojected(bool unprojected);
    // The active design window of the main window (the window it delegates to, with
    // useDelegate); none when the active MDI child is no design window.
    static TForm2 *GetActiveDesignWindow(bool useDelegate);

    // ---- Form events.
    void FormCreate();
    void FormShow();
    void FormPaint();
    void FormResize();
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    // "Осевые" of the debug group: the bars are drawn by their axes.
    void CheckBox1Click();

    // ---- TDesignWindow.
    TListItem *AddElementItem(TImpost *bar) override;
    void RedrawConstruction() override;
    void DrawOpeningHover(TPlane *plane, qsizetype side) override;
    void SetModified(bool modified) override { Modified = modified; }
    void SetBlockModified() override;
    TEditMode GetEditMode() const override { return EditMode; }
    TPopupMenu &PopupMenu1() override;
    vh::gdi::TPoint ClientToScreen(vh::gdi::TPoint client) const override;
    // The pointer put at a screen point, the hovered element's hint on the canvas, and the
    // properties panel's place on the screen (Form2ScreenPlaces.cpp).
    void SetCursorPos(vh::gdi::TPoint screen) override;
    void SetHint(const QString &hint) override;
    vh::gdi::TRect PropsPanelScreenRect() const override;
    // Whether this or another position window of the order has unsaved changes
    // (Form2AnyModified.cpp).
    bool AnyWindowModified() const override;
    std::unique_ptr<TSizeEdit> CreateSizeEdit(TSizeLine *line) override;
    void SetActiveControl(TSizeEdit *edit) override;
    bool HasDecor() const override;
    bool HasMuntins() const override;
    void RemoveAllDecor() override;
    void RemoveAllMuntins() override;
    bool IsBlockComponent() const override;
    void SetSizeModeButtonEnabled(bool enabled) override;
    void SetSizeMenuItemsEnabled(bool enabled) override;
    TPositionParams PositionParams() const override;
    TPositionColors *PositionColors() override { return FPositionColors.get(); }
    TGlassDescr GlassDescription() const override { return GlassDescr; }
    void SetCurrentFrame(TMainFrame *frame) override { CurrentFrame = frame; }
    // The frame under edit that the main window's drawing canvas holds; the glazing-variant
    // strip works on its selected opening.
    TMainFrame *EditedFrame() const override;
    void RemoveFrame(TMainFrame *frame) override;
    QList<TMainFrame *> BlockFrames() const override;
    int32_t PositionNumber() const override { return PosNumber; }
    int32_t Quantity() const override;
    void SetEditMode(TEditMode mode) override;
    int32_t Material() const override { return Mat; }
    QByteArray WriteParamsToStream() const override;
    int32_t BlockValue() const override { return BlockIndex; }
    int32_t BlockValue2() const override { return BlockNumber; }
    void SetBlockValue(int32_t value) override { BlockIndex = value; }
    // An offer position's products, stored with its first construction.
    int32_t SubPositionNumber() const override { return ProductIndex; }
    QList<TDesignWindow *> SubPositions() const override;
    void AddSubPosition(int32_t number, const TSaveFrame &record) override;
    std::optional<double> BlockScale() const override;
    bool AxisView() const override;

    // ---- The block manager as the constructions and the popup menu reach it.
    QByteArray SaveSizeLines() const override;
    std::optional<QPointF> BlockItemPosition(const TMainFrame *frame) const override;
    void ArrangeBlock() override;
    TMainFrame *FindFrameAt(const TImpost *bar) const override;
    void SetBlockFlags(uint8_t bits) override;
    uint8_t BlockState() const override;
    // A hidden in-place editor of a block dimension line, its events bound to the line.
    std::unique_ptr<TSizeEdit> CreateBlockSizeEdit(TBlockSizeLine *line);
    // SaveDialog1 with that filter and extension; the chosen name, or empty when cancelled.
    QString RunSaveDialog(const QString &filter, const QString &suffix);
    // "Перейти к позиции": presses the position button of the window that owns the construction
    // of the popup menu's element.
    void miGoToPosClick();

    // ---- What the model asks while it edits and draws (Form2ModelHooks.cpp).
    void ShowDecorToolBar(bool shown) override;
    void RequestBlockRedraw() override;
    void RepaintSashList() override;
    bool CombinesPositions() const override;
    void DrawDirectionArrow(vh::gdi::DeviceContext &dc) override;

    // ---- Components, by the names the commands use.
    // The tool bars and the position lists of a window filled hidden are made at its first show
    // or when first asked for: an order opens all its positions hidden and shows one.
    vh::ui::DeferredParts DeferredPanels{[this] { BuildDeferredPanels(); }};
    QWidget *Canvas;     // the client area behind the panels, where the constructions are drawn
    vh::ui::Deferred<QToolBar> ToolBar1{DeferredPanels};
    QWidget *ControlBar1;
    vh::ui::Deferred<QToolBar> PanImp{DeferredPanels};
    vh::ui::Deferred<QToolBar> PanDek{DeferredPanels};
    vh::ui::Deferred<QToolBar> PanZoom{DeferredPanels};
    vh::ui::Deferred<QToolBar> PanSz{DeferredPanels};
    vh::ui::Deferred<QToolBar> PanShpros{DeferredPanels};
    vh::ui::Deferred<QToolBar> PanUnd{DeferredPanels};
    vh::ui::Deferred<QToolBar> PanBlk{DeferredPanels};
    QWidget *ControlBar2;
    vh::ui::Deferred<QToolBar> ToolBar7{DeferredPanels};
    vh::ui::Deferred<QToolBar> ToolBar8{DeferredPanels};
    // A tool bar shown or hidden; one not made yet takes it when made.
    void SetBarVisible(vh::ui::Deferred<QToolBar> &bar, bool visible);
    QAction *ToolButton15;
    QAction *SetSizeTB;
    QAction *tbSizeOutAxes;
    QAction *GluxFalh;
    QWidget *Panel4;
    QWidget *pnProps;
    QWidget *nvPropsAll;
    QWidget *nvProps;
    TNavGroup *nbAll;
    TNavGroup *nbUnproj;
    TNavGroup *nbLstPic;
    TNavGroup *nbProf;
    TNavGroup *nbGlass;
    TNavGroup *nbDops;
    TNavGroup *nbConstr;
    TNavGroup *nbFurn;
    TNavGroup *nbBlkSoed;
    TNavGroup *nbDebug;
    QWidget *pnSplt;
    QToolButton *btSpltBtn;
    QWidget *pnErr;
    vh::ui::DeferredList FurInf{DeferredPanels};
    QLabel *Label19; // profile system
    QLabel *Label20; // colour
    QLabel *Label15; // hardware system
    QLabel *Label18; // bead style
    QLabel *lbClWank;
    QLabel *lbColorWotl;
    QLabel *lbClWotl;
    QLabel *lbColorWotlZagl;
    QLabel *lbClWotlZagl;
    QLabel *lbClUplt;
    QLabel *Label31;
    QLineEdit *Edit2; // marking
    QComboBox *WShop;
    QCheckBox *CB_un_stand;
    QSpinBox *CSpinEdit1; // copy count
    QLineEdit *edAddPrice;
    QPushButton *btColorsDop;
    QPushButton *Button1;
    vh::ui::Deferred<QCheckBox> CheckBox1{DeferredPanels}; // "Осевые"
    QWidget *pnHandFur;
    vh::ui::Deferred<QTreeWidget> ListView1{DeferredPanels}; // profile list
    vh::ui::Deferred<QTreeWidget> ListView4{DeferredPanels}; // glass list
    QWidget *PicsBox;
    QLabel *PicsImg;
    QWidget *oleOutViewer;
    TActionMenu *FPopupMenu1;
    vh::ui::DeferredMenu PopupSize{DeferredPanels, this};
    vh::ui::DeferredMenu DelDopItems{DeferredPanels, this};
    vh::ui::DeferredMenu pmLstPic{DeferredPanels, this};
    vh::ui::DeferredMenu pmLstGls{DeferredPanels, this};
    vh::ui::DeferredMenu pmLstImp{DeferredPanels, this};
    vh::ui::DeferredMenu pmLstBlkSoed{DeferredPanels, this};
    vh::ui::DeferredMenu pmVentValve{DeferredPanels, this};

    // The context menu a list shows (its "PopupMenu" property); none when it has none.
    static QMenu *PopupMenuOf(const QWidget *widget);

    // ---- The drawing canvas: what the shared canvas asks of the window and shows on it.
    int32_t RenderCount = 0;           // passes rendered for this window, shown in Label26
    // The shared canvas while it is bound to this window; it lets go of the window before the
    // window's widgets go, so that none of their last events reaches it.
    TDirectDraw *BoundDraw = nullptr;
    QList<TSpeedPos *> BlockLinkButtons; // a block window's component position buttons, not owned
    vh::ui::Deferred<QLabel> Label6{DeferredPanels};  // pointer x (debug group)
    vh::ui::Deferred<QLabel> Label11{DeferredPanels}; // pointer y
    vh::ui::Deferred<QLabel> Label26{DeferredPanels}; // "Количество отрисовок"
    vh::ui::Deferred<QLabel> Label33{DeferredPanels}; // current cursor number
    // Top-left corner of the inset square of that size, in canvas coordinates: left of pnProps.
    QPoint GetInsetOrigin(int size) const;
    // The same square for the model's decor layout, which asks by width and height.
    vh::gdi::TPoint GetInsetOrigin(int width, int height) const override;
    // "Сторона : ВНУТРЕННЯЯ" / "Сторона : НАРУЖНАЯ" when the one frame shows a side, else empty.
    QString GetViewSideText() const;
    // Where a click opens the side menu, in canvas coordinates; empty unless the one frame has
    // side flags. measure gives the text's size in the caption font.
    QRect GetViewSideRect(const std::function<QSize(const QString &)> &measure) const;
    // pnProps in canvas coordinates.
    QRect PropsRectOnCanvas() const;
    // The debug group's "Осевые" and its drawing counters (deferred).
    void BuildCanvasLabels();
    // The tools of the canvas: each pointer event is offered to the tool of the edit mode, which
    // answers whether it took it.
    enum class TCanvasTool : uint8_t { DirectionArrow, BlockTools, Decor, Measuring, MuntinSet, Distance, InnerAngle };
    bool CanvasToolPress(TCanvasTool tool, uint8_t button, Qt::KeyboardModifiers shift, int x, int y);
    bool CanvasToolMove(TCanvasTool tool, int x, int y);
    bool CanvasToolRelease(TCanvasTool tool, uint8_t button, Qt::KeyboardModifiers shift, int x, int y);
    // The block's connectors lose their highlight.
    void ClearConnectorHighlights();

    // ---- Selection: openings and bars picked together with Shift-clicks, in click order; not
    // owned. The same element type as a frame's highlighted element.
    using TSelectedElement = std::variant<std::monostate, TImpost *, TPlane *>;
    QList<TSelectedElement> Selection;
    std::vector<TImpost *> SelectedElements() const override;
    QList<TPlane *> SelectedPlanes() const override;
    // The first count elements of the selection (all for -1) when each is a bar; else none.
    QList<TImpost *> SelectedBars(qsizetype count = -1) const;
    int SelectedObjectCount() const override { return int(Selection.size()); }
    bool MultiSelectionEmpty() const override { return Selection.isEmpty(); }

    // ---- The profile and glass lists of the position (ListView1, ListView4), their menus, and
    // taking bars and openings out of work and back in. Menu commands act on the row under the
    // point where their menu opened, double clicks on the selected row.
    // Shows an unprojected row's description: caption, profile and the sizes L, R and H.
    void ShowUnprojImpostItem(TImpListItem *item);
    // The profile list becomes the elements given, each with a copy of its description.
    void AddUnprojImpostItems(const QList<TUnprojImpostDescr> &items);
    // Appends an unprojected glass row per record, with a copy of its description.
    void AddUnprojGlassItems(const QList<TUnprojGlassItem> &items);
    // The designed rows go, their bars let go of them; the unprojected rows stay.
    void ClearImpostItems();
    // ClearImpostItems, then every bar of the block adds its row again.
    void ResetImpostMarks();
    void ClearAllImpostItems();
    void ClearAllGlassItems();
    // Shows the window's glass-unit list again, keeping the selected row.
    void GlassItemsChanged() override;
    // Hides the picture box and the document viewer of attached files.
    void HideAttachedViewers();
    void ListView1DblClick();
    void ListView4Click();
    void ListView4DblClick();
    // The menus opened at a point of the list's viewport.
    void pmLstImpPopup(const QPoint &point);
    void pmLstGlsPopup(const QPoint &point);
    void miUnImpAddClick();
    void miUnImpEditClick();
    void miUnImpDelClick();
    void miUnGlsShowClick();
    void miUnGlsAddClick();
    void miUnGlsEditClick();
    void miUnGlsDelClick();
    void miNotWrkClick();
    void miInWrkClick();
    // Commands of other groups that the lists run; each does nothing while it is not given.
    std::function<void()> ProfileReplaceCommand; // "Замена профиля на совместимый" on the menu's bar
    std::function<void()> GlassCommand;          // "Стекло/заполнение" on the selected openings
    std::function<void(const TUnprojFileItem &)> ShowFileDescr; // an attached drawing in the viewers

    // ---- Prices of the position and the work-element view of its first construction.
    QLineEdit *ePrice = nullptr; // the price typed for an unprojected position
    double AcceptedUnprojPrice = 0; // the last valid price of ePrice, set or typed and left
    // The price of an unprojected position: the text of ePrice while it is a valid price, otherwise
    // the last accepted one.
    double UnprojectedPrice() const;
    uint8_t ForcedSave = 0;      // the main window's hardware-only save: prices are computed again
    // The price button: the prices are shown as they change, so it has nothing to do.
    void B_CalcPriceClick() {}
    // The dialog "Комплектация позиции" over the block's first construction. On OK the switches
    // are stored and hardware and prices computed again; on Cancel or an error the construction
    // is priced as before. Its hardware-changed mark is kept either way.
    void ShowWorkElements();
    // Fills the tree for the construction and, below its node, its sashes; without a parent
    // node a new tree under the root "Конструкция". Every key made is appended to keys.
    void FillStructureTree(QTreeWidget *tree, QTreeWidgetItem *parent,
                           std::vector<std::unique_ptr<TWorkElemKey>> &keys, TMainFrame *frame);
    // The override of the key on its frame in that mode; none without a key or frame.
    TWorkElem *LookupWorkElem(TWorkElemKey *key, TOverrideMode mode);
    // Stores the keys of the node and of every node below it.
    void StoreWorkElems(QTreeWidgetItem *node);

    // ---- Edit modes, redraw, fit and zoom, the keyboard and the rules of the tool buttons.
    // The shared canvas of the main window; none when it has none.
    TDirectDraw *GetDirectDraw() const;
    // Binds the shared canvas to this window, keeping its images, and makes the block's first
    // frame current when none is; with detach it lets go of the canvas and of the current frame.
    void AttachDirectDraw(bool detach);
    // CurrentFrame, else the block's first frame, else none.
    TMainFrame *GetCurrentFrame() const;
    // Ends the active tool: the bar being inserted, the frames' tools, the measuring tools and
    // the block tools.
    void CancelToolModes();
    // Ends measuring (mode 3 or 5): its tool freed, its button up, mode 0, editing on unless the
    // position is in production.
    void EndMeasuring();
    // Fit: the constructions (or the block) scaled and centred into the drawing area.
    void NormSizeTBClick();
    void FitToWindowAuto() override;
    // Every frame rescaled about the point to Scale; modes 0 and 4 only.
    void ApplyZoom(QPoint centre);
    void ZoomDownTBClick();
    void ZoomUpTBClick();
    // The wheel: the point, in client coordinates, is the centre when it lies in the drawing area.
    void FormMouseWheelDown(QPoint client);
    void FormMouseWheelUp(QPoint client);
    // The centre of the drawing area, client coordinates.
    QPoint DrawingAreaCentre() const;
    QRect DrawingArea() const;
    // The window previews the keys of its children; whether the key was used up.
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void HorImpTBClick();
    void VertImpTBClick();
    void ChangeViewTBClick();
    void SetEditEnabled(bool enabled);
    void UpdateSashButtons(bool enable);
    void UpdateSashButtons(TMainFrame *sash) override;
    void UpdateSashButtonsBySystem();
    // Bits of the opening's edges that may carry hinges: 1 top, 2 right, 4 bottom, 8 left.
    static int SashSideMask(TMainFrame *frame, TMainFrame *sash, TPlane *plane);
    static bool SashSideAllowed(TMainFrame *frame, TMainFrame *sash, TGeoPoint p1, TGeoPoint p2);
    void UpdateGeometryButtons();
    void SetArcToolsEnabled(bool enabled) override;
    void ReleaseTransformButtons() override;
    TShPropsForm *ShPropsForm() const override;
    // The property panel: the groups' resize grips, its width and its groups that stay open.
    void pnProfSzMouseDown(QWidget *grip, Qt::MouseButton button, int y);
    void pnProfSzMouseMove(QWidget *grip, int y);
    void pnProfSzMouseUp(QWidget *grip, Qt::MouseButton button);
    void pnPropsResize();
    void btSpltBtnClick();
    void nbAllCollapsed();
    void nbUnprojCollapsed();
    bool PropsPanelWide() const override;
    void TogglePropsPanel() override { btSpltBtnClick(); }
    // Hides the glazing-bar properties form when there is one.
    void HideShPropsForm() override;
    // A block window back in front with its block layout, after a component's set was edited.
    void ShowBlockLayout() override;

    uint8_t AutoFit = 0;     // set only while FitToWindowAuto runs
    QString PendingSizeText; // the digit that started a size entry from the keyboard
    // The inner-angle tool draws its marks over the construction.
    std::function<void(TDirectDraw &)> InnerAngleMarks;
    // The measuring tools of modes 3 and 5; they last while their mode does.
    std::unique_ptr<TWindowTool> MeasuringTool;
    std::unique_ptr<TWindowTool> DistanceTool;
    QAction *HorImpTB;
    QAction *VertImpTB;
    QAction *ChangeViewTB;
    QAction *NormSizeTB;
    QAction *ZoomDownTB;
    QAction *ZoomUpTB;
    QAction *btLineToArc;
    QAction *btArcToLine;
    QAction *btMove;
    QAction *btRotate;
    QAction *btRotateAngle;
    QAction *Mirror;
    QAction *ToolButton12;
    QAction *ToolButton13;
    QAction *ToolButton1; // measuring
    QAction *ToolButton3; // distance measuring
    QAction *btShowAngles;
    QAction *tbProj;
    QAction *UndoButt;
    QAction *BuildChertTB;
    QAction *HorCentLineTB;
    QAction *VerCentLineTB;
    QAction *WinBlockTB;
    QCheckBox *UsePodstav;
    QPushButton *BPosDop;
    QPushButton *HandFur;
    QLabel *Label4; // caption of the copy count
    QLabel *Label7; // windows of the position are in production
    // The resize grips of the property groups, one per group that has one.
    QList<QWidget *> PropGrips;

    // ---- Undo: the stack as the model reaches it, the buttons of PanUnd, and what an undo
    // restores of the window.
    void SaveUndoState() override;
    void DropLastUndoState() override;
    void Undo() override;
    // "Отмена последнего действия" (UndoButt): the main window's undo command.
    void UndoButtClick();
    // The second button of PanUnd: in the decor layout, ends the decor editing of the opening.
    void ToolButton14Click();
    void CloseDecorEditing() override { ToolButton14Click(); }
    // The non-standard production check box (CB_un_stand) as the model shows it.
    void SetNonStandardChecked(bool checked) override;
    void SetNonStandardEnabled(bool enabled) override;
    // The workshops WShop offers for the mill filter and the material letter; those of the
    // reference-data module, none without it.
    virtual TIdTextList WorkshopList(int32_t mill, QChar material) const;
    // Lets go of what the window holds of a construction or a sash that goes: the selection, its
    // muntin layouts and the canvas's active construction.
    void ForgetElementsOf(const TMainFrame *frame);
    QAction *ToolButton14 = nullptr;

    // ---- General settings of the position ("..." of "Общие настройки", Button1).
    // With a sender the dialog "Настройка профиля" is shown and its choice applied on OK; without
    // one the window's current parameters are applied to every construction of the block. A
    // construction that refuses the profile system leaves everything unchanged.
    void Button7Click(QObject *sender);
    // A choice of general settings made for every position of the order: false when a
    // construction refuses its profile system (the refusal shown) and nothing was changed.
    bool TakeSettingsForAll(const TGeneralSettings &values);
    // The window's parameters as the dialog is set up with them.
    TGeneralSettings CurrentGeneralSettings(uint8_t sealDefault) const;

    // ---- Alignment of the selected bars on the first one, and of the selected openings to
    // equal light widths. None of them can be undone.
    // "по оси": the further bars' axes onto the first bar's axis line.
    void N23Click();
    // "по левой стороне", "по правой стороне", "по верхней стороне", "по нижней стороне".
    void N24Click();
    void N25Click();
    void N31Click();
    void N32Click();
    // The further selected bars' edges on side d onto the reference bar's edge there, moved
    // outwards by its W2; the touched constructions are rebuilt.
    void AlignBarsBySide(TGeoPoint d, TImpost *reference);
    // "Выровнять по свету": the bars between the selected openings moved so that every opening
    // gets the same light.
    void N26Click();
    // The opening menu's wooden extension bars: laid by the dialog "Установка доборника" along
    // the side under the menu's point, or bringing a fixed opening flush with the sash beside it.
    void N59Click();
    void N65Click();

    // ---- The diagnostic group "Отладка" and the DXF export of a glass contour. The group is
    // hidden for good; its handlers are there for whoever shows it.
    // The milling code: each radio group sets its process-wide part, the sum goes to E_FrezPrm.
    void RadioGroup1Click();
    void RadioGroup2Click();
    void RadioGroup3Click();
    void RadioGroup4Click();
    void RadioGroup5Click();
    // Angle of B - A as the arcs measure it, in degrees, into Edit6; A = (Edit1, Edit3), B = (Edit4, Edit5).
    void Button5Click();
    // "Структура": the one debug view of the program, made for the block's first construction
    // when none is open (owned by this window, so it never outlives the construction), shown.
    void Button6Click();
    // "Записать в файл": the block's design stream (9, the count, every construction's record).
    void bSTFileClick();
    // "En Ch": editing off, or on again unless the position is in production (Label7 shown).
    void btEnChangeClick();
    // The drawing switches: surfaces, no bars, axis area; each redraws.
    void CheckBox3Click();
    void CheckBox5Click();
    void CheckBox6Click();
    bool SurfaceView() const override;
    bool NoBarsView() const override;
    bool AxesAreaChecked() const override;
    // The controls of the debug group, made when the group first shows or a command needs them:
    // an order opens every position's window, and the group is hidden.
    void BuildDiagnosticControls();
    // "список отрезков": the points of the menu's bar or opening into Memo1.
    void N69Click();
    // The openings of the menu element's construction, of its parent, or of every construction
    // (its sashes first) rebuilt.
    void allplane1Click();
    void allplane2Click();
    void allplane3Click();
    // "Инфо/деньги" of the main window.
    void cxButton1Click();
    // "DXF": the glass contour of the menu's opening, with its muntins and dimensions, into a
    // DXF file; nothing while elements are selected, after a cancelled dialog or for a bar.
    void DXF1Click();
    // The picture tests, each into a T_ImgW x T_ImgH picture handed to the image form:
    // "Рисунок конструкции" every construction as a thumbnail of its design stream ("Использовать
    // gen") or as its picture stream, "Рисунок пакета" the glass contour of every opening,
    // "Шпрос/декор" the openings with bars inside, "из файла" a picture stream read from a file
    // (a file that cannot be read is named in a message). Edit7 is the highlighted bar; the
    // openings' pictures show for "Все" or a shape that is no plain rectangle.
    void Button3Click();
    void Button4Click();
    void B_SprsPictClick();
    void btFromFileClick();
    QLineEdit *T_ImgW = nullptr;
    QLineEdit *T_ImgH = nullptr;
    QLineEdit *Edit7 = nullptr;
    QCheckBox *CheckBox2 = nullptr;      // "Все"
    QCheckBox *CheckBox4 = nullptr;      // "Использовать gen"
    QCheckBox *chInv = nullptr;          // "Инв"
    QButtonGroup *RadioGroup1 = nullptr; // "Назначение"
    QButtonGroup *RadioGroup2 = nullptr; // "Положение"
    QButtonGroup *RadioGroup3 = nullptr; // "Сторона"
    QButtonGroup *RadioGroup4 = nullptr; // "Ориентация"
    QButtonGroup *RadioGroup5 = nullptr; // "Примыкание"
    QLineEdit *E_FrezPrm = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QCheckBox *CheckBox3 = nullptr; // "поверхности"
    QCheckBox *CheckBox5 = nullptr; // "Не рисов. импоста"
    QCheckBox *CheckBox6 = nullptr; // "AxesArea"
    QPlainTextEdit *Memo1 = nullptr;
    QFileDialog *SaveDialog1 = nullptr; // run through the modal seam; made when first run

    // ---- The block tools of the block-layout mode; each ends by redrawing the window.
    QAction *GabarTB = nullptr; // connector sizes
    // ToolBar7 with the layout lines: the overall lines for the drawing area, then the grid.
    void BuildChertTBClick();
    // Frame installation into picked cells.
    void WinBlockTBClick();
    // ToolBar8 and the connector tool.
    void GabarTBClick();
    void HorCentLineTBClick();
    void VerCentLineTBClick();
    void ConnectBlockTools();

    // ---- The property panel: marking, item count, workshop, non-standard mark, extra price and
    // colours, drainage, the hardware info list and manual hardware; the additional items, nets
    // and sub-profile of the position.
    QCheckBox *chNoDrenag;
    QCheckBox *chReverseDrenag;
    vh::ui::DeferredList ListView2{DeferredPanels};  // the sashes' hardware lines after a manual edit
    vh::ui::DeferredList LstAllDops{DeferredPanels}; // the position's additional items, LOC_ID as item data
    vh::ui::DeferredList LstSubFur{DeferredPanels};  // sub-fittings of the sashes, the sash as item data
    vh::ui::DeferredList LstMoskNet{DeferredPanels}; // mosquito nets of the sashes, the sash as item data
    // The item of the list the menu DelDopItems was last opened on; none elsewhere.
    QWidget *DelDopItemsSource = nullptr;
    void Edit2Change();
    void CSpinEdit1Change();
    void WShopPropertiesChange() {}
    void CB_un_standClick();
    void edAddPricePropertiesChange();
    void btColorsDopClick();
    void chNoDrenagPropertiesEditValueChanged();
    void chReverseDrenagPropertiesEditValueChanged();
    void FurInfMouseMove(QPoint point);
    void HandFurClick();
    void HideWorkshopControls();
    // The first FurInf item about the construction, with its index; none.
    QListWidgetItem *FindFurInfoItem(const TMainFrame *frame, int *index = nullptr) const;
    void SetFurInfoItem(TMainFrame *sash, const QString &text, bool error) override;
    // FurInf holds an error line (drawn red): a sash without its hardware set.
    bool HasFurError() const;
    void RemoveFurInfoItem(TMainFrame *frame) override;
    void SetDrainageChecks(int32_t mode) override;
    void TakeWoodColors(const TWoodColors &colors, const QString &shownText) override;
    QString ExtraPriceText() const override;
    void AddSashListItem(const QString &text, TMainFrame *sash) override;
    void ClearSashList() override;
    // A list not given leaves its box as it is.
    void SetFittingsLists(const QList<TFurInfoLine> *subFur, const QList<TFurInfoLine> *nets);
    void SetFittingsLists(const QList<TFurInfoLine> &nets) override { SetFittingsLists(nullptr, &nets); }
    void SetKitAndNetLists(const QList<TFurInfoLine> &subKits, const QList<TFurInfoLine> &nets) override
    {
        SetFittingsLists(&subKits, &nets);
    }
    bool DeleteDopItem(int32_t locId, int32_t itemFlag) override;
    bool SetPlaneMosquitoNet(int32_t sashId, int32_t locId, int32_t netId);
    void SetSubProfile(int32_t profId, int32_t locId);
    void AddSubProfile(TMainFrame *frame);
    void DeleteSubProfile(TMainFrame *frame) override;
    void UncheckSubProfile() override;
    void CheckSubProfile() override;
    bool SubProfileChecked() const override;
    void BPosDopClick();
    void LstAllDopsDblClick();
    void N58Click();
    void LstSubFurClick();
    void LstMoskNetClick();
    void SpeedButton9Click();
    void N57Click();
    void N71Click();
    void N72Click();
    void UsePodstavClick();
    void cxButton2Click();

    // ---- Unprojected positions: the switch, the drawing list "Чертежи" with its viewers, the
    // description panel and the stored description. Each lstPics item owns its file record.
    // The list is made when the position becomes unprojected (or takes its first drawing); none
    // until then.
    QTreeWidget *lstPics = nullptr;
    QLineEdit *eHeight = nullptr;
    QLineEdit *eWidth = nullptr;
    QCheckBox *chConfirm = nullptr;
    vh::ui::Deferred<QPushButton> btOleViewer{DeferredPanels};
    vh::ui::Deferred<QPushButton> btPackFormula{DeferredPanels};
    vh::ui::Deferred<QPushButton> btClearOle{DeferredPanels};
    vh::ui::Deferred<QLabel> OleFileLabel{DeferredPanels};       // the document viewer: the name of the file it holds
    vh::ui::Deferred<QPushButton> OleOpenButton{DeferredPanels}; // opens that file with the desktop's opener
    uint8_t Confirmed = 0;              // "В работу"
    // The switch between designed and unprojected (tbProj).
    void tbProjClick() override;
    void UpdateProjButton();
    // Appends an entry per record read back from a stored description.
    void AddPictureItems(const QList<TUnprojFileItem> &items);
    // The entry "Чертеж конструктора" when unprojected with exactly one construction.
    void AddConstructorPicture();
    bool PictureNameExists(const QString &name) const;
    // The archived files in list order (the designed part left out), then "UnprojDescr" with the
    // XML text.
    QList<TUnprojFileItem> SaveUnprojDescrXml() const;
    // The packed archive of SaveUnprojDescrXml.
    QByteArray GetUnprojDescrBlob() const;
    // Writes the file into the temporary folder under its safe plain name and shows it: a picture
    // in PicsBox, another file named in the document viewer (that file stays until the window
    // closes). With deleteAfter a picture's file goes at once. The path; empty when nothing could
    // be written, and then the viewers stay empty.
    QString ShowAttachedFile(const TUnprojFileItem &item, bool destroy, bool deleteAfter);
    // "Показать": the designed part shows the construction; a file is shown and, when it is no
    // picture, handed to the desktop's opener.
    void ShowUnprojFileDescr(const TUnprojFileItem &item);
    void RefreshBaseMarks();
    // The menu of lstPics, opened at a point of its viewport; its commands act on the item there.
    void pmLstPicPopup(const QPoint &point);
    void miUnShowClick();
    void miUnEditClick();
    void miUnAddPicClick();
    void miUnProjPartClick();
    void miUnAsMainPicClick();
    void miUnDelPicClick();
    void lstPicsDblClick();
    void eHeightPropertiesEditValueChanged();
    void eWidthPropertiesEditValueChanged();
    void ePricePropertiesEditValueChanged();
    void ePriceExit();
    // Whether the check box may change: right 67.
    bool chConfirmEditing();
    void chConfirmClick();
    void btOleViewerClick();
    void btPackFormulaClick();
    void btClearOleClick();

    // ---- The position save's part of an unprojected position: its typed-in glass units and
    // profile elements. The ids the glass units get hold only when the save's transaction commits.
    // The id stored with the workshop chosen in WShop; 0 when none is chosen.
    int32_t GetWorkshopId() const;
    // Stores every typed-in glass unit of an unprojected position; nothing for a designed one.
    void SaveUnprojGlasses(TSaveEffects &effects);
    // Appends a cutting record per typed-in profile element, numbered -1, -2, ... in list order.
    void AppendUnprojCutRecords(QVector<TCutBar> &bars) const;
    // Stores the distinct colour sets of the wooden typed-in elements as user colours and writes
    // their ids into those records (AppendUnprojCutRecords' order) and elements; the elements keep
    // them only when the save's transaction commits.
    void SaveUnprojWoodColors(QVector<TCutBar> &bars, TSaveEffects &effects);
    // The ELEMS.PARAM bits of a typed-in element: its kind and place, 512 for an arc, 1 and 2 for
    // a right angle at the first and the second end.
    static int32_t UnprojCutParam(const TUnprojImpostDescr &descr);

    // ---- Bar commands of the context menu and the tool bar, and the direction arrow. The menu
    // commands act on the element of PopupMenu1's tag and do nothing for another class.
    // "Удаление": every construction of the block takes the deletion tool.
    void ToolButton9Click();
    // "Установка типа узла": the joint tool while the button is down, no tool when it is up.
    void ToolButton15Click();
    // "Замена профиля на совместимый": the profile chosen in "Выбор профиля" given to the bar.
    void N1Click();
    // "Удалить": the bar, sash, construction or connector of the tag, or the selected imposts.
    void N3Click();
    // "Конструкция": the sash of the bar built again in the sash builder.
    void N46Click();
    // "Установить дюбеля": the manual operations of a PVC bar.
    void miSetOperationClick();
    // "Вентиляционный клапан": a valve added to the bar of the tag, or the valve the menu was
    // opened on edited, through the valve dialog; its additional-items line follows it.
    void VentValveMIClick();
    // "Удалить вентиляционный клапан": the valve the menu was opened on and its line removed.
    void DeleteVentValveMIClick();
    // The construction of the tag's bar leaves the block; the direction arrow runs it with its
    // chosen point and its two values.
    void RemoveConstructionAtArrow(TGeoPoint point, int32_t value1, int32_t value2);
    QAction *ToolButton9 = nullptr;
    std::unique_ptr<TDirectionArrow> DirectionArrow;
    // The connector deletion that "Удалить" runs; nothing while it is not given.
    std::function<void(TBlockConnector *)> DeleteConnectorCommand;

    // ---- The block's joint blocks: the connector list of "Соединители блока" (its items' data
    // the block), its menu, "Свойства" of the element menu, editing and deleting a block.
    vh::ui::DeferredList LstBlkSoed{DeferredPanels};
    QAction *miDelBlkSoed = nullptr; // "Удалить" of pmLstBlkSoed
    void BuildConnectorCommands();
    // Only the selected item's block is highlighted; redrawn when a highlight changed.
    void LstBlkSoedClick();
    // The selected item's block highlighted while it is edited.
    void LstBlkSoedDblClick();
    void miDelBlkSoedClick();
    // "Свойства": the joint block of the menu's tag edited.
    void N66Click();
    // The connector dialog on the block's pieces; on OK, when its items may change, the block
    // takes the new pieces and offset and pulls the constructions onto its edges.
    void EditConnector(TSoedBlock *block);
    // When its items may go: the gap the block held closed, the block deleted, the others
    // relinked.
    void DeleteConnector(TSoedBlock *block);
    // The block of the connector list's current item; none.
    TSoedBlock *SelectedConnector() const;
    QByteArray SaveConnectors() const override;

    // ---- Move, rotate, arc and mirror commands. The five transform tools, with ToolButton15 in
    // one group of which at most one is down, only set the block's constructions' tool code.
    void btMoveClick();
    void btRotateClick();
    void btRotateAngleClick();
    void btLineToArcClick();
    void btArcToLineClick();
    // The block mirrored about the vertical axis through the middle of its constructions' outer
    // contours; refused for a block component.
    void MirrorClick();
    // "Параметры арки" of the arched bar under the context menu.
    void N50Click();
    // "Установка угла" between the two selected bars.
    void N52Click();
    // The main window's release of the move and rotate tools, their handlers run.
    void ReleaseMoveAndRotate();
    QActionGroup *TransformTools = nullptr;
    // Groups and binds the tools and adds the two menu items; run once, after the edit tools.
    void BuildTransformTools();

    // ---- Measuring tools and the dimension-line commands of PanSz and PopupSize.
    // Enter or leave the measuring (3) and the distance measuring (5) modes from the main mode.
    void ToolButton1Click();
    void ToolButton3Click();
    // The tool of a measuring mode the canvas hands its events to; none for another tool.
    TWindowTool *MeasuringToolOf(TCanvasTool tool) const;
    // "все": every construction's dimension lines built again and shown.
    void N35Click();
    // "ввести новые", "вертикальный", "горизонтальный": the entry of new sizes.
    void N39Click() override;
    void N36Click();
    void N37Click();
    // The dimension lines in two rows, in one row left to right, in one row right to left.
    void ToolButton4Click();
    void ToolButton12Click();
    void ToolButton13Click();
    void btShowAnglesClick();
    void tbSizeOutAxesClick();
    bool ShowAnglesDown() const override;
    bool SizeOutAxesDown() const override;
    QAction *ToolButton4 = nullptr;
    // What SetSizeTB repeats: the entry command used last.
    void (TForm2::*SizeEntryCommand)() = nullptr;
    void BuildSizeCommands();
    void BindSizeEntry(void (TForm2::*command)(), int image);
    // Opens the line's editor as a press inside its value would, with the pending digit.
    void OpenFirstSizeEditor(TSizeLine *line, bool withPendingText);
    void EnterSizesOfDirection(bool vertical);
    // One of the three layout buttons down, the direction and mode on every construction.
    void SetSizeLineLayout(QAction *down, uint8_t reverse, uint8_t mode);

    // ---- The inner-angle impost tool ("Установка импоста в углы"), made with the window.
    // Starts the tool on the context menu's bar; nothing for any other element.
    void N56Click();
    std::unique_ptr<TInAngleImpost> InAngleTool;

    // ---- Glass, filling and bead of the openings: the commands of the opening menu on the
    // menu's opening or the selected openings, and the main window's glass-unit menu. None of
    // them can be undone.
    // "Стекло/заполнение": the dialog's glass, with the bead that fits it.
    void N17Click();
    // "Цвет штапика".
    void N51Click();
    // "Заказ стеклопакета": the order sheet of the openings.
    void N45Click();
    // "Напоминание по стеклопакету".
    void N55Click();
    // "Исключить ШТАПИК из работы", "Включить ШТАПИК в работу".
    void miShtpDisClick();
    void miShtpEnClick();
    // The bead list of the saved order.
    void ShtapikLstTBClick();
    // The main window's glass-unit menu from the glass of the order's windows; with a
    // construction, its window's lists are refreshed first.
    void RefreshGlassMenu(TMainFrame *frame);
    // The main window's glass-unit menus rebuilt once the command is over.
    void QueueGlassMenuRefresh();
    // The order sheet line of an opening: its size less 5 mm on each side, cut to millimetres.
    static TGlassOrderEntry GlassOrderEntryOf(TPlane *plane);

    // ---- Sash commands of Panel4 and the context menu, and the handle and hinge positions. The
    // panel acts on the canvas's active construction, the menu commands on the menu's element.
    // Direct adding: with Shift into the active construction's selected opening, else in the
    // place of the active sash (the buttons run it on the press, where Shift is read).
    void AddSashOfType(Qt::KeyboardModifiers shift, TFrameKind kind);
    // The stulp buttons: no vent-valve test.
    void AddStulpSash(Qt::KeyboardModifiers shift, TFrameKind kind);
    // Adding through the sash builder; Cancel leaves the construction as it was.
    void AddSashWithBuilder(TFrameKind kind);
    // The buttons that build through the sash builder stay disabled while there is none.
    void DisableUnbackedSashButtons();
    // A sash of the kind in the place of the active sash, or in the active outer frame's selected
    // opening; it becomes the active construction. The sash added; none.
    TMainFrame *PutSashOfType(TMainFrame *active, TFrameKind kind);
    // "Удаление выделенной створки".
    void SpeedButton2Click();
    // "на себя" and "от себя" of "Сторона открывания".
    void N19Click();
    void N20Click();
    // "Ложный импост" and "Упорный профиль" of "Штульп".
    void N41Click();
    void N42Click();
    // "Проверить возможность открывания".
    void N60Click();
    // The fixed-glazing variants under the button.
    void SpeedButton17Click();
    // The mosquito net of the active sash through the net dialog.
    void SpeedButton18Click();
    // The handle position modes of the menu's handle marker: "Среднее", "Постоянное",
    // "Произвольное", "Балконая ручка".
    void N5Click();
    void N6Click();
    void N33Click();
    void N43Click();
    // "Установить ручку", "Установить петли" on the menu's bar.
    void miSetHandleClick();
    void miSetHingeClick();

    // ---- The order's window counts: "По заказу" (Label13, count Label14) and "из них
    // спроектировано" (Label10, count Label12), which the main window fills.
    QLabel *Label12 = nullptr;
    QLabel *Label14 = nullptr;
    void BuildOrderCountLabels();
    void ShowOrderCounts(int32_t designed, int32_t planned);

    // ---- Loading a stored position: the notices of its items in production, and the products
    // of a commercial offer let go before the order closes.
    QLabel *Label8 = nullptr; // "из них в производстве"
    QLabel *Label9 = nullptr; // how many of the items are in production
    // Label8 and Label9 in one row below Label7, hidden.
    void BuildProductionLabels();
    // Every construction of the block and the offer product linked to it let go of each other.
    void UnlinkProducts();

    // ---- Merging and splitting bars. Each marks the construction and the window modified.
    // "Объединить импосты": the selected collinear imposts of one construction become one impost
    // that cuts the bars it crosses; refused when the construction has a vent valve. The
    // selection is left empty; no undo snapshot.
    void N22Click();
    // "Разделить пополам": the outer frame side of the menu's tag cut in two at its middle, after
    // an undo snapshot; refused when a vent valve sits on it.
    void N53Click();
    // "Объединить": the first two selected bars, neighbouring sides of an outer frame, made one;
    // refused when either has an inner bar attached. No undo snapshot.
    void N54Click();
    // "Разделить по импосту": the wooden impost of the tag, between two frame bars, becomes a
    // split impost in its place, which becomes the tag for "Свойства". "Убрать разделение": a
    // split impost becomes a plain wooden bar again. Neither pushes an undo snapshot.
    void N2Click();
    void N70Click();
    // The tag's wooden bar split or joined in its place; none when it does not qualify.
    TImpost *ReplaceTaggedWoodenBar(bool split);
    // "Свойства" of the tagged wooden bar: the split impost's dialog or the wooden bar's; false for
    // any other tag.
    bool EditWoodenBarProperties();

    // ---- Decor, glazing-bar, glass-copy and side-inversion commands.
    // The context-menu items of these commands bound to their handlers.
    void ConnectDecorCommands();
    // "Инвертировать сторону": with one construction in the block, its side turned over, its
    // painting colours and flags swapped outside for inside on request, and its turnable glass
    // reversed on request; the construction and the window marked modified.
    void N64Click();
    // "Копировать": the glass unit of the menu's opening put on the clipboard; nothing while
    // elements are selected or for an opening without a glass descriptor.
    void N63Click();
    // "Удалить раскладку" of the decor tool bar: after the question, the decorated opening's
    // decorative bars deleted; construction and window marked modified.
    void ToolButton2Click() override;
    // "Удалить декор": the menu opening's decorative bars deleted.
    void N61Click();
    // "Шпрос" tool bar, mode 4 with a layout under edit: its selected bars deleted.
    void ShDelClick();
    // "Удалить шпрос": the menu opening's glazing-bar set removed.
    void miShprosDelClick();
    // "Выровнять шпрос": the selected bars of every other listed set moved onto the level (or
    // line) of the first set's selected bars; refused unless two sets have a selection and the
    // first one's selected bars all lie on one level or one line.
    void miShprosViravClick();
    // Each changing glazing-bar or decor command ends here: construction and window modified,
    // redraw.
    void MarkConstructionChanged(TMainFrame *frame);

    // ---- Decor layout commands: the new layout of GluxFalh, the decor tool bar's buttons and
    // the decor size entry of the opening's menu.
    QAction *ToolButton2 = nullptr; // "Удалить раскладку"
    QAction *DekEraseTB = nullptr;  // down: a click erases a decorative bar's section
    // Makes the decor tool bar's buttons and binds them and GluxFalh to their commands.
    void BuildDecorLayoutTools();
    // "Новая раскладка": a grid of decorative bars, columns and rows as picked under the button,
    // in the decorated opening (or the canvas's construction's selected opening) after its old
    // layout was deleted on request; construction and window marked modified.
    void GluxFalhClick();
    // With one construction in the block, its bar tool: erasing while DekEraseTB is down, else none.
    void DekEraseTBClick();
    // "Установить размеры декора": decor editing of the menu's opening.
    void N62Click();

    // ---- The glazing-bar tool bar PanShpros and "Редактировать шпрос".
    // The label, the mode buttons, one down at a time, each with its tool as tag (data), and
    // ShDel, ShShowProps and btCell; run once while the tool bars are made.
    void BuildMuntinToolBar();
    // The handlers of the tool bar and of "Редактировать шпрос" bound; run once, after the menus.
    void ConnectMuntinTools();
    QActionGroup *ShModeGroup = nullptr;
    QAction *ShModeSel = nullptr;
    QAction *ShDel = nullptr;
    QAction *ShShowProps = nullptr;
    QAction *btCell = nullptr;
    // "Свойства шпросов" of this window (its child), made when first asked for: most positions
    // never edit a glazing bar, and an order opens every position's window.
    TfmShProps *GlazingBarProps() const;
    // Shared by the mode buttons: in mode 4, the button's tag becomes the edited set's tool.
    void ShModeSelClick(QAction *sender);
    void PressShModeSel() override;
    // Mode 4 with a set under edit: the properties form in its edit mode 1, shown.
    void ShShowPropsClick();
    // The set under edit replaced by a regular grid picked below btCell; construction and
    // window marked modified.
    void btCellClick();
    // The menu opening's glazing-bar set put under edit in mode 4, in the window that owns its
    // construction (activated first from the block layout), the properties form filled.
    void miShprosEditClick();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The position's colours as the sash builder turns them for an outward door.
    std::unique_ptr<TPositionColors> FPositionColors;
    static std::unique_ptr<TPositionColors> NewPositionColors(TForm2 &window);
    void BuildComponents();
    void BuildToolBars();
    // The deferred panels: the tool bars with their actions and the position lists.
    void BuildDeferredPanels();
    void BuildToolBarWidgets();
    // An action of a tool bar, owned by the window; it joins its bar when the bar is made.
    QAction *AddBarAction(vh::ui::Deferred<QToolBar> &bar, const QString &name, const QString &caption);
    struct TBarAction {
        vh::ui::Deferred<QToolBar> *Bar;
        QAction *Action;
    };
    std::vector<TBarAction> m_barActions;
    std::vector<std::pair<const vh::ui::Deferred<QToolBar> *, bool>> m_barVisibility;
    void BuildPropsPanel();
    void BuildGeneralGroup();
    void BuildMenus();
    // The context menus of the lists, the size button and the vent valves.
    void BuildDeferredMenus();
    // A parameter row of the general group: its caption and its value label.
    QLabel *AddParamRow(QFormLayout *form, const QString &caption, const QString &valueName,
                        QLabel **captionLabel = nullptr);
    void SetOverlayRowVisible(bool visible);
    void SetDripRailRowsVisible(bool visible);

    // ---- Undo: the buttons of PanUnd, after the edit tools made UndoButt.
    void BuildUndoTools();

    QLabel *m_overlayCaption = nullptr;
    QLabel *m_upltCaption = nullptr;
    bool m_destroyed = false;
    mutable TfmShProps *m_glazingBarProps = nullptr;

    // ---- The profile and glass lists: their menus' items, and the lists themselves.
    void BuildPositionLists();
    void BuildPositionListViews();
    // The dialog on a copy of the row's description; the row takes it on OK while editing is enabled.
    void EditUnprojImpostItem(TImpListItem *item);
    void EditUnprojGlassEntry(TGlassListItem *entry);
    // The designed row's openings join the selection and take their selected flag.
    void SelectGlassEntryPlanes(const TGlassListItem &entry);
    // Takes the menu's element, or the selected elements, out of work or back in.
    void SetWorkMarks(bool excluded);
    QPoint m_impMenuPoint;
    QPoint m_glsMenuPoint;

    // ---- Edit modes, fit and the tool buttons.
    void BuildEditTools();
    void BuildPropGrips();
    // The key preview and the wheel of the window.
    void InstallEventHooks();
    void EnterMainMode();
    void EnterBlockLayoutMode();
    bool EnterMuntinMode();
    // The mode 0 passes and the pictures with an inset of modes 2 and 4.
    void RedrawFrames(TDirectDraw &draw);
    void RedrawWithInset(TDirectDraw &draw);
    void FitFrames();
    void FitBlock();
    bool DigitKey(const QString &digit);
    // The impost tool of the canvas's active frame, started across its selected opening.
    void StartImpostTool(bool vertical);
    void StepZoom(bool down, QPoint centre);
    void SetSashButtonsEnabled(const QList<int> &numbers, bool enabled);
    QToolButton *SpeedButton(int number) const;
    // The add-sash buttons by their number less one.
    QList<QToolButton *> m_speedButtons;
    bool m_gripDragging = false;
    int m_gripStartY = 0;
    int m_gripLastY = 0;

    // ---- General settings of the position.
    // Takes the dialog's captions, ids, paint and colour values; whether the profile system and
    // the colours changed.
    void TakeGeneralSettings(const TGeneralSettings &values, bool &profileChanged, bool &colorChanged);
    // The block's constructions all accept the chosen profile system.
    bool AcceptsProfileSystem(int32_t profSys);
    // Applies the choice to one construction of the block.
    void ApplyGeneralSettings(TMainFrame *frame, const TGeneralSettings &values, bool profileChanged);
    // A block component: the block window takes the choice when its component windows agree.
    void SyncBlockWindowSettings(const TGeneralSettings &values);
    // The sub-profile check box toggled twice, the window's modified mark kept.
    void ReapplySubProfile();

    // ---- The diagnostic group.
    void BuildDiagnostics();
    void SetFrezPart(int group, QButtonGroup *radio);
    void RebuildPlanesOf(const QList<TMainFrame *> &frames, bool withSashes);

    // ---- The property panel.
    void BuildPanelControls();
    void BuildFurInfo();
    void BuildExtrasGroup();
    // The deferred lists of the panel: FurInf with ListView2, the additional-item lists, LstBlkSoed.
    void BuildFurInfoLists();
    void BuildExtrasLists();
    void BuildConnectorList();
    // The count typed, refused or distributed to the block's constructions and windows.
    void SetSpinCount(int32_t count);
    void SetFramesCount(int32_t count, bool modified);
    void WriteDrainageMode();
    // The opening of the context menu's tag when its construction is a sash; none otherwise.
    TMainFrame *TagSash() const;
    // The net of the sash deleted; false when refused.
    bool DeleteSashNet(TMainFrame *sash);
    // The stulp pair's main-sash-only flag set or cleared on both sashes.
    void SetPairNetFlag(bool mainOnly);
    void ShowSelDops(int mode);
    void SelectSashOfList(QListWidget *list);
    uint8_t m_settingCount = 0;
    uint8_t m_settingDrainage = 0;
    uint8_t m_uncheckingSubProfile = 0;

    // ---- Unprojected positions.
    void BuildUnprojectedComponents();
    // The document buttons of the group and the document viewer's name and open button (deferred).
    void BuildUnprojectedButtons();
    void BuildDrawingList();
    int DrawingCount() const;
    TUnprojFileItem *PicItemAt(const QPoint &point) const;
    bool HasDesignedPart() const;
    void AddPicItem(const TUnprojFileItem &item);
    // Fits the drawing and hides the viewers after the first construction was made.
    void ShowCreatedConstruction();
    // The document viewer names the file, or nothing.
    void SetOleFile(const QString &path);
    void ShowOleFile();
    // Deletes the files handed to the document viewer and the opener.
    void DeleteKeptTempFiles();
    QPoint m_picMenuPoint;
    QString m_oleFile;
    QStringList m_keptTempFiles;

    // ---- Bar commands.
    void BuildBarCommands();
    void BuildVentValveCommands();
    // Before bars or sashes of the tree go: the window, the tree and the menu let go of them.
    void ForgetBarsOf(TMainFrame *root);
    void DeleteImpost(TImpost *bar);
    void DeleteSelectedImposts();
    void DeleteSashOfBar(TImpost *bar);
    void DeleteConstructionOfBar(TImpost *bar);
    // "Обратный" cleared when the root has no tilting sash left, unless "Нет" is checked.
    void ClearReverseDrainage(TMainFrame *root);

    // ---- Glass, filling and bead of the openings.
    void ConnectGlassCommands();
    // The opening the element menu was opened on; none for another element.
    TPlane *TagPlane() const;
    // The bead for the glass: the window's and the glass's ids take it; false, nothing changed,
    // after the error box when there is none.
    bool TakeBeadFor(TGlassDescr &glass, const TMainFrame *frame);
    // The glass written into the opening and remembered by the main window.
    void PutGlass(TPlane *plane, const TGlassDescr &glass);
    void SetBeadExcluded(bool excluded);

    // ---- Sash commands.
    void BuildSashCommands();
    // Takes the sash out of its parent, letting go of what the window holds of it; the parent
    // becomes the active construction. False, with nothing changed, when the parent refuses.
    bool RemoveSashOf(TMainFrame *sash, bool partner, bool stulp, bool threshold, int32_t itemFlag);
    // After sashes were added: the root's lists and dimension lines, the modified marks, redraw.
    void ShowAddedSash(TMainFrame *root);
    // The root (none: nothing) checked against its profile system's rules; a refusal undoes to
    // the snapshot pushed before the change.
    void CheckOrUndo(TMainFrame *root);
    // A PVC root with a tilting sash has the reverse drainage unless there is none.
    void CheckTiltDrainage(TMainFrame *root);
    // "на себя" (toward) or "от себя".
    void SetOpeningSide(bool toward);
    void SetStulpBarRole(int32_t role);
    // The handle marker of the menu; none.
    TFittings *TagHandle() const;
    void PlaceHandleOrHinges(uint8_t what);
};
