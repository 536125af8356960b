#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// One range of a component's consumption table.
struct TColorCostRange {
    int32_t From = 0;
    int32_t To = 0;
    double Norm = 0;
    double Consumption = 0;
};

// A component of a cost entry: its data (ids and a cost, filled by the wood module) and its
// consumption ranges.
struct TColorCostComponent {
    int32_t Data[5] = {};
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
    QString Description;
    int32_t Manual = 0;
    double KPrW = 0;
};

// One colour definition of a wooden construction: the colour, its painting parameters and its
// cost tables. The cost entries may be another definition's, which frees them; a definition
// frees only entries it owns.
struct TColorDef : TColorDefValues {
    static constexpr int DescriptionLength = 50; // M_DESCR, stored in 51 bytes with its zero

    std::shared_ptr<std::vector<TColorCostEntry>> Entries;
    uint8_t OwnsEntries = 0;

    TColorDef() = default;
    // A deep copy, which owns its entries when it has any.
    TColorDef(const TColorDef &source) { *this = source; }
    TColorDef &operator=(const TColorDef &source);
    ~TColorDef() { Clear(); }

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
    int32_t SameBothSides = 0; // 1 when both definitions are alike
    TColorDef Inside;
    TColorDef Outside;
    QString Description; // the outside description, '@', the inside description, '@'

    TWoodColors() { Reset(); }
    // Mode, flags, definitions and description 0; the definitions' entries forgotten, not freed.
    void Reset();
    // Frees the definitions' own entries, then resets.
    void Clear();
};
