#pragma once
#include "designer/core/GlassDescr.h"

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

class TPlane;

// The clipboard type of a copied glass unit.
inline constexpr char GlassCopyMimeType[] = "application/x-vh-gls-cpy";

// The glazing-bar summary of a copied glass unit; all zero for an opening without glazing bars.
struct TShprDescr {
    static constexpr int Size = 29;
    int32_t System = 0;
    int32_t Profile = 0;
    int32_t Chamber = 0;
    uint8_t Material = 0; // 'W' wood, 'P' otherwise
    double Length = 0;    // millimetres
    std::vector<int32_t> JunctionIds; // the first field of each junction record
};

// An opening's glass unit as the additional-items window pastes it. The block: 'Y' or 'N', the
// descriptor's stream form and its Trans (85 bytes), the contour picture stream (L bytes), width
// and height, shape class, the 29-byte summary whose junction count sits at its offset 21 and
// whose offset 25 is 0, the junction ids, and their count J as the last int32. Every field before
// the ids keeps its offset, so L is the size less 139 and 4·J.
struct TGlassCopy {
    bool HasMuntins = false;
    TGlassDescr Glass;
    QByteArray Contour;
    double Width = 0;
    double Height = 0;
    int32_t ShapeKind = 0;
    TShprDescr Muntins;

    // The opening's glass unit with its glazing bars, if any, under the given descriptor.
    static TGlassCopy Of(const TPlane &plane, const TGlassDescr &glass);
    QByteArray Write() const;
    // None for a block that is too short, has a negative count or contour length, or whose
    // junction count disagrees with the summary's.
    static std::optional<TGlassCopy> Read(const QByteArray &block);
};
