// The sash-gasket slot of the bill of materials: the gasket rows of the profiles around a sash,
// by the lengths of its sash-side bars less what its additional profile and cover strips cover.
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/price/WorkQuantity.h"

#include <cmath>
#include <stdexcept>

namespace {

const QString GasketPurpose = QStringLiteral("UPLT");

// The length of the bar's inner line (the b2-e1 side widened by W2), millimetres.
double InnerLineLength(const TImpost &bar, double scale)
{
    return static_cast<double>(PntDistance(bar.OverlapB2, bar.OverlapE1)) * scale;
}

} // namespace

void TMainFrame::CalcGaskets(double &purchase, double &sale, bool ignoreSwitches)
{
    Materials[GasketSlot].clear();
    if (KindCode == TFrameKind::Outer)
        return;
    double l2 = 0, l6 = 0, ls = 0;
    TImpost *additional = nullptr, *strip = nullptr, *lastSashBar = nullptr;
    for (TImpost *bar : Bars) {
        if (!ignoreSwitches && bar->IsExcludedInFrame())
            continue;
        const double length = InnerLineLength(*bar, Scale);
        TImpost *attached = bar->ParentBars.isEmpty() ? nullptr : bar->ParentBars.first();
        if (attached && attached->ProfType == 2) {
            additional = attached;
            l2 = length;
        } else if (attached && attached->IsCoverStrip()) {
            strip = attached;
            l6 += length;
        }
        if (bar->Kind == TBarKind::SashBar && (ignoreSwitches || !bar->IsExcluded())) {
            ls += length;
            lastSashBar = bar;
        }
    }
    if (!lastSashBar || !OVBase)
        return;

    std::vector<TWorkLine> lines;
    // The gasket rows of the profile in the frame's gasket colour; the colour of the sash-side
    // rows is chosen here while the frame has none.
    auto addRows = [&](const TImpost *owner, double length, bool choosesColor) {
        for (const TIronRow &row : OVBase->FindIronRows(owner->ProfId, GasketPurpose, QString())) {
            if (row.ColorId != PaintIds[3])
                continue;
            if (!ignoreSwitches && IsSwitchedOff(lastSashBar, row.IronId, WorkElemKind::SashGasket))
                continue;
            if (choosesColor && PaintIds[3] == 0)
                TakeGasketColor(row.ColorId);
            TWorkLine line;
            line.ElemId = row.IronId;
            line.Quantity = WholeQuantity(std::floor(length + 0.5) * row.Cnt);
            line.Purpose = GasketPurpose;
            line.Owner = owner;
            PriceWorkLine(line, GasketPurpose, 0, line.Quantity);
            sale += line.Sale;
            purchase += line.Purchase;
            lines.push_back(std::move(line));
        }
    };
    if (additional)
        addRows(additional, l2, false);
    if (strip)
        addRows(strip, l6, false);
    addRows(lastSashBar, l2 + l6 > 0 ? ls - (l2 + l6) : ls, true);
    Materials[GasketSlot] = std::move(lines);
}

void TMainFrame::TakeGasketColor(int32_t colorId)
{
    TDesignWindow *window = GetActiveForm();
    if (!window)
        return;
    PaintIds[3] = colorId;
    QString name;
    try {
        int32_t rgb = 0;
        // The wood module names the colour; without it the reference data does.
        name = WoodDM   ? WoodDM->GetColorDescr(colorId, false)
               : OVBase ? OVBase->GetColorDescr(colorId, rgb)
                        : QString();
    } catch (const std::runtime_error &) {
        // An unknown colour leaves the label empty.
    }
    window->SetGasketColor(colorId, name);
}
