#pragma once
#include "designer/sketch/DrawingItem.h"

// A straight segment of the sketch. The segment tool builds one by two clicks, two typed points,
// or a typed length and angle in the two edits that follow the rubber band; other tools use one
// as an auxiliary segment that never joins the sketch by itself.
class TDSeg : public TDrawingItem {
public:
    // The segment about to be built; with AutoAdd it joins the sketch, with an undo step, when
    // it is complete.
    TDSeg(TVHDrawing *Drawing, bool AutoAdd);
    // A complete segment, without edits.
    TDSeg(TVHDrawing *Drawing, TGeoPoint Begin, TGeoPoint End);

    bool Draw(vh::gdi::DeviceContext &DC) override;
    bool DrawBuilding(vh::gdi::DeviceContext &DC) override;
    bool DrawHot(vh::gdi::DeviceContext &DC) override;
    bool DrawSelected(vh::gdi::DeviceContext &DC) override;
    bool MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    std::vector<TGeoPoint> OwnSnapPoints() override;
    // Within a pixel of the line, measured along x or along y.
    bool HitTest(int X, int Y) override;
    // The clicked end moves to the nearest crossing ahead of it, more than 2 units away.
    bool Extend(int X, int Y) override;
    // The clicked piece between crossings goes.
    bool Trim(int X, int Y) override;
    vh::gdi::TRect GetBounds() override;
    void EnterPoint(TGeoPoint P) override;
    TDrawingItemState SaveState() override;
    TDrawingItem *RestoreState(TDrawingItemState S) override;
    std::unique_ptr<TiXmlElement> ToXml() override;

    // The pixel ends of the construction dimension line, 30 pixels beside the segment.
    void DimLinePoints(vh::gdi::TPoint &P1, vh::gdi::TPoint &P2) const;
    // The pixel the angle edit is centred on, on the angle arc.
    void AngleLabelPoint(vh::gdi::TPoint &Q) const;
    // The end from the typed length and angle; the snap point, when there is one, gives the angle
    // (FromLength) or the length.
    void ApplyEdits(bool FromLength);
    // Enter in the length edit: the typed length and angle fix the end and the segment is
    // complete.
    void LengthEnter();
    // Enter in the angle edit, alike.
    void AngleEnter();
    // Rubber-bands again from P: the length edit live, the angle edit not, neither fixed.
    void StartFrom(TGeoPoint P);

    TGeoPoint Begin() const { return FBegin; }
    TGeoPoint End() const { return FEnd; }
    TDrwEdit *LengthEdit() const { return FLengthEdit; }
    TDrwEdit *AngleEdit() const { return FAngleEdit; }

private:
    void LengthTab();
    void AngleTab();
    // Completion by Enter in an edit.
    void EnterEdits(bool FromLength);
    void Finish(bool FullRedraw);
    void HideEdits();
    // The cursor pixel kept on the begin point's row or column when it is within 3 pixels.
    vh::gdi::TPoint AlongAxis(int X, int Y) const;

    bool FAutoAdd = true;
    TDrwEdit *FLengthEdit = nullptr;
    TDrwEdit *FAngleEdit = nullptr;
    TGeoPoint FBegin;
    TGeoPoint FEnd;
};
