// A copied bar gets markers of its own: the source keeps its markers, and a marker never points
// into a bar that does not hold it.
#include "designer/model/dimension/Fittings.h"
#include "designer/model/bar/Impost.h"

void TImpost::CopyMarkersFrom(const TImpost &source)
{
    for (const TFittings *original : source.Fittings) {
        TFittings *marker = Fittings.append(std::make_unique<TFittings>(this));
        const int index = source.IndexOfPoint(original->Anchor);
        TGeoPoint *anchor = index >= 0 ? PointByIndex(index) : original->Anchor;
        marker->Setup(original->MarkerKind, original->Dir, anchor, original->AnchorCode, original->Scale);
        marker->PosMode = original->PosMode;
        marker->MarkW = original->MarkW;
        marker->MarkL = original->MarkL;
        marker->Recalc(original->Scale);
        if (original->Picture)
            marker->SetPicture(*original->Picture);
    }
}
