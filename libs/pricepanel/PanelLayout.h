#pragma once

// The panel's sizes and places that its states set, in pixels.
namespace vh::pricepanel::layout {

constexpr int FullWidth = 306;
constexpr int MiniWidth = 106;
constexpr int EditHeight = 18;
constexpr int ButtonLeft = 4;
constexpr int ButtonWidth = 118;
constexpr int MiniButtonWidth = 25;
constexpr int TotalLeft = 187;
constexpr int TotalWidth = 106;
constexpr int MiniTotalLeft = 40;
constexpr int MiniTotalWidth = 56;
// Tops of the totals in their group: the total alone, above its conversion, or in the order's
// own currency.
constexpr int TotalTopAlone = 25;
constexpr int TotalTopAboveConversion = 19;
constexpr int ConversionTop = 37;
constexpr int TotalTopOwnCurrency = 29;
// The opacity of a panel the mouse is not over, of 255.
constexpr int FadedOpacity = 40;

} // namespace vh::pricepanel::layout
