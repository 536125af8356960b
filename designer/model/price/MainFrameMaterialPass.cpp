// The material pass of the price: main profiles, material slots, glass, labour and vent valves of
// a frame, then of its sashes.
#include "designer/model/DesignWindow.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/opening/Plane.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cmath>

namespace {

// A bar priced as a main profile: no additional profile or cover strip, drawn as a profile, not
// decorative, and not switched off unless switches are ignored.
bool IsMainProfile(const TImpost &bar, bool ignoreSwitches)
{
    return bar.ProfType != 2 && !bar.IsCoverStrip() && !bar.DrawAsLineOnly() && !bar.IsDecor &&
           (ignoreSwitches || !bar.IsExcludedInFrame());
}

QString MissingSurchargeText(int32_t profId, uint8_t paintFlags)
{
    // Flags may name both surcharges: 5 holds 1 and 4, so the text mentions painting and
    // lamination.
    QString text = QStringLiteral("Стоимость ");
    if (paintFlags & (1 | 2 | 16))
        text += QStringLiteral("покраски ");
    if (paintFlags & (4 | 8))
        text += QStringLiteral("ламинации ");
    return text + QStringLiteral("для профиля ID = ") + QString::number(profId) +
           QStringLiteral(" не определена!!!\r\n Стоимость покраски для этого профиля не учтена в цене изделия");
}

// Square metres of the box around the opening.
double BoxArea(const TPlane &plane, double scale)
{
    TGeoPoint minX{1e8L, 1e8L}, maxX{0, 0}, minY{1e8L, 1e8L}, maxY{0, 0};
    plane.GetBoundsEx(minX, maxX, minY, maxY);
    // Both sides are in drawing units, so the scale enters twice. A box of 150 by 140 units at
    // scale 10 gives 150 * 140 * 100 = 2100000 mm2, or 2.1 m2.
    return 0.000001 * double(std::fabs(maxX.X - minX.X)) * double(std::fabs(maxY.Y - minY.Y)) * scale * scale;
}

} // namespace

// Goes over the same filtered bars twice, first for the profile prices and weight, then for the
// painting surcharges. All three totals are added to, never reset. Without the hardware module the
// prices stay zero but the weight still counts.
void TMainFrame::CalcMainProfiles(double &purchase, double &sale, double &weight, bool ignoreSwitches)
{
    const TDesignWindow *window = GetRootFrame(this)->GetActiveForm();
    const int32_t pos = window ? window->PositionNumber() : 0;
    std::vector<TImpost *> bars;
    std::copy_if(Bars.begin(), Bars.end(), std::back_inserter(bars),
                 [ignoreSwitches](const TImpost *bar) { return IsMainProfile(*bar, ignoreSwitches); });
    for (const TImpost *bar : bars) {
        const double length = bar->GetStoredLength();
        double barSale = 0, barPurchase = 0;
        if (FurDM)
            FurDM->CalcProfileCost(1, &bar->ProfId, pos, QStringLiteral("основной профиль"), false,
                                   static_cast<uint8_t>(bar->ColorMode), GetMaterialCode(), barSale, barPurchase,
                                   &length);
        sale += barSale;
        purchase += barPurchase;
        // The length is in millimetres and the unit weight per metre: 2000 mm at 1.2 adds 2.4.
        weight += 0.001 * length * bar->Prof.UD_WEIGHT;
    }
    // The painting prices of a profile are loaded with its first painted bar in a row.
    int32_t remembered = 0;
    for (const TImpost *bar : bars) {
        const auto flags = static_cast<uint8_t>(bar->ColorMode);
        if (flags == 0)
            continue;
        // Painted bars of the profiles A, A, B, A give true, false, true, true. Unpainted bars are
        // skipped before this test and so do not break a row.
        const bool first = bar->ProfId != remembered;
        remembered = bar->ProfId;
        double surchargePurchase = 0, surchargeSale = 0;
        if (PaintSurchargeFor(bar->ProfId, bar->GetStoredLength(), flags, 'M', first, surchargePurchase,
                              surchargeSale)) {
            sale += surchargeSale;
            purchase += surchargePurchase;
        } else {
            // Forgetting the profile makes the next painted bar load its prices again instead of
            // relying on a failed load. The price simply goes on without the surcharge after the
            // warning.
            remembered = 0;
            ShowMsg(MissingSurchargeText(bar->ProfId, flags), vh::ui::MbOk | vh::ui::MbIconWarning);
        }
    }
}

