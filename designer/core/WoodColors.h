#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The text cut to size - 1 bytes and a zero byte after it; the bytes behind stay.
void WriteFixedText(char *field, int size, const QString &text);
// The text up to the first zero byte, or the whole field without one.
QString ReadFixedText(const char *field, int size);

// A zero-terminated Windows-1251 text in a field of N bytes, as the colour records hold it.
// Writing a text overwrites its bytes and its terminator only: the bytes behind the terminator
// keep what they held, and a comparison of two fields sees them too.
template <int N>
class TFixedText {
public:
    TFixedText &operator=(const QString &text)
    {
        WriteFixedText(m_bytes.data(), N, text);
        return *this;
    }
    QString text() const { return ReadFixedText(m_bytes.data(), N); }
    operator QString() const { return text(); }
    bool isEmpty() const { return m_bytes[0] == 0; }
    qsizetype size() const { return text().size(); }
    std::array<char, N> &bytes() { return m_bytes; }
    const std::array<char, N> &bytes() const { return m_bytes; }
    // Every byte, the terminator and what lies behind it included.
    friend bool operator==(const TFixedText &a, const TFixedText &b) { return a.m_bytes == b.m_bytes; }
    friend bool operator==(const TFixedText &a, const QString &b) { return a.text() == b; }

private:
    std::array<char, N> m_bytes{};
};

// One range of a component's consumption table.
struct TColorCostRange {
    int32_t From = 0;
    int32_t To = 0;
    double Norm = 0;
    double Consumption = 0;
};

// A paint component of a cost entry (a WD_CL_KRAS_COMP row): the row, its component, the
// component's purchase cost per square metre and kind, and its consumption ranges.
struct TColorCostComponent {
    int32_t Id = 0;
    int32_t ComponId = 0;
    double ZcupCost = 0;
    int32_t Type = 0;
    std::vector<TColorCostRange> Ranges;
};

// The production cost of a colour in one profile system, with its components.
struct TColorCostEntry {
    int32_t SysId = 0;
    double ProdCost = 0;
    std::vector<TColorCostComponent> Components;
};

// The values of a colour definition, copied as one block.
struct TColorDefValues {
    int32_t ColorId = 0;
    double K = 0;
    double B = 0;
    int32_t BaseAmount = 0; // 1000 when loaded from the database
    double Norm = 0;
    int32_t Weight = 0;
    int32_t UserColorId = 0; // the user colour (WD_CL_USER) it was loaded from
    int32_t Type = 0;
    int32_t NotStd = 0;
    int32_t RAL = 0; // not 0 for a RAL colour
    int32_t Base = 0;
    TFixedText<51> Description; // M_DESCR, at most 50 characters
    int32_t Manual = 0;
    double KPrW = 0; // the production coefficient of the material
};

// One colour definition of a wooden construction: the colour, its painting parameters and its
// cost tables. The cost entries may be another definition's, which frees them; a definition
// frees only entries it owns. A copy never shares the entries with its source.
struct TColorDef : TColorDefValues {
    static constexpr int DescriptionLength = 50; // M_DESCR, stored in 51 bytes with its zero

    std::shared_ptr<std::vector<TColorCostEntry>> Entries;
    uint8_t OwnsEntries = 0;

    TColorDef() = default;
    // A deep copy, which owns its entries when it has any.
    TColorDef(const TColorDef &source) { Assign(*this, source); }
    TColorDef &operator=(const TColorDef &source) { return Assign(*this, source); }
    ~TColorDef() { Clear(); }

    // Deep copy: every value, the description's 51 bytes and copies of the entries, which the
    // destination then owns when there are any.
    static TColorDef &Assign(TColorDef &destination, const TColorDef &source);
    // The same colour: id, type, non-standard, RAL, base, manual and all 51 bytes of the
    // description. The painting coefficients, the loading values and the entries take no part.
    static bool Equals(const TColorDef &a, const TColorDef &b);

    // Everything 0 and the entries forgotten, not freed.
    void Init();
    // Frees the entries when they are this definition's own; forgets them in every case.
    void Clear();
    // The description cut to its stored length.
    void SetDescription(const QString &text) { Description = text.left(DescriptionLength); }
};

// The colour set of a wooden or wood-aluminium construction: the inside and outside colour, how
// the set was chosen and the text that names both colours.
struct TWoodColors {
    int32_t Mode = 0;          // MODE of the user colour the set was loaded from; 0 when reset
    int32_t TwoColors = 0;     // 1 when the inside and outside definitions differ
    TColorDef Inside;
    TColorDef Outside;
    // The outside description, '@', the inside description, '@': at most 255 characters.
    TFixedText<256> Description;

    TWoodColors() { Reset(); }
    TWoodColors(const TWoodColors &source) { Assign(*this, source); }
    TWoodColors &operator=(const TWoodColors &source) { return Assign(*this, source); }
    ~TWoodColors() { Clear(); }

    // Mode, two-sided, the inside and then the outside definition (deep copies) and the
    // description's 256 bytes.
    static TWoodColors &Assign(TWoodColors &destination, const TWoodColors &source);
    // Mode, two-sided, both definitions (TColorDef::Equals) and every byte of the description.
    static bool Equals(const TWoodColors &a, const TWoodColors &b);
    // Mode, flags, definitions and description 0; the definitions' entries forgotten, not freed.
    void Reset();
    // Frees the definitions' own entries, then resets.
    void Clear();
    // The outside and inside definitions exchanged, as a door that opens outward sees them.
    void SwapOutInColors() { std::swap(Inside, Outside); }
};
