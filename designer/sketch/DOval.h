#pragma once
#include "designer/sketch/DSeg.h"

#include <memory>

// The oval tool: the first axis by two points (as a segment is given), the second by its half
// length; the four-centre oval of the two axes joins the sketch as four arcs, each with its own
// undo step, and the tool goes. Two axes of equal length give one circle.
class TDOval : public TDrawingItem {
public:
    explicit TDOval(TVHDrawing *Drawing);

    bool Draw(vh::gdi::DeviceContext &DC) override;
    bool DrawBuilding(vh::gdi::DeviceContext &DC) override;
    bool DrawSelected(vh::gdi::DeviceContext &DC) override;
    bool MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    void EnterPoint(TGeoPoint P) override;

    // The four-centre construction from the ends of the two axes.
    void ComputeArcs();
    void DrawOval(vh::gdi::DeviceContext &DC);
    // The four arcs (or the circle) join the sketch.
    void BuildArcs();

    TDSeg *AxisSeg() const { return FAxisSeg.get(); }
    TDrwEdit *WidthEdit() const { return FWidthEdit; }
    TGeoPoint Axis2A() const { return FAxis2A; }
    TGeoPoint Axis2B() const { return FAxis2B; }
    // The centres, radii and junctions of the arcs: arcs 1 and 2 on the line of the second axis,
    // 3 and 4 on that of the first; junction 1 joins arcs 1 and 3, 2 arcs 1 and 4, 3 arcs 2 and 3,
    // 4 arcs 2 and 4.
    TGeoPoint Center1A() const { return FCenter1A; }
    TGeoPoint Center1B() const { return FCenter1B; }
    TGeoPoint Center2A() const { return FCenter2A; }
    TGeoPoint Center2B() const { return FCenter2B; }
    double Radius1() const { return FRadius1; }
    double Radius2() const { return FRadius2; }
    TGeoPoint Joint(int N) const { return FJoints[N - 1]; }

private:
    // The first axis is complete at A2; false, and the axis still open, when it has no length.
    bool EndFirstAxis(TGeoPoint A2);
    // The second axis of half length H, perpendicular through the first axis' middle.
    void SetSecondAxis(Extended H);
    TGeoPoint AxisCentre() const;
    // The second axis of half length H, then Complete; refused for a width of 0.
    void CompleteWithWidth(Extended H, bool Redraw);
    // The oval joins the sketch and the tool frees itself: nothing of it may be used after.
    void Complete(bool Redraw);
    bool AxesEqual() const;
    // The arc (1 to 4) of the oval, as a new item of the sketch.
    std::unique_ptr<TDrawingItem> MakeArc(int N) const;

    std::unique_ptr<TDSeg> FAxisSeg;
    TDrwEdit *FWidthEdit = nullptr;
    TGeoPoint FCenter1A, FCenter1B;
    double FRadius1 = 0;
    TGeoPoint FCenter2A, FCenter2B;
    double FRadius2 = 0;
    TGeoPoint FAxis1A, FAxis1B;
    TGeoPoint FAxis2A, FAxis2B;
    TGeoPoint FJoints[4];
};
