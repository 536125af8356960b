/*
 * Spells an amount of money in Russian words. WholeWords goes from billions down to units, adding
 * the words of each group with its name in the plural form chosen by RussianPluralForm. It takes
 * the whole part off the caller's amount and leaves the fraction, which NumberToWords can then
 * write as kopecks in digits. Amounts not above 0.009 or from 1e12 up give an empty string.
 */
#include "designer/reports/AmountInWords.h"

#include "designer/reports/Rounding.h"

#include <QStringView>

#include <cmath>

namespace {

// Each word carries its own trailing space and index 0 is empty, so digits can be appended without
// checks for zeros or separators.
constexpr QStringView Hundreds[10] = {u"", u"сто ", u"двести ", u"триста ", u"четыреста ",
    u"пятьсот ", u"шестьсот ", u"семьсот ", u"восемьсот ", u"девятьсот "};
constexpr QStringView Tens[10] = {u"", u"десять ", u"двадцать ", u"тридцать ", u"сорок ",
    u"пятьдесят ", u"шестьдесят ", u"семьдесят ", u"восемьдесят ", u"девяносто "};
constexpr QStringView Units[10] = {u"", u"один ", u"два ", u"три ", u"четыре ", u"пять ",
    u"шесть ", u"семь ", u"восемь ", u"девять "};
// Indexed by the units digit of 11 to 19.
constexpr QStringView Teens[10] = {u"", u"одиннадцать ", u"двенадцать ", u"тринадцать ",
    u"четырнадцать ", u"пятнадцать ", u"шестнадцать ", u"семнадцать ", u"восемнадцать ",
    u"девятнадцать "};
// "тысяча" is feminine: one and two thousand read "одна", "две".
constexpr QStringView FeminineUnits[3] = {u"", u"одна ", u"две "};
constexpr QStringView Zero = u"ноль ";

struct Group {
    double divisor;
    QStringView stem;
    QStringView endings[3]; // by plural form 1, 2, 3
    bool feminine;
};

constexpr Group Groups[4] = {
    {1e9, u"миллиард", {u" ", u"а ", u"ов "}, false},
    {1e6, u"миллион", {u" ", u"а ", u"ов "}, false},
    {1e3, u"тысяч", {u"а ", u"и ", u" "}, true},
    {1, u"рубл", {u"ь ", u"я ", u"ей "}, false},
};
// A reference to the table entry, not a copy: WholeWords recognises the units group by comparing
// addresses.
constexpr const Group &RoubleGroup = Groups[3];
// The units of another currency: its name follows the number's words as it is written.
constexpr Group OtherCurrencyGroup = {1, u"", {u"", u"", u""}, false};

constexpr QStringView KopeckEndings[3] = {u"йка", u"йки", u"ек"};

// Words for 1 to 999 of one group.
void appendHundreds(QString &text, int value, bool feminine)
{
    text += Hundreds[value / 100];
    const int lastTwo = value % 100;
    // 11 to 19 are single words: 112 gives "сто " and Teens[2], "двенадцать ". 10 is not among
    // them and comes from Tens[1] with an empty unit.
    if (lastTwo >= 11 && lastTwo <= 19) {
        text += Teens[lastTwo - 10];
        return;
    }
    text += Tens[lastTwo / 10];
    const int unit = lastTwo % 10;
    text += feminine && (unit == 1 || unit == 2) ? FeminineUnits[unit] : Units[unit];
}

} // namespace

int RussianPluralForm(int n)
{
    const int lastTwo = n % 100;
    // This range goes first, since its last digits would mislead: 11 and 111 take form 3, but 21
    // and 121 take form 1.
    if (lastTwo >= 10 && lastTwo <= 20)
        return 3;
    const int last = n % 10;
    if (last == 1)
        return 1;
    if (last >= 2 && last <= 4)
        return 2;
    return 3;
}

namespace {

// The words of the amount's whole part, each group with its name, the last one that of unit.
QString WholeWords(double &amount, const Group &unit)
{
    QString text;
    for (const Group &listed : Groups) {
        const Group &group = &listed == &RoubleGroup ? unit : listed;
        const double count = std::trunc(amount / group.divisor);
        amount -= count * group.divisor;
        const int value = static_cast<int>(count);
        if (value == 0) {
            // Empty higher groups vanish with their names, but the units group always adds its
            // name: 2000 gives "две тысячи рублей ", and a whole part of 0 gives "ноль рублей ".
            if (&listed != &RoubleGroup)
                continue;
            if (text.isEmpty())
                text += Zero;
        } else {
            appendHundreds(text, value, group.feminine);
        }
        text += group.stem;
        text += group.endings[RussianPluralForm(value) - 1];
    }
    return text;
}

bool IsRoubles(const QString &currency)
{
    return currency.trimmed().isEmpty() || currency.trimmed().startsWith(u"руб", Qt::CaseInsensitive);
}

} // namespace

QString WholeAmountInWords(double amount, const QString &currency)
{
    if (IsRoubles(currency))
        return NumberToWords(amount, false, false);
    // Written as a negation so that NaN, for which every comparison is false, is rejected too.
    if (!(amount > 0.009) || amount >= 1e12)
        return {};
    amount = RoundToStep(0.01, amount);
    // The currency is not inflected and the fraction is dropped after rounding to 0.01: 5.75 with
    // "EUR" gives "Пять EUR", and 1.999 gives "Два EUR".
    QString text = WholeWords(amount, OtherCurrencyGroup) + currency.trimmed();
    text[0] = text[0].toUpper();
    return text;
}

QString NumberToWords(double amount, bool withKopecks, bool allCapitals)
{
    if (!(amount > 0.009) || amount >= 1e12)
        return {};
    amount = RoundToStep(0.01, amount);

    QString text = WholeWords(amount, RoubleGroup);

    if (withKopecks) {
        // Only the fraction is left in amount by now: 1.21 leaves 0.21, which gives "21 копейка".
        // Rounding before choosing the ending keeps it in step with the printed digits when the
        // product is 14.999 instead of 15.
        const double kopecks = amount * 100;
        text += QString::asprintf("%02.0f копе", kopecks);
        text += KopeckEndings[RussianPluralForm(static_cast<int>(RoundHalfUp(kopecks))) - 1];
    }

    if (allCapitals)
        return text.toUpper();
    // The text has a first character because WholeWords writes at least "ноль ". Without kopecks
    // the result ends with a space, as in "Пять рублей ".
    text[0] = text[0].toUpper();
    return text;
}
