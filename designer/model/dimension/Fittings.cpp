/*
 * Places, moves, hit-tests and draws the marker of a handle or hinge on a bar. Setup stores the
 * placement and Recalc derives the corners and the centre from the anchor, while MoveBy, Rescale
 * and Mirror change those results directly and leave the anchor alone. Each of these ends in
 * UpdateBox, because HitTest reads only the box. A drag starts in ShowPositionMenu, goes on in
 * DragTo and stops in EndDrag, which share the Dragging flag; DragTo also writes the new handle
 * point and height to the bar.
 */
#include "designer/model/dimension/Fittings.h"

#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/Transforms.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/DrawColors.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MouseButton.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/text/Numbers.h"

#include <QAction>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr double MarkerWidthMm = 15;
constexpr double MarkerLengthMm = 100;
constexpr int HitHalfSide = 15;  // drawing units, whatever the scale
constexpr int DragEndMargin = 30; // a handle is not dragged this close to an end of its bar

// The handle position menu: the item of each mode and the word of the status line.
struct ModeEntry {
    const char *Item;
    const char *Word;
};
const std::array<ModeEntry, 4> Modes = {{
    {"N6", "постоянное"},
    {"N33", "переменное"},
    {"N5", "среднее"},
    {"N43", "балкон"},
}};

TGeoPoint along(TGeoPoint base, TGeoPoint v, Extended k) { return PntAdd(base, PntScale(v, k)); }

vh::gdi::Region polygonRegion(std::initializer_list<TGeoPoint> points)
{
    std::vector<vh::gdi::TPoint> pixels;
    for (const TGeoPoint &p : points)
        pixels.push_back(PntToTPoint(p));
    return vh::gdi::Region::polygon(pixels, vh::gdi::FillMode::Winding);
}

int truncated(Extended v) { return static_cast<int>(v); }

} // namespace

TFittings::TFittings(TImpost *bar) : Bar(bar) {}

TFittings::~TFittings() = default;

TGeoPoint TFittings::Normal() const { return PntNeg(VecTurnedCw(Dir)); }

void TFittings::Setup(uint8_t kind, TGeoPoint dir, TGeoPoint *anchor, uint8_t code, double scale)
{
    MarkerKind = kind;
    // Other kinds keep whatever MarkW and MarkL they already have.
    if (kind == Handle || IsHinge()) {
        MarkW = MarkerWidthMm;
        MarkL = MarkerLengthMm;
    }
    Scale = scale;
    Dir = dir;
    Anchor = anchor;
    AnchorCode = code;
    // Recalc leaves the corners untouched for an anchor code it doesn't know, so without this
    // reset the previous placement would remain.
    for (TGeoPoint &c : Corners)
        c = {};
    Recalc(scale);
}

void TFittings::Recalc(double scale)
{
    Scale = scale;
    // A marker without an anchor is placed at the origin.
    const TGeoPoint p = Anchor ? *Anchor : TGeoPoint{};
    // Scale is millimetres per drawing unit and must not be zero: at scale 10 the 100 mm length
    // becomes 10 units and the 15 mm width 1.5.
    const TGeoPoint a = PntScale(Dir, MarkL / Scale);
    const TGeoPoint w = PntScale(Normal(), MarkW / Scale);
    const TGeoPoint a2 = PntScale(a, 0.5L);
    const TGeoPoint w2 = PntScale(w, 0.5L);
    TGeoPoint *c = Corners;
    // The shape is the same in each case: C1 lies one w from C2, C3 one a from C1, and C4 one a
    // from C2. Only the point that coincides with p differs, and the centre is then half of a and
    // half of w away from it.
    switch (AnchorCode) {
    case AtC1:
        c[0] = p;
        c[1] = PntSub(p, w);
        c[2] = PntAdd(p, a);
        c[3] = PntAdd(PntSub(p, w), a);
        Centre = PntSub(PntAdd(p, a2), w2);
        break;
    case AtC2:
        c[0] = PntAdd(p, w);
        c[1] = p;
        c[2] = PntAdd(PntAdd(p, w), a);
        c[3] = PntAdd(p, a);
        Centre = PntAdd(PntAdd(p, a2), w2);
        break;
    case AtC3:
        c[0] = PntAdd(p, a);
        c[1] = PntAdd(PntAdd(p, a), w);
        c[2] = p;
        c[3] = PntAdd(p, w);
        Centre = PntAdd(PntAdd(p, a2), w2);
        break;
    case AtC4:
        c[0] = PntSub(PntAdd(p, a), w);
        c[1] = PntAdd(p, a);
        c[2] = PntSub(p, w);
        c[3] = p;
        Centre = PntSub(PntAdd(p, a2), w2);
        break;
    case AtCentre:
        c[0] = PntSub(PntAdd(p, w2), a2);
        c[1] = PntSub(PntSub(p, w2), a2);
        c[2] = PntAdd(PntAdd(p, w2), a2);
        c[3] = PntAdd(PntSub(p, w2), a2);
        Centre = p;
        break;
    default:
        break;
    }
    UpdateBox();
}

