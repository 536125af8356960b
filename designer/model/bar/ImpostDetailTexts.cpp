// The rows above a bar's detail strip: the badges of unusual cut angles, the label and the
// direction arrow; and the marks of the handle.
#include "designer/core/SystemParams.h"
#include "designer/model/DrawColors.h"
#include "designer/model/DrawParams.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/bar/ImpostDetailPoints.h"
#include "designer/model/wood/WImpost.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/text/Numbers.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace vh::gdi;

namespace {

// Cuts towards zero, so 2.7 becomes 2 and -2.7 becomes -2.
int Trunc(Extended v) { return int(std::trunc(double(v))); }

// The compact layout puts the badges beside the ends of a straight bar's strip.
bool CompactStraight(const TImpost &bar, int32_t flags)
{
    return (flags & TDrawParams::CompactDetail) && !bar.IsArc();
}

QString KindWord(TBarKind kind)
{
    switch (kind) {
    case TBarKind::Impost:
        return QStringLiteral("ИМПОСТ");
    case TBarKind::SashBar:
        return QStringLiteral("СТВ");
    case TBarKind::DoorFrameBar:
    case TBarKind::FrameBar:
        return QStringLiteral("РАМА");
    // Other kinds give an empty word, which DrawLabel drops before joining.
    default: return {};
    }
}

// A side counts only together with the matching orientation, and the first match wins: Left with
// Vertical gives "ЛЕВ", while Left with Horizontal falls through to "ГОР". No orientation gives an
// empty word.
QString PositionWord(uint8_t pos)
{
    const bool vertical = pos & PosFlag::Vertical, horizontal = pos & PosFlag::Horizontal;
    if ((pos & PosFlag::Left) && vertical)
        return QStringLiteral("ЛЕВ");
    if ((pos & PosFlag::Right) && vertical)
        return QStringLiteral("ПР");
    if ((pos & PosFlag::Top) && horizontal)
        return QStringLiteral("ВЕРХ");
    if ((pos & PosFlag::Bottom) && horizontal)
        return QStringLiteral("НИЗ");
    if (horizontal)
        return QStringLiteral("ГОР");
    if (vertical)
        return QStringLiteral("ВЕРТ");
    return {};
}

// An arrow of 40 units along and 30 across, as offsets from its top-left corner.
using Arrow = std::array<TPoint, 8>;
// The last point of an arrow repeats the first. The lying arrows take 40 by 30 units and the
// standing ones 30 by 40, which DrawDetailArrow's 50 unit allowance must hold.
constexpr Arrow ArrowLeft{{{0, 15}, {15, 30}, {15, 20}, {40, 20}, {40, 9}, {15, 9}, {15, 0}, {0, 15}}};
constexpr Arrow ArrowRight{{{40, 15}, {25, 30}, {25, 20}, {0, 20}, {0, 9}, {25, 9}, {25, 0}, {40, 15}}};
constexpr Arrow ArrowUp{{{15, 0}, {30, 15}, {20, 15}, {20, 40}, {9, 40}, {9, 15}, {0, 15}, {15, 0}}};
constexpr Arrow ArrowDown{{{15, 40}, {30, 25}, {20, 25}, {20, 0}, {9, 0}, {9, 25}, {0, 25}, {15, 40}}};

} // namespace

void TBarDetailPicture::DrawPointMarks(vh::gdi::DeviceContext *dc, const TDetailPoints &points)
{
    if (!Layout.Drawing || !dc)
        return;
    for (const TSizeRef &ref : points.Refs()) {
        const int x = Trunc(ref.Pnt->X), y = Trunc(ref.Pnt->Y);
        if (ref.Kind == TDetailPoints::Handle)
            dc->FillRgn(Region::ellipse(x - 5, y - 5, x + 5, y + 5), Brush::solid(Black));
        else if (ref.Kind == TDetailPoints::SashEnd)
            dc->FillRgn(Region::rect(x - 10, y - 5, x + 10, y + 5), Brush::solid(Black));
    }
}

