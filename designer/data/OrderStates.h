#pragma once
#include <cstdint>

// ORDERS.STATE values the designer sets or tests: designed ("Спроектирован") and ready for
// production; every later stage of production is above the ready state.
inline constexpr int32_t OrderStateDesigned = 550;
inline constexpr int32_t OrderStateReady = 1000;

// Right 9: saving an order.
inline constexpr int32_t RightSaveOrder = 9;
