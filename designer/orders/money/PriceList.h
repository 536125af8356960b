#pragma once
#include "designer/orders/money/PriceStruct.h"

#include <QString>
#include <QStringList>

// The display currency as the price list names it: its short name, rate and code.
struct TPriceCurrency {
    QString Name;
    double Rate = 1;
    QString Id;
};

// The price list exchanged with the price panel: "KEY=value" lines in a fixed order, numbers with
// the decimal comma, flags "1" or "0". Whole amounts are the amount plus 0.5 cut toward zero, two
// decimals as "0.00", plain ones in their shortest form. CURR_NAME and CURR_ID are left out while
// they are empty.
QStringList FormatPriceInfo(const TPriceStruct &block, const TPriceCurrency &currency);

// Takes the panel's list into the block: amounts into their hand or calculated slot by the list's
// flags, the flags themselves; a part whose flag the list does not hold keeps its flag. A value
// that is missing or no number (a comma or a point as decimal separator) refuses the whole list:
// false and the block unchanged.
bool ApplyPriceChange(TPriceStruct &block, const QStringList &list);

// The value of key in the price list of the block, as a number; 0 for a key the list lacks.
float GetPriceValue(const TPriceStruct &block, const TPriceCurrency &currency, const QString &key);

// Whether the list has a line with that key (ignoring case).
bool HasValueName(const QStringList &list, const QString &name);
