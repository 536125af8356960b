/*
 * Fills two labour-rate records from named parameters and prices a construction with one of them.
 * ReadWorkCosts completes the PVC record first and derives the wooden one from a copy of it, so
 * the order of its steps matters. WorkCostSum then works from a record and the construction's
 * counts and sizes alone; it reads no parameters and keeps no state.
 */
#include "designer/hardware/WorkCosts.h"

#include "designer/data/SystemParamDefs.h"

#include <algorithm>

namespace {

// The per-piece flag: 1 when the parameter's leading integer is 0 (also for an empty text).
uint8_t PerPieceFlag(const QString &text) { return ParamToInteger(text) == 0 ? 1 : 0; }

// The area rate of a product kind; none for another kind.
double AreaRate(const TWorkCosts &r, int32_t kind)
{
    // A kind outside 1 to 4 gets the rate 0, so its area costs nothing while the other terms of
    // the sum still count.
    switch (kind) {
    case 1:
        return r.AreaWindow;
    case 2:
        return r.AreaBalconyDoor;
    case 3:
        return r.AreaLightDoor;
    case 4:
        return r.AreaEntranceDoor;
    default:
        return 0;
    }
}

// A big surcharge applies beyond a threshold that is set: a missing (0) one would otherwise put
// it on every construction.
bool Beyond(double size, double threshold) { return threshold > 0 && size > threshold; }

} // namespace

void ReadWorkCosts(const std::function<double(const QString &)> &readFloat,
                   const std::function<QString(const QString &)> &readText, TWorkCosts &pvc, TWorkCosts &wood)
{
    // Pairs a parameter name with the member it fills, so a new rate of type double needs just one
    // more table row.
    struct Rate {
        const char *Name;
        double TWorkCosts::*Field;
    };
    using W = TWorkCosts;
    const auto read = [&](TWorkCosts &r, std::initializer_list<Rate> rates) {
        for (const Rate &rate : rates)
            r.*rate.Field = readFloat(QString::fromLatin1(rate.Name));
    };
    read(pvc, {{"WORK_CUT", &W::Cut},
               {"WORK_BOX", &W::Frame},
               {"WORK_TRANS", &W::Sash},
               {"WORK_IMP", &W::Mullion},
               {"WORK_FREZ", &W::Milling},
               {"WORK_PACK", &W::GlassUnit},
               {"WORK_DOP", &W::Extra},
               {"WORK_S", &W::AreaWindow},
               {"WORK_KPROD", &W::Coefficient},
               {"WORK_DECOR", &W::Decor},
               {"WORK_SHTP", &W::FrenchSash}});
    // PerPiece is a uint8_t and comes from a text, so it can't go through the table of double
    // members. A text of "0" gives 1 (paid per element), "1" gives 0 (paid once).
    pvc.PerPiece = PerPieceFlag(readText(QStringLiteral("WORK_EL_PC")));
    read(pvc, {{"WORK_ARC", &W::Arc},
               {"WORK_KOS", &W::Slope},
               {"WORK_S_BD", &W::AreaBalconyDoor},
               {"WORK_S_LD", &W::AreaLightDoor},
               {"WORK_S_VD", &W::AreaEntranceDoor},
               {"WORK_BIG_W", &W::BigWidth},
               {"WORK_BIG_H", &W::BigHeight},
               {"WORK_BIG", &W::Big},
               {"WORK_SML_W", &W::SmallWidth},
               {"WORK_SML_H", &W::SmallHeight},
               {"WORK_SML", &W::Small},
               {"WRK_T_BIGW", &W::BigSashWidth},
               {"WRK_T_BIGH", &W::BigSashHeight},
               {"WRK_T_BIG", &W::BigSash},
               {"WRK_T_SMLW", &W::SmallSashWidth},
               {"WRK_T_SMLH", &W::SmallSashHeight},
               {"WRK_T_SML", &W::SmallSash},
               {"WRK_SML_GL", &W::SmallGlass},
               {"WRK_SMLGLS", &W::SmallGlassArea}});
    // The copy has to follow the last PVC read. Rates without a WDW_ row below, such as Cut,
    // Frame, Milling and Decor, reach the wooden record through this copy alone.
    wood = pvc;
    wood.PerPiece = PerPieceFlag(readText(QStringLiteral("WDW_EL_PC")));
    // These rows overwrite the copied values whatever readFloat returns: with WORK_ARC 12 and a
    // WDW_ARC read as 0, the wooden Arc is 0, not 12.
    read(wood, {{"WDW_ARC", &W::Arc},
                {"WDW_KOS", &W::Slope},
                {"WDW_S_BD", &W::AreaBalconyDoor},
                {"WDW_S_LD", &W::AreaLightDoor},
                {"WDW_S_VD", &W::AreaEntranceDoor},
                {"WDW_BIG_W", &W::BigWidth},
                {"WDW_BIG_H", &W::BigHeight},
                {"WDW_BIG", &W::Big},
                {"WDW_SML_W", &W::SmallWidth},
                {"WDW_SML_H", &W::SmallHeight},
                {"WDW_SML", &W::Small},
                {"WDW_T_BIGW", &W::BigSashWidth},
                {"WDW_T_BIGH", &W::BigSashHeight},
                {"WDW_T_BIG", &W::BigSash},
                {"WDW_T_SMLW", &W::SmallSashWidth},
                {"WDW_T_SMLH", &W::SmallSashHeight},
                {"WDW_T_SML", &W::SmallSash},
                {"WDW_SML_GL", &W::SmallGlass},
                {"WDW_SMLGLS", &W::SmallGlassArea}});
}

