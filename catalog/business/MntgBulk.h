#pragma once
#include "catalog/business/MntgDM.h"

// What a run over many elements or costs left undone: each write commits on its own, so a run
// goes on past a failure and says at the end how many failed.
struct TBulkOutcome {
    int Failed = 0;
    QString FirstError;
    void Count(bool ok, const TMntgDM &dm);
};

// Shows one error message when anything failed.
void ReportBulkOutcome(const TBulkOutcome &outcome);

// Copy modes of a template: its prices onto the operations a target shares with it, all its
// operations onto a cleared target, or the operations a target lacks.
enum class TTemplateMode { Prices = 0, All = 1, Missing = 2 };

TBulkOutcome CopyInstallationTemplate(TMntgDM &dm, int32_t templateId, const std::vector<int32_t> &targets,
                                      TTemplateMode mode);

struct TPriceBand {
    double From = 0, To = 0;
    vh::Currency Sale, Purchase;
};

// The prices of the bulk tool: one sale and purchase price, a price table, or K·X+B of each.
struct TBulkPrices {
    enum class Mode { Direct = 0, Table = 1, Recalculate = 2 } Kind = Mode::Direct;
    vh::Currency Sale, Purchase;
    std::vector<TPriceBand> Table;
    vh::Currency SaleK{10000}, SaleB, PurchaseK{10000}, PurchaseB;
};

// A cost as the list shows it.
struct TListedCost {
    int32_t Id = 0;
    vh::Currency Cost, CostZakup;
};

TBulkOutcome SetInstallationPrices(TMntgDM &dm, const std::vector<TListedCost> &costs, const TBulkPrices &prices);
