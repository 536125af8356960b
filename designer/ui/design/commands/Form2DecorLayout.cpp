// The new decor layout of an opening, the decor tool bar's buttons and the decor size entry.
#include "designer/geometry/Lines.h"
#include "designer/geometry/RegionSearch.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/Form2.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <QToolBar>

namespace {

// The grid line through p along d (one of the axes): where it meets the opening's light, a
// decorative bar of the frame starts, one unit long, and is fitted between the bars it crosses.
// A row boundary's line crosses every column: its bar starts in its own column (at cell when the
// light holds that point), so that each column gets its own bar.
void AddLayoutBar(TMainFrame &frame, const vh::gdi::Region &light, TGeoPoint p, TGeoPoint d,
                  std::optional<TGeoPoint> cell = std::nullopt)
{
    const vh::gdi::TRect box = light.boundingBox();
    TGeoPoint start;
    if (cell && light.contains(int(cell->X), int(cell->Y)))
        start = *cell;
    else if (!LineRectRegionPoint(light, box.Left, box.Top, box.Right, box.Bottom,
                                  LineByPoints(p, {p.X + d.X, p.Y + d.Y}), start))
        return;
    auto bar = TDImpost::Create(&frame, TDImpost::DecorRole, frame.ProfSysId, frame.FrameColorId, TDecorSide::Both);
    bar->Ends.JointKindB = bar->Ends.JointKindE = TJointKind::Mechanical;
    bar->IsDecor = 1;
    bar->Bound = 1;
    bar->SetAxis(start, {start.X + d.X, start.Y + d.Y});
    TImpost *added = frame.Bars.append(std::move(bar));
    // Its ends go onto the bars the line crosses, as every new decorative bar's do.
    added->Move();
    added->SetAxis(added->b, added->e);
}

// Columns by rows of cells of equal size in the opening's light, a bar's width apart: the bars
// between the columns, then for every column one bar along each row boundary, starting in the
// middle of its cell.
void LayDecorGrid(TPlane &plane, int32_t cols, int32_t rows)
{
    TMainFrame &frame = *plane.Owner;
    const std::vector<TPrimInf> contour = plane.LightContour(0);
    if (contour.empty())
        return;
    TGeoPoint min, max;
    ContourSegmentsBounds(contour, min, max);
    const vh::gdi::Region light = plane.RegionOfSegments(contour);
    const Extended w = TDImpost::NewBarWidth(frame);
    const Extended cw = ((max.X - min.X) - (cols - 1) * w) / cols;
    const Extended ch = ((max.Y - min.Y) - (rows - 1) * w) / rows;
    for (int32_t i = 0; i + 1 < cols; ++i)
        AddLayoutBar(frame, light, {min.X + (i + 1) * cw + (i + 0.5L) * w, min.Y}, {0, 1});
    for (int32_t c = 0; c < cols; ++c)
        for (int32_t r = 0; r + 1 < rows; ++r) {
            const Extended y = min.Y + (r + 1) * ch + (r + 0.5L) * w;
            AddLayoutBar(frame, light, {min.X + (c + 1) * cw + (c + 0.5L) * w, y}, {1, 0},
                         TGeoPoint{min.X + c * (cw + w) + cw / 2, y});
        }
}

// After the question, the opening's decor layout deleted and the change marked; false when the
// user keeps it.
bool DeleteLayoutOnRequest(TForm2 &window, TPlane &plane)
{
    if (vh::ui::messageBox(QStringLiteral("Существующая раскладка будет удалена. Удалить?"), QString(),
                           vh::ui::MbYesNo | vh::ui::MbIconQuestion) != vh::ui::IdYes)
        return false;
    plane.DeleteInnerBars();
    window.MarkConstructionChanged(plane.Owner);
    return true;
}

} // namespace

void TForm2::BuildDecorLayoutTools()
{
    ToolButton2 = AddBarAction(PanDek, QStringLiteral("ToolButton2"), QString());
    ToolButton2->setToolTip(QStringLiteral("Удалить раскладку"));
    connect(ToolButton2, &QAction::triggered, this, &TForm2::ToolButton2Click);
    DekEraseTB = AddBarAction(PanDek, QStringLiteral("DekEraseTB"), QString());
    DekEraseTB->setCheckable(true);
    connect(DekEraseTB, &QAction::triggered, this, &TForm2::DekEraseTBClick);
    GluxFalh->setToolTip(QStringLiteral("Новая раскладка"));
    connect(GluxFalh, &QAction::triggered, this, &TForm2::GluxFalhClick);
}

void TForm2::GluxFalhClick()
{
    QWidget *button = PanShpros->widgetForAction(GluxFalh);
    if (!button)
        button = PanShpros;
    const QPoint below = button->mapToGlobal(QPoint(0, button->height()));

    // The opening being decorated in the active window, else the selected one of the canvas's
    // construction.
    TForm2 *window = this;
    TPlane *plane = nullptr;
    TForm2 *active = GetActiveDesignWindow(false);
    if (active && active->EditMode == TEditMode::DecorLayout && active->DecorPlane) {
        window = active;
        plane = active->DecorPlane;
    } else if (TDirectDraw *draw = GetDirectDraw(); draw && draw->ActiveFrame) {
        plane = draw->ActiveFrame->GetSelectedPlane();
    }

    if (plane && plane->Owner) {
        TMainFrame *frame = plane->Owner;
        if (plane->HasInnerBars() && !DeleteLayoutOnRequest(*window, *plane))
            return;
        const std::optional<TGridSize> grid = Dialogs ? Dialogs->PickGridSize(below) : std::nullopt;
        if (grid && grid->Cols > 0 && grid->Rows > 0) {
            window->SaveUndoState();
            LayDecorGrid(*plane, grid->Cols, grid->Rows);
            // The new bars are fitted already and bound no opening: numbering them is all the
            // construction needs, and the openings (the decorated one among them) stay.
            frame->SortImposts();
            window->MarkConstructionChanged(frame);
        }
    }

    if (active && active->DecorPlane && active->DecorPlane->DecorBars) {
        active->DecorPlane->DecorBars->clear();
        active->DecorPlane->CollectInnerBars(nullptr, *active->DecorPlane->DecorBars);
    }
    GluxFalh->setChecked(false);
}

void TForm2::ToolButton2Click()
{
    if (EditMode == TEditMode::DecorLayout && DecorPlane)
        DeleteLayoutOnRequest(*this, *DecorPlane);
}

void TForm2::DekEraseTBClick()
{
    const QList<TMainFrame *> frames = BlockFrames();
    if (frames.size() == 1)
        frames.front()->SetEditMode(DekEraseTB->isChecked() ? TToolMode::SectionHighlight : TToolMode::None);
}

void TForm2::N62Click()
{
    if (TPlane *plane = TagPlane())
        plane->SetDecorEditing(true);
}
