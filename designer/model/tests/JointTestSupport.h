#pragma once
#include "designer/geometry/tests/GeoTestSupport.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

// A bar without hand-set corners whose outer end points are its axis ends: the outline rules
// that another part of the bar class gives, in their plainest form.
class PlainBar : public TImpost {
public:
    PlainBar(TMainFrame *owner, uint8_t profType) : TImpost(owner, profType, 1, 0) {}
    static std::unique_ptr<TImpost> Make(TMainFrame *owner, uint8_t profType)
    {
        return std::make_unique<PlainBar>(owner, profType);
    }
    bool JoinEndAtCorner(const TGeoPoint *) override { return false; }
    TGeoPoint GetEndExtent(bool atBegin) override { return atBegin ? b : e; }
};

// The rectangle frame of plain bars.
struct PlainRectangle : RectangleFrame {
    PlainRectangle() : RectangleFrame(&PlainBar::Make) {}
};

// Within 1e-6 drawing units.
#define EXPECT_POINT(actual, expected) EXPECT_TRUE(PointNear(actual, expected, 1e-6L))
