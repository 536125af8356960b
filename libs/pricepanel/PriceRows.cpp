/*
 * Turns the designer's price list into fifteen row values and check flags, and turns them back
 * into the list that is sent. The row table drives both directions: load() picks each value by the
 * row's rule, then sums the rows, then converts that sum, and sendList() writes the same rows
 * under their send keys. The total follows the values only when recalcTotal() runs, so a caller
 * that uses setValue() has to call it before the total is read or sent.
 */
#include "libs/pricepanel/PriceRows.h"

#include "platform/text/Numbers.h"

#include <cmath>

namespace vh::pricepanel {
namespace {

using enum PriceRow;
using enum ValueRule;
using enum BoxRule;

// Each entry is a key with the value 0, split at the semicolons to start the list sent back.
constexpr const char *SendTemplate =
    "WIN=0;C_WIN=0;AL_WIN=0;DOP=0;C_DOP=0;OTLIV=0;C_OTLIV=0;PODOK=0;C_PODOK=0;SETKI=0;C_SETKI=0;DELIV=0;"
    "FLOOR=0;PACK=0;MONT=0;DEMONT=0;OTDELKA=0;TOTAL=0;C_FLOOR=0;C_DELIVERY=0;C_DISCHARGE=0;C_CHARGE=0;"
    "CHARGE=0;DISCHARGE=0;C_PACK=0;C_MONT=0;C_DEMONT=0;C_OTDELKA=0;OTKOS=0;C_OTKOS=0";

// The entries must stand in the order of PriceRow, because priceRowEntry() uses the enum value as
// the index. The group texts are also compared with the panel's headings when the rows are
// created.
const std::array<PriceRowEntry, PriceRowCount> RowTable{{
    {Win, "Изделия", "Окна", "E_WINPRICE", "T_WINPRICE", "KONS_WIN", "WIN", "C_WIN", "WIN", 1, 2, HandWhenFlagged,
     Always},
    {AlWin, "Изделия", "Алюминий", "", "T_AL_WIN", "AL_WIN", "", "", "AL_WIN", 0, 3, Computed, NoBox},
    {Dop, "Дополнительная комплектация", "Профиль", "E_DOP", "T_DOP", "DOP", "H_DOP", "C_DOP", "DOP", 5, 6,
     HandWhenFlagged, Always},
    {Otliv, "Дополнительная комплектация", "Отливы", "E_OTLIV", "T_OTLIV", "OTLIV", "H_OTLIV", "C_OTLIV", "OTLIV", 7, 8,
     HandWhenFlagged, Always},
    {Otkos, "Дополнительная комплектация", "Откосы", "E_OTKOS", "T_OTKOS", "OTKOS", "H_OTKOS", "C_OTKOS", "OTKOS", 7, 8,
     HandWhenFlagged, WhenFlagPresent},
    {Podok, "Дополнительная комплектация", "ПДК", "E_PODOK", "T_PODOK", "PODOK", "H_PODOK", "C_PODOK", "PODOK", 9, 10,
     HandWhenFlagged, Always},
    {Setki, "Дополнительная комплектация", "Сетки", "E_SETKI", "T_SETKI", "SETKI", "H_SETKI", "C_SETKI", "SETKI", 11,
     12, HandWhenFlagged, Always},
    {Pack, "Дополнительная комплектация", "Пакеты", "E_PACKAGE", "T_PACKAGE", "PACK", "H_PACK", "C_PACK", "PACK", 5, 4,
     HandWhenBothPresent, WhenFlagPresent},
    {Demont, "Монтаж", "Материалы", "E_DEMONTAGE", "T_DEMONTAGE", "DEMONT", "H_DEMONT", "C_DEMONT", "DEMONT", 5, 13,
     HandWhenBothPresent, WhenFlagPresent},
    {Mont, "Монтаж", "Монтаж", "E_MONTAGE", "T_MONTAGE", "MONT", "H_MONT", "C_MONT", "MONT", 5, 14, HandWhenBothPresent,
     WhenFlagPresent},
    {Otdelka, "Монтаж", "Отделка", "E_OTDELKA", "T_OTDELKA", "OTDELKA", "H_OTDELKA", "C_OTDELKA", "OTDELKA", 5, 15,
     HandWhenBothPresent, WhenFlagPresent},
    {Delivery, "Сервис", "Доставка", "E_DELIVERY", "T_DELIVERY", "DELIV", "H_DELIVERY", "C_DELIVERY", "DELIV", 5, 17,
     HandWhenBothPresent, WhenFlagPresent},
    {Floor, "Сервис", "Подьем", "E_FLOOR", "T_FLOOR", "FLOOR", "H_FLOOR", "C_FLOOR", "FLOOR", 5, 18,
     HandWhenBothPresent, WhenFlagPresent},
    {Charge, "Сервис", "Погрузка", "E_CHARGE", "T_CHARGE", "CHARGE", "H_CHARGE", "C_CHARGE", "CHARGE", 5, 17,
     HandWhenPairPresent, WhenFlagPresent},
    {Discharge, "Сервис", "Разгрузка", "E_DISCHARGE", "T_DISCHARGE", "DISCHARGE", "H_DISCHARGE", "C_DISCHARGE",
     "DISCHARGE", 5, 18, HandWhenPairPresent, WhenFlagPresent},
}};

QString key(const char *name) { return QString::fromLatin1(name); }

// A missing flag counts as not set, and so does any text other than exactly "1".
bool flagSet(const PriceList &list, const char *flagKey) { return list.value(key(flagKey)) == QStringLiteral("1"); }

long double numberOf(const PriceList &list, const char *name)
{
    long double number = 0;
    if (const std::optional<QString> text = list.value(key(name)); text && vh::text::tryStrToFloat(*text, number))
        return number;
    return 0;
}

// Loading and unloading are taken from the list only as a complete pair.
bool pairPresent(const PriceList &list)
{
    for (const char *name : {"CHARGE", "C_CHARGE", "DISCHARGE", "C_DISCHARGE"})
        if (!list.contains(key(name)))
            return false;
    return true;
}

long double loadedValue(const PriceRowEntry &entry, const PriceList &list)
{
    // The rules differ when the flag is "1" but the hand key is missing: "DOP" then becomes 0, as
    // numberOf() finds nothing, while "DELIV" falls back to its computed value.
    switch (entry.valueRule) {
    case Computed:
        break;
    case HandWhenFlagged:
        return numberOf(list, flagSet(list, entry.flagKey) ? entry.handKey : entry.computedKey);
    case HandWhenBothPresent:
        if (list.contains(key(entry.flagKey)) && list.contains(key(entry.handKey)) && flagSet(list, entry.flagKey))
            return numberOf(list, entry.handKey);
        break;
    case HandWhenPairPresent:
        // One missing key of the four sets both the loading and the unloading row to 0, even if
        // the other row is complete.
        if (!pairPresent(list))
            return 0;
        return numberOf(list, flagSet(list, entry.flagKey) ? entry.handKey : entry.computedKey);
    }
    return numberOf(list, entry.computedKey);
}

} // namespace

const std::array<PriceRowEntry, PriceRowCount> &priceRowTable() { return RowTable; }

const PriceRowEntry &priceRowEntry(PriceRow row) { return RowTable[static_cast<size_t>(row)]; }

long long wholeAmount(long double value)
{
    // The trip through text does the cutting to 15 digits; if the text cannot be read back, the
    // uncut value is used.
    long double cleaned = vh::text::strToFloatDef(vh::text::floatToStr(value), value);
    // The half is added away from zero because trunc cuts towards it: -2,5 becomes -3,0 and gives
    // -3, where adding +0,5 would give -2.
    return vh::text::trunc(cleaned < 0 ? cleaned - 0.5L : cleaned + 0.5L);
}

void PriceRows::load(const PriceList &list)
{
    for (const PriceRowEntry &entry : RowTable) {
        const size_t i = index(entry.row);
        m_values[i] = loadedValue(entry, list);
        // A WhenFlagPresent row whose flag is missing keeps the check state it had before this
        // load, although its value has just been replaced.
        if (entry.boxRule == Always || (entry.boxRule == WhenFlagPresent && list.contains(key(entry.flagKey))))
            m_checked[i] = flagSet(list, entry.flagKey);
    }
    // The sum has to come first, since loadCurrency() multiplies m_total.
    recalcTotal();
    loadCurrency(list);
}

void PriceRows::recalcTotal()
{
    // Only the sum is rounded, not the rows: 10,4 and 10,4 make 20,8 and so 21, where rounded rows
    // would make 20.
    long double sum = 0;
    for (long double value : m_values)
        sum += value;
    m_total = wholeAmount(sum);
}

PriceList PriceRows::sendList() const
{
    PriceList list(key(SendTemplate).split(QLatin1Char(';')));
    for (const PriceRowEntry &entry : RowTable) {
        const size_t i = index(entry.row);
        list.setValue(key(entry.sendKey), vh::text::floatToStr(m_values[i]));
        // A row without a box has an empty flag key, so there is nothing to write for it.
        if (entry.boxRule != NoBox)
            list.setValue(key(entry.flagKey), m_checked[i] ? QStringLiteral("1") : QStringLiteral("0"));
    }
    list.setValue(QStringLiteral("TOTAL"), QString::number(m_total));
    return list;
}

// The conversion is worked out once per load, from the total the load left.
void PriceRows::loadCurrency(const PriceList &list)
{
    const std::optional<QString> name = list.value(QStringLiteral("CURR_NAME"));
    const std::optional<QString> rate = list.value(QStringLiteral("CURR_VAL"));
    const std::optional<QString> id = list.value(QStringLiteral("CURR_ID"));
    // All three keys are needed for a conversion; without one of them the total stands alone, and
    // the converted amount and format of an earlier load stay unused.
    if (!name || !rate || !id) {
        m_currencyDisplay = CurrencyDisplay::TotalOnly;
        return;
    }
    if (*id == QStringLiteral("STU")) {
        m_currencyDisplay = CurrencyDisplay::OwnCurrency;
        return;
    }
    // A rate that is no number counts as 1. With a total of 12000 and a rate of 0,025 the
    // converted total is 300.
    const double exchangeRate = static_cast<double>(vh::text::strToFloatDef(*rate, 1.0L));
    m_convertedTotal = wholeAmount(static_cast<long double>(m_total) * exchangeRate);
    // For the name "USD" this gives ,0.00USD'.';-,0.00USD'.' where the part after the semicolon
    // carries its own minus sign.
    m_convertedFormat = QStringLiteral(",0.00") + *name + QStringLiteral("'.';-,0.00") + *name + QStringLiteral("'.'");
    m_currencyDisplay = CurrencyDisplay::Converted;
}

} // namespace vh::pricepanel
