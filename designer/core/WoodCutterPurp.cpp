/*
 * Translates between a packed purpose code and separate cutter parameters. Decoding takes the
 * plank kind from a second argument, while encoding writes it into the code itself, so the plank
 * does not come back from the code alone.
 */
#include "designer/core/WoodCutterPurp.h"

using namespace WoodCutterPurp;

TWoodBeadLine WoodCutterBeadLine(int32_t purp)
{
    const int line = (purp & BeadLineMask) >> BeadLineShift;
    // A stored value above Impost counts as Glass.
    return line <= static_cast<int>(TWoodBeadLine::Impost) ? static_cast<TWoodBeadLine>(line) : TWoodBeadLine::Glass;
}

TWoodCutterParams DecodeWoodCutterPurp(int32_t purp, int32_t typeWankSide)
{
    TWoodCutterParams p;
    p.NeedsExtension = purp & NeedsExtension;
    p.WithoutProcessing = purp & WithoutProcessing;
    p.Longitudinal = purp & Longitudinal;
    p.EndMilling = purp & EndMilling;
    p.Mitre = purp & Mitre;
    // The bit of value 2 wins: 2 and 3 give Closed, 1 gives Open.
    p.Plank = typeWankSide == 0    ? TWoodPlankType::None
              : (typeWankSide & 2) ? TWoodPlankType::Closed
                                   : TWoodPlankType::Open;
    p.ExactDistance = purp & ExactDistance;
    p.Priority = (purp & PriorityMask) >> PriorityShift;
    p.BeadLine = WoodCutterBeadLine(purp);
    return p;
}

int32_t EncodeWoodCutterPurp(const TWoodCutterParams &p)
{
    int32_t purp = 0;
    if (p.NeedsExtension)
        purp |= NeedsExtension;
    // Longitudinal and EndMilling are dropped unless WithoutProcessing is set.
    if (p.WithoutProcessing) {
        if (p.Longitudinal)
            purp |= Longitudinal;
        if (p.EndMilling)
            purp |= EndMilling;
    }
    if (p.Mitre)
        purp |= Mitre;
    if (p.Plank == TWoodPlankType::Open)
        purp |= PlankOpen;
    else if (p.Plank == TWoodPlankType::Closed)
        purp |= PlankClosed;
    purp |= p.ExactDistance ? ExactDistance : AnyDistance;
    // Keeps the low three bits, so 9 is written as 1; a negative priority writes nothing.
    if (p.Priority >= 0)
        purp |= (p.Priority & 7) << PriorityShift;
    purp |= static_cast<int32_t>(p.BeadLine) << BeadLineShift;
    return purp;
}