void TFittings::UpdateBox()
{
    // C1 and C4 are opposite corners, so two points are enough; the swaps put them in order for
    // whichever way the marker is turned. On a slanted bar this isn't the full extent of the
    // marker, but its middle is still the marker's middle, apart from truncation.
    Box = {truncated(Corners[0].X), truncated(Corners[0].Y), truncated(Corners[3].X), truncated(Corners[3].Y)};
    if (Box.Left > Box.Right)
        std::swap(Box.Left, Box.Right);
    if (Box.Top > Box.Bottom)
        std::swap(Box.Top, Box.Bottom);
}

bool TFittings::HitTest(int32_t x, int32_t y) const
{
    const int cx = (Box.Left + Box.Right) / 2;
    const int cy = (Box.Top + Box.Bottom) / 2;
    // With the middle at 100, values from 85 to 114 hit.
    return cx - HitHalfSide <= x && x < cx + HitHalfSide && cy - HitHalfSide <= y && y < cy + HitHalfSide;
}

bool TFittings::ShowPositionMenu(int32_t x, int32_t y, uint8_t button)
{
    if (!HitTest(x, y) || MarkerKind != Handle)
        return false;
    if (button == MouseButton::Left)
        Dragging = true;
    // A left or middle press on the handle still counts as taken, though no menu opens.
    if (button != MouseButton::Right)
        return true;

    TDesignWindow *window = Bar && Bar->Owner ? GetRootFrame(Bar->Owner)->GetActiveForm() : nullptr;
    if (!window)
        return true;
    TPopupMenu &menu = window->PopupMenu1();
    // The menu belongs to the window, so its items are hidden first and only the position submenu
    // is shown again.
    for (QAction *item : menu.Items())
        if (!item->isSeparator())
            item->setVisible(false);
    menu.Tag = this;
    const vh::gdi::TPoint screen = window->ClientToScreen({x, y});
    if (QAction *position = menu.Item(QStringLiteral("N4")))
        position->setVisible(true);
    // Clearing all the marks first leaves only the current mode checked; a mode outside the table
    // leaves none.
    for (QAction *item : menu.SubItems(QStringLiteral("N4")))
        item->setChecked(false);
    if (PosMode < Modes.size()) {
        if (QAction *current = menu.Item(QString::fromLatin1(Modes[PosMode].Item))) {
            current->setCheckable(true);
            current->setChecked(true);
        }
    }
    menu.Popup(screen);
    return true;
}

