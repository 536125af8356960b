// The wooden frame's glazing beads along the widened light contour of every glazed opening, and
// the gaskets of the beads and of the decorative overlays.
#include "designer/core/ProfileLookup.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/price/WorkLine.h"
#include "designer/model/price/WorkQuantity.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"

#include <cmath>

namespace {

// Prices the glazing beads and their gaskets opening by opening. Planes that are excluded, hold a
// sash or have no glass are passed over; for the others the light contour, widened by the bead
// width, gives one bead line per segment and a summed length from which the bead gasket is
// derived. Decorative overlay bars inside the plane get gasket lines of their own, one for each
// face. Each line is priced as it is made and added to the caller's totals, and the finished list
// replaces the bead slot of Materials.
const QString BeadPurpose = QStringLiteral("SHTP");
const QString BeadGasketPurpose = QStringLiteral("UPLS");

} // namespace

// Converts the bead's GABAR to drawing units by dividing by Scale. On wood-aluminium the first
// bar's W2 is taken off and the bead depth of its first milling is added: GABAR 20, W2 8 and depth
// 3 at Scale 2 give 10 - 4 + 1.5 = 7.5.
double TWFrame::BeadWidthUnits(const TGlassDescr &glass) const
{
    TProfileRecord bead;
    if (OVBase)
        OVBase->GetProfDescr(glass.IdShtp, bead);
    // A Scale of 0 counts as 1, which keeps the divisions below defined.
    const double scale = Scale != 0 ? Scale : 1;
    double width = bead.GABAR / scale;
    if (WoodKind() == TWoodKind::WoodAluminium && !Bars.isEmpty()) {
        const TImpost *first = Bars.first();
        width -= first->Prof.W2 / scale;
        if (const TWImpost *wood = AsWooden(first); wood && WoodDM)
            width += WoodDM->GetFrezBeadDepth(wood->MillSide1.Id) / scale;
    }
    return width;
}

// The three reference arguments are added to and not reset, so the caller sets their starting
// values.
void TWFrame::CalcBeadsAndGaskets(double &purchase, double &sale, int32_t &glazedCount, bool ignoreSwitches)
{
    std::vector<TWorkLine> lines;
    // The switch is tested before pricing, so a line that is switched off reaches neither the
    // totals nor the list.
    const auto add = [&](int32_t elemId, const QString &purpose, int32_t quantity, const TGlassDescr *glass,
                         int32_t group) {
        // Through the switch of each bead line, owned by the glass descriptor.
        if (!ignoreSwitches && IsSwitchedOff(glass, elemId, WorkElemKind::Bead))
            return;
        TWorkLine line;
        line.ElemId = elemId;
        line.Quantity = quantity;
        line.Purpose = purpose;
        line.Owner = glass;
        line.Group = group;
        PriceWorkLine(line, purpose, 0, quantity);
        purchase += line.Purchase;
        sale += line.Sale;
        lines.push_back(std::move(line));
    };
    // A sash of a wood-aluminium frame has its beads under the overlay: only the gasket.
    const bool beadsBilled = !(ParentFrame && WoodKind() == TWoodKind::WoodAluminium);
    for (TPlane *plane : Planes) {
        if (plane->IsExcluded() || plane->Vertices.isEmpty())
            continue;
        // An opening that shares vertices with a sash's own plane is filled by that sash, so it
        // has no glazing beads here.
        bool holdsSash = false;
        for (const TMainFrame *sash : Sashes)
            if (sash->OwnPlane && sash->OwnPlane->SharesVertices(plane))
                holdsSash = true;
        if (holdsSash)
            continue;
        TGlassDescr *glass = GetPlaneGlass(plane->Vertices.first().Corner);
        if (!glass || (!ignoreSwitches && IsSwitchedOff(glass, 0, WorkElemKind::Opening)))
            continue;
        // Raised only after the skips above; its running value is also the Group that ties
        // together the lines of one opening.
        ++glazedCount;

        double beadTotal = 0;
        for (const TPrimInf &segment : plane->LightContour(BeadWidthUnits(*glass))) {
            if (!beadsBilled)
                continue;
            const double length = static_cast<double>(ContourSegmentLength(segment)) * Scale;
            // Summed before the bead's switch is looked at, so a bead that is switched off still
            // lends its length to the gasket.
            beadTotal += length;
            add(glass->IdShtp, BeadPurpose, WholeQuantity(length), glass, glazedCount);
        }

        if (plane->HasInnerBars()) {
            QList<TImpost *> inner;
            plane->CollectInnerBars(nullptr, inner);
            // GetSide is a bit mask: 1 adds the bar to the outside, 2 to the inside, and 3 adds
            // its full length to both.
            double totals[2] = {0, 0}; // outside, inside
            int32_t profiles[2] = {0, 0};
            for (const TImpost *bar : inner) {
                const auto *decor = dynamic_cast<const TDImpost *>(bar);
                if (!decor)
                    continue;
                const uint8_t side = decor->GetSide();
                for (int face = 0; face < 2; ++face)
                    if (side & (face == 0 ? 1 : 2)) {
                        totals[face] += bar->GetStoredLength();
                        // A face has a single gasket line: the lengths of its bars are summed,
                        // while the element is looked up by the profile of the last bar met on
                        // that face.
                        profiles[face] = face == 0 ? decor->OutProf.ID : decor->InProf.ID;
                    }
            }
            for (int face = 0; face < 2; ++face) {
                if (profiles[face] <= 0 || totals[face] == 0)
                    continue;
                const std::vector<TIronRow> rows =
                    OVBase ? OVBase->FindIronRows(profiles[face], BeadGasketPurpose, QString())
                           : std::vector<TIronRow>{};
                // Cnt is the gasket amount per unit of bar length. With no compatible row the
                // glass descriptor's IdShtpRes is billed at twice the length, so a total of 1500
                // gives 3000.
                if (!rows.empty())
                    add(rows.front().IronId, BeadGasketPurpose, WholeQuantity(totals[face] * rows.front().Cnt), glass,
                        glazedCount);
                else
                    add(glass->IdShtpRes, BeadGasketPurpose, WholeQuantity(totals[face] * 2), glass, glazedCount);
            }
        }

        // The bead gasket comes also with a length of 0.
        const std::vector<TIronRow> rows =
            OVBase ? OVBase->FindIronRows(glass->IdShtp, BeadGasketPurpose, QString()) : std::vector<TIronRow>{};
        if (!rows.empty())
            add(rows.front().IronId, BeadGasketPurpose, WholeQuantity(beadTotal * rows.front().Cnt), glass,
                glazedCount);
        else
            add(glass->IdShtpRes, BeadGasketPurpose, WholeQuantity(beadTotal * 2), glass, glazedCount);
    }
    // Replaces the slot's former contents, so a repeated calculation does not pile up lines.
    Materials[BeadSlot] = std::move(lines);
}
