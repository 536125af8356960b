// How an opening paints itself: its fill by glass, selection and picture mode, the net and
// exclusion hatches, the bead ring, the marks of its corners and its running number.
#include "designer/core/LocalSettings.h"
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Angles.h"
#include "designer/geometry/Bisectors.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/DrawColors.h"
#include "designer/model/DrawParams.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/opening/PlaneFillColors.h"
#include "designer/model/muntin/Shpros.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/text/Numbers.h"

#include <cmath>
#include <numbers>

using vh::gdi::Brush;
using vh::gdi::Color;
using vh::gdi::DeviceContext;
using vh::gdi::Font;
using vh::gdi::HatchStyle;
using vh::gdi::Pen;
using vh::gdi::Region;
using vh::gdi::TPoint;

namespace {

// Paints an opening onto a device context in layers, so the order counts: fill, captions, net
// hatch, muntins, exclusion hatches and the full frame. Draw does this over the region from
// GlassRegion in glass mode and from GetRegion otherwise, while its outline-only branch strokes
// edges whose ends OutlineEndPoint shifts to suit the bar joints. The root frame's DrawParams
// steer the picture, and the selection colour can show when there are none. DrawSideMark,
// DrawDimensions and DrawNumber add separate marks. DrawNumber advances a counter kept in
// DrawParams, so the numbers follow the order of calls.
constexpr Color GlassFill = 16776960;
// Both ends of the arc are included, so 101 points make 100 equal steps.
constexpr int AngleArcPoints = 101;

// The point made whole by truncation.
TPoint Truncated(TGeoPoint p) { return {static_cast<int>(p.X), static_cast<int>(p.Y)}; }

// The centre of the region's box, halves toward zero.
TPoint BoxCentre(const Region &region)
{
    const vh::gdi::TRect box = region.boundingBox();
    return {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
}

// A text in black on a transparent background, aligned top-centre at the point.
void CentredText(DeviceContext &dc, TPoint at, const QString &text)
{
    // The font is left to the caller, who selects it before and puts the old one back after.
    // Colour, background mode and alignment stay as set here.
    dc.SetTextColor(Black);
    dc.SetBkMode(vh::gdi::BkMode::Transparent);
    dc.SetTextAlign(vh::gdi::TA_CENTER | vh::gdi::TA_TOP);
    dc.TextOut(at.X, at.Y, text);
}

// The corner of a bar's outline at p, with the end (&b or &e) it belongs to; none when the bar
// does not end there.
TGeoPoint *BarEndAt(TImpost *bar, TGeoPoint p)
{
    if (!bar)
        return nullptr;
    // The result points into the bar itself, because EndJoint is asked with that pointer. The
    // start is tried first, so it wins if corners of both ends match.
    for (TGeoPoint *corner : {&bar->b1, &bar->b2})
        if (PntEqual(corner, &p))
            return &bar->b;
    for (TGeoPoint *corner : {&bar->e1, &bar->e2})
        if (PntEqual(corner, &p))
            return &bar->e;
    return nullptr;
}

// The tone added to the glass colour by the user's "GlassTone" setting: 0 light, 1 (or none)
// middle, 2 plain.
int32_t PlaneGlassTone()
{
    QString text;
    if (!LocalSettings || !LocalSettings->GetPropValue(QStringLiteral("GlassTone"), text))
        return 80;
    bool ok = false;
    // A failed toInt returns 0, which is also the code for light, so ok has to be tested along
    // with the number. "abc" therefore gives the middle tone, as does an unlisted number such as
    // 5.
    const int tone = text.trimmed().toInt(&ok);
    if (ok && tone == 0)
        return 160;
    if (ok && tone == 2)
        return 0;
    return 80;
}

// The frame has a mosquito net, or its stulp partner has one that spans the whole opening.
bool PlaneHasNetMark(const TMainFrame *frame)
{
    if (!frame)
        return false;
    // An item id of -1 stands for no net.
    if (frame->MosNetItemId != -1)
        return true;
    const TMainFrame *partner = frame->GetStulpPartner();
    // The partner's net counts unless this frame's OwnNet is set.
    return partner && partner->MosNetItemId != -1 && !frame->OwnNet;
}

} // namespace

Region TPlane::GlassRegion() const
{
    // Without an owner, a profile lookup or a usable scale the allowance can't be worked out, so
    // the plain region stands in.
    if (!Owner || !Owner->OVBase || Owner->Scale == 0)
        return GetRegion();
    // The allowance is in millimetres and the contour in drawing units, hence the division by the
    // scale: a delta of 5 at scale 2 becomes an offset of -2.5.
    const double delta = Owner->OVBase->GetGlassDelta(Owner->ProfSysId, SideProfile());
    return RegionOfSegments(OffsetContour(-delta / Owner->Scale));
}

TGeoPoint TPlane::OutlineEndPoint(qsizetype i, bool atFirst) const
{
    // Edge i runs from corner i to corner i + 1. Here v is the end asked for, p the edge's other
    // end, and q the corner beyond v on the adjoining edge. The index passed to CornerAt may be -1
    // or past the last vertex, so this relies on it wrapping round.
    const TGeoPoint first = CornerAt(i), second = CornerAt(i + 1);
    const TGeoPoint v = atFirst ? first : second;
    const TGeoPoint p = atFirst ? second : first;
    const TGeoPoint q = atFirst ? CornerAt(i - 1) : CornerAt(i + 2);
    TImpost *side = Owner ? Owner->FindImpost(first, second) : nullptr;
    if (!side)
        return v;
    // The neighbour is the first bar found at either end of the side that also contains v; later
    // matches are ignored.
    TImpost *neighbour = nullptr;
    for (TGeoPoint *end : {&side->b, &side->e})
        if (TImpost *n = side->NeighbourAtEnd(end); n && !neighbour && n->ContainsPoint(v))
            neighbour = n;
    if (!neighbour || side->Scale == 0)
        return v;
    TGeoPoint *sideEnd = BarEndAt(side, v);
    TGeoPoint *neighbourEnd = BarEndAt(neighbour, v);
    // The joint is read from the neighbour when one of its outline corners lies at v, and
    // otherwise from the side's own end. This choice also swaps the meaning of the two joint flags
    // below. If neither bar has a corner there, the point stays at v.
    const bool e2 = neighbourEnd != nullptr;
    const auto [kind, joint] = e2 ? neighbour->EndJoint(neighbourEnd)
                                  : (sideEnd ? side->EndJoint(sideEnd) : std::pair<TJointKind *, TEndJoint *>{});
    if (!kind || !joint)
        return v;
    // Here a moves the point along the line of v and q by the side's W2, and b along the edge
    // itself by the neighbour's W2.
    const TGeoPoint a = PntScale(UnitVector(v, q), side->W2);
    const TGeoPoint b = PntScale(UnitVector(v, p), neighbour->W2);
    TGeoPoint end = v;
    // With v at the origin, a = (0, 5) and b = (4, 0), a welded joint gives (4, 5). Flag 2 gives
    // (0, 5) when the joint came from the neighbour and (4, 5) when it came from the side; flag 1
    // gives the reverse. Flag 2 is tested first and wins if both are set. With neither flag the
    // corner stays put.
    if (*kind == TJointKind::Welded)
        end = PntAdd(PntAdd(v, a), b);
    else if (joint->Flags & 2)
        end = e2 ? PntAdd(v, a) : PntAdd(PntAdd(v, a), b);
    else if (joint->Flags & 1)
        end = e2 ? PntAdd(PntAdd(v, a), b) : PntAdd(v, a);
    return end;
}

bool TPlane::Draw(DeviceContext *dc, bool full, bool outlineOnly)
{
    if (!dc)
        return true;
    // Params are null without an owner or when the root frame has none, and the tests below treat
    // that as a case of its own.
    TDrawParams *params = Owner ? GetRootFrame(Owner)->DrawParams : nullptr;
    const bool net = PlaneHasNetMark(Owner);
    if (Owner) {
        // The axis and no-bars views leave openings unpainted unless the surface view is on too.
        if (TDesignWindow *window = Owner->GetActiveForm();
            window && (window->AxisView() || window->NoBarsView()) && !window->SurfaceView())
            return true;
        // With flag 1 clear an opening is skipped, except that one with a net goes on and is
        // painted in black and white.
        if (!net && params && !(params->Flags & 1))
            return true;
    }
    const bool bw = params && ((params->Flags & 0x100) || (net && !(params->Flags & 1)));
    const int lineWidth = params ? params->LineWidth : 1;
    const Brush black = Brush::solid(Black);

    if (outlineOnly) {
        // Mode 7 frames the light contour of the frame's own plane in place of this opening's
        // edges, and draws nothing if the frame has no such plane.
        if (params && params->Mode == 7) {
            if (Owner && Owner->OwnPlane)
                dc->FrameRgn(Owner->OwnPlane->RegionOfSegments(Owner->OwnPlane->LightContour(0)), black, lineWidth,
                             lineWidth);
            return true;
        }
        const Pen previous = dc->SelectPen(Pen::solid(Black, lineWidth));
        // Each edge gets its own two end points, so two edges meeting at a corner may stop at
        // different places, as the joint demands.
        for (qsizetype i = 0; i < Vertices.size(); ++i) {
            const TPoint from = Truncated(OutlineEndPoint(i, true));
            const TPoint to = Truncated(OutlineEndPoint(i, false));
            dc->MoveTo(from.X, from.Y);
            dc->LineTo(to.X, to.Y);
        }
        dc->SelectPen(previous);
        return true;
    }

    const bool glassMode = params && params->Mode == TDrawParams::GlassMode;
    std::vector<TPoint> corners, inner;
    // Glass mode leaves corners and inner empty; they serve only the wood joint lines at the end.
    const Region region = glassMode ? GlassRegion() : GetRegion(&corners, &inner);
    const Color oldBk = dc->GetBkColor();

    // The fill.
    const TGlassDescr *glass = GetGlassDescr();
    bool noUnit = false;
    // Stays empty when there is no glass to read, and then the region is not filled at all.
    std::optional<Brush> fill;
    // The selection colour is used only when there are no params; with params a selected opening
    // is filled by its glass.
    if (params || !Selected) {
        if (glass) {
            // A PckTp of -2 is painted white and remembered for the caption below, -1 takes the
            // filling colour or a hatch, and other values are painted as glass.
            if (glass->PckTp == -2) {
                fill = Brush::solid(White);
                noUnit = true;
            } else if (glass->PckTp == -1) {
                const Color c = bw || net ? 0 : PlaneFillingFill;
                fill = bw ? Brush::hatched(HatchStyle::DiagCross, c) : Brush::solid(c);
            } else {
                // The low byte of GlassFill is zero, so a tone of 0, 80 or 160 changes that byte
                // alone and never carries into the next.
                fill = Brush::solid(bw ? White : GlassFill + PlaneGlassTone());
            }
        }
    } else {
        fill = Brush::solid(bw ? White : PlaneSelectedFill);
    }
    // Comes after the choice above so that it overrides every fill, the selection and the hatch
    // included.
    if (fill && Owner && Owner->WhiteGlass)
        fill = Brush::solid(White);
    if (fill) {
        dc->FillRgn(region, *fill);
        // An opaque GDI hatch brush fills its gaps with the background colour, so taking the
        // fill's colour keeps it visible between the lines of the later hatches.
        dc->SetBkColor(fill->color);
    }

    // The texts.
    const TPoint centre = BoxCentre(region);
    if (glass && glass->Trans != 0 && (!params || (params->Flags & 0x20))) {
        const Font previous = dc->SelectFont(Font{});
        CentredText(*dc, centre, QStringLiteral("Задание № ") + QString::number(glass->Trans));
        dc->SelectFont(previous);
    }
    if (Owner) {
        if (TDesignWindow *window = Owner->GetActiveForm(); window && window->SurfaceView()) {
            const Font previous = dc->SelectFont(Font{});
            // The number is the zero-based place in the owner's list, so the first opening reads
            // 0.
            CentredText(*dc, centre, QStringLiteral("Plane № ") + QString::number(Owner->Planes.indexOf(this)));
            dc->SelectFont(previous);
        }
    }
    // bw is true only when params exist, so they are read here without another test.
    if (bw && noUnit) {
        const Font previous = dc->SelectFont(Font{.name = params->FontName, .height = params->FontSize, .weight = 700});
        CentredText(*dc, centre, QStringLiteral("Без СП"));
        dc->SelectFont(previous);
    }

    // Hatches and frames.
    if (Owner && net)
        dc->FillRgn(region, Brush::hatched(HatchStyle::Cross, !params || (params->Flags & 1) ? Red : Black));
    if (glassMode)
        dc->FrameRgn(region, black, lineWidth, lineWidth);
    // Drawn after the fill and the net hatch, which would otherwise cover the bars.
    if (!params || (params->Flags & 4))
        if (TShpros *muntins = FindMuntinSet())
            muntins->Draw(*dc);
    const Brush excludedHatch = Brush::hatched(HatchStyle::BDiagonal, Black);
    if (IsExcluded())
        dc->FillRgn(region, excludedHatch);
    if (full) {
        if (IsBeadExcluded())
            dc->FillRgn(GetOutlineRegion().xored(region), excludedHatch);
        dc->FrameRgn(region, black, lineWidth, lineWidth);
        if (!glassMode && Owner && Owner->WoodKind() != TWoodKind::None && !Vertices.isEmpty()) {
            dc->FrameRgn(GetContourRegion(), black, lineWidth, lineWidth);
            const Pen previous = dc->SelectPen(Pen::solid(Black, 1));
            // Joins each outer corner to its inner one, showing the joints of the wooden parts.
            // The loop stops at the shorter list.
            for (size_t i = 0; i < corners.size() && i < inner.size(); ++i) {
                dc->MoveTo(corners[i].X, corners[i].Y);
                dc->LineTo(inner[i].X, inner[i].Y);
            }
            dc->SelectPen(previous);
        }
    }
    // The returns further up come before any change of the background colour, so this is the one
    // place that has to restore it.
    dc->SetBkColor(oldBk);
    return true;
}

// Runs the full painting with its frames and bead hatch, not the outline-only branch.
void TPlane::DrawOutline(DeviceContext *dc) { Draw(dc, true, false); }

bool TPlane::DrawSideMark(DeviceContext *dc, qsizetype vertex)
{
    // False means a vertex out of range. True does not promise a mark: it is also returned when
    // there is nothing to draw on or the lines do not cross.
    if (vertex < 0 || vertex >= Vertices.size())
        return false;
    if (!dc || !Owner || Owner->Scale == 0)
        return true;
    const TGeoPoint a = CornerAt(vertex), b = CornerAt(vertex + 1);
    const TGeoPoint d = CornerAt(vertex - 1), c = CornerAt(vertex + 2);
    // The mark lies 50 mm off the edge, which at scale 2 is 25 drawing units. Multiplying by the
    // orientation keeps it on the same side of the contour whichever way the vertices run.
    const TGeoPoint shift = PntScale(VecTurnedCw(UnitVector(a, b)), -Orientation() * 50 / Owner->Scale);
    const TGeoLine moved = LineByPoints(PntAdd(a, shift), PntAdd(b, shift));
    TGeoPoint from, to;
    // The shifted line is cut where it meets the lines of the two adjoining edges, so it fits
    // between them even when they slant.
    if (LinesCross(moved, LineByPoints(d, a), from) && LinesCross(moved, LineByPoints(c, b), to)) {
        const Pen previous = dc->SelectPen(Pen::dashed(Black, 1));
        dc->MoveTo(static_cast<int>(from.X), static_cast<int>(from.Y));
        dc->LineTo(static_cast<int>(to.X), static_cast<int>(to.Y));
        dc->SelectPen(previous);
    }
    return true;
}

void TPlane::DrawDimensions(DeviceContext *dc, bool always)
{
    if (!dc)
        return;
    if (!always) {
        TDesignWindow *window = Owner ? Owner->GetActiveForm() : nullptr;
        if (!window || !window->ShowAnglesDown())
            return;
    }
    std::vector<TPoint> corners, inner;
    // Angles are measured on the inner points, which are already whole drawing units.
    GetRegion(&corners, &inner);
    const size_t n = inner.size();
    if (n < 3)
        return;
    const Color colour = always ? Black : Red;
    const double radius = always ? 10 : 40;
    const Font plain{.name = QStringLiteral("Times New Roman"), .height = 15, .weight = 700};
    for (size_t i = 0; i < n; ++i) {
        const TGeoPoint v = PntFromInts(inner[i].X, inner[i].Y);
        const TGeoPoint prev = PntFromInts(inner[(i + n - 1) % n].X, inner[(i + n - 1) % n].Y);
        const TGeoPoint next = PntFromInts(inner[(i + 1) % n].X, inner[(i + 1) % n].Y);
        // Rounding comes before the right-angle test, so a corner of 89.7 degrees counts as 90 and
        // gets no label.
        const double angle = std::round(AngleAtVertexDeg(prev, next, v));
        if (std::fmod(angle, 90) == 0)
            continue;
        // The arc from one side to the other, the short way round.
        const TGeoPoint u0 = UnitVector(v, prev), u1 = UnitVector(v, next);
        const double a0 = std::atan2(static_cast<double>(u0.Y), static_cast<double>(u0.X));
        double sweep = std::atan2(static_cast<double>(u1.Y), static_cast<double>(u1.X)) - a0;
        // Brings the sweep into the range above -180 up to 180 degrees. Sides at 170 and -170
        // degrees differ by -340, which becomes 20.
        while (sweep > std::numbers::pi)
            sweep -= 2 * std::numbers::pi;
        while (sweep <= -std::numbers::pi)
            sweep += 2 * std::numbers::pi;
        std::vector<TPoint> arc;
        for (int k = 0; k < AngleArcPoints; ++k) {
            const double t = a0 + sweep * k / (AngleArcPoints - 1);
            arc.push_back(Truncated({v.X + radius * std::cos(t), v.Y + radius * std::sin(t)}));
        }
        const double mid = a0 + sweep / 2;
        const TGeoPoint dir{std::cos(mid), std::sin(mid)};
        const TGeoPoint middle = PntAdd(v, PntScale(dir, radius));

        const QString text = vh::text::formatFloat(QStringLiteral("0.#"), angle) + QChar(176);
        const Font previousFont = dc->SelectFont(plain);
        // Measured with the unturned font, so cx is the length along the text and cy its height.
        const vh::gdi::TSize extent = dc->GetTextExtent(text);
        const Pen previousPen = dc->SelectPen(Pen::dashed(colour, 1));
        dc->Polyline(arc);
        dc->SelectPen(Pen::solid(colour, 1));
        // The leader runs past the arc by the gap plus the text's length, so the label rests on it
        // from end to end.
        const TPoint leaderEnd =
            Truncated(PntAdd(middle, PntScale(dir, (always ? 2 : extent.cy) + extent.cx)));
        dc->MoveTo(static_cast<int>(v.X), static_cast<int>(v.Y));
        dc->LineTo(leaderEnd.X, leaderEnd.Y);

        // The text runs along the bisector, turned upright when it would read upside down.
        double degrees = std::atan2(-static_cast<double>(dir.Y), static_cast<double>(dir.X)) * 180 / std::numbers::pi;
        unsigned align = vh::gdi::TA_BOTTOM | vh::gdi::TA_LEFT;
        // A bisector at 135 degrees becomes 315, and right alignment then puts the end of the text
        // at the anchor, so it still lies along the leader.
        if ((degrees > 90 && degrees < 270) || (degrees > -270 && degrees < -90)) {
            degrees += 180;
            align = vh::gdi::TA_BOTTOM | vh::gdi::TA_RIGHT;
        }
        Font turned = plain;
        // GDI takes these angles in tenths of a degree.
        turned.escapement = turned.orientation = static_cast<int>(degrees * 10);
        dc->SelectFont(turned);
        dc->SetTextColor(Black);
        dc->SetBkMode(vh::gdi::BkMode::Transparent);
        const unsigned previousAlign = dc->SetTextAlign(align);
        const TPoint at = Truncated(PntAdd(middle, PntScale(dir, always ? 2 : extent.cy)));
        dc->TextOut(at.X, at.Y, text);
        dc->SetTextAlign(previousAlign);
        dc->SelectPen(previousPen);
        dc->SelectFont(previousFont);
    }
}

bool TPlane::DrawNumber(DeviceContext *dc, bool skip)
{
    TDrawParams *params = Owner ? GetRootFrame(Owner)->DrawParams : nullptr;
    if (!dc || !params || !(params->Flags & 0x4000) || skip)
        return true;
    const Region region = params->Mode == TDrawParams::GlassMode ? GlassRegion() : GetRegion();
    const vh::gdi::TRect box = region.boundingBox();
    // The counter moves only for openings that get past the test above, so skipped ones leave no
    // gap in the numbering.
    const QString text = QString::number(++params->PlaneCounter);
    Font font{.name = params->FontName, .weight = 700};
    if (params->FontSizeNum != 0)
        font.height = params->FontSizeNum;
    const Font previousFont = dc->SelectFont(font);
    // The circle is sized by the height of the digits, not by the number's width, so circles in
    // one font are equal.
    const int d = dc->GetTextExtent(QStringLiteral("0123456789")).cy + 4;
    const int left = (box.Left + box.Right) / 2;
    const Brush previousBrush = dc->SelectBrush(Brush::solid(White));
    const Pen previousPen = dc->SelectPen(Pen::solid(Black, 1));
    // For a box from 0 to 200 with its bottom at 100 and digits 16 high, d is 20: the circle spans
    // 100 to 120 across and 80 to 100 down, and the text is centred at 110 with its top at 82.
    dc->Ellipse(left, box.Bottom - d, left + d, box.Bottom);
    dc->SetTextColor(Black);
    dc->SetBkMode(vh::gdi::BkMode::Transparent);
    const unsigned previousAlign = dc->SetTextAlign(vh::gdi::TA_CENTER | vh::gdi::TA_TOP);
    const vh::gdi::TSize extent = dc->GetTextExtent(text);
    dc->TextOut(left + d / 2, box.Bottom - d / 2 - extent.cy / 2, text);
    dc->SetTextAlign(previousAlign);
    dc->SelectPen(previousPen);
    dc->SelectBrush(previousBrush);
    dc->SelectFont(previousFont);
    return true;
}