bool TFittings::DragTo(int32_t x, int32_t y)
{
    // Without a drag the result only tells whether the pointer is over a handle; nothing is moved.
    if (!Dragging)
        return HitTest(x, y) && MarkerKind == Handle;

    TGeoPoint q{Extended(x), Extended(y)};
    // A horizontal or vertical bar fixes one coordinate to its own axis. On a bar with neither
    // flag the pointer position is used as it is.
    if (Bar->PosFlags & PosFlag::Horizontal)
        q.Y = Bar->b.Y;
    if (Bar->PosFlags & PosFlag::Vertical)
        q.X = Bar->b.X;
    // Too close to an end, or in another mode, the handle keeps its last place but the drag goes
    // on. A distance of exactly 30 is already too close.
    if (PntDistance(q, Bar->b) > DragEndMargin && PntDistance(q, Bar->e) > DragEndMargin && MarkerKind == Handle &&
        PosMode == ModeFree) {
        // The height is measured from the lower end of a vertical bar, the right end of a
        // horizontal one.
        const TGeoPoint *from = nullptr;
        if (Bar->PosFlags & PosFlag::Vertical)
            from = Bar->e.Y > Bar->b.Y ? &Bar->e : &Bar->b;
        else if (Bar->PosFlags & PosFlag::Horizontal)
            from = Bar->e.X > Bar->b.X ? &Bar->e : &Bar->b;
        // HandleH is in drawing units: a distance of 400 with Width 60 and W2 5 gives 400 + 30 + 5
        // = 435. A bar with neither flag has no reference end and keeps its old height.
        if (from)
            Bar->HandleH = static_cast<double>(PntDistance(q, *from)) + Bar->Width * 0.5 + Bar->W2;
        Bar->HandlePnt = q;
        // The anchor becomes the bar's own handle point, so later calls of Recalc find the dragged
        // position.
        Setup(MarkerKind, Dir, &Bar->HandlePnt, AnchorCode, Scale);
    }
    return true;
}

bool TFittings::EndDrag()
{
    // True only for the call that really ends a drag.
    if (!Dragging)
        return false;
    Dragging = false;
    return true;
}

QString TFittings::PositionText() const
{
    if (MarkerKind != Handle)
        return {};
    const QString word = PosMode < Modes.size() ? QString::fromUtf8(Modes[PosMode].Word) : QString();
    // Bar->Scale turns the height into millimetres: 435 units at scale 2 are 870 mm.
    return QStringLiteral("Положение ручки ") + word + QStringLiteral(". Высота установки ручки ") +
           vh::text::formatFloat(QStringLiteral("#"), Bar->HandleH * Bar->Scale) + QStringLiteral(" мм");
}

// The anchor is a point of the bar and isn't moved here; TImpost::TransformPoints moves the bar's
// points itself before it calls this.
void TFittings::MoveBy(TGeoPoint offset)
{
    for (TGeoPoint &c : Corners)
        PntAddAssign(c, offset);
    PntAddAssign(Centre, offset);
    UpdateBox();
}

void TFittings::ScalePoint(TGeoPoint &p, TGeoPoint origin, double scale) const
{
    // The distance from the origin changes by old scale over new: 100 units at scale 10 become 50
    // at scale 20.
    p = along(origin, UnitVector(origin, p), PntDistance(p, origin) * Scale / scale);
}

void TFittings::Rescale(TGeoPoint origin, double scale)
{
    for (TGeoPoint &c : Corners)
        ScalePoint(c, origin, scale);
    ScalePoint(Centre, origin, scale);
    // Set only now, because ScalePoint reads Scale as the old value for every point.
    Scale = scale;
    UpdateBox();
}

void TFittings::Mirror(TGeoPoint direction, const TGeoLine &axis)
{
    for (TGeoPoint &c : Corners)
        MirrorPoint(c, direction, axis);
    MirrorPoint(Centre, direction, axis);
    UpdateBox();
}

void TFittings::SetPicture(const QImage &picture) { Picture = std::make_unique<QImage>(picture.copy()); }

void TFittings::DrawWithBrush(vh::gdi::DeviceContext &dc, vh::gdi::Color color)
{
    const vh::gdi::Brush brush = vh::gdi::Brush::solid(color);
    const vh::gdi::Brush previous = dc.SelectBrush(brush);
    DrawShape(dc, brush);
    // The device context must not keep the local brush selected after it is destroyed.
    dc.SelectBrush(previous);
}

