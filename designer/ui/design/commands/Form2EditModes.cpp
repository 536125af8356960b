// The edit modes of the design window: what entering each shows, the central redraw by mode,
// binding the shared canvas, and ending the active tool.
#include "designer/model/MainWindowLink.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/ShProps.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/panel/NavGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// Where the glazing-bar properties form stands: against the right end of the tool bars, below
// them.
constexpr int ShPropsRightGap = 10;
constexpr int ShPropsTopGap = 205;
// Serves as both the width and the height of the inset, and is also the size GetInsetOrigin is
// asked to place.
constexpr int InsetSize = 200;
// Half the side of the box given to Ellipse: a joint at (100, 50) gets the box (90, 40) to (110,
// 60).
constexpr int MarkRadius = 10;

// The marked point of the frame and of each of its sashes: a circle around it.
void DrawSelectionMarks(vh::gdi::DeviceContext &dc, const TMainFrame &frame)
{
    // A frame without a marked joint has a null pointer here and gets no circle, but its sashes
    // are still visited below.
    if (const TGeoPoint *p = frame.HighlightedJoint) {
        const int x = int(p->X);
        const int y = int(p->Y);
        // The null brush leaves the circle unfilled, so the drawing under it stays visible. The
        // former brush is put back right after, because the same context goes on to the sashes.
        const vh::gdi::Brush old = dc.SelectBrush(vh::gdi::Brush::null());
        dc.Ellipse(x - MarkRadius, y - MarkRadius, x + MarkRadius, y + MarkRadius);
        dc.SelectBrush(old);
    }
    // The call recurses, so sashes nested inside sashes get their marks too.
    for (const TMainFrame *sash : frame.Sashes)
        DrawSelectionMarks(dc, *sash);
}

} // namespace

// Null when there is no main window, so callers have to test the result before drawing.
TDirectDraw *TForm2::GetDirectDraw() const { return MainWindow ? MainWindow->GetDirectDraw() : nullptr; }

// Binds the shared canvas to this window, or with detach lets go of it and of the current frame.
// Without a canvas nothing changes, not even CurrentFrame.
void TForm2::AttachDirectDraw(bool detach)
{
    TDirectDraw *draw = GetDirectDraw();
    if (!draw)
        return;
    if (detach) {
        // The canvas is released only while this window still holds it. Another window may have
        // bound it since, and unbinding then would take it away from that window.
        if (draw->BoundControl == this)
            draw->Bind(nullptr, true);
        CurrentFrame = nullptr;
        return;
    }
    // A window filled hidden takes the shared canvas at its first show: binding makes the
    // canvas's surfaces anew, for nothing while the window is hidden.
    if (!DrawOnFirstShow)
        draw->Bind(this, true);
    // A frame chosen earlier is kept; the first frame of the block is only the default.
    if (!CurrentFrame && !BlockFrames().isEmpty())
        CurrentFrame = BlockFrames().first();
}

// Falls back to the first frame of the block without storing it, so CurrentFrame stays null until
// AttachDirectDraw or other code sets it.
TMainFrame *TForm2::GetCurrentFrame() const
{
    if (CurrentFrame)
        return CurrentFrame;
    const QList<TMainFrame *> frames = BlockFrames();
    return frames.isEmpty() ? nullptr : frames.first();
}

// Taken from the canvas and not from CurrentFrame, so the two can differ, and this one is null
// whenever there is no canvas.
TMainFrame *TForm2::EditedFrame() const
{
    const TDirectDraw *draw = GetDirectDraw();
    return draw ? draw->ActiveFrame : nullptr;
}

TShPropsForm *TForm2::ShPropsForm() const { return GlazingBarProps(); }

// Runs the entry steps of the mode first and stores EditMode last, so code called from the Enter
// methods still sees the previous mode. Modes without entry steps are simply stored.
void TForm2::SetEditMode(TEditMode mode)
{
    switch (mode) {
    case TEditMode::Main:
        EnterMainMode();
        break;
    case TEditMode::BlockLayout:
        EnterBlockLayoutMode();
        break;
    case TEditMode::MuntinEditing:
        // A refused entry leaves EditMode as it was. Since EditedShpros is what EnterMuntinMode
        // tests, callers have to set it before asking for this mode.
        if (!EnterMuntinMode())
            return;
        break;
    default:
        break;
    }
    // Leaving the glazing-bar mode lets go of the layout it edited.
    if (mode != TEditMode::MuntinEditing)
        EditedShpros = nullptr;
    EditMode = mode;
}

void TForm2::EnterMainMode()
{
    SetBarVisible(PanBlk, false);
    ControlBar2->hide();
    SetBarVisible(PanShpros, false);
    // A form never made has nothing to let go of.
    if (m_glazingBarProps) {
        // The callback installed by EnterMuntinMode holds a bare pointer to the edited set. It is
        // dropped here, before SetEditMode forgets that set, so the form cannot apply to it later.
        m_glazingBarProps->OnApply = {};
        m_glazingBarProps->hide();
        m_glazingBarProps->Clear();
    }
    Panel4->setEnabled(true);
    nbUnproj->setVisible(Unprojected != 0);
    nbLstPic->setVisible(Unprojected != 0);
    // The arc tools are only ever switched on here; with Unprojected at zero their state is left
    // alone.
    if (Unprojected)
        SetArcToolsEnabled(true);
    if (MainWindow)
        MainWindow->BringPricePanelToTop();
}

