// The colour sets a wooden position stores and the painting take-off that prices its paint: the
// bars, the decorative overlays, the fillings and the glazing-bead runs, piece by piece.
#include "designer/core/ProfileLookup.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"

#include <algorithm>

namespace {

// Gathers the distinct colour sets of a frame and its wooden sashes, writes user colour ids back
// to the sets that match, and prices the paint. The pricing rests on one walk that cuts a single
// frame into pieces with a side, a length and a width and hands each to a callback. Sashes are not
// part of that walk; the cost method recurses into them itself and adds to the same components.
bool HasEqualSet(const std::vector<TColorSetEntry> &sets, const TWoodColors &colors)
{
    return std::any_of(sets.begin(), sets.end(),
                       [&](const TColorSetEntry &entry) { return TWoodColors::Equals(entry.Colors, colors); });
}

} // namespace

void TWFrame::CollectColorSets(std::vector<TColorSetEntry> &sets, bool rootOnly) const
{
    // The frame's own set goes in before those of its sashes, and a sash with an equal set adds
    // nothing, so the list runs from the outer frame inwards without repeats.
    if (!HasEqualSet(sets, WoodColors))
        sets.push_back({WoodColors, WoodColors.Inside.UserColorId, WoodColors.Outside.UserColorId});
    if (rootOnly)
        return;
    for (const TMainFrame *sash : Sashes)
        if (const auto *wood = dynamic_cast<const TWFrame *>(sash))
            wood->CollectColorSets(sets, false);
}

void TWFrame::ApplyUserColorIds(const std::vector<TColorSetEntry> &sets)
{
    // The loop does not stop at a match: if a later entry is equal too, its ids overwrite the
    // earlier ones.
    for (const TColorSetEntry &entry : sets)
        if (TWoodColors::Equals(entry.Colors, WoodColors)) {
            WoodColors.Inside.UserColorId = entry.InsideId;
            WoodColors.Outside.UserColorId = entry.OutsideId;
        }
    for (TMainFrame *sash : Sashes)
        if (TWFrame *wood = AsWoodenFrame(sash))
            wood->ApplyUserColorIds(sets);
}

void TWFrame::ForEachPaintPiece(const std::function<void(const TPaintPiece &)> &take, bool coverStripFaces) const
{
    auto *self = const_cast<TWFrame *>(this);
    const bool woodAluminium = WoodKind() == TWoodKind::WoodAluminium;
    for (const TImpost *bar : Bars) {
        if (const auto *decor = dynamic_cast<const TDImpost *>(bar)) {
            // An overlay on the outside of a wood-aluminium frame lies under the aluminium.
            const uint8_t side = woodAluminium ? 2 : decor->GetSide();
            const double length = decor->GetStoredLength();
            // The overlay's side codes and those of the pieces are crossed: overlay side 2 gives a
            // piece of side 1, overlay side 1 a piece of side 2, and 3 gives both. Each face has
            // its own width.
            if (side == 2 || side == 3)
                take({1, length, decor->OverlayWidth(false), decor->ProfSys, decor, nullptr, false});
            if (side == 1 || side == 3)
                take({2, length, decor->OverlayWidth(true), decor->ProfSys, decor, nullptr, false});
            continue;
        }
        const TWImpost *wood = AsWooden(bar);
        if (!wood || wood->ProfType == 2 || wood->LineOnly)
            continue;
        const double width = wood->GetPaintWidth();
        const double length = wood->GetStoredLength();
        if (coverStripFaces && wood->IsCoverStrip() && OVBase &&
            OVBase->FindIron(wood->Prof.ID, QStringLiteral("CRCK"), QString()) != 0) {
            const uint8_t hinge = self->GetHingeSideFlag();
            // This piece comes on top of the bar's ordinary piece of side 3 below, so a caller
            // that asks for strip faces receives two pieces for such a bar.
            take({hinge == 0 ? 2 : hinge == 1 ? 1 : 0, length, width, wood->ProfSys, wood, nullptr, true});
        }
        take({3, length, width, wood->ProfSys, wood, nullptr, false});
    }

    const int32_t openingSide = self->GetOpeningSideFlag();
    const int32_t beadSide = openingSide == 1 ? 1 : openingSide == 0 ? 2 : 0;
    for (const TPlane *plane : Planes) {
        if (plane->HasSash())
            continue;
        const TGlassDescr *glass = plane->GetGlassDescr();
        if (!glass)
            continue;
        if (glass->PckTp == -1) {
            double width = 0, height = 0;
            plane->GlassSizeByDelta(width, height);
            const double larger = std::max(width, height), smaller = std::min(width, height);
            if (WoodColors.TwoColors) {
                take({1, larger, smaller, ProfSysId, nullptr, plane, false});
                take({2, larger, smaller, ProfSysId, nullptr, plane, false});
            } else {
                // With one colour both faces go into a single piece of double width. A filling of
                // 1200 by 800 gives 1200 by 1600, the same area as the two pieces of 1200 by 800
                // above.
                take({3, larger, 2 * smaller, ProfSysId, nullptr, plane, false});
            }
        }
        // Tested only after the filling's own pieces were taken, so they are kept without a
        // database or scale; the bead needs both, as it divides by Scale.
        if (!OVBase || Scale == 0)
            continue;
        TProfileRecord bead;
        OVBase->GetProfDescr(glass->IdShtp, bead);
        double beadWidth = bead.GABAR / Scale;
        if (woodAluminium && !Bars.isEmpty()) {
            TProfileRecord first;
            OVBase->GetProfDescr(Bars.first()->Prof.ID, first);
            beadWidth -= first.W2 / Scale;
        }
        const double height = bead.P_PROF_HEIGHT;
        // The bead width is in drawing units for the contour and is scaled back for the piece. A
        // GABAR of 20 and a height of 15 give 2 * 20 + 2 * 15 = 70; with a W2 of 5 on a
        // wood-aluminium frame it is 2 * 15 + 2 * 15 = 60.
        for (const TPrimInf &segment : plane->LightContour(beadWidth))
            take({beadSide, double(ContourSegmentLength(segment)) * Scale, 2 * beadWidth * Scale + 2 * height,
                  ProfSysId, nullptr, plane, false});
    }
}

void TWFrame::CalcPaintCost(TPaintComponents &components) const
{
    // Cleared here, outside the recursion; clearing in the recursive method would wipe what the
    // outer frame had already added.
    components.clear();
    AddPaintCostOfTree(components);
}

void TWFrame::AddPaintCostOfTree(TPaintComponents &components) const
{
    if (WoodDM) {
        double base = 0, current = 0;
        ForEachPaintPiece(
            [&](const TPaintPiece &piece) {
                WoodDM->AddPaintCost(WoodColors, piece.ProfSys, piece.Side, piece.Length, piece.Width, &components,
                                     base, current);
            },
            false);
    }
    for (const TMainFrame *sash : Sashes)
        if (const auto *wood = dynamic_cast<const TWFrame *>(sash))
            wood->AddPaintCostOfTree(components);
}
