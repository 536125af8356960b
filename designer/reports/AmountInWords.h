#pragma once
#include <QString>

// Which of the three Russian plural forms goes with n: 1 ("рубль"), 2 ("рубля") or 3 ("рублей").
int RussianPluralForm(int n);

// A money amount in Russian words, e.g. "Двенадцать рублей 34 копейки". The rouble part ends with
// a blank; kopecks follow as two digits when asked for. Only the first letter is a capital unless
// `allCapitals`. Amounts not above 0.009 or of 1e12 and more give the empty text.
QString NumberToWords(double amount, bool withKopecks, bool allCapitals);

// The whole part of an amount in words with its currency: roubles (an empty name or one beginning
// "руб") as NumberToWords without kopecks, another currency's name as written after the number,
// e.g. "Триста пятнадцать у.е.".
QString WholeAmountInWords(double amount, const QString &currency);
