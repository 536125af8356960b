#pragma once
#include <cstdint>

// The numbers of the eleven price parts (1 to 11, as S_CUST_SKIDKI.PART counts them); the
// hardware module's current price part holds the number − 1.
namespace PricePart {
constexpr int32_t Constructions = 1;
constexpr int32_t Profiles = 2; // additional items priced by length, and profiles added as items
constexpr int32_t Delivery = 3;
constexpr int32_t Installation = 4;
constexpr int32_t Hardware = 5;
constexpr int32_t Drips = 6;
constexpr int32_t Sills = 7;
constexpr int32_t Nets = 8;
constexpr int32_t Slopes = 9;
constexpr int32_t GlassUnits = 10;
constexpr int32_t SecondConstructions = 11;
} // namespace PricePart
