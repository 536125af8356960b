#pragma once
#include "designer/geometry/Points.h"
#include "designer/geometry/tests/GeoTestSupport.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

// The rectangle frame of plain bars.
struct PlainRectangle : RectangleFrame {
    PlainRectangle() : RectangleFrame(&PlainBar::Make) {}
};

// A frame bar of its own width, outside any frame.
struct LooseFrameBar : TImpost {
    explicit LooseFrameBar(double width)
    {
        Kind = TBarKind::FrameBar;
        Width = width;
    }
};

// Within 1e-6 drawing units.
#define EXPECT_POINT(actual, expected) EXPECT_TRUE(PointNear(actual, expected, 1e-6L))

// The box of an opening's corners.
inline vh::gdi::TRect CornerBox(const TPlane &plane)
{
    std::vector<vh::gdi::TPoint> points;
    for (const TPlaneVertex &v : plane.Vertices)
        points.push_back(PntToTPoint(*v.Corner));
    return vh::gdi::Region::polygon(points, vh::gdi::FillMode::Winding).boundingBox();
}

// The points b, e, the midpoint and the four outline corners of every bar, in bar order.
inline std::vector<TGeoPoint> AllBarPoints(const TMainFrame &frame)
{
    std::vector<TGeoPoint> points;
    for (TImpost *bar : frame.Bars)
        for (int i = 0; i < 7; ++i)
            points.push_back(*bar->PointByIndex(i));
    return points;
}
