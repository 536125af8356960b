// What a bar derives from its axis besides the outline: orientation flags and end hit regions;
// and which bars have corners pinned to it.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"


namespace {

constexpr Extended OrientationTolerance = 5; // drawing units

// The ellipse region of the circle's bounding box, coordinates truncated (and held to the
// integer range: the box of a broken bar must not overflow).
vh::gdi::Region CircleRegion(TGeoPoint centre, Extended radius)
{
    const vh::gdi::TPoint topLeft = PntToTPoint({centre.X - radius, centre.Y - radius});
    const vh::gdi::TPoint bottomRight = PntToTPoint({centre.X + radius, centre.Y + radius});
    return vh::gdi::Region::ellipse(topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y);
}

} // namespace

void TImpost::ClassifyOrientation()
{
    // A sash or frame side lies left or right (above or below) of the far end of its begin
    // neighbour; x coordinates count with the frame's side sign.
    const bool sashOrFrame = Kind == TBarKind::SashBar || Kind == TBarKind::FrameBar;
    const TGeoPoint *far = sashOrFrame && Links.NeighbourB ? Links.NeighbourB->EndAwayFromNeighbour(this) : nullptr;
    const Extended s = Owner ? Owner->HingeSign : 1;
    if (e.X > b.X - OrientationTolerance && e.X < b.X + OrientationTolerance) {
        PosFlags = PosFlag::Vertical;
        if (far)
            PosFlags |= s * far->X < s * b.X ? PosFlag::Left : PosFlag::Right;
    }
    if (e.Y > b.Y - OrientationTolerance && e.Y < b.Y + OrientationTolerance) {
        PosFlags = PosFlag::Horizontal;
        if (far)
            PosFlags |= far->Y > b.Y ? PosFlag::Top : PosFlag::Bottom;
    }
    // In a frame of fewer than four bars a neighbour's far end can lie on either side: the side
    // comes from the centre of the frame's opening instead.
    if (Kind == TBarKind::Impost || !Owner || Owner->Bars.size() >= 4 || Owner->OuterContour.Segs.empty())
        return;
    const TGeoPoint z = Owner->OuterCentre;
    if (PosFlags & PosFlag::Horizontal)
        PosFlags = (PosFlags & ~(PosFlag::Top | PosFlag::Bottom)) | (b.Y < z.Y ? PosFlag::Top : PosFlag::Bottom);
    if (PosFlags & PosFlag::Vertical)
        PosFlags =
            (PosFlags & ~(PosFlag::Left | PosFlag::Right)) | (s * z.X < s * b.X ? PosFlag::Left : PosFlag::Right);
}

void TImpost::RebuildEndRegions()
{
    Ends.RgnB = CircleRegion(PntMidpoint(b1, b2), PntDistance(b1, b2) / 2 + W2);
    Ends.RgnE = CircleRegion(PntMidpoint(e1, e2), PntDistance(e1, e2) / 2 + W2);
}

bool TImpost::HasCornersOf(const TImpost *other) const
{
    // A reference whose pin bit is clear is stale and pins nothing.
    for (int i = 0; i < 4; ++i) {
        const TGeoPoint *corner = other->Links.CornerPnt[i];
        if ((other->Links.CornerFlags & (CornerFlag::PinB1 << i)) && corner && IndexOfPoint(corner) != -1)
            return true;
    }
    return false;
}
