// What the shared drawing canvas asks of the design window: where the property panel and the
// inset lie on the canvas, the side text and its click area, and the debug labels it fills.
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/commands/InAngleImpost.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "platform/ui/ObjectName.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>

namespace {

// The window's one construction; none when the block holds none or several.
const TMainFrame *SingleFrame(const TForm2 &window)
{
    // The side text and its click area both rest on this choice, so neither appears for a block of
    // several constructions.
    const QList<TMainFrame *> frames = window.BlockFrames();
    return frames.size() == 1 ? frames.first() : nullptr;
}

} // namespace

// The panel's position is read as window coordinates and mapped into the canvas, which must lie
// inside this window for mapFrom to work. Caption and inset are placed from this rectangle, so
// they follow the panel when it moves.
QRect TForm2::PropsRectOnCanvas() const { return QRect(Canvas->mapFrom(this, pnProps->pos()), pnProps->size()); }

QPoint TForm2::GetInsetOrigin(int size) const
{
    const QRect props = PropsRectOnCanvas();
    // The inset touches the panel's left edge and shares its top: a left edge at 900 and size 200
    // give x = 700.
    return {props.left() - size, props.top()};
}

// Height plays no part, as the inset hangs from the panel's top edge. Going through the other
// overload keeps drawing and click tests on one origin.
vh::gdi::TPoint TForm2::GetInsetOrigin(int width, int /*height*/) const
{
    const QPoint origin = GetInsetOrigin(width);
    return {origin.x(), origin.y()};
}

QString TForm2::GetViewSideText() const
{
    const TMainFrame *frame = SingleFrame(*this);
    // One of these signs is enough for the text to appear. An empty string makes DrawCaption leave
    // it out.
    if (!frame ||
        !(frame->DecorSideFlags || frame->HasInnerBarPlane() || frame->HasPlaneOfKind() || frame->HasFlatPlane()))
        return {};
    return frame->InsideView ? QStringLiteral("Сторона : ВНУТРЕННЯЯ") : QStringLiteral("Сторона : НАРУЖНАЯ");
}

QRect TForm2::GetViewSideRect(const std::function<QSize(const QString &)> &measure) const
{
    const TMainFrame *frame = SingleFrame(*this);
    // This condition is narrower than the one for the text, so the side may be shown without being
    // clickable. The empty rectangle contains no point, and the press goes on to the tools.
    if (!frame || !frame->DecorSideFlags)
        return {};
    const QSize size = measure(GetViewSideText());
    const QRect props = PropsRectOnCanvas();
    // The rectangle ends at the panel's lower left corner. With that corner at (900, 500) and text
    // of 180 x 20 pixels it starts at (720, 480).
    return QRect(QPoint(props.left() - size.width(), props.top() + props.height() - size.height()), size);
}

void TForm2::BuildCanvasLabels()
{
    // At the top of the debug group, above its size grip and diagnostics, which were made before.
    QBoxLayout *body = nbDebug->BodyLayout();
    // Inserting at a rising index from 0 keeps the new widgets in the order written here and
    // pushes the earlier ones down.
    int row = 0;
    auto *axes = vh::ui::named(new QCheckBox(QStringLiteral("Осевые"), nbDebug->Body()), "CheckBox1");
    body->insertWidget(row++, axes);
    connect(axes, &QCheckBox::clicked, this, &TForm2::CheckBox1Click);
    CheckBox1 = axes;
    body->insertWidget(row++, new QLabel(QStringLiteral("Количество отрисовок"), nbDebug->Body()));
    // Each label is stored in its slot as soon as it exists. The pointer code tests Label6,
    // Label11 and Label33 before writing to them, so moves that come earlier do no harm.
    const auto label = [&](vh::ui::Deferred<QLabel> &slot, const char *name) {
        auto *l = vh::ui::named(new QLabel(nbDebug->Body()), name);
        body->insertWidget(row++, l);
        slot = l;
    };
    label(Label26, "Label26");
    label(Label6, "Label6");
    label(Label11, "Label11");
    label(Label33, "Label33");
}

// True means the tool took the press, and TDirectDraw then decides whether to stop. A tool that
// does not exist answers false, so callers need no check of their own.
bool TForm2::CanvasToolPress(TCanvasTool tool, uint8_t button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (tool == TCanvasTool::DirectionArrow)
        return DirectionArrow && DirectionArrow->Click(x, y);
    // Both measuring modes go through one interface. A null answer means the tool is not a
    // measuring one, and the tests below go on.
    if (TWindowTool *measuring = MeasuringToolOf(tool))
        return measuring->Press(x, y, button);
    // The handles react to the left button; a press with another button is left for the steps that
    // follow.
    if (tool == TCanvasTool::InnerAngle)
        return button == 0 && InAngleTool && InAngleTool->CanvasMouseDown(x, y);
    if (tool == TCanvasTool::Decor)
        return DecorPlane && DecorPlane->HitTestDecor(x, y, button, shift);
    if (tool == TCanvasTool::MuntinSet) {
        if (!EditedShpros)
            return false;
        // MouseDown's outcome is not asked for: having an edited set is enough to count the press
        // as taken.
        EditedShpros->MouseDown(button, shift, x, y);
        return true;
    }
    return tool == TCanvasTool::BlockTools && BlockManager && BlockManager->HitTest(button, shift.toInt(), x, y);
}

// The answer means that the tool is under the pointer or has used the move, and the caller picks
// the cursor or a redraw from it.
bool TForm2::CanvasToolMove(TCanvasTool tool, int x, int y)
{
    if (tool == TCanvasTool::DirectionArrow)
        return DirectionArrow && DirectionArrow->IsOver(x, y);
    if (TWindowTool *measuring = MeasuringToolOf(tool))
        return measuring->Move(x, y);
    if (tool == TCanvasTool::InnerAngle) {
        // While the tool is active every move is its own.
        if (!InAngleTool || !InAngleTool->Active)
            return false;
        InAngleTool->CanvasMouseMove(x, y);
        return true;
    }
    if (tool == TCanvasTool::Decor)
        return DecorPlane && DecorPlane->HandleDecorMouse(x, y);
    if (tool == TCanvasTool::MuntinSet) {
        if (!EditedShpros)
            return false;
        // Moves reach this method without modifier keys, so the set is given an empty value.
        EditedShpros->MouseMove({}, x, y);
        return true;
    }
    return tool == TCanvasTool::BlockTools && BlockManager && BlockManager->MouseMove(x, y);
}

bool TForm2::CanvasToolRelease(TCanvasTool tool, uint8_t button, Qt::KeyboardModifiers shift, int x, int y)
{
    // The muntin set is the one tool that needs the release here; for the others the answer is
    // false.
    if (tool != TCanvasTool::MuntinSet || !EditedShpros)
        return false;
    EditedShpros->MouseUp(button, shift, x, y);
    return true;
}

void TForm2::ClearConnectorHighlights()
{
    if (BlockManager)
        BlockManager->ClearConnectorHighlights();
}
