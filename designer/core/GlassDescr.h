#pragma once
#include "platform/binary/BinaryIO.h"

#include <QString>
#include <cstdint>

// What fills one opening: a glass unit, a sandwich panel or only a thickness, with its supplier,
// the glazing bead chosen for it, its costs and comment. A plain value that is copied freely;
// every bar keeps one per outline corner and every frame one as its default glass.
//
// Pack type `PckTp` and the layers it uses: -2 no unit, only a thickness (first pane entry);
// -1 sandwich panel (first pane entry: panel type and thickness); 0 single glass (first pane);
// 1 one-chamber unit (two panes, one spacer); 2 two-chamber unit (three panes, two spacers).
struct TGlassDescr {
    // The leading part, `IsSet` to `CostProd`, that the design stream keeps per opening vertex.
    static constexpr int StreamSize = 81;
    // The frame snapshot's form: no unit id, costs, `Trans` or comment.
    static constexpr int CompactSize = 62;

    uint8_t IsSet = 0;      // 1 when it carries real glass
    int32_t IdGlass = 0;    // the order's stored glass-unit row, 0 while not stored
    int32_t IdProv = 0;     // glass supplier
    int32_t GlsTp[3] = {};  // pane (glass) types
    int32_t GlsSz[3] = {};  // pane thicknesses, mm
    int32_t FlrTp[2] = {};  // spacer types
    int32_t FlrSz[2] = {};  // spacer widths, mm
    int32_t PckTp = 0;
    int32_t IdShtpRes = 0;  // gasket of the chosen glazing bead
    int32_t IdShtp = 0;     // glazing bead profile
    int32_t IdShtpClr = 0;  // colour under which the bead was chosen
    double CostZkup = 0;    // purchase cost
    double CostProd = 0;    // sale cost
    int32_t Trans = 0;
    QString Comment;
    uint8_t ProvSet = 0;    // 1 when the user chose the supplier, 0 when it was found

    void Clear();
    TGlassDescr &Assign(const TGlassDescr &source);
    // Same unit: supplier, every layer entry (used or not), pack type, bead and comment
    // (case-sensitive). Set flag, unit id, costs, `Trans` and `ProvSet` take no part.
    static bool Equals(const TGlassDescr &a, const TGlassDescr &b);
    // Total thickness in mm: the panes and spacers of the pack type, or the first pane alone for
    // a negative pack type. Stored sizes no unit can have (a negative layer, a total above
    // MaxThickness) give 0, which the bead choice and glass copying take as "no glass unit".
    int32_t GetThickness() const;
    // A sandwich panel: a filling without a second spacer, its panel data in the pane and spacer
    // entries (panel profile, thickness, paint flags in the first spacer kind).
    bool IsSandwich() const { return PckTp == -1 && FlrTp[1] == -1; }
    static constexpr int32_t MaxThickness = 1000; // mm; far above any glass unit or panel

    void WriteStream(vh::bin::BinaryWriter &out) const;
    static TGlassDescr ReadStream(vh::bin::BinaryReader &in);
    void WriteCompact(vh::bin::BinaryWriter &out) const;
    static TGlassDescr ReadCompact(vh::bin::BinaryReader &in);

    // ---- Turning the unit over, outer side in.
    // Whether turning changes the unit: its outer and inner layers differ (a sandwich: its two
    // facings, when its second spacer kind is -1). False for none.
    static bool IsAsymmetric(const TGlassDescr *descr);
    // Turns an asymmetric unit over: the outer and inner panes and spacers change places; a
    // sandwich swaps its facings and its first spacer kind's paired bits, dropping the others.
    static void Flip(TGlassDescr &descr);
};

// 0 for no descriptor.
int32_t GetThickness(const TGlassDescr *descr);

// The names the frame rebuild and the bead choice use for the two rules above.
inline int32_t SumPartSizes(const TGlassDescr *descr) { return GetThickness(descr); }
// Fills `descr` from a frame snapshot's 62-byte stored glass block.
void InitDescrFromSaved(TGlassDescr &descr, vh::bin::BinaryReader &block);
