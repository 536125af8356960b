// The price pass's glass: glass units, fillings and glazing bars priced into the openings' glass
// descriptors, and the glass area the share of each unit is measured by.
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/price/PaintSurcharge.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/Shpros.h"

namespace {

// Metres of glass edge: each side's chord in millimetres less the glass allowance at both ends.
double GlassPerimeter(const TMainFrame &frame, const TPlane &plane, double allowance)
{
    // A 1000 by 500 mm opening with an allowance of 5 gives 990 + 490 + 990 + 490 = 2960 mm,
    // returned as 2.96.
    double sum = 0;
    const qsizetype n = plane.Vertices.size();
    for (qsizetype i = 0; i < n; ++i)
        sum += double(PntDistance(plane.CornerAt(i), plane.CornerAt(i + 1))) * frame.Scale - 2 * allowance;
    return sum * 0.001;
}

// Adds one priced piece to the descriptor, times the factor.
void AddPriced(TGlassDescr &glass, double sale, double purchase, double factor = 1)
{
    // Sums are added to, not replaced, so CalcGlassPrices has to zero both costs before the first
    // piece.
    glass.CostProd += sale * factor;
    glass.CostZkup += purchase * factor;
}

} // namespace

// A missing module, a missing row and a stored factor of 0 all give 1, so the factor can never
// wipe out the price of the glazing bars.
double GetShprosPriceFactor(int32_t shSys, int32_t junctions, THardwareLookup *module)
{
    if (!module)
        return 1;
    const std::optional<double> factor = module->ShprosPriceFactorRow(shSys, junctions);
    return factor && *factor != 0 ? *factor : 1;
}

// Adds the glass of this frame and of all sashes below it to area, which the caller must have set
// to zero.
void TMainFrame::SumGlassAreas(double &area) const
{
    for (const TPlane *plane : Planes) {
        if (IsPlaneOccupied(plane))
            continue;
        // Descriptors with a PckTp of -2 stay out of this total, although CalcGlassPrices goes
        // down to -2 and does price them.
        if (const TGlassDescr *glass = plane->GetGlassDescr(); glass && glass->PckTp >= -1)
            area += double(plane->GlassArea());
    }
    for (const TMainFrame *sash : Sashes)
        sash->SumGlassAreas(area);
}

// Prices only the openings of this frame; CalcMaterials calls it again for each sash. Every
// opening's costs are rebuilt in its descriptor and then added to purchase and sale. Without the
// hardware module or the profile base nothing is touched, so descriptors keep their former costs.
void TMainFrame::CalcGlassPrices(double &purchase, double &sale, int32_t &counter, double windowArea,
                                 double totalGlassArea, double &weight, bool ignoreSwitches)
{
    if (!FurDM || !OVBase)
        return;
    TMainFrame *root = GetRootFrame(this);
    const TDesignWindow *window = root->GetActiveForm();
    const int32_t pos = window ? window->PositionNumber() : 0;
    const char material = GetMaterialCode();
    for (TPlane *plane : Planes) {
        if (IsPlaneOccupied(plane))
            continue;
        TGlassDescr *glass = plane->GetGlassDescr();
        if (!glass || (!ignoreSwitches && plane->IsGlassSwitchedOff()) || glass->PckTp < -2)
            continue;
        // Sandwich panels are counted as well as glass units, but skipped openings are not.
        ++counter;
        const double perimeter = GlassPerimeter(*this, *plane, OVBase->GetGlassDelta(ProfSysId, plane->SideProfile()));
        const double area = double(plane->GlassArea());
        // The window's area is split in proportion to the glass: 1.2 of a total of 2 in a window
        // of 3 gives 1.2 * 3 / 2 = 1.8. A total of 0 would divide by zero, so the opening's own
        // area stands in.
        const double share = totalGlassArea != 0 ? area * windowArea / totalGlassArea : area;
        // The descriptor still holds the costs of an earlier pass, and the pieces below would pile
        // up on them.
        glass->CostZkup = 0;
        glass->CostProd = 0;
        double width = 0, height = 0;
        // The allowance is in millimetres, so it is divided by the scale to reach drawing units.
        // It is passed negative and is looked up by the root's profile system, while the perimeter
        // above uses this frame's own.
        plane->GlassSize(width, height, -OVBase->GetGlassDelta(root->ProfSysId, plane->SideProfile()) / Scale);

        double s = 0, p = 0;
        if (glass->IsSandwich()) {
            // The panel is priced by its area in mm2 like a profile by its length.
            const int32_t panel = glass->GlsTp[0];
            const double mm2 = area * 1000000;
            FurDM->CalcProfileCost(1, &panel, pos, QStringLiteral("сэндвич"), false, uint8_t(PaintParam), material, s,
                                   p, &mm2);
            AddPriced(*glass, s, p);
            if (PaintSurcharge) {
                // The surcharge call takes purchase before sale, the reverse of CalcProfileCost,
                // so the two must not be swapped to match.
                double surchargeSale = 0, surchargePurchase = 0;
                PaintSurcharge(panel, mm2, uint8_t(glass->FlrTp[0]), 'S', surchargePurchase, surchargeSale, 1,
                               FurDM->GetPricePart());
                AddPriced(*glass, surchargeSale, surchargePurchase);
            }
        } else {
            // The unit is priced straight into the descriptor, and any glazing bars are then added
            // on top. Only this branch adds to the weight.
            FurDM->CalcGlassPrice(glass->IdProv, glass->PckTp, material, glass->CostProd, glass->CostZkup,
                                  plane->GlassShapeCode(), int32_t(OpeningType), share, perimeter, area, glass->FlrTp,
                                  glass->GlsTp, glass->FlrSz, glass->GlsSz);
            weight += GlassWeight(glass, width, height);
            if (TShpros *set = plane->FindMuntinSet()) {
                // The set has to be attached and its junctions counted before Count is read, as
                // the price factor is chosen by that number.
                set->Attach(plane);
                set->CountJuncs();
                const int32_t junctions = set->Juncs->Count();
                const double factor = GetShprosPriceFactor(set->GetSystem(), junctions, FurDM);
                double length = 0;
                int32_t needed = 0;
                set->GetLengthAndJunctions(length, needed);
                const int32_t profile = set->GetProfile();
                FurDM->CalcProfileCost(1, &profile, pos, QStringLiteral("сегменты шпросы"), false, 0, material, s, p,
                                       &length);
                AddPriced(*glass, s, p, factor);
                const double one = 1;
                // Connectors are priced one by one with a quantity of 1, each under the same
                // factor as the segments.
                for (const TShJunction &junction : set->Juncs->Items) {
                    FurDM->CalcProfileCost(1, &junction.ConnectorId, pos, QStringLiteral("соединители шпросов"), false,
                                           0, material, s, p, &one);
                    AddPriced(*glass, s, p, factor);
                }
            }
        }
        // Only now does the descriptor hold all its pieces, so the totals are taken once per
        // opening at the end.
        sale += glass->CostProd;
        purchase += glass->CostZkup;
    }
}