void TFittings::Draw(vh::gdi::DeviceContext *dc)
{
    if (dc && MarkerKind == Handle)
        DrawWithBrush(*dc, vh::gdi::RGB(200, 200, 200));
}

void TFittings::DrawBackSide(vh::gdi::DeviceContext *dc)
{
    if (!dc)
        return;
    if (MarkerKind == Handle) {
        DrawWithBrush(*dc, vh::gdi::RGB(0, 0, 0));
        return;
    }
    if (!IsHinge())
        return;
    const vh::gdi::TPoint c1 = PntToTPoint(Corners[0]);
    const vh::gdi::TPoint c2 = PntToTPoint(Corners[1]);
    const vh::gdi::TPoint c3 = PntToTPoint(Corners[2]);
    const vh::gdi::TPoint c4 = PntToTPoint(Corners[3]);
    // C4 comes before C3 because C3-C4 runs parallel to C1-C2; in numeric order the outline would
    // cross itself.
    const vh::gdi::TPoint outline[] = {c1, c2, c4, c3};
    dc->FillRgn(vh::gdi::Region::polygon(outline, dc->GetPolyFillMode()), vh::gdi::Brush::solid(White));
    dc->MoveTo(c1.X, c1.Y);
    for (const vh::gdi::TPoint &p : {c2, c4, c3, c1})
        dc->LineTo(p.X, p.Y);
}

// Works from Centre, Dir and Scale alone; the corners play no part, so the drawn sizes don't
// depend on MarkW and MarkL.
void TFittings::DrawShape(vh::gdi::DeviceContext &dc, const vh::gdi::Brush &frameBrush)
{
    const TGeoPoint m = Normal();
    const Extended s = Scale;
    const TGeoPoint c = Centre;
    // Plate 25 x 60 mm, lever 15 x 100 mm, picture 25 x 130 mm, all centred across the bar.
    const TGeoPoint a = along(c, m, 12.5L / s);
    const TGeoPoint b = along(c, m, -12.5L / s);

    if (Picture) {
        const Extended half = 65.0L / s;
        // The three points are the picture's upper left, upper right and lower left corners, so
        // its top faces along Dir. If the transfer fails, the plate and lever are drawn instead.
        if (dc.PlgBlt(*Picture, PntToTPoint(along(a, Dir, half)), PntToTPoint(along(b, Dir, half)),
                      PntToTPoint(along(a, Dir, -half))))
            return;
    }

    const vh::gdi::Brush white = vh::gdi::Brush::solid(White);
    const Extended plate = 30.0L / s;
    const vh::gdi::Region plateRegion =
        polygonRegion({along(a, Dir, -plate), along(b, Dir, -plate), along(b, Dir, plate), along(a, Dir, plate)});
    // The plate goes first, so that the lever's white fill covers it where they overlap.
    dc.FillRgn(plateRegion, white);
    dc.FrameRgn(plateRegion, frameBrush, 1, 1);

    const TGeoPoint la = along(c, m, 7.5L / s);
    const TGeoPoint lb = along(c, m, -7.5L / s);
    const Extended lever = 100.0L / s;
    const Extended knob = 7.5L / s;
    // The lever runs from the centre against Dir, 20 units at scale 5, with a disc 15 mm across
    // around its start. Joining both into one region frames them with a single outline and no line
    // between them.
    const vh::gdi::Region leverRegion =
        polygonRegion({la, lb, along(lb, Dir, -lever), along(la, Dir, -lever)})
            .united(vh::gdi::Region::ellipse(truncated(c.X - knob), truncated(c.Y - knob), truncated(c.X + knob),
                                             truncated(c.Y + knob)));
    dc.FillRgn(leverRegion, white);
    dc.FrameRgn(leverRegion, frameBrush, 1, 1);
}
