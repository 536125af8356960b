// What a frame's kind code and its bars tell about a sash: the kind tables, the opening type of a
// construction, stulp pairs and cover strips, the stulp measure and the hinge-bar angles.
#include "designer/core/SystemParams.h"
#include "designer/geometry/Angles.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

#include <array>

namespace {

// One row of the kind table. Empty texts are used instead of null pointers, so the readers below
// can convert them without a test.
struct TKindRow {
    int32_t Group;
    const char *Sides;
    const char *Name;
};

// By kind code; codes past the table give group 0 and empty texts.
constexpr std::array<TKindRow, 12> KindRows{{
    {0, "", ""},
    {1, "L", "Поворотная"},
    {1, "R", "Поворотная"},
    {3, "L", "Поворотно-откидная"},
    {3, "R", "Поворотно-откидная"},
    {4, "R", "Штульп"},
    {4, "L", "Штульп"},
    {2, "", "Фрамуга"},
    {0, "", ""},
    {5, "", "Верхне-подвесная"},
    {6, "", "Сдвижная"},
    {6, "", "Сдвижная"},
}};

TKindRow KindRow(TFrameKind kind)
{
    // The cast to an unsigned type lets one comparison catch every code outside the table.
    const auto code = static_cast<size_t>(kind);
    return code < KindRows.size() ? KindRows[code] : TKindRow{0, "", ""};
}

// The bar's first parent bar (the first bar lying against it) is a cover strip.
bool OnCoverStrip(const TImpost *bar) { return !bar->ParentBars.isEmpty() && bar->ParentBars[0]->IsCoverStrip(); }

} // namespace

// Left and right variants share a group: codes 3 and 4 both give 3.
int32_t GetFrameKindGroup(TFrameKind kind) { return KindRow(kind).Group; }

QString GetFrameKindSides(TFrameKind kind) { return QString::fromLatin1(KindRow(kind).Sides); }

// The names hold Cyrillic letters and are read as UTF-8, unlike the side letters, which are plain
// ASCII.
QString TMainFrame::GetOpeningTypeName() const { return QString::fromUtf8(KindRow(KindCode).Name); }

uint8_t TMainFrame::GetOpeningSideFlag()
{
    const TMainFrame *root = GetRootFrame(this);
    // Flips when the root's hinge sign is -1 and this frame is mirrored, or when neither holds.
    // The flag must be 0 or 1, as flipping subtracts it from 1.
    const bool flip = (root->HingeSign == -1) == IsMirroredByT();
    return flip ? uint8_t(1 - root->SideFlag) : root->SideFlag;
}

uint8_t TMainFrame::GetHingeSideFlag()
{
    const TMainFrame *root = GetRootFrame(this);
    const bool mirrored = IsMirroredByT();
    const bool wooden = root->WoodKind() != TWoodKind::None;
    // For a wooden root this comes to the same test as in GetOpeningSideFlag; for any other root
    // the result is the opposite. A change to one method therefore has to be weighed against the
    // other.
    const bool flip = (root->HingeSign == -1) == (mirrored == wooden);
    return flip ? uint8_t(1 - root->SideFlag) : root->SideFlag;
}

TOpeningType TMainFrame::GetMaxOpeningType() const
{
    // The lowest result is WindowSash, also for a frame without sashes. Sashes nested inside the
    // sashes are not looked at.
    TOpeningType max = TOpeningType::WindowSash;
    for (const TMainFrame *sash : Sashes)
        max = std::max(max, sash->OpeningType);
    return max;
}

// Only the first parent bar of each bar is tested, so the order in which InitSash ties the bars
// matters.
bool TMainFrame::HasStulpBar() const { return std::any_of(Bars.begin(), Bars.end(), OnCoverStrip); }