// Collects the counts and sizes that labour is priced by, leaving them in FrameCounts as well as
// in the work input. LabourSums holds purchase at 0 and sale at 1; both are reset here, so without
// the hardware module labour costs nothing.
void TMainFrame::CalcLabour()
{
    const auto impost = static_cast<uint8_t>(TBarKind::Impost);
    TWorkInput in;
    in.ProductKind = static_cast<int32_t>(OpeningType);
    // Cover strips are taken off the impost count because they go into the input separately, as
    // FrenchMullions.
    FrameCounts[0] = CountBarsOfKind(impost, -1) - CountCoverStrips(-1);
    FrameCounts[3] = 0;
    SumPlaneAreas(FrameCounts[3], &in.GlassAreas);
    FrameCounts[1] = 0;
    CollectSashSizes(FrameCounts[1], &in.SashWidths, &in.SashHeights);
    in.FrameBars = CountBarsOfKind(static_cast<uint8_t>(TBarKind::DoorFrameBar), -1) +
                   CountBarsOfKind(static_cast<uint8_t>(TBarKind::FrameBar), -1);
    in.SashBars = CountBarsOfKind(static_cast<uint8_t>(TBarKind::SashBar), -1);
    FrameCounts[2] = CountBarsOfKind(impost, PosFlag::Vertical) - CountCoverStrips(PosFlag::Vertical);
    FrameCounts[4] = FrameCounts[5] = FrameCounts[6] = 0;
    // The modes do not follow the order of the slots: 0 fills slot 5 (arched), 1 slot 4 (slanted)
    // and 2 slot 6 (decor).
    SumBarQuantities(0, FrameCounts[5]);
    SumBarQuantities(1, FrameCounts[4]);
    SumBarQuantities(2, FrameCounts[6]);
    // Without an outer opening the area, width and height keep the initial values of the input.
    if (!OuterPlanes.isEmpty()) {
        in.Area = GetArea();
        double width = 0, height = 0;
        OuterPlanes.first()->GetSize(width, height);
        // Sizes are rounded to whole millimetres, so 1234.6 is priced as 1235.
        in.Width = static_cast<double>(vh::text::roundTo(width * Scale, 0));
        in.Height = static_cast<double>(vh::text::roundTo(height * Scale, 0));
    }
    in.SashCount = FrameCounts[1];
    in.FrenchMullions = CountCoverStrips(-1);
    in.Decor = FrameCounts[6];
    in.Slanted = FrameCounts[4];
    in.Arched = FrameCounts[5];
    in.GlassUnits = FrameCounts[3];
    in.Milling = FrameCounts[2];
    in.MullionBars = FrameCounts[0];
    LabourSums[0] = LabourSums[1] = 0;
    // The sale sum is passed before the purchase sum, hence index 1 ahead of index 0.
    if (FurDM)
        FurDM->CalcWorkCost(in, WoodKind() != TWoodKind::None ? 'W' : 'P', LabourSums[1], LabourSums[0]);
}

// Prices one frame slot by slot and then calls itself for each sash, adding everything to the
// caller's totals. On the root the given areas are replaced by measured ones; sashes use what the
// root hands down. The weight and the glazed count are shared references that run on through the
// tree.
void TMainFrame::CalcMaterials(double &purchase, double &sale, bool withMainProfiles, double windowArea,
                               double totalGlassArea, double &weight, int32_t &glazedCount, bool ignoreSwitches)
{
    // The colours must be copied before the slots run, since the gasket slot picks its rows by
    // PaintIds[3].
    if (const TDesignWindow *window = GetActiveForm()) {
        const std::array<int32_t, 4> ids = window->PaintColorIds();
        std::copy(ids.begin(), ids.end(), PaintIds);
    }
    LogFrame(this, QStringLiteral("заполнение цен поэлементо начало"));
    if (withMainProfiles)
        CalcMainProfiles(purchase, sale, weight, ignoreSwitches);

    // Each slot gets sums of its own that start at zero, so it may set them or add to them without
    // disturbing the totals. The order is purchase, then sale.
    const auto addSlot = [&](auto slot) {
        double slotPurchase = 0, slotSale = 0;
        slot(slotPurchase, slotSale);
        purchase += slotPurchase;
        sale += slotSale;
    };
    // The decorative bars take the numbers the bead slot is about to count their openings by.
    int32_t decorNumber = glazedCount;
    // The numbering runs on a copy, so glazedCount still has its starting value when the bead slot
    // takes it.
    NumberInnerBars(decorNumber);
    addSlot([&](double &a, double &b) { CalcBeadsAndGaskets(a, b, glazedCount, ignoreSwitches); });
    addSlot([&](double &a, double &b) { CalcReinforcement(a, b, ignoreSwitches); });
    addSlot([&](double &a, double &b) { CalcGaskets(a, b, ignoreSwitches); });
    addSlot([&](double &a, double &b) { CalcDrainage(a, b, ignoreSwitches); });
    addSlot([&](double &a, double &b) { CalcExtraProfiles(a, b, withMainProfiles, ignoreSwitches); });
    addSlot([&](double &a, double &b) { CalcOtherElements(a, b, ignoreSwitches); });

    // Both areas have to be known before the glass slot below, which splits the window's area by
    // them. They are measured once, on the root, for the whole tree.
    if (!ParentFrame) {
        totalGlassArea = 0;
        SumGlassAreas(totalGlassArea);
        if (!OuterPlanes.isEmpty())
            windowArea = BoxArea(*OuterPlanes.first(), Scale);
    }
    // The count starts again for each frame. On the root CalcLabour resets and refills the same
    // slot afterwards.
    FrameCounts[3] = 0;
    addSlot([&](double &a, double &b) {
        CalcGlassPrices(a, b, FrameCounts[3], windowArea, totalGlassArea, weight, ignoreSwitches);
    });
    // Labour is charged once for the construction, so sashes skip it.
    if (!ParentFrame) {
        CalcLabour();
        sale += LabourSums[1];
        purchase += LabourSums[0];
    }
    LogFrame(this, QStringLiteral("заполнение цен поэлементо конец"));
    for (TImpost *bar : Bars)
        bar->FormatSizeTexts();

    // The areas go down unchanged, so a sash's glass is shared out against the whole window and
    // not against the sash.
    for (TMainFrame *sash : Sashes)
        addSlot([&](double &a, double &b) {
            sash->CalcMaterials(a, b, withMainProfiles, windowArea, totalGlassArea, weight, glazedCount,
                                ignoreSwitches);
        });
    // Valves bring prices already stored in them, and a sash's own valves are added in its own
    // pass.
    for (const TVentValve *valve : VentValves) {
        sale += valve->CostProd;
        purchase += valve->CostZkup;
    }
}