// Shows the block tools and hides the controls that deal with a single construction, then starts
// with the build tool checked.
void TForm2::EnterBlockLayoutMode()
{
    SetBarVisible(PanBlk, true);
    ControlBar2->show();
    BuildChertTB->setChecked(true);
    nbBlkSoed->show();
    for (QWidget *widget : std::initializer_list<QWidget *>{nbProf, nbGlass, nbDops, nbConstr, nbFurn, nbUnproj,
                                                            nbLstPic, CB_un_stand, Label31, WShop})
        widget->hide();
    FurInf.hide();
    SetBarVisible(PanShpros, false);
    for (QAction *tool : {ToolButton1, ToolButton3, btShowAngles})
        tool->setVisible(false);
    Label4->setText(QStringLiteral("Количество копий изделий"));
    // In Qt, setting a check mark from code does not count as a click, so the handler is called
    // directly to go with the button checked above.
    BuildChertTBClick();
}

void TForm2::HideShPropsForm()
{
    if (m_glazingBarProps)
        m_glazingBarProps->hide();
}

// The mode has to be set before the redraw, because RedrawConstruction chooses what to paint by
// EditMode.
void TForm2::ShowBlockLayout()
{
    if (PositionButton)
        PositionButton->GoToPosition();
    SetEditMode(TEditMode::BlockLayout);
    RedrawConstruction();
}

// Returns false only when no layout was chosen for editing, and then nothing has been touched. The
// press and panning state is reset so that an earlier, unfinished drag does not carry over.
bool TForm2::EnterMuntinMode()
{
    if (!EditedShpros)
        return false;
    EditedShpros->Pressed = 0;
    EditedShpros->Panning = 0;
    SetBarVisible(PanShpros, true);
    Panel4->setEnabled(false);
    TfmShProps *form = GlazingBarProps();
    // The mode counts as entered even without a properties form; the layout can then be drawn,
    // just with no form beside it.
    if (!form)
        return true;
    // The lower right corner of the tool bars in screen coordinates. With the corner at (1200,
    // 100) and a form 300 wide, the form goes to x = 1200 - 300 - 10 = 890 and y = 100 + 205 =
    // 305.
    const QPoint corner = ControlBar1->mapToGlobal(QPoint(ControlBar1->width(), ControlBar1->height()));
    form->move(corner.x() - form->width() - ShPropsRightGap, corner.y() + ShPropsTopGap);
    form->Clear();
    TShpros *set = EditedShpros;
    // The lambda copies the pointer, not the window's field, so it keeps pointing at this set even
    // if EditedShpros changes. EnterMainMode clears it.
    form->OnApply = [set] { set->ApplyEditor(); };
    form->SetEditMode(1);
    form->show();
    return true;
}

// The central redraw: binds the canvas to this window, then paints by EditMode. Change the mode or
// the data first and call this last.
void TForm2::RedrawConstruction()
{
    if (DrawOnFirstShow)
        return;
    // Done on every redraw, since the canvas is shared and may be bound to another window at this
    // point.
    AttachDirectDraw(false);
    TDirectDraw *draw = GetDirectDraw();
    // Without the shared canvas there is nothing to render to, so the widget is only asked to
    // repaint itself.
    if (!draw) {
        Canvas->update();
        return;
    }
    switch (EditMode) {
    case TEditMode::Main:
        RedrawFrames(*draw);
        break;
    case TEditMode::BlockLayout:
        // One pass makes the whole picture here, so both pass flags are true. Without a block
        // manager the last picture stays.
        if (BlockManager)
            draw->RenderPass(true, true, [this](vh::gdi::DeviceContext &dc, QImage &, int width, int height) {
                BlockManager->Paint(&dc, width, height);
            });
        break;
    case TEditMode::DecorLayout:
    case TEditMode::MuntinEditing:
        RedrawWithInset(*draw);
        break;
    case TEditMode::Measuring:
    case TEditMode::DistanceMeasuring:
        // Their tools draw over the last picture.
        break;
    }
}