// True for a sash that lies against a cover strip without being of a stulp kind itself.
bool TMainFrame::HasCoverStripSashBar() const
{
    return KindCode != TFrameKind::Outer && KindCode != TFrameKind::StulpR && KindCode != TFrameKind::StulpL &&
           HasStulpBar();
}

TMainFrame *TMainFrame::FindStulpPartner() const
{
    if (!ParentFrame || !HasStulpBar())
        return nullptr;
    // The first other sash in list order that lies against a cover strip; it is not checked that
    // both lie against the same one.
    for (TMainFrame *other : ParentFrame->Sashes)
        if (other != this && other->HasStulpBar())
            return other;
    return nullptr;
}

TImpost *TMainFrame::FindCoverStripBar() const
{
    for (TImpost *bar : Bars)
        if (bar->IsCoverStrip())
            return bar;
    return nullptr;
}

TImpost *TMainFrame::FindHingeBar() const
{
    for (TImpost *bar : Bars)
        if (bar->HasHingeMarker())
            return bar;
    return nullptr;
}

// Measures, along the bar met at the strip's lower end, from the strip's axis to that bar's left
// corner. A crossing at X 60 on a horizontal side whose left corner is at X 0 gives 600 mm at a
// scale of 10. Returns 0 when there is no strip, no neighbour or no crossing.
long double TMainFrame::MeasureSashBar() const
{
    const TImpost *strip = FindCoverStripBar();
    if (!strip)
        return 0;
    // Y grows downwards, so the larger Y is the lower end; on a tie the end is taken.
    const TImpost *end = strip->e.Y >= strip->b.Y ? strip->Links.NeighbourE : strip->Links.NeighbourB;
    if (!end)
        return 0;
    const TGeoLine axis = LineByPoints(strip->b, strip->e);
    TGeoPoint x1, x2;
    if (!SegLineCross(axis, end->b1, end->e2, x1) || !SegLineCross(axis, end->b2, end->e1, x2))
        return 0;
    // Of the two long sides crossed, the one nearer the strip's middle counts, which is the side
    // facing the strip.
    const TGeoPoint p = PntDistance(x1, strip->Mid) >= PntDistance(x2, strip->Mid) ? x2 : x1;
    // The nearer left corner of the side the crossing lies on; the later corner on a tie.
    const auto leftOf = [](TGeoPoint first, TGeoPoint second) { return first.X < second.X ? first : second; };
    // Comparing with x1 tells which side the chosen crossing came from, so the corner is taken
    // from that same side.
    const TGeoPoint corner = PntEqual(&p, &x1) ? leftOf(end->b1, end->e2) : leftOf(end->b2, end->e1);
    return PntDistance(p, corner) * Scale;
}

// Both angles at the hinge bar must reach UG_OPN_TRN degrees; equality passes. A sash with no
// hinge marker, or with a neighbour missing at either end, fails.
bool TMainFrame::CheckMinSashAngles() const
{
    const TImpost *hinge = FindHingeBar();
    if (!hinge || !hinge->Links.NeighbourB || !hinge->Links.NeighbourE)
        return false;
    constexpr double Degrees = 57.29577951308232;
    // The factor turns radians into degrees. Each angle is taken at an end of the hinge bar,
    // between that bar and the neighbour's other end.
    const double atBegin = AngleAtVertex(hinge->e, hinge->Links.NeighbourB->b, hinge->b) * Degrees;
    const double atEnd = AngleAtVertex(hinge->b, hinge->Links.NeighbourE->e, hinge->e) * Degrees;
    return atBegin >= UG_OPN_TRN && atEnd >= UG_OPN_TRN;
}

