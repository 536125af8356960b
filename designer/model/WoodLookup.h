#pragma once
#include "designer/core/IdTextList.h"
#include "designer/core/WoodColors.h"

#include <QString>
#include <cstdint>
#include <vector>

// A set of closed size ranges (mm), grown one range at a time; the overlay lists fill it with the
// sizes their overlays come in.
class TSizeRanges {
public:
    struct TRange {
        double From = 0;
        double To = 0;

        bool operator==(const TRange &) const = default;
    };

    // Whether some range holds [a, b] whole.
    bool Contains(double a, double b) const;
    // Appends [a, b] unless a range already holds it.
    void Add(double a, double b);
    // Sorts the ranges and merges those that overlap.
    void Normalize();

    const std::vector<TRange> &Ranges() const { return FRanges; }
    bool Empty() const { return FRanges.empty(); }

private:
    std::vector<TRange> FRanges;
};

// One paint component of a construction's painting: its kind (WD_CL_CM_TYPES), the area painted
// with it (square metres) and its purchase cost.
struct TPaintComponent {
    int32_t Type = 0;
    double Quantity = 0;
    double Cost = 0;

    bool operator==(const TPaintComponent &) const = default;
};
// The paint components of a construction, one record per kind.
using TPaintComponents = std::vector<TPaintComponent>;

// What wooden and wood-aluminium bars, frames and their forms ask of the wood data module: the
// millings of the profile systems and their operations, the wooden profiles by size and the
// aluminium overlays. Millimetres throughout. A lookup that finds nothing answers false, 0 or an
// empty text and writes none of its outputs unless it says otherwise; database errors pass to the
// caller. The wood data module implements it; model tests use a small fake.
class TWoodLookup {
public:
    virtual ~TWoodLookup() = default;

    // ---- Millings
    // The default milling of an operation bit set in the profile system (the row marked "D",
    // else the first).
    virtual bool GetFrezForOper(int32_t oper, int32_t profSys, double &depth, int32_t &frezId, int32_t &needsExt,
                                double &glassDepth, double &transDepth, double &impostDepth, int32_t &vodBort) = 0;
    virtual bool GetFrezById(int32_t frezId, double &depth, int32_t &needsExt, double &glassDepth, double &transDepth,
                             double &impostDepth, int32_t &vodBort) = 0;
    // The milling's parameters when it is one of the operation's millings in the system.
    virtual bool GetFrezForOperById(int32_t oper, int32_t profSys, int32_t frezId, double &depth, int32_t &needsExt,
                                    double &glassDepth, double &transDepth, double &impostDepth, int32_t &vodBort) = 0;
    // The aluminium overlay's side type (8 open, 2 closed, 0 unset), its distance from the cutter
    // edge and the exact-distance flag (0 or 128).
    virtual bool GetFrezOverlayParams(int32_t frezId, int32_t &sideType, double &alDistance, int32_t &exactFlag) = 0;
    virtual bool GetFrezInstrDelta(int32_t frezId, double &instrDelta) = 0;
    // The depth of the line the milling's bead follows; 0 for a milling that does not exist.
    virtual double GetFrezBeadDepth(int32_t frezId) = 0;
    // The greatest of the glass-, sash- and impost-line depths; 0 for a milling that does not exist.
    virtual double GetFrezMaxDepth(int32_t frezId) = 0;
    // The milling's counter-milling: its sash-line depth, id and needs-extension flag.
    virtual bool GetContrFrez(int32_t frezId, double &depth, int32_t &contrId, int32_t &needsExt) = 0;
    virtual bool GetPinLug(int32_t frezId, int32_t &pin, int32_t &lug, int32_t &impost) = 0;
    // Tenon and lug lengths.
    virtual bool GetPinLugLengths(int32_t frezId, double &pinLength, double &lugLength) = 0;
    // The system's milling that the cutting record's overtaking uses; 0 when none.
    virtual int32_t GetObgonFrez(int32_t profSys) = 0;
    // The system's first end milling with its DEPTH.
    virtual bool GetPurpFrez(int32_t profSys, int32_t &frezId, double &depth) = 0;
    // Appends the system's mitre millings; the list is not cleared.
    virtual void ListMitreFrez(int32_t profSys, TIdTextList &list) = 0;
    // The operation's millings in the system, the list cleared first; true when there is a choice
    // (more than one).
    virtual bool ListFrezForOper(int32_t oper, int32_t profSys, TIdTextList &list) = 0;
    // Whether the milling is the operation's only one or its row marked "D".
    virtual bool IsDefaultFrez(int32_t oper, int32_t profSys, int32_t frezId) = 0;
    // The system's millings allowed for an operation sharing a bit with the mask, each once; the
    // list cleared first; true when it is not empty.
    virtual bool ListFrezByCompat(int32_t profSys, int32_t mask, TIdTextList &list) = 0;
    // The system's millings offering a tenon (kind 0), a lug (1), a counter-milling (2) or an impost
    // joint (3), each once; the list cleared first; true when it is not empty.
    virtual bool ListFrezByKind(int32_t profSys, int32_t kind, TIdTextList &list) = 0;
    virtual QString GetFrezDescr(int32_t frezId) = 0;
    virtual QString GetOperDescr(int32_t operId) = 0;
    // The milling's drawing as DXF text.
    virtual QString GetFrezDrawing(int32_t frezId) = 0;

