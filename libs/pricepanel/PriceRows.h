#pragma once
#include "libs/pricepanel/PriceList.h"

#include <QString>
#include <array>
#include <cstdint>

// The fifteen price rows of the panel without their widgets: which keys of the designer's price
// list each row reads, the list the panel sends back, the total and its conversion into the
// order's second currency. Numbers are read and written with the process-wide decimal separator,
// which the panel keeps at ",".
namespace vh::pricepanel {

// In the order of the row table, which is also the order the controls are created in.
enum class PriceRow : uint8_t {
    Win,
    AlWin,
    Dop,
    Otliv,
    Otkos,
    Podok,
    Setki,
    Pack,
    Demont,
    Mont,
    Otdelka,
    Delivery,
    Floor,
    Charge,
    Discharge,
};
constexpr int PriceRowCount = 15;

// Which value a load puts into a row.
enum class ValueRule : uint8_t {
    Computed,            // the computed key only
    HandWhenFlagged,     // the hand key when the flag is "1"
    HandWhenBothPresent, // as above, but only when both the flag and the hand key are present
    HandWhenPairPresent, // as above, but only when the loading and unloading rows are both complete
};

// When a load sets a row's check box.
enum class BoxRule : uint8_t {
    NoBox,
    Always,
    WhenFlagPresent,
};

// One row of the panel: its group and controls, its keys in the price lists and how a load
// fills it.
struct PriceRowEntry {
    PriceRow row;
    const char *group;   // heading of the group
    const char *caption; // of the check box, or of the label when there is none
    const char *boxName; // empty when the row has no check box
    const char *editName;
    const char *computedKey;
    const char *handKey; // empty when the row has no hand value
    const char *flagKey;
    const char *sendKey;
    int boxTag;
    int editTag;
    ValueRule valueRule;
    BoxRule boxRule;
};

const std::array<PriceRowEntry, PriceRowCount> &priceRowTable();
const PriceRowEntry &priceRowEntry(PriceRow row);

// How the total is shown after a load: alone, with its conversion below it, or in the order's own
// currency, which needs no conversion.
enum class CurrencyDisplay : uint8_t { TotalOnly, Converted, OwnCurrency };

// Rounds to a whole amount, halves away from zero. The value is first cut to 15 significant
// digits, so that a decimal half that binary arithmetic left a hair below (1000 × 0,0285) still
// counts as a half.
long long wholeAmount(long double value);

class PriceRows {
public:
    long double value(PriceRow row) const { return m_values[index(row)]; }
    void setValue(PriceRow row, long double value) { m_values[index(row)] = value; }
    bool checked(PriceRow row) const { return m_checked[index(row)]; }
    void setChecked(PriceRow row, bool checked) { m_checked[index(row)] = checked; }

    // Takes the rows, the check boxes whose flag is present and the second currency from the
    // designer's list, and recomputes the total. A value that is missing or no number counts as 0.
    void load(const PriceList &list);

    // The rows' sum as a whole amount; the list's TOTAL never counts.
    long long total() const { return m_total; }
    void recalcTotal();

    // The list sent back: the thirty keys in their fixed order, each row under its send key,
    // the flags "1" or "0", the numbers in the general form.
    PriceList sendList() const;

    CurrencyDisplay currencyDisplay() const { return m_currencyDisplay; }
    // Set by a load that shows the conversion.
    long long convertedTotal() const { return m_convertedTotal; }
    const QString &convertedFormat() const { return m_convertedFormat; }

private:
    static size_t index(PriceRow row) { return static_cast<size_t>(row); }
    void loadCurrency(const PriceList &list);

    std::array<long double, PriceRowCount> m_values{};
    std::array<bool, PriceRowCount> m_checked{};
    long long m_total = 0;
    CurrencyDisplay m_currencyDisplay = CurrencyDisplay::TotalOnly;
    long long m_convertedTotal = 0;
    QString m_convertedFormat;
};

} // namespace vh::pricepanel
