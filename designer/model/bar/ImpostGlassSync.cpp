// The glass a bar keeps at its outline corners, handed to the openings at the points its corners
// are pinned to.
#include "designer/model/bar/Impost.h"

#include "designer/model/frame/MainFrame.h"

void TImpost::SetAllGlassDescr(const TGlassDescr &descr)
{
    for (TGlassDescr *glass : {&GlassB1, &GlassB2, &GlassE1, &GlassE2})
        glass->Assign(descr);
}

void TImpost::SyncGlassDescr()
{
    if (!Owner)
        return;
    const uint8_t pins[] = {CornerFlag::PinB1, CornerFlag::PinB2, CornerFlag::PinE1, CornerFlag::PinE2};
    for (int i = 0; i < 4; ++i) {
        TGeoPoint *pinned = Links.CornerPnt[i];
        if (!(Links.CornerFlags & pins[i]) || !pinned)
            continue;
        TGlassDescr *glass = Owner->GetPlaneGlass(pinned);
        if (!glass)
            continue;
        // An end's first corner gives its glass unless it carries none.
        const bool atB = i < 2;
        const TGlassDescr &first = atB ? GlassB1 : GlassE1;
        glass->Assign(first.GetThickness() != 0 ? first : (atB ? GlassB2 : GlassE2));
    }
}
