#pragma once
#include <QString>
#include <cstdint>

class TOVBase;

// What a dealer's payment discipline (S_CUSTOMERS.MILL_PERMISSION with DEALER_BALANCE) says about
// an order of that dealer: saving is refused only on Objection; readiness for production is set
// only on Allowed.
struct TDealerVerdict {
    enum Kind : uint8_t {
        Allowed,      // no rule, an unknown dealer, or a rule the balance keeps
        Objection,    // the balance or the debt age breaks the rule; Text says which
        NoBalance,    // a rule that needs a balance the dealer has none of
        FinanceCheck, // the finance department decides (permission 3); Text says so
    };
    Kind Verdict = Allowed;
    QString Text;
};

inline constexpr int32_t DealerCreditLimitRule = 1;
inline constexpr int32_t DealerDebtAgeRule = 2;
inline constexpr int32_t DealerFinanceCheckRule = 3;

// The rule read afresh from the database; a failed dealer read counts as no rule.
TDealerVerdict CheckDealerBalance(TOVBase &base, int32_t dealerId);
