// The handle marker of a sash on one of its bars, at the kit's handle height, a given one or the
// one a free handle had.
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

TFittings *TMainFrame::PlaceHandleMarker(TImpost *bar, uint8_t mode, std::optional<double> givenHeight, bool addW2,
                                         double rememberedHeight)
{
    TFittings *marker = bar->Fittings.append(std::make_unique<TFittings>(bar));
    bar->HandleMode = mode;
    marker->PosMode = mode;
    HandleMode = mode;
    TakeKitSettings();

    // The height runs from the lower end of the bar.
    const TGeoPoint start = bar->e.Y > bar->b.Y ? bar->e : bar->b;
    bar->Mid = PntMidpoint(bar->b, bar->e);
    const TGeoPoint dir = UnitVector(start, bar->Mid);
    double height = 0;
    if (givenHeight) {
        height = *givenHeight / bar->Scale + (addW2 ? bar->W2 : 0);
        bar->HandleHFixed = 1;
    } else {
        if (mode == TFittings::ModeFree) {
            height = rememberedHeight / bar->Scale;
        } else {
            const auto sideMm = static_cast<int32_t>(PntDistance(bar->b2, bar->e1) * bar->Scale);
            const Extended kit = FurDM ? FurDM->GetHandleHeight(FurGroup, sideMm) : 0;
            height = static_cast<double>((kit + bar->Prof.W2) / bar->Scale);
        }
        bar->HandleHFixed = 0;
    }
    bar->HandleH = height;
    bar->HandlePnt = PntAdd(start, PntScale(dir, height - bar->Width * 0.5 - bar->W2));
    marker->Setup(TFittings::Handle, dir, &bar->HandlePnt, TFittings::AtCentre, Scale);
    bar->SetAxis(bar->b, bar->e);
    return marker;
}
