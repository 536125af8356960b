/*
 * Walks a stored frame tree, treating a record's own bars or planes first and then recursing into
 * its sashes. The scaling and clearing functions change the records in place, while the glass
 * collection reads them and grows the caller's lists.
 */
#include "designer/model/stream/SvFrameOps.h"

#include "designer/core/ProfileLookup.h"
#include "designer/model/DataModules.h"
#include "designer/model/MainWindowLink.h"
#include "libs/designreader/SvFrame.h"

#include <algorithm>

namespace {

// The member pointer selects the coordinate, so both axes share one walk. The divisor must not be
// 0; 300 divided by 2 becomes 150.
void ScaleBarPoints(TSaveFrame &frame, Extended TGeoPoint::*coordinate, Extended divisor)
{
    for (TSaveImpost &bar : frame.Imposts)
        for (TGeoPoint &p : bar.Points)
            p.*coordinate /= divisor;
    for (TSaveFrame &sash : frame.Sashes)
        ScaleBarPoints(sash, coordinate, divisor);
}

} // namespace

void ScaleSvFrameX(TSaveFrame &frame, Extended divisor) { ScaleBarPoints(frame, &TGeoPoint::X, divisor); }

void ScaleSvFrameY(TSaveFrame &frame, Extended divisor) { ScaleBarPoints(frame, &TGeoPoint::Y, divisor); }

void ClearPlaneGlassProv(TSaveFrame &frame)
{
    for (TSavePlane &plane : frame.Planes)
        if (!plane.Vertices.empty())
            plane.Vertices.front().Glass.IdProv = 0;
    for (TSaveFrame &sash : frame.Sashes)
        ClearPlaneGlassProv(sash);
}

void GetGlassFromSvFrame(const TSaveFrame &frame, std::vector<TGlassDescr> &glasses, TProfileLookup *lookup,
                         std::vector<TGlassDescr> *added)
{
    // The recursion hands on the lookup resolved here. If the global one is null too, the glass
    // stays a default descriptor unless an offer is open.
    if (!lookup)
        lookup = GlobalDataModules.OVBase;
    const bool offer = MainWindow && MainWindow->IsCommPropOpen();
    for (const TSavePlane &plane : frame.Planes) {
        // The empty test must come first, since front() on an empty vector is undefined.
        if (plane.Vertices.empty() || plane.Vertices.front().IdGlass == 0)
            continue;
        const TSavePlane::TInfPnt &first = plane.Vertices.front();
        TGlassDescr glass;
        if (offer)
            glass = first.Glass;
        else if (lookup)
            glass = lookup->LoadGlassDescr(first.IdGlass);
        // The comparison covers what the caller already had in the list as well as glass found
        // earlier in this walk, so `added` receives just the newcomers.
        const bool known = std::any_of(glasses.begin(), glasses.end(),
                                       [&](const TGlassDescr &g) { return TGlassDescr::Equals(g, glass); });
        if (known)
            continue;
        glasses.push_back(glass);
        if (added)
            added->push_back(glass);
    }
    for (const TSaveFrame &sash : frame.Sashes)
        GetGlassFromSvFrame(sash, glasses, lookup, added);
}
