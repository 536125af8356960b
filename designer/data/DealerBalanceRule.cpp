/*
 * Judges a dealer by the payment rule stored for that dealer. The dealer's row selects the rule,
 * and the balance is queried only for the credit limit and debt age rules. No state is kept
 * between calls, so a changed rule or payment counts at the next check.
 */
#include "designer/data/DealerBalanceRule.h"

#include "designer/data/OVBase.h"

#include <cmath>

TDealerVerdict CheckDealerBalance(TOVBase &base, int32_t dealerId)
{
    QString name;
    int32_t permission = 0;
    double creditLimit = 0;
    int32_t creditDays = 0;
    if (!base.GetDealerInfo(dealerId, name, permission, creditLimit, creditDays))
        return {};
    if (permission == DealerFinanceCheckRule)
        return {TDealerVerdict::FinanceCheck,
                QStringLiteral("Готовность будет установлена после проверки лицом,\nответсвенным за финансовые "
                               "расчеты с дилером.\n")};
    // Unknown permission values end here as Allowed, without needing a balance.
    if (permission != DealerCreditLimitRule && permission != DealerDebtAgeRule)
        return {};
    double balance = 0;
    int32_t debtDays = 0;
    if (!base.GetDealerBalance(dealerId, balance, debtDays))
        return {TDealerVerdict::NoBalance, {}};
    // The limit is a whole amount; a balance just at minus the limit keeps the rule.
    if (permission == DealerCreditLimitRule && balance < -std::round(creditLimit))
        return {TDealerVerdict::Objection, QStringLiteral("Баланс дилера менее критической отметки.\n")};
    // The last permitted day still passes: with creditDays 30, a debt of 30 days is allowed and 31
    // is an objection.
    if (permission == DealerDebtAgeRule && debtDays > creditDays)
        return {TDealerVerdict::Objection,
                QStringLiteral("Время критического баланса дилера больше установленного срока.\n")};
    return {};
}
