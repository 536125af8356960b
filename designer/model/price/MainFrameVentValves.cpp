// The vent valves a stored position brings with its additional items: each on the frame bar the
// item names, measured along the bar itself or along a sash bar resting on it.
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/VentValveFactory.h"

TVentValveFactory VentValveFactory = MakeVentValve;

std::unique_ptr<TVentValve> MakeVentValve(const TVentValveArgs &args)
{
    bool valid = false;
    auto valve = std::make_unique<TVentValve>(args.Bar, -1, args.List, args.Horizontal, args.Length, args.Width,
                                              args.From, valid, args.CostProd, args.CostZkup, args.Carrier, 0);
    if (!valid)
        return nullptr;
    return valve;
}

namespace {

// The purpose code of a vent valve's additional item.
const QString VentValvePurpose = QStringLiteral("VEVA");
constexpr uint8_t HorizontalBar = 0x20;

// The sash bar the selector names among those resting on the bar: 1 the first on the bar's own
// side, k + 1 the first of the sash with running number k in the frame's tree; failing that the
// first of all. None when no sash bar rests on the bar.
TImpost *SelectCarrier(TMainFrame &frame, const TImpost &bar, int32_t selector)
{
    if (bar.SashBars.isEmpty())
        return nullptr;
    for (TImpost *candidate : bar.SashBars) {
        if (selector == 1 && candidate->PosFlags == bar.PosFlags)
            return candidate;
        int32_t ordinal = 0;
        if (selector > 1 && candidate->Owner && FindSashOrdinal(&frame, candidate->Owner, ordinal) &&
            ordinal == selector - 1)
            return candidate;
    }
    return bar.SashBars.front();
}

} // namespace

void TMainFrame::CreateVentValves(int32_t orderId, int32_t positionNumber)
{
    if (!FurDM)
        return;
    for (const TStoredDop &row : FurDM->LoadDopRows(orderId, VentValvePurpose))
        if (row.Pos == positionNumber)
            RestoreVentValve(row);
}

TMainFrame::TValveRestoreResult TMainFrame::RestoreVentValve(const TStoredDop &row)
{
    TValveRestoreResult result;
    result.SashRef = row.VentSash;
    if (row.VentBarIndex < 0 || row.VentBarIndex >= Bars.size())
        return result;
    TImpost *bar = Bars[row.VentBarIndex];
    TImpost *carrier = nullptr;
    if (row.VentSash != 0) {
        carrier = SelectCarrier(*this, *bar, row.VentSash);
        if (!carrier) {
            result.Status = TValveRestore::NoSash;
            return result;
        }
    }
    const TVentValveArgs args{.Bar = bar,
                              .List = &VentValves,
                              .Horizontal = (bar->PosFlags & HorizontalBar) != 0,
                              .Length = double(row.Length),
                              .Width = double(row.Width),
                              .From = row.VentFrom,
                              .CostZkup = vh::CurrencyToFloat(row.CostZkup),
                              .CostProd = vh::CurrencyToFloat(row.CostProd),
                              .Carrier = carrier};
    // The frame's loading makes its valves before the order's items are read.
    TVentValve *valve = nullptr;
    for (TVentValve *made : VentValves)
        if (made->DopId < 0 && made->GetImpost() == bar && made->GetAlignImpost() == carrier &&
            made->Offset == row.VentFrom) {
            valve = made;
            break;
        }
    if (!valve) {
        std::unique_ptr<TVentValve> created = VentValveFactory ? VentValveFactory(args) : nullptr;
        if (!created) {
            result.Status = TValveRestore::Overlaps;
            return result;
        }
        // The price pass adds what the position stored for the valve.
        created->CostZkup = args.CostZkup;
        created->CostProd = args.CostProd;
        created->OnImpost = bar->Kind == TBarKind::Impost;
        valve = VentValves.append(std::move(created));
    }
    valve->SetProfile(row.ElemId);
    if (row.VentSash == 1) {
        const int32_t sash = valve->GetSashNumber();
        result.SashRef = sash < 0 ? 0 : sash + 1;
    }
    result.Status = TValveRestore::Made;
    result.Valve = valve;
    return result;
}
