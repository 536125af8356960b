// The wooden frame's profile lines: one line per profile bar, cover strips through their
// connecting element, bars of role 2 as "STIL", and the decorative overlays billed per collinear
// group instead of per segment.
#include "designer/core/ProfileLookup.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/price/WorkLine.h"
#include "designer/model/price/WorkQuantity.h"
#include "designer/model/wood/WFrame.h"
#include "designer/util/DescrUtils.h"

#include <cmath>

namespace {

// Builds the lines in a local list, prices each one as it is made and adds it to the caller's
// running totals, which are not reset here. The finished list then replaces the frame's
// extra-profile slot as a whole, so a repeated run does not pile up lines. Drainage adds no cost
// and only empties its own slot.
const QString NoBarColorText = QStringLiteral("@@");
constexpr qsizetype ProfileColorTextLength = 128;

} // namespace

void TWFrame::CalcExtraProfiles(double &purchase, double &sale, bool onlyExtra, bool ignoreSwitches)
{
    std::vector<TWorkLine> lines;
    for (TImpost *bar : Bars) {
        const int32_t role = bar->ProfType;
        const bool extra = role == 2 || bar->IsCoverStrip();
        // Decorative bars are left out whatever the flags say, because the collinear groups below
        // bill them; a line here would count them twice.
        if ((onlyExtra && !extra) || bar->IsDecor || bar->DrawAsLineOnly() ||
            (!ignoreSwitches && bar->IsExcludedInFrame()))
            continue;
        TWorkLine line;
        line.Owner = bar;
        if (bar->IsCoverStrip()) {
            const int32_t connector = OVBase ? OVBase->FindIron(bar->ProfId, QStringLiteral("CRCK"), QString()) : 0;
            // An id of 0 means no connecting element, also when OVBase is missing. Such a strip
            // gets no line at all, not one for its bar profile.
            if (connector == 0 || (!ignoreSwitches && IsSwitchedOff(bar, connector, WorkElemKind::StripConnector)))
                continue;
            double stripLength = 0, tenonB = 0, tenonE = 0;
            bar->EndCutAllowances(stripLength, tenonB, tenonE);
            line.ElemId = connector;
            line.Quantity = WholeQuantity(stripLength);
            line.ExactLength = stripLength;
            line.Purpose = QStringLiteral("CRCK");
            // The strip's own text only decides whether it has a colour; the colour comes from the
            // frame's paint text. The cut follows the appended marker, so a text of 127 characters
            // keeps one @ and one of 128 keeps none.
            if (bar->ColorText != NoBarColorText)
                line.Color =
                    (GetDescrVariant(PaintText, GetHingeSideFlag()) + NoBarColorText).left(ProfileColorTextLength);
        } else {
            const double length = bar->GetStoredLength();
            line.ElemId = bar->ProfId;
            line.Quantity = WholeQuantity(length);
            line.ExactLength = length;
            line.Purpose = role == 2 ? QStringLiteral("STIL") : QString();
            if (bar->ColorText != NoBarColorText)
                line.Color = bar->ColorText.left(ProfileColorTextLength);
        }
        PriceWorkLine(line, QStringLiteral("профиль"), 0, line.Quantity);
        // The prices are read before the line is moved into the list.
        purchase += line.Purchase;
        sale += line.Sale;
        lines.push_back(std::move(line));
    }
    std::vector<std::unique_ptr<TDImpost>> groups;
    CollectCollinearBars(groups);
    for (const std::unique_ptr<TDImpost> &group : groups)
        group->AddCutRecords(lines, sale, purchase, true, true);
    Materials[ExtraProfileSlot] = std::move(lines);
}

void TWFrame::CalcDrainage(double &purchase, double &sale, bool ignoreSwitches)
{
    (void)purchase;
    (void)sale;
    (void)ignoreSwitches;
    Materials[DrainageSlot].clear();
}
