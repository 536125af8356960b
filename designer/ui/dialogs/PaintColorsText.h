#pragma once
#include "designer/hardware/ColorFlags.h"

#include <QString>
#include <cstdint>

// The paint colours text of the PVC setting page: outer, inner and rebate codes joined by '@',
// always three parts ("@@" for none).

// The colour sides mode of a construction.
namespace ColorSides {
constexpr int32_t None = -1; // not set
constexpr int32_t White = 0;
constexpr int32_t One = 1;
constexpr int32_t Two = 2;
constexpr int32_t Nstd = 3; // the white colour with painting or lamination side by side
} // namespace ColorSides

// Which part of the paint colours text a picker writes.
enum class TPaintSide : uint8_t { Outer, Inner, Rebate };

// The text with exactly three parts: an empty text gives "@@", a shorter one is padded with
// empty parts, parts beyond the third are dropped.
QString NormalizePaintColors(const QString &text);

// The text with one part replaced; in sides mode 2 (two-sided) the outer code is the inner one
// too.
QString ReplacePaintColor(const QString &text, TPaintSide side, const QString &code, int32_t sidesMode);

// The five check boxes of the page.
struct TPaintBoxes {
    bool OutKras = false;
    bool OutLamin = false;
    bool InKras = false;
    bool InLamin = false;
    bool Falc = false;
};

// The paint flags (ColorFlag bits) of the boxes: in sides mode 2 the inner side copies the
// outer one and nothing else counts; otherwise the inner and rebate boxes count too, and
// TwoColours is set when two of the three codes are both given and differ.
int32_t GetPaintFlags(const TPaintBoxes &boxes, int32_t sidesMode, const TColorCodes &codes);

// "<colour name> " followed, for flags other than 0, by "(покраска+ламинация)" with the parts
// that the flags hold.
QString GetPaintDescr(const QString &colorName, int32_t flags);
