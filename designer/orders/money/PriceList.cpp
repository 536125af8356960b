/*
 * Turns a price block into a list of KEY=value lines and takes such a list back into a block.
 * FormatPriceInfo writes the lines through the small number formatters; ApplyPriceChange reads
 * them through a ChangeReader into a copy and replaces the block only if all the amounts it needed
 * were good. Lookups share ValueOf, which ignores case and takes the first matching line.
 * GetPriceValue formats the full list and reads one line of it.
 */
#include "designer/orders/money/PriceList.h"

#include <QByteArray>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

using A = TPriceAmount;
using F = TPriceFlag;

QString Comma(QString text) { return text.replace(QLatin1Char('.'), QLatin1Char(',')); }

// Makes 1234.5 into 1235 and 1234.25 into 1234. The sum is done in double so that a large amount
// does not lose the half to single precision.
QString Whole(float amount) { return QString::number(static_cast<qint64>(std::trunc(double(amount) + 0.5))); }

QString TwoDecimals(float amount) { return Comma(QString::number(double(amount), 'f', 2)); }

// The shortest text that reads back as the same single-precision amount.
QString Plain(float amount)
{
    // to_chars writes no terminating zero, so the length comes from result.ptr. 0.1f becomes 0,1
    // and not the longer digits of its double value; 32 bytes hold any shortest float.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount);
    return Comma(QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer)));
}

QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The value of key's first line, or none.
std::optional<QString> ValueOf(const QStringList &list, const QString &key)
{
    for (const QString &line : list) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Only the first = splits the line, so a value may itself contain one. A line without = is
        // passed over, and KEY= yields an empty value, which is not the same as none.
        if (eq >= 0 && line.left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return std::nullopt;
}

std::optional<float> NumberOf(const QStringList &list, const QString &key)
{
    const std::optional<QString> text = ValueOf(list, key);
    if (!text)
        return std::nullopt;
    QString value = text->trimmed();
    value.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return static_cast<float>(number);
}

// Reads the list into a block, stopping at the first value that is no number.
class ChangeReader {
public:
    ChangeReader(TPriceStruct &block, const QStringList &list) : m_block(block), m_list(list) {}

    // Once false it stays false and later amounts are skipped, so one check at the end is enough.
    bool ok() const { return m_ok; }
    bool has(const char *key) const { return ValueOf(m_list, QLatin1String(key)).has_value(); }
    // A missing key, or any text but exactly 1, counts as off.
    bool flag(const char *key) const { return ValueOf(m_list, QLatin1String(key)) == QStringLiteral("1"); }
    void amount(const char *key, A slot)
    {
        if (!m_ok)
            return;
        if (const std::optional<float> value = NumberOf(m_list, QLatin1String(key)))
            m_block.Set(slot, *value);
        else
            m_ok = false;
    }
    void handOrCalculated(const char *key, const char *flagKey, A hand, A calculated)
    {
        amount(key, flag(flagKey) ? hand : calculated);
    }
    void setFlag(const char *key, F slot) { m_block.Set(slot, flag(key)); }

private:
    TPriceStruct &m_block;
    const QStringList &m_list;
    bool m_ok = true;
};

} // namespace

