// An arched wooden bar is milled out of straight timber blanks glued end to end: how many, how
// long, at which angle their ends are cut and how wide the timber must be.
#include "designer/model/wood/WImpost.h"

#include "designer/core/CutRecord.h"
#include "designer/core/ProfileLookup.h"
#include "designer/core/SystemParams.h"
#include "designer/geometry/Vec2d.h"
#include "designer/model/frame/MainFrame.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double SawAllowance = 10;      // mm added to a blank's outer length for the cut
constexpr int32_t BlankProfileType = 22; // the timber an arch is glued from

// Each blank turns the chain of inner edges by the joint angle; the chord from the first point
// to the end of every blank.
void FillChords(TArcSegments &r, double endAngle)
{
    if (r.Chords.size() < size_t(r.SegCount) || r.Chords.empty())
        return;
    TVec2d before{0, 0}, at{r.InnerLength, 0};
    const TVec2d start = before;
    for (int32_t i = 0; i < r.SegCount; ++i) {
        r.Chords[size_t(i)] = at.Minus(start).Length();
        TVec2d next = before;
        TVec2d::RotateAbout(next, at, 2 * endAngle);
        before = at;
        at = next;
    }
}

} // namespace

bool TWImpost::CalcArcSegments(TArcSegments &r) const
{
    if (!b1e2 || !e1b2 || BlankProfile.ID == 0 || !OVBase)
        return false;
    TProfileRecord head, blank;
    OVBase->GetProfDescr(Prof.ID, head);
    OVBase->GetProfDescr(BlankProfile.ID, blank);
    const double needWidth = head.GABAR + 2 * WARC_FREZ + WARC_SHTP + WARC_TECH;

    const auto mm = [this](TGeoPoint p) { return TVec2d(double(p.X * Scale), double(p.Y * Scale)); };
    const TVec2d centre = mm(b1e2->Centre);
    const bool side1Outer = b1e2->Radius > e1b2->Radius;
    TVec2d outer1 = side1Outer ? mm(b1) : mm(b2), outer2 = side1Outer ? mm(e2) : mm(e1);
    const double outerRadius = double((side1Outer ? b1e2->Radius : e1b2->Radius) * Scale) + WARC_FREZ;
    const double innerRadius = outerRadius - needWidth;
    TVec2d inner1, inner2;
    LineCircleNearest(inner1, mm(b1), mm(b1), mm(b2), innerRadius, centre);
    LineCircleNearest(inner2, mm(e1), mm(e1), mm(e2), innerRadius, centre);
    if (outer2.X > outer1.X) {
        TVec2d::Swap(outer1, outer2);
        TVec2d::Swap(inner1, inner2);
    }

    // The arch is lengthened at both ends by a chord of WARC_MARG; a margin wider than the arch
    // has no such chord.
    const double sine = WARC_MARG * 0.5 / outerRadius;
    if (!(sine >= -1 && sine <= 1))
        return false;
    const double margin = 2 * std::asin(sine);
    for (TVec2d *p : {&outer1, &inner1})
        TVec2d::RotateAbout(*p, centre, margin);
    for (TVec2d *p : {&outer2, &inner2})
        TVec2d::RotateAbout(*p, centre, -margin);

    int32_t count = 0;
    double outerLength = 0, innerLength = 0, endAngle = 0;
    if (!CalcArcBlanks(count, outerLength, innerLength, endAngle, blank.GABAR, {inner1, inner2, centre, innerRadius},
                       {outer1, outer2, centre, outerRadius}))
        return true;

    r.SegCount = count;
    r.EndAngle = endAngle * 180 / std::numbers::pi;
    r.JointAngle = 2 * r.EndAngle;
    r.ProfWidth = head.GABAR;
    r.BlankWidth = blank.GABAR;
    r.NeedWidth = needWidth;
    r.OuterLength = outerLength;
    r.InnerLength = innerLength;
    r.CutLength = outerLength + SawAllowance;
    FillChords(r, endAngle);
    return true;
}

void TWImpost::LoadBlankProfile()
{
    BlankProfile = TProfileRecord{};
    const int32_t productType = Owner ? static_cast<int32_t>(Owner->OpeningType) : 0;
    const int32_t id = OVBase ? OVBase->GetWidestCompatProfile(ProfSys, BlankProfileType, productType, ProfColor) : 0;
    if (id != 0)
        OVBase->GetProfDescr(id, BlankProfile);
}

void FillArcBlankData(const TImpost &bar, TCutArc &arc)
{
    const TWImpost *wood = AsWooden(&bar);
    TArcSegments segments;
    if (!wood || wood->BlankProfile.ID == 0 || !wood->CalcArcSegments(segments))
        return;
    arc.BlankCount = segments.SegCount;
    arc.BlankAngle = segments.EndAngle;
    arc.BlankLength = segments.CutLength;
    arc.BlankProfId = wood->BlankProfile.ID;
}