// Works from the real corners in Layout.Source, so LayoutDetailStrip must have run for a straight
// bar. The flags set here also tell DrawLabel and DrawDetailArrow whether a row above the strip
// already exists. An arc bar lacking either arc keeps the default angles.
void TBarDetailPicture::DrawEndAngles(vh::gdi::DeviceContext *dc, int32_t flags, int step, const vh::gdi::Font &font)
{
    TDetailLayout &layout = Layout;
    TDetailEndAngles angles;
    if (!Bar.IsArc())
        angles = DetailEndAngles(layout.Source);
    else if (Bar.b1e2 && Bar.e1b2)
        angles = DetailArcEndAngles(*Bar.b1e2, *Bar.e1b2, Bar.b1, Bar.b2, Bar.e1, Bar.e2);
    layout.AngleB = DetailEndAngleShown(angles.AtB);
    layout.AngleE = DetailEndAngleShown(angles.AtE);
    layout.AngleAny = layout.AngleB || layout.AngleE;
    const bool compact = CompactStraight(Bar, flags);
    // Both badges share one row. In the compact layout they sit at the strip's own height and need
    // no row.
    if (layout.AngleAny && !compact)
        layout.Extent.MinY -= step;
    if (!layout.Drawing || !dc)
        return;

    const Font previousFont = dc->SelectFont(font);
    const unsigned previousAlign = dc->GetTextAlign();
    dc->SetTextColor(Black);
    // The angle in a circle at the row's left (b) or right (e) edge; answers the diameter.
    auto badge = [&](double angle, bool atB) {
        const QString text = vh::text::formatFixed(angle, 1);
        const TSize size = dc->GetTextExtent(text);
        // Half the longer side of the text plus 5: a text of 30 by 16 gives a radius of 20 and a
        // circle 40 across.
        const int r = std::max(size.cx, size.cy) / 2 + 5;
        Extended x = atB ? layout.Extent.MinX + 4 : layout.Extent.MaxX - 4;
        // This is the bottom of the text, 5 below the middle of the row: a step of 30 with the row
        // starting at 0 gives 20. DrawLabel uses the same formula, which keeps the label level
        // with the badges.
        Extended y = step / 2.0 + layout.Extent.MinY + 5;
        if (compact) {
            // Moves the badge inwards from its end by a whole diameter.
            x += atB ? 2 * r : -2 * r;
            y = layout.StripBox.MidY() + size.cy / 2.0;
        }
        const int tx = Trunc(x), ty = Trunc(y);
        // The text is anchored at its outer bottom corner, so the circle's centre lies half a text
        // width inwards and half a text height up.
        const int cx = atB ? tx + size.cx / 2 : tx - size.cx / 2, cy = ty - size.cy / 2;
        dc->Ellipse(cx - r, cy - r, cx + r, cy + r);
        dc->SetTextAlign(TA_BOTTOM | (atB ? TA_LEFT : TA_RIGHT));
        dc->TextOut(tx, ty, text);
        return 2 * r;
    };
    if (layout.AngleB)
        layout.BadgeB = badge(angles.AtB, true);
    // DrawLabel needs this diameter to keep clear of the right badge, so the angles must be drawn
    // before the label.
    if (layout.AngleE)
        layout.BadgeE = badge(angles.AtE, false);
    dc->SetTextAlign(previousAlign);
    dc->SelectFont(previousFont);
}

