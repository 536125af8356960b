#pragma once
#include <cstdint>

// A muntin profile row of the reference data: its system (SHSYSTEM), colour and width (GABAR).
struct TShprosProfileRow {
    int32_t Id = 0;
    int32_t SystemId = 0;
    int32_t ColorId = 0;
    double Width = 0;
};

// A muntin connector row of one muntin system: the connector profile, its colour and the number
// of bars it joins (JUNC_COUNT).
struct TShConnectorRow {
    int32_t Id = 0;
    int32_t ColorId = 0;
    int32_t JuncCount = 0;
};