QStringList FormatPriceInfo(const TPriceStruct &b, const TPriceCurrency &currency)
{
    QStringList list;
    const auto add = [&list](const char *key, const QString &value) {
        if (!value.isEmpty())
            list << QLatin1String(key) + QLatin1Char('=') + value;
    };
    // For the item groups a bare key such as DOP carries the calculated amount, H_DOP the hand one
    // and C_DOP the flag that chooses between them.
    add("WIN", Whole(b.Get(A::winprice)));
    add("KONS_WIN", Whole(b.Get(A::winprice_kons)));
    add("AL_WIN", TwoDecimals(b.Get(A::al_win)));
    // The item groups keep their kopecks: the panel shows them beside lines priced to the kopeck.
    add("DOP", TwoDecimals(b.Get(A::dop_kons)));
    add("OTLIV", TwoDecimals(b.Get(A::otliv_kons)));
    add("PODOK", TwoDecimals(b.Get(A::podok_kons)));
    add("SETKI", TwoDecimals(b.Get(A::setki_kons)));
    add("DELIV", TwoDecimals(b.Get(A::delivery_kons)));
    add("FLOOR", TwoDecimals(b.Get(A::floor_kons)));
    add("PACK", TwoDecimals(b.Get(A::pack_kons)));
    add("MONT", TwoDecimals(b.Get(A::mont_kons)));
    add("DEMONT", TwoDecimals(b.Get(A::demont_kons)));
    add("OTDELKA", TwoDecimals(b.Get(A::otdelka_kons)));
    add("C_WIN", Flag(b.Get(F::is_change_win_price)));
    add("C_DOP", Flag(b.Get(F::is_change_dop_price)));
    add("C_OTLIV", Flag(b.Get(F::is_change_otliv_price)));
    add("C_PODOK", Flag(b.Get(F::is_change_podok_price)));
    add("C_SETKI", Flag(b.Get(F::is_change_setki_price)));
    add("H_DOP", TwoDecimals(b.Get(A::dop)));
    add("H_OTLIV", TwoDecimals(b.Get(A::otliv)));
    add("H_PODOK", TwoDecimals(b.Get(A::podok)));
    add("H_SETKI", TwoDecimals(b.Get(A::setki)));
    add("TOTAL", TwoDecimals(b.Get(A::total)));
    add("CHARGE", Plain(b.Get(A::charge_kons)));
    add("DISCHARGE", Plain(b.Get(A::discharge_kons)));
    add("H_DISCHARGE", Plain(b.Get(A::discharge)));
    add("H_FLOOR", Plain(b.Get(A::floor)));
    add("H_DELIVERY", Plain(b.Get(A::delivery)));
    add("H_CHARGE", Plain(b.Get(A::charge)));
    add("C_FLOOR", Flag(b.Get(F::is_change_floor)));
    add("C_DELIVERY", Flag(b.Get(F::is_change_delivery)));
    add("C_DISCHARGE", Flag(b.Get(F::is_change_discharge)));
    add("C_CHARGE", Flag(b.Get(F::is_change_charge)));
    add("C_PACK", Flag(b.Get(F::is_change_pack)));
    add("H_PACK", Plain(b.Get(A::package)));
    add("C_MONT", Flag(b.Get(F::is_change_mont)));
    add("H_MONT", Plain(b.Get(A::montage)));
    add("C_DEMONT", Flag(b.Get(F::is_change_demont)));
    add("H_DEMONT", Plain(b.Get(A::demontage)));
    add("C_OTDELKA", Flag(b.Get(F::is_change_otdelka)));
    add("H_OTDELKA", Plain(b.Get(A::otdelka)));
    add("OTKOS", TwoDecimals(b.Get(A::otkos_kons)));
    add("H_OTKOS", TwoDecimals(b.Get(A::otkos)));
    add("C_OTKOS", Flag(b.Get(F::is_change_otkos)));
    add("CURR_NAME", currency.Name);
    add("CURR_VAL", Plain(static_cast<float>(currency.Rate)));
    add("CURR_ID", currency.Id);
    return list;
}

