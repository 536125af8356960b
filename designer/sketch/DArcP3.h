#pragma once
#include "designer/sketch/DArc.h"
#include "designer/sketch/DSeg.h"

#include <memory>

// The arc tool: begin, a point on the arc and end, each clicked, typed as a point or given by the
// length and angle of the guide line that runs from the last point to the mouse. Complete, it is
// an ordinary arc of the sketch.
class TDArcP3 : public TDArc {
public:
    explicit TDArcP3(TVHDrawing *Drawing);

    bool DrawBuilding(vh::gdi::DeviceContext &DC) override;
    bool MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    void EnterPoint(TGeoPoint P) override;

    // The guide line while the arc is built; null once it is complete.
    TDSeg *Guide() const { return FGuide.get(); }

private:
    // Enter in either edit of the guide: the guide's typed end is the next point.
    void GuideEnter();
    // The next point after the begin: the height point, then the end. False when the end admits
    // no circle (the three points on one line or two of them equal): the tool waits for another.
    bool PlacePoint(TGeoPoint P);

    std::unique_ptr<TDSeg> FGuide;
};
