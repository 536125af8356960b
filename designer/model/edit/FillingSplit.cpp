// The fixed glazing's split of an opening into a lower filling and an upper glazing.
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

namespace {

constexpr uint8_t MullionProfileType = 4;
// The T joint of a bar's end that abuts on a continuing bar.
constexpr uint8_t AbuttingEnd = 3;

} // namespace

// Up to the AddAbutting calls a refusal leaves the bars and their links as they were, and made is
// freed on return. After that point nothing is refused.
TMainFrame::TFillingSplit TMainFrame::SplitForFilling(TPlane *plane, double heightMm, int32_t windowType,
                                                      const TGlassDescr &filling)
{
    if (!plane || Scale == 0)
        return TFillingSplit::Unchanged;
    TGeoPoint lower[2];
    plane->GetHorizontalSide(false, &lower);
    TGeoPoint rightSide[2], leftSide[2];
    plane->GetVerticalSide(false, &rightSide);
    plane->GetVerticalSide(true, &leftSide);
    TImpost *bottom = FindImpost(lower[0], lower[1]);
    TImpost *sideA = FindImpost(rightSide[0], rightSide[1]);
    TImpost *sideB = FindImpost(leftSide[0], leftSide[1]);
    // The height is measured straight up from the bottom bar, so a sloping one is refused.
    if (!bottom || !sideA || !sideB || GeoAbs(bottom->b.Y - bottom->e.Y) >= 1e-5L)
        return TFillingSplit::Unchanged;

    // The level rises from the bottom bar's lower edge; the new bar must stay inside the opening,
    // which its side axes, crossed as whole lines, would not tell.
    const TGeoPoint edge = bottom->b2.Y < bottom->b1.Y ? bottom->b1 : bottom->b2;
    // Y grows downward, so up is -Y, and Scale is millimetres per drawing unit: with a Scale of
    // 10, 800 mm from an edge at Y 500 gives Y 420.
    const TGeoPoint level = PntAdd(edge, PntScale(TGeoPoint{0, -1}, Extended(heightMm / Scale)));
    constexpr Extended Far = 1e8L;
    TGeoPoint minX{Far, Far}, maxX, top{Far, Far}, low;
    plane->GetBoundsEx(minX, maxX, top, low);
    // A level exactly on the top or the lowest point of the opening is refused too.
    if (heightMm <= 0 || level.Y <= top.Y || level.Y >= low.Y)
        return TFillingSplit::HeightOutside;

    std::unique_ptr<TImpost> made = TImpost::CreateByProfile(this, MullionProfileType, ProfSysId, FrameColorId);
    // OpenCompatProfiles must come first: GetProfileParamsShort reads from what it opened, and
    // that profile replaces the one made was created with.
    if (!made || !OVBase ||
        !OVBase->OpenCompatProfiles(ProfSysId, MullionProfileType, true, false, -1, FrameColorId, windowType))
        return TFillingSplit::Unchanged;
    TProfileRecord first;
    OVBase->GetProfileParamsShort(first);
    made->SetProfile(first.ID, MullionProfileType);

    const TGeoPoint start{(bottom->b.X + bottom->e.X) / 2, level.Y};
    const TGeoLine line = LineByPoints(start, PntAdd(start, TGeoPoint{1, 0}));
    TGeoPoint begin, end;
    if (!LinesCross(line, LineByPoints(sideA->b, sideA->e), begin) ||
        !LinesCross(line, LineByPoints(sideB->b, sideB->e), end))
        return TFillingSplit::Unchanged;

    TImpost &bar = *made;
    bar.Kind = TBarKind::Impost;
    bar.Links.NeighbourB = sideA;
    bar.Links.NeighbourE = sideB;
    sideA->AddAbutting(&bar);
    sideB->AddAbutting(&bar);
    // The side is judged by the bar's opposite end, because the near end lies on the neighbour's
    // own axis.
    bar.Links.NbSideB = sideA->SideOfAxis(end);
    bar.Links.NbSideE = sideB->SideOfAxis(begin);
    bar.Ends.JointB.Flags = bar.Ends.JointE.Flags = AbuttingEnd;
    bar.Ends.JointKindB = bar.Ends.JointKindE = TJointKind::Mechanical;
    bar.Bound = 1;
    bar.ConnectorArticles();
    bar.SetAxis(begin, end);
    Bars.append(std::move(made));
    RebuildPlanes();
    SortImposts();
    // The lower opening is looked up again by its saved corner, since plane dates from before
    // RebuildPlanes; the first opening with that corner takes the filling.
    for (TPlane *opening : Planes)
        if (opening->HasVertexAt(lower[0])) {
            opening->SetGlassDescr(filling);
            break;
        }
    RefreshOwnerWindow();
    return TFillingSplit::Split;
}
