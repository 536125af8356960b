#pragma once
#include "designer/geometry/GeoStore.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/WoodFakes.h"
#include "libs/shapes/ShapePlugIn.h"
#include "platform/binary/BinaryIO.h"

// The reference data the wooden constructors of the tests read: profile 101, 80 wide, and fake wood
// data.
struct WoodData : GlobalProfiles {
    FakeWoodLookup Wood;
    WoodData() { GlobalDataModules.WoodDM = &Wood; }
    ~WoodData() { GlobalDataModules.WoodDM = nullptr; }
};

// A contour as a shape plug-in hands it over: corners, each maybe followed by the arc to the
// next corner.
struct Contour {
    TShapeContour C;
    vh::bin::BinaryWriter Out{&C.Points};

    Contour &Corner(TGeoPoint p)
    {
        writeGeoPoint(Out, p);
        C.Flags.push_back(SHAPE_CORNER_FLAG);
        return *this;
    }
    Contour &Arc(TGeoPoint centre, TGeoPoint middle, double radius)
    {
        writeGeoPoint(Out, centre);
        writeGeoPoint(Out, middle);
        Out.f64(radius);
        Out.i32(1);
        C.Flags.push_back(SHAPE_ARC_FLAG);
        return *this;
    }
};
