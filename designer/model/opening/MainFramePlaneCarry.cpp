// What a plane rebuild carries from the old openings to the new ones: the exclusion flags, the
// selection, and the opening each sash fills.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

namespace {

bool TakesNoOverlap(const TImpost *bar) { return bar->ProfType == 2 || bar->LineOnly; }

} // namespace

void TMainFrame::KeepExcludedPlanes(std::vector<std::unique_ptr<TPlane>> &kept) const
{
    // Only the openings' own flags are carried: the frame's switched-off records outlive the
    // rebuild, and an old opening may still name corners of a bar the edit removed.
    for (const TPlane *plane : Planes) {
        if (!plane->Excluded && !plane->BeadExcluded)
            continue;
        std::unique_ptr<TPlane> copy = TPlane::CreateCopy(*plane);
        copy->Excluded = plane->Excluded;
        copy->BeadExcluded = plane->BeadExcluded;
        kept.push_back(std::move(copy));
    }
}

void TMainFrame::RestoreExcludedFlags(std::vector<std::unique_ptr<TPlane>> &kept)
{
    for (TPlane *plane : Planes) {
        for (const std::unique_ptr<TPlane> &copy : kept) {
            if (plane->SharesVertices(copy.get())) {
                plane->Excluded = copy->Excluded;
                plane->BeadExcluded = copy->BeadExcluded;
            }
        }
    }
    kept.clear();
}

int32_t TMainFrame::MatchSashPlanes()
{
    const bool noOverlap = HasNoOverlapBar();
    for (TMainFrame *sash : Sashes) {
        const TPlane *glass = sash->Planes.value(0);
        if (!glass || glass->Vertices.isEmpty())
            continue;
        // Doors beside a bar that takes no overlap may have moved a corner off the opening's.
        const bool byOnePosition =
            noOverlap && (sash->OpeningType == TOpeningType::BalconyDoor || IsDoorOpening(sash->OpeningType));
        const vh::gdi::Region glassRegion = glass->GetInnerRegion();
        const TPlane *largest = nullptr;
        long long largestArea = 0;
        const TPlane *match = nullptr;
        for (const TPlane *plane : Planes) {
            const long long area = plane->GetInnerRegion().intersected(glassRegion).area();
            if (area > largestArea) {
                largest = plane;
                largestArea = area;
            }
            if (sash->OwnPlane && (byOnePosition ? TPlane::SharesAnyVertex(*plane, *sash->OwnPlane)
                                                 : TPlane::SameVertexSet(*plane, *sash->OwnPlane))) {
                match = plane;
                break;
            }
        }
        if (!match)
            match = largest;
        if (match) {
            sash->OwnPlane.reset();
            sash->OwnPlane = TPlane::CreateCopy(*match);
        }
    }
    return int32_t(Sashes.size());
}

void TMainFrame::ReselectPlane(const vh::gdi::Region &remembered)
{
    TPlane *best = nullptr;
    long long bestArea = 0;
    for (TPlane *plane : Planes) {
        const long long area = remembered.intersected(plane->GetInnerRegion()).area();
        if (area > bestArea) {
            best = plane;
            bestArea = area;
        }
    }
    if (best)
        best->Selected = 1;
}

bool TMainFrame::HasNoOverlapBar() const
{
    for (const TImpost *bar : Bars) {
        if (bar->Kind == TBarKind::Impost)
            continue;
        if (TakesNoOverlap(bar) || (!bar->ParentBars.isEmpty() && TakesNoOverlap(bar->ParentBars.first())))
            return true;
    }
    return false;
}
