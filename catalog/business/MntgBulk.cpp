/*
 * Applies one change to many installation elements or costs. Both runs call the data module once
 * per write, and each such write commits separately, so earlier successes stay when a later one
 * fails. Every result goes through TBulkOutcome, which the caller can hand to ReportBulkOutcome
 * for a single message at the end.
 */
#include "catalog/business/MntgBulk.h"

#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <algorithm>

void TBulkOutcome::Count(bool ok, const TMntgDM &dm)
{
    if (ok)
        return;
    // The text is taken at once, because the next failing write replaces the module's last error.
    // Later failures only raise the number.
    if (Failed++ == 0)
        FirstError = dm.LastError();
}

void ReportBulkOutcome(const TBulkOutcome &outcome)
{
    if (outcome.Failed == 0)
        return;
    vh::ui::messageBox(QStringLiteral("Не записано: %1. Первая ошибка: %2").arg(outcome.Failed).arg(outcome.FirstError),
                       vh::ui::applicationTitle(), vh::ui::MbOk | vh::ui::MbIconError);
}

namespace {

// Unit and prices play no part in the match.
bool SameOperation(const TTemplateCost &a, const TTemplateCost &b)
{
    return a.Oper == b.Oper && a.OperTypeId == b.OperTypeId;
}

} // namespace

TBulkOutcome CopyInstallationTemplate(TMntgDM &dm, int32_t templateId, const std::vector<int32_t> &targets,
                                      TTemplateMode mode)
{
    TBulkOutcome outcome;
    // Read once before any target is changed, so clearing a target cannot alter the rows being
    // copied.
    const auto source = dm.TemplateCosts(templateId);
    for (int32_t target : targets) {
        const auto existing = dm.TemplateCosts(target);
        const auto has = [&](const TTemplateCost &row) {
            return std::any_of(existing.begin(), existing.end(),
                               [&](const auto &e) { return SameOperation(e.second, row); });
        };
        if (mode == TTemplateMode::Prices) {
            for (const auto &[id, row] : source)
                for (const auto &[targetCost, targetRow] : existing)
                    if (SameOperation(row, targetRow))
                        outcome.Count(dm.SetCostPrices(targetCost, row.Cost, row.CostZakup), dm);
            continue;
        }
        const bool clear = mode == TTemplateMode::All;
        if (clear)
            outcome.Count(dm.ClearElementCosts(target), dm);
        // An element that is not live has no key; it is skipped and not counted as a failure.
        const auto key = dm.ElementKey(target);
        if (!key)
            continue;
        // After a clear, existing still holds the rows read before it, so has must not be asked
        // then.
        for (const auto &[id, row] : source)
            if (clear || existing.empty() || !has(row))
                outcome.Count(dm.CopyTemplateCost(row, target, (*key)[0], (*key)[1], (*key)[2]), dm);
    }
    return outcome;
}

TBulkOutcome SetInstallationPrices(TMntgDM &dm, const std::vector<TListedCost> &costs, const TBulkPrices &prices)
{
    TBulkOutcome outcome;
    for (const TListedCost &cost : costs) {
        switch (prices.Kind) {
        case TBulkPrices::Mode::Direct:
            outcome.Count(dm.SetCostPrices(cost.Id, prices.Sale, prices.Purchase), dm);
            break;
        case TBulkPrices::Mode::Table: {
            // Bands are added only to an emptied table; otherwise new ones would mix with the old.
            const bool cleared = dm.ClearCostTable(cost.Id);
            outcome.Count(cleared, dm);
            if (cleared)
                for (const TPriceBand &band : prices.Table)
                    outcome.Count(dm.AddCostTableRow(cost.Id, band.From, band.To, band.Sale, band.Purchase), dm);
            break;
        }
        case TBulkPrices::Mode::Recalculate:
            // Works from the listed prices without rereading them: 200 with factor 1.1 and addend
            // 5 becomes 225.
            outcome.Count(dm.SetCostPrices(cost.Id, cost.Cost * prices.SaleK + prices.SaleB,
                                           cost.CostZakup * prices.PurchaseK + prices.PurchaseB),
                          dm);
            break;
        }
    }
    return outcome;
}