void TBarDetailPicture::DrawLabel(vh::gdi::DeviceContext *dc, int32_t flags, int step, double cutLength,
                                  const vh::gdi::Font &font)
{
    TDetailLayout &layout = Layout;
    QStringList parts;
    if (Bar.IsArc()) {
        double radius = 0, height = 0, chord = 0;
        Bar.GetArcParams(radius, height, chord);
        // The cut length of a plastic bar carries the arc allowance; the label shows the arc
        // itself. A wooden bar's is its full length, to the hundredth.
        if (AsWooden(&Bar))
            parts << QStringLiteral("R=%1, L=%2")
                         .arg(vh::text::formatFixed(radius, 2), vh::text::formatFixed(cutLength, 2));
        else
            parts << QStringLiteral("R=%1, L=%2")
                         .arg(vh::text::formatFixed(radius, 0), vh::text::formatFixed(cutLength - LN_ARCDELT, 0));
    }
    if (flags & TDrawParams::LabelWords) {
        parts << KindWord(Bar.Kind) << PositionWord(Bar.PosFlags);
        // Empty words would otherwise leave stray commas; an impost without orientation flags
        // reads just "ИМПОСТ".
        parts.removeAll(QString());
    }
    const QString text = parts.join(QStringLiteral(", "));
    if (text.isEmpty())
        return;
    layout.Label = true;
    const bool compact = CompactStraight(Bar, flags);
    // The label shares the badges' row if there is one. It takes a row of its own when no angle is
    // shown, or in the compact layout, where the badges made none.
    if (compact || !layout.AngleAny)
        layout.Extent.MinY -= step;
    if (!layout.Drawing || !dc)
        return;

    // The text is aligned to the right, so x is its right edge. With the picture ending at 200 and
    // a badge 40 across, it moves to 150.
    Extended x = layout.Extent.MaxX;
    if (layout.AngleE && !compact)
        x -= layout.BadgeE + 10;
    const Font previousFont = dc->SelectFont(font);
    const unsigned previousAlign = dc->SetTextAlign(TA_BOTTOM | TA_RIGHT);
    dc->SetTextColor(Black);
    dc->TextOut(Trunc(x), Trunc(step / 2.0 + layout.Extent.MinY + 5), text);
    dc->SetTextAlign(previousAlign);
    dc->SelectFont(previousFont);
}

void TBarDetailPicture::DrawDetailArrow(vh::gdi::DeviceContext *dc, int32_t flags, int step)
{
    TDetailLayout &layout = Layout;
    if (!(flags & TDrawParams::DirectionArrows) || Bar.IsArc() || !(Bar.PosFlags & (PosFlag::Vertical | PosFlag::Horizontal)))
        return;
    layout.Arrow = true;
    const Arrow *arrow = nullptr;
    if (Bar.PosFlags & PosFlag::Vertical)
        arrow = Bar.b.Y <= Bar.e.Y ? &ArrowLeft : &ArrowRight;
    // Tested second, so Horizontal wins over Vertical if both flags are set.
    if (Bar.PosFlags & PosFlag::Horizontal)
        arrow = Bar.b1.Y <= Bar.b2.Y ? &ArrowDown : &ArrowUp;

    // A reference, so the room taken for the arrow stays in the picture's extent for the chain and
    // the results.
    TDetailBox &row = layout.Extent;
    TPoint corner;
    if (flags & TDrawParams::CompactDetail) {
        row.MinX -= 50;
        // The arrow starts 5 below the top and is at most 40 high, so 50 units are enough.
        if (row.Height() < 50)
            row.MaxY = row.MinY + 50;
        corner = {Trunc(row.MinX), Trunc(row.MinY + 5)};
    } else {
        const bool rowAbove = layout.AngleAny || layout.Label;
        if (!rowAbove)
            row.MinY -= 50;
        else if (step < 50)
            row.MinY -= 50 - step;
        // Half the length of a lying arrow to the left of the middle.
        corner = {Trunc(row.MidX() - 20), Trunc(row.MinY)};
    }
    if (!layout.Drawing || !dc)
        return;
    std::vector<TPoint> pts;
    for (const TPoint &p : *arrow)
        pts.push_back({corner.X + p.X, corner.Y + p.Y});
    dc->FillRgn(Region::polygon(pts, FillMode::Winding), Brush::solid(Black));
}