// Paints in three layers: all frames, then all joint marks, then all size lines, so no frame
// covers the marks or sizes of another. The first flag of RenderPass is true only on the first
// pass of the picture and the second only on the last. Two frames give six passes, with flags
// true/false on the first, false/false on the next four and false/true on the sixth.
void TForm2::RedrawFrames(TDirectDraw &draw)
{
    const QList<TMainFrame *> frames = BlockFrames();
    if (frames.isEmpty())
        return;
    for (qsizetype i = 0; i < frames.size(); ++i)
        draw.RenderPass(i == 0, false, [this, frame = frames[i]](vh::gdi::DeviceContext &dc, QImage &, int w, int h) {
            frame->Draw(&dc, this, w, h);
        });
    for (TMainFrame *frame : frames)
        draw.RenderPass(false, false,
                        [frame](vh::gdi::DeviceContext &dc, QImage &, int, int) { DrawSelectionMarks(dc, *frame); });
    for (qsizetype i = 0; i < frames.size(); ++i)
        draw.RenderPass(
            false, i == frames.size() - 1,
            [frame = frames[i]](vh::gdi::DeviceContext &dc, QImage &, int, int) { frame->DrawSizeLines(&dc); });
    // Called after the pass flagged as last, so these marks go over a picture that is already
    // complete.
    if (InnerAngleMarks)
        InnerAngleMarks(draw);
}

// Adds one pass over the existing picture instead of redrawing it: the first flag is false, the
// second true. The next full redraw removes the outline.
void TForm2::DrawOpeningHover(TPlane *plane, qsizetype side)
{
    TDirectDraw *draw = GetDirectDraw();
    if (!draw || !plane)
        return;
    draw->RenderPass(false, true, [plane, side](vh::gdi::DeviceContext &dc, QImage &, int, int) {
        plane->DrawOutline(&dc);
        // A negative side means no particular side is meant, and only the outline is drawn.
        if (side >= 0)
            plane->DrawSideMark(&dc, side);
    });
}

// Pairs a callback for the edited layout with a frame for the inset, then renders both at once.
// When the mode lacks its plane, layout or frames, it returns early and the last picture stays.
void TForm2::RedrawWithInset(TDirectDraw &draw)
{
    const QList<TMainFrame *> frames = BlockFrames();
    const QPoint inset = GetInsetOrigin(InsetSize);
    TDirectDraw::TDrawCallback main;
    TMainFrame *insetFrame = nullptr;
    if (EditMode == TEditMode::DecorLayout) {
        if (!DecorPlane || frames.isEmpty())
            return;
        TPlane *plane = DecorPlane;
        main = [plane](vh::gdi::DeviceContext &dc, QImage &, int, int) { plane->DrawDecorLayout(&dc); };
        insetFrame = frames.first();
    } else {
        if (!EditedShpros || !EditedShpros->Plane)
            return;
        TShpros *set = EditedShpros;
        main = [set](vh::gdi::DeviceContext &dc, QImage &, int, int) { set->DrawEditor(dc); };
        // The inset shows the frame that owns the opening, which can be a sash, and not the first
        // frame as in the decor mode.
        insetFrame = set->Plane->Owner;
    }
    draw.RenderWithInset(
        InsetSize, InsetSize, true, true, inset.x(), inset.y(),
        [this, insetFrame](vh::gdi::DeviceContext &dc, QImage &, int w, int h) { insetFrame->Draw(&dc, this, w, h); },
        main);
}

void TForm2::EndMeasuring()
{
    // Read before SetEditMode overwrites EditMode, because the tool and the button to reset below
    // depend on which measuring was active.
    const bool distance = EditMode == TEditMode::DistanceMeasuring;
    SetEditMode(TEditMode::Main);
    (distance ? DistanceTool : MeasuringTool).reset();
    // isHidden tells whether the label itself was hidden, whatever the visibility of its parents.
    // Editing comes back only if it was.
    SetEditEnabled(Label7->isHidden());
    (distance ? ToolButton3 : ToolButton1)->setChecked(false);
}

// Ends whatever tool is active: bars being inserted, the tool modes of the frames, then measuring
// or the block tools. Only one of the last two can apply, as both hang on EditMode.
void TForm2::CancelToolModes()
{
    const QList<TMainFrame *> frames = BlockFrames();
    // Goes ahead of the loop that resets the tool modes, so a bar still being inserted is looked
    // up while its frame is in its tool mode. The bar may belong to a sash, and then that owner
    // has to drop it.
    for (TMainFrame *frame : frames)
        if (TImpost *bar = frame->GetInsertingImpost())
            (bar->Owner ? bar->Owner : frame)->DropInsertedBar();
    for (TMainFrame *frame : frames)
        frame->SetEditMode(TToolMode::None);
    if (EditMode == TEditMode::Measuring || EditMode == TEditMode::DistanceMeasuring) {
        EndMeasuring();
    } else if (EditMode == TEditMode::BlockLayout && BlockManager) {
        if (BlockManager->ViewMode & (TBlockManager::HorCentreLineTool | TBlockManager::VertCentreLineTool)) {
            // Clears just the two centre line bits; the other bits of ViewMode keep their values.
            BlockManager->ViewMode &= ~(TBlockManager::HorCentreLineTool | TBlockManager::VertCentreLineTool);
            HorCentLineTB->setChecked(false);
            VerCentLineTB->setChecked(false);
        }
        if (BlockManager->ViewMode & TBlockManager::PlaceFrameTool) {
            BlockManager->ViewMode &= ~TBlockManager::PlaceFrameTool;
            WinBlockTB->setChecked(false);
        }
    }
}