    // ---- Profiles by size and aluminium overlays
    // The narrowest compatible profile at least size wide (GABAR); 0 when none.
    virtual int32_t GetProfForSize(int32_t profSys, int32_t winType, int32_t profType, float size) = 0;
    // The widest compatible profile; 0 after a message when there is none.
    virtual int32_t GetProfForSizeOrWarn(int32_t profSys, int32_t winType, int32_t profType) = 0;
    // The overlay of the profile type that is a default for the element type, shallower than
    // maxDepth and, when sizeMustMatch, exactly size wide: the first in depth order, or the
    // preferred one (0: none) when it qualifies. The outputs are zeroed first (gabar is written
    // only when one is found).
    virtual bool FindOverlay(int8_t profType, int32_t elemType, double maxDepth, bool sizeMustMatch, double size,
                             int32_t preferredId, int32_t &overlayId, double &depth, double &angle, double &gabar,
                             int32_t &horLines, int32_t &horDopLines, int32_t &verLines, int32_t &verDopLines) = 0;
    // The sizes (GABAR + sizeOffset) of the profile type's overlays shallower than maxDepth (of
    // the element type only when sameTypeOnly) into ranges, normalised, and their names into the
    // list when one is given; text is the sizes written out ("1000,1200", "1000...1200"). False,
    // with an empty list and text, when there is none or no range set is given.
    virtual bool ListOverlays(int32_t profType, int32_t elemType, bool sameTypeOnly, double maxDepth, double sizeOffset,
                              TSizeRanges *ranges, TIdTextList *list, QString &text) = 0;

    // ---- Wood colours. A colour is named by the id of its colour profile.
    // The user colours (WD_CL_USER) stored with an order position's drawn elements, else with its
    // unprojected ones; 0 for a side without; false when neither side has one.
    virtual bool GetSavedPositionColors(int32_t orderId, int32_t pos, int32_t &insideId, int32_t &outsideId) = 0;
    // The colour set of two stored user colours with its cost lists; answers its description.
    virtual QString LoadUserColors(TWoodColors &colors, int32_t insideId, int32_t outsideId) = 0;
    // Replaces the definition's cost list from the price base.
    virtual void LoadColorCosts(TColorDef &def) = 0;
    // The colour's name and, into the definition when one is given, its painting parameters with
    // the production coefficient of the material letter ('W' wood, 'V' wood-aluminium); false
    // when the price base has no such colour.
    virtual bool GetColorCostParams(int32_t colorId, TColorDef *def, char material, QString &text) = 0;
    // The text that names a colour set.
    virtual QString GetColorsDescr(const TWoodColors &colors) = 0;
    // The text of a plain colour (COLORS) or, with ral, of the RAL number.
    virtual QString GetColorDescr(int32_t colorId, bool ral) = 0;
    // The colours of the drip edge, its RAL number and its caps that go with the outside colour,
    // and the gasket colour that goes with the inside one; 0 where none is given.
    virtual void GetColorCompanions(int32_t insideId, int32_t outsideId, int32_t &wotl, int32_t &wotlRal,
                                    int32_t &wotlZagl, int32_t &uplt) = 0;
    // The base and colour names of a paint component.
    virtual QString GetColorCompName(int32_t componId) = 0;
    // Adds the painting cost of a piece (length x width mm) on side 1 (inside), 2 (outside) or 3
    // (both) to the base and current accumulators, priced with the profile system's entries of
    // the set's definitions and the current price part; the collector, when given, receives the
    // paint components.
    virtual void AddPaintCost(const TWoodColors &colors, int32_t profSys, int32_t side, double length, double width,
                              TPaintComponents *collector, double &baseCost, double &currentCost) = 0;
};

// The definition's cost entry of the profile system; none without one.
const TColorCostEntry *FindColorSysCost(const TColorDef &def, int32_t profSys);

// The painting cost of a piece, added to two running totals (base, current).
void AddPaintCostTotals(TWoodLookup &wood, const TWoodColors &colors, int32_t side, double length, double width,
                        int32_t profSys, double &baseTotal, double &currentTotal);
