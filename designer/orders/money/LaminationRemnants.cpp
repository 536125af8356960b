/*
 * Charges what is left of the blanks that laminated bars are cut from. WalkBlanks works out the
 * remnant of one group's pieces, and CostRemnants prices it through the hardware module, first as
 * a length of the profile and then with the surcharge on top. A group that fails a check or finds
 * no price is skipped and adds nothing.
 */
#include "designer/orders/money/LaminationRemnants.h"

#include "designer/core/ProfileRecord.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/money/PaintSurchargeCalc.h"
#include "designer/orders/money/PriceParts.h"

#include <cmath>

TBlankWalk WalkBlanks(const std::vector<TLaminatedBar> &pieces, double blankLength)
{
    // With a positive blank length, Blanks * blankLength equals Used + Remnant at the end. Blank
    // 6000, pieces 2500, 2500, 2000: the third no longer fits after 5000, so 1000 is left and a
    // second blank opens, leaving 4000. Blanks 2, Used 7000, Remnant 5000.
    TBlankWalk walk;
    double open = 0; // the part of the open blank cut so far; 0: none open
    for (const TLaminatedBar &piece : pieces) {
        if (piece.Length <= 0)
            continue;
        walk.Used += piece.Length;
        if (blankLength <= 0)
            continue;
        // The open blank stays open across such a piece, so later short pieces can still fill it.
        if (piece.Length > blankLength) {
            const double blanks = std::ceil(piece.Length / blankLength);
            walk.Blanks += int32_t(blanks);
            walk.Remnant += blanks * blankLength - piece.Length;
            continue;
        }
        if (open > 0 && open + piece.Length > blankLength) {
            walk.Remnant += blankLength - open;
            open = 0;
        }
        if (open == 0)
            ++walk.Blanks;
        open += piece.Length;
    }
    if (open > 0)
        walk.Remnant += blankLength - open;
    return walk;
}

TRemnantCost CostRemnants(TOVBase &base, TFurDM &fur, const TPricePairs &pairs,
                          const std::vector<TLaminatedGroup> &groups)
{
    TRemnantCost cost;
    for (const TLaminatedGroup &group : groups) {
        if (group.Bars.empty() || group.Bars.front().Material != 'P' || (group.PaintFlags & (4 | 8)) == 0)
            continue;
        TProfileRecord head;
        base.GetProfDescr(group.ProfId, head);
        const TBlankWalk walk = WalkBlanks(group.Bars, head.ZAGLEN);
        if (walk.Remnant <= 0 || !fur.OpenPaintRates(group.ProfId))
            continue;
        // Fresh totals for each group: the two-face factor multiplies all they hold and must not
        // reach other groups' costs.
        double sale = 0, purchase = 0;
        double length = walk.Remnant;
        int32_t profId = group.ProfId;
        fur.SetPricePart(PricePart::Profiles - 1);
        if (!fur.CalcProfileCost(1, &profId, 0, QString(), true, uint8_t(group.PaintFlags), 'P', sale, purchase,
                                 &length))
            continue;
        CalcPaintSurcharge(fur, pairs, group.ProfId, length, uint8_t(group.PaintFlags), 'M', purchase, sale, true,
                           PricePart::Profiles - 1);
        cost.Sale += sale;
        cost.Purchase += purchase;
    }
    return cost;
}
