#pragma once
// Qt's headers first: moc cannot read <compare> (platform/gdi) unless Qt included it before.
#include <QDialog>

#include "designer/sketch/DrawMode.h"
#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/SketchItemKinds.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class TDrawingArea;
class TfmDrawingSopr;
class TfmSetProfForDrawing;
class TOVBase;
class TVHDrawing;

// The sketch editor "Эскиз": a tool bar of drawing tools over the drawing area, the coordinate
// boxes, the prompt and the file buttons below it. The window owns the sketch and hands it every
// mouse and key event of the area; the sketch draws on two pictures, the items layer (redrawn
// only on a full redraw) and the composite that the area shows.
class TfmDrawing : public QDialog, public TDrawingWindow {
    Q_OBJECT
public:
    // Kinds: the item classes of the sketch, the editor's own unless given.
    explicit TfmDrawing(QWidget *parent = nullptr, const TSketchItemKinds &Kinds = SketchItemKinds());
    ~TfmDrawing() override;

    // The profile system and colour of the design window that opened the editor.
    void SetDesignParams(int32_t ProfSysId, int32_t ColorId);
    // The reference data behind the profile window; without it the profile tool is not offered.
    void SetReferenceData(TOVBase *Base);
    int32_t ProfSysId() const { return FProfSysId; }
    int32_t ColorId() const { return FColorId; }

    // ---- TDrawingWindow.
    void SetCommandText(const QString &Text) override;
    void Redraw(bool Full) override;
    void GetDrawArea(vh::gdi::TPoint &TopLeft, vh::gdi::TPoint &BottomRight) override;
    void ShowX(double Value) override;
    void ShowY(double Value) override;
    void PopupContextMenu(vh::gdi::TPoint ClientPos) override;
    void PickFilletItem(TDrawingItem *Item) override;
    void PickProfileItem(TDrawingItem *Item) override;
    void EditChanged(TDrwEdit &Edit) override;
    void FocusEdit(TDrwEdit &Edit) override;
    vh::gdi::TSize MeasureText(const QString &Text, const vh::gdi::Font &Font) override;

    // ---- Events of the drawing area, in its own pixels (those the sketch uses).
    void AreaMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void AreaMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void AreaMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void AreaMouseWheel(Qt::KeyboardModifiers Shift, int WheelDelta, QPoint Pos);
    void AreaMouseLeft();
    void AreaResized();

    // The key every control of the window sees first; Esc also drops the tool.
    void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    // Presses a tool button (or releases one that is down) as a click does.
    void ToolClick(QToolButton *Button, TDrawMode Mode);
    void btOpenClick();
    void btExportClick();
    // "Апроксимировать": an item fitted to the selected points is added as one undo step.
    void miApproxSegmentClick();
    void miApproxCircleClick();
    void miApproxArcClick();
    void btSpltBtnClick();
    // The fillet button: its window shown on top and reset while the button is down.
    void tbSoprClick();
    // The profile button: the panel widened, the profile mode, the one profile window shown.
    void tbProfiledClick();

    // True when the sketch differs from the one last opened or exported.
    bool SketchChanged() const;
    TVHDrawing &Drawing() const { return *FDrawing; }
    const QImage &ItemsLayer() const { return FItemsLayer; }
    const QImage &Composite() const { return FComposite; }
    bool EnteringCoords() const { return FEnteringCoords; }
    bool CursorHidden() const { return FCursorHidden; }
    // The edit box that shows the item's edit, once the edit was shown.
    QLineEdit *EditBox(const TDrwEdit &Edit) const;

    QToolBar *TBar = nullptr;
    QToolButton *tbPoint = nullptr;
    QToolButton *tbSegment = nullptr;
    QToolButton *tbCircle = nullptr;
    QToolButton *tbArc = nullptr;
    QToolButton *tbOval = nullptr;
    QToolButton *tbExtend = nullptr;
    QToolButton *tbErase = nullptr;
    QToolButton *tbSopr = nullptr;
    QToolButton *tbLinearSize = nullptr;
    QToolButton *tbParalSize = nullptr;
    QToolButton *tbProfiled = nullptr;
    QToolButton *tbShowAll = nullptr;
    TDrawingArea *Area = nullptr;
    QWidget *pnProps = nullptr;
    QPushButton *btSpltBtn = nullptr;
    QWidget *pnButt = nullptr;
    QLineEdit *eX = nullptr;
    QLineEdit *eY = nullptr;
    QLabel *lbCommand = nullptr;
    QPushButton *btExport = nullptr;
    QPushButton *btOpen = nullptr;
    QPushButton *btOk = nullptr;
    QPushButton *btCancel = nullptr;
    QAction *miUndo = nullptr;
    QAction *miRedo = nullptr;
    QMenu *pmMain = nullptr;
    QAction *miApproxSegment = nullptr;
    QAction *miApproxCircle = nullptr;
    QAction *miApproxArc = nullptr;
    QFileDialog *dlgOpen = nullptr;
    QFileDialog *svDlg = nullptr;
    // The fillet window, made with the sketch window and destroyed with it.
    std::unique_ptr<TfmDrawingSopr> fmDrawingSopr;
    // The profile window, made at the first press of its button and destroyed with this window.
    std::unique_ptr<TfmSetProfForDrawing> fmSetProfForDrawing;

public slots:
    // Closing with a sketch that was not exported asks first.
    void done(int Result) override;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void CreateToolBar(const TSketchItemKinds &Kinds);
    void CreateBottomPanel();
    void CreateMenus();
    // Every child that can take the focus shows its keys to the window first.
    void WatchKeys(QWidget *Widget);
    // The window's own key handling of a box: true when the key was used up.
    bool CoordKey(QLineEdit *Box, QKeyEvent *Event);
    bool EditKey(TDrwEdit &Edit, QKeyEvent *Event);
    void EnterCoordinates();
    void ClearActiveControl();
    void ReleaseToolButtons(QToolButton *Except);
    void UpdateCursorVisibility(int X, int Y);
    void SetCursorHidden(bool Hidden);
    void LoadSketch(const QByteArray &Xml);
    QFileDialog *FileDialog(QFileDialog *&Dialog, const char *Name, bool Save);
    // The open edit box of an edit, if any.
    TDrwEdit *EditOfBox(const QObject *Box) const;

    bool FEnteringCoords = false;
    bool FCursorHidden = false;
    int32_t FProfSysId = 0;
    int32_t FColorId = 0;
    TOVBase *FBase = nullptr;
    QImage FItemsLayer;
    QImage FComposite;
    // The sketch as last opened or exported.
    QByteArray FSavedXml;
    std::vector<std::pair<QToolButton *, TDrawMode>> FTools;
    std::map<const TDrwEdit *, QLineEdit *> FEditBoxes;
    std::unique_ptr<TVHDrawing> FDrawing;
};