TImpost *TMainFrame::FindNeighbourSash(const TMainFrame *except, const TPlane *plane, bool left,
                                       TMainFrame *&sash) const
{
    // Cleared first and set only on success, so the caller gets both a bar and a sash or neither.
    sash = nullptr;
    if (Sashes.isEmpty() || !plane)
        return nullptr;
    // Vertical bars on the opening that nothing abuts on but bars running through.
    QList<TImpost *> bars;
    for (TImpost *bar : Bars) {
        if (!(bar->PosFlags & PosFlag::Vertical) || !plane->AdjoinsBar(bar))
            continue;
        // Each end with the lowest flag bit set allows for two abutting bars. An impost with one
        // such end passes with 2 bars (2 - 2 = 0) but not with 3. Bars of other kinds pass only
        // with none.
        const qsizetype through = 2 * ((bar->Ends.JointB.Flags & 1) + (bar->Ends.JointE.Flags & 1));
        if (bar->Links.Abutting.isEmpty() ||
            (bar->Kind == TBarKind::Impost && bar->Links.Abutting.size() - through <= 0))
            bars.append(bar);
    }
    // Turn and tilt-turn sashes with a handle on one of them, once per bar their opening holds.
    const auto handleBar = [](const TMainFrame *s) -> TImpost * {
        // Only a bar's first fitting is examined.
        for (TImpost *bar : s->Bars)
            if (!bar->Fittings.isEmpty() && bar->Fittings[0]->MarkerKind == TFittings::Handle)
                return bar;
        return nullptr;
    };
    QList<TMainFrame *> sashes;
    for (TImpost *bar : bars)
        for (TMainFrame *s : Sashes) {
            const auto kind = static_cast<int32_t>(s->KindCode);
            // Kinds 1 to 4 are the turn and tilt-turn rows of the table; stulp leaves are left
            // out.
            if (s == except || !s->OwnPlane || !s->OwnPlane->AdjoinsBar(bar) || kind < 1 || kind > 4)
                continue;
            const TImpost *handle = handleBar(s);
            if (handle &&
                std::any_of(bars.begin(), bars.end(), [&](TImpost *b) { return handle->ParentBars.contains(b); }))
                sashes.append(s);
        }
    const TGeoLine side = plane->GetVerticalSide(left);
    // Keeps the bars with an edge on the wanted side of the opening, within a small tolerance.
    bars.removeIf([&](const TImpost *bar) {
        return !(GeoAbs(LineValueAt(bar->b1, side)) <= 0.0001L || GeoAbs(LineValueAt(bar->b2, side)) <= 0.0001L);
    });
    // Runs after the bars are narrowed down, so a leaf stays only if one of its bars is tied to a
    // bar on that side.
    sashes.removeIf([&](const TMainFrame *s) {
        return std::none_of(s->Bars.begin(), s->Bars.end(), [&](const TImpost *sashBar) {
            return std::any_of(bars.begin(), bars.end(), [&](TImpost *b) { return sashBar->ParentBars.contains(b); });
        });
    });
    // The match must be unique; with several candidates none is chosen. A leaf listed twice counts
    // as two.
    if (bars.size() != 1 || sashes.size() != 1)
        return nullptr;
    TMainFrame *found = sashes[0];
    const auto type = static_cast<int32_t>(found->OpeningType);
    // The height test is skipped when SHT_KOS_EN is 1, for wooden frames and for opening types 2
    // to 4. Otherwise the found leaf's opening needs a vertex on both horizontal side lines of the
    // new one.
    if (SHT_KOS_EN != 1 && WoodKind() == TWoodKind::None && (type < 2 || type > 4)) {
        // A window sash pairs only with a leaf of the same height.
        if (!found->OwnPlane->HasVertexOnLine(plane->GetHorizontalSide(true)) ||
            !found->OwnPlane->HasVertexOnLine(plane->GetHorizontalSide(false)))
            return nullptr;
    }
    TImpost *bar = bars[0];
    // One abutting bar that is not marked Added and has a profile type other than 1 or 2 rules the
    // strip out.
    for (const TImpost *abutting : bar->Links.Abutting)
        if (!abutting->Added && abutting->ProfType != 1 && abutting->ProfType != 2)
            return nullptr;
    sash = found;
    return bar;
}