bool ApplyPriceChange(TPriceStruct &block, const QStringList &list)
{
    // Read into a copy: a bad value leaves the block as it was.
    QByteArray bytes(block.Data(), TPriceStruct::Size);
    // copy works on the memory of bytes, so bytes must outlive it, and what r writes lands there.
    TPriceStruct copy(bytes.data());
    ChangeReader r(copy, list);
    r.amount("WIN", A::winprice);
    r.amount("AL_WIN", A::al_win);
    // With C_DOP=1 the number under DOP is the hand amount and dop_kons keeps its old value;
    // otherwise it goes to dop_kons and dop is kept. The H_ lines are not read here.
    r.handOrCalculated("DOP", "C_DOP", A::dop, A::dop_kons);
    r.handOrCalculated("OTLIV", "C_OTLIV", A::otliv, A::otliv_kons);
    r.handOrCalculated("PODOK", "C_PODOK", A::podok, A::podok_kons);
    r.handOrCalculated("SETKI", "C_SETKI", A::setki, A::setki_kons);
    r.setFlag("C_WIN", F::is_change_win_price);
    // These four are required and go to the calculated slots whatever the flags; the loop further
    // down also writes the hand slot when the flag is 1.
    r.amount("PACK", A::pack_kons);
    r.amount("MONT", A::mont_kons);
    r.amount("DEMONT", A::demont_kons);
    r.amount("OTDELKA", A::otdelka_kons);
    r.amount("TOTAL", A::total);
    r.setFlag("C_DOP", F::is_change_dop_price);
    r.setFlag("C_OTLIV", F::is_change_otliv_price);
    r.setFlag("C_PODOK", F::is_change_podok_price);
    r.setFlag("C_SETKI", F::is_change_setki_price);
    struct Optional {
        const char *key, *flagKey;
        A hand, calculated;
        F flag;
    };
    // Unloading and loading are taken only together with their flag.
    for (const Optional &o :
         {Optional{"DISCHARGE", "C_DISCHARGE", A::discharge, A::discharge_kons, F::is_change_discharge},
          Optional{"CHARGE", "C_CHARGE", A::charge, A::charge_kons, F::is_change_charge}})
        if (r.has(o.key) && r.has(o.flagKey)) {
            // With only one of the two lines present nothing is read, and the list is not refused
            // for it.
            r.handOrCalculated(o.key, o.flagKey, o.hand, o.calculated);
            r.setFlag(o.flagKey, o.flag);
        }
    // These go into the calculated slot when the list has no flag for them.
    for (const Optional &o : {Optional{"FLOOR", "C_FLOOR", A::floor, A::floor_kons, F::is_change_floor},
                              Optional{"DELIV", "C_DELIVERY", A::delivery, A::delivery_kons, F::is_change_delivery},
                              Optional{"PACK", "C_PACK", A::package, A::pack_kons, F::is_change_pack},
                              Optional{"MONT", "C_MONT", A::montage, A::mont_kons, F::is_change_mont},
                              Optional{"DEMONT", "C_DEMONT", A::demontage, A::demont_kons, F::is_change_demont},
                              Optional{"OTDELKA", "C_OTDELKA", A::otdelka, A::otdelka_kons, F::is_change_otdelka}}) {
        // The amount is required on either path; only the flag is optional.
        if (r.has(o.flagKey)) {
            r.handOrCalculated(o.key, o.flagKey, o.hand, o.calculated);
            r.setFlag(o.flagKey, o.flag);
        } else {
            r.amount(o.key, o.calculated);
        }
    }
    if (r.has("C_OTKOS")) {
        r.setFlag("C_OTKOS", F::is_change_otkos);
        // The flag must be set first, because the slot is chosen by reading it back from copy.
        // With C_OTKOS present OTKOS is required; without it neither is looked at.
        r.amount("OTKOS", copy.Get(F::is_change_otkos) ? A::otkos : A::otkos_kons);
    }
    // Flags are still written after a failed amount, but only into the copy, which is dropped
    // here.
    if (!r.ok())
        return false;
    std::copy(bytes.cbegin(), bytes.cend(), block.Data());
    return true;
}

float GetPriceValue(const TPriceStruct &block, const TPriceCurrency &currency, const QString &key)
{
    // Going through the text gives the result the list's rounding: a winprice of 1234.5 asked for
    // as WIN comes back as 1235. A line whose value is no number gives 0.
    return NumberOf(FormatPriceInfo(block, currency), key).value_or(0.0f);
}

bool HasValueName(const QStringList &list, const QString &name) { return ValueOf(list, name).has_value(); }
