// The frame queries behind a bar's profile settings and connector choice.
#include "designer/model/frame/MainFrame.h"

// Walks the frame tree upwards to count 'T' profiles, where each sash flips the answer and the
// root does not count, and downwards to find the opening with a vertex at a point.
bool TMainFrame::IsMirroredByT() const
{
    bool mirrored = false;
    for (const TMainFrame *frame = this; frame; frame = frame->ParentFrame)
        if (frame->FrameProf.ZT == 'T' && frame->ParentFrame)
            mirrored = !mirrored;
    return mirrored;
}

TPlane *TMainFrame::FindPlaneAtPoint(TGeoPoint p) const
{
    for (TPlane *plane : Planes)
        if (plane->HasVertexAt(p))
            return plane;
    for (const TMainFrame *sash : Sashes)
        if (TPlane *plane = sash->FindPlaneAtPoint(p))
            return plane;
    return nullptr;
}
