/*
 * Turns the kind of end joint into the millings to offer, and a choice among them into an end
 * milling with its depth. Both functions take their data from TWoodLookup and keep no state, so
 * the caller holds the current end and passes it in as the previous one. An id of 0 means that
 * nothing is chosen.
 */
#include "designer/ui/dialogs/unproj/WoodEndRules.h"

#include "designer/model/WoodLookup.h"

namespace {

// The compatibility operations of an opposite element's millings.
constexpr int32_t OppositeOperationMask = 120;
// The ListFrezByKind kinds of the element-side lists.
constexpr int32_t PinKind = 0;
constexpr int32_t LugKind = 1;
constexpr int32_t ImpostKind = 3;

} // namespace

TWoodEndLists WoodEndLists(TWoodLookup &wood, int32_t profSys, TWoodEndType type)
{
    TWoodEndLists lists;
    switch (type) {
    case TWoodEndType::Pin:
    case TWoodEndType::Lug:
        wood.ListFrezByKind(profSys, type == TWoodEndType::Pin ? PinKind : LugKind, lists.In);
        wood.ListFrezByCompat(profSys, OppositeOperationMask, lists.Out);
        // Shown for the same two types whose result in RecalcWoodEnd needs the opposite milling
        // and the width.
        lists.OutShown = lists.WidthShown = true;
        break;
    case TWoodEndType::Impost:
        wood.ListFrezByKind(profSys, ImpostKind, lists.In);
        break;
    case TWoodEndType::NoMilling:
    case TWoodEndType::None:
        break;
    }
    return lists;
}

TWoodEndMilling RecalcWoodEnd(TWoodLookup &wood, int32_t profSys, TWoodEndType type, int32_t inFrez, int32_t outFrez,
                              double width, TWoodEndMilling previous)
{
    switch (type) {
    case TWoodEndType::Pin:
    case TWoodEndType::Lug: {
        // Written as a negated comparison, the test turns away NaN as well as zero and negative
        // widths.
        if (!inFrez || !outFrez || !(width > 0))
            return previous;
        int32_t pin = 0, lug = 0, impost = 0;
        // A failed lookup does not bring back the previous end: the id becomes 0 and the depth is
        // still computed.
        if (!wood.GetPinLug(inFrez, pin, lug, impost))
            pin = lug = 0;
        double pinLength = 0, lugLength = 0;
        if (!wood.GetPinLugLengths(outFrez, pinLength, lugLength))
            pinLength = lugLength = 0;
        // The element's milling gives the id and the opposite one the added length: width 40 with
        // a pin length of 5 gives depth 45.
        if (type == TWoodEndType::Pin)
            return {pin, width + pinLength};
        return {lug, width + lugLength};
    }
    case TWoodEndType::Impost: {
        if (!inFrez)
            return previous;
        // Starts at zero, so each lookup that fails leaves its own part 0 while the other is still
        // filled in.
        TWoodEndMilling end;
        int32_t pin = 0, lug = 0, impost = 0;
        if (wood.GetPinLug(inFrez, pin, lug, impost))
            end.FrezId = impost;
        double depth = 0, glassDepth = 0, transDepth = 0, impostDepth = 0;
        int32_t needsExt = 0, vodBort = 0;
        if (wood.GetFrezById(inFrez, depth, needsExt, glassDepth, transDepth, impostDepth, vodBort))
            end.Depth = impostDepth;
        return end;
    }
    case TWoodEndType::NoMilling: {
        TWoodEndMilling end;
        if (wood.GetPurpFrez(profSys, end.FrezId, end.Depth))
            return end;
        // The previous end is returned instead of whatever the failed lookup left in the local
        // one.
        return previous;
    }
    case TWoodEndType::None:
        break;
    }
    return previous;
}
