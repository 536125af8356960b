#pragma once
#include "designer/geometry/tests/GeoTestSupport.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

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