double WorkCostSum(const TWorkCosts &r, const TWorkInput &in)
{
    double sum = in.Area * AreaRate(r, in.ProductKind);
    // With three arched elements and Arc 10, the per-element way adds 30 and the other branch adds
    // 10, because there a nonzero count just switches the rate on.
    if (r.PerPiece == 1)
        sum += in.Arched * r.Arc + in.Slanted * r.Slope + in.Decor * r.Decor;
    else {
        if (in.Arched != 0)
            sum += r.Arc;
        if (in.Slanted != 0)
            sum += r.Slope;
        if (in.Decor != 0)
            sum += r.Decor;
    }
    sum += double(in.FrameBars + in.SashBars + in.MullionBars) * r.Cut;
    // Four bars make one frame: 4 x 0.25 x Frame is one full rate, and six bars are charged as
    // 1.5. The same bars have already paid Cut above.
    sum += in.FrameBars * 0.25 * r.Frame;
    sum += in.SashBars * 0.25 * r.Sash;
    sum += in.MullionBars * r.Mullion;
    sum += in.Milling * r.Milling;
    sum += in.GlassUnits * r.GlassUnit;
    sum += in.FrenchMullions * r.FrenchSash;
    sum += r.Extra;
    // Added once even when both sizes are beyond their thresholds.
    if (Beyond(in.Height, r.BigHeight) || Beyond(in.Width, r.BigWidth))
        sum += r.Big;
    // Independent of the big surcharge: height 2500 over BigHeight 2200 and width 400 under
    // SmallWidth 500 add both Big and Small.
    if (in.Height < r.SmallHeight || in.Width < r.SmallWidth)
        sum += r.Small;
    // The loop reads both lists by index, so it stops at the shortest of the count and the two
    // lists. A negative count becomes 0; a count of 3 with two widths checks two sashes.
    const qsizetype sashes =
        std::min({qsizetype(std::max(in.SashCount, 0)), in.SashWidths.size(), in.SashHeights.size()});
    for (qsizetype i = 0; i < sashes; ++i) {
        const double w = in.SashWidths[i], h = in.SashHeights[i];
        if (Beyond(h, r.BigSashHeight) || Beyond(w, r.BigSashWidth))
            sum += r.BigSash;
        if (h < r.SmallSashHeight || w < r.SmallSashWidth)
            sum += r.SmallSash;
    }
    // The same bound as for sashes: units without a listed area get no small-glass surcharge,
    // though GlassUnits has already charged them at the unit rate.
    const qsizetype glasses = std::min(qsizetype(std::max(in.GlassUnits, 0)), in.GlassAreas.size());
    for (qsizetype i = 0; i < glasses; ++i)
        if (in.GlassAreas[i] < r.SmallGlassArea)
            sum += r.SmallGlass;
    return sum;
}
