#pragma once
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/PlaneTestSupport.h"

#include <cmath>

// The rectangle with its mullion: two openings 410 x 480 (left, right) glazed with one unit,
// shown in a window of its own.
struct GlazedRectangle {
    FakeDesignWindow Window; // outlives the frame
    FakeHardwareLookup Hardware;
    RectangleFrame R;
    TPlane *LeftPlane = nullptr;
    TPlane *RightPlane = nullptr;

    GlazedRectangle()
    {
        R.Frame.RebuildPlanes();
        R.Frame.FurDM = &Hardware;
        R.Frame.OwnerForm = &Window;
        Window.Frames = {&R.Frame};
        LeftPlane = PlaneAround(250, 300);
        RightPlane = PlaneAround(750, 300);
        R.Frame.SetGlassForAll(Unit(4));
    }
    // The opening whose box centre lies within 100 of the point.
    TPlane *PlaneAround(int x, int y) const
    {
        for (TPlane *plane : R.Frame.Planes) {
            const TGeoPoint c = plane->GetBoxCentre();
            if (std::abs(c.X - x) < 100 && std::abs(c.Y - y) < 100)
                return plane;
        }
        return nullptr;
    }
    static TGlassDescr Unit(int32_t pane)
    {
        TGlassDescr glass;
        glass.PckTp = 1;
        glass.GlsSz[0] = glass.GlsSz[1] = pane;
        glass.FlrSz[0] = 16;
        return glass;
    }
    static TGlassDescr Filling()
    {
        TGlassDescr glass;
        glass.PckTp = -1;
        glass.FlrTp[1] = -1;
        glass.GlsSz[0] = 24;
        return glass;
    }
};

// A sash of the frame: its own plane is a copy of the parent opening it fills, its one opening
// a rectangle of bars of its own.
struct HandSash {
    OpeningFixture F;
    TMainFrame *Frame = nullptr;
    TPlane *Plane = nullptr;

    HandSash(TMainFrame &parent, const TPlane &filled, TGeoPoint topLeft, TGeoPoint bottomRight)
    {
        Plane = F.Rectangle(topLeft, bottomRight);
        Frame = parent.Sashes.append(std::move(F.Owner));
        Frame->ParentFrame = &parent;
        Frame->OVBase = parent.OVBase;
        Frame->OwnPlane = std::make_unique<TPlane>(nullptr, TProfileRecord{});
        for (const TPlaneVertex &v : filled.Vertices)
            Frame->OwnPlane->AddVertex(v.Corner, v.SideBar);
    }
};
