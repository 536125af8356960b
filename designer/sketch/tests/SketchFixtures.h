#pragma once
#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/VHDrawing.h"

#include <QStringList>
#include <memory>
#include <vector>

// The sketch window as the model sees it, recording what the model asks of it. Its drawing area
// is 800 x 600 pixels below a tool bar 40 pixels high.
class FakeDrawingWindow : public TDrawingWindow {
public:
    void SetCommandText(const QString &Text) override { Prompts << Text; }
    void Redraw(bool Full) override { (Full ? FullRedraws : Redraws)++; }
    void GetDrawArea(vh::gdi::TPoint &TopLeft, vh::gdi::TPoint &BottomRight) override;
    void ShowX(double Value) override { X = Value; }
    void ShowY(double Value) override { Y = Value; }
    void PopupContextMenu(vh::gdi::TPoint ClientPos) override { Popups.push_back(ClientPos); }
    void PickFilletItem(TDrawingItem *Item) override { FilletPicks.push_back(Item); }
    void PickProfileItem(TDrawingItem *Item) override { ProfilePicks.push_back(Item); }
    void EditChanged(TDrwEdit &Edit) override { ChangedEdits.push_back(&Edit); }
    void FocusEdit(TDrwEdit &Edit) override { Focused = &Edit; }
    // Six pixels a character, 13 high.
    vh::gdi::TSize MeasureText(const QString &Text, const vh::gdi::Font &) override
    {
        return {int(Text.size()) * 6, 13};
    }

    vh::gdi::TPoint AreaTopLeft{0, 40};
    vh::gdi::TPoint AreaBottomRight{800, 640};
    QStringList Prompts;
    int Redraws = 0;
    int FullRedraws = 0;
    double X = 0;
    double Y = 0;
    std::vector<vh::gdi::TPoint> Popups;
    std::vector<TDrawingItem *> FilletPicks;
    std::vector<TDrawingItem *> ProfilePicks;
    std::vector<TDrwEdit *> ChangedEdits;
    TDrwEdit *Focused = nullptr;
};

// Stand-ins for the item classes, with just the behaviour the model relies on.
// A point: built by one click (the snap point when there is one) or complete from a position;
// hit within 3 pixels; stored as a "Point" element.
class TestPoint : public TDrawingItem {
public:
    explicit TestPoint(TVHDrawing *Drawing) : TDrawingItem(Drawing) {}
    TestPoint(TVHDrawing *Drawing, TGeoPoint P);

    bool MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    std::vector<TGeoPoint> GetSnapPoints() override { return {P}; }
    bool HitTest(int X, int Y) override;
    vh::gdi::TRect GetBounds() override;
    TDrawingItemState SaveState() override;
    TDrawingItem *RestoreState(TDrawingItemState S) override;
    std::unique_ptr<TiXmlElement> ToXml() override;

    TGeoPoint P;
    int Tag = 0; // a number read with the point, for the loader tests
};

// A complete segment, crossing other segments; stored as a "Segment" element.
class TestSegment : public TDrawingItem {
public:
    TestSegment(TVHDrawing *Drawing, TGeoPoint B, TGeoPoint E);

    std::vector<TGeoPoint> GetSnapPoints() override;
    bool HitTest(int X, int Y) override;
    vh::gdi::TRect GetBounds() override;
    TDrawingItemState SaveState() override;
    TDrawingItem *RestoreState(TDrawingItemState S) override;
    std::unique_ptr<TiXmlElement> ToXml() override;

    TGeoPoint B, E;
};

// Tools: dmPoint builds a TestPoint. Loaders: tp 1 a point ("x", "y"), tp 2 a segment ("bx",
// "by", "ex", "ey"), tp 3 a point at a circle's centre ("cx", "cy", "R"), tp 6 a point at a
// dimension's first point ("px1", "py1") tagged with its "dirNorm".
TSketchItemKinds TestItemKinds();

// A sketch with the fake window and the test kinds, its base point at pixel (100, 100).
struct TestSketch {
    TestSketch();
    TestPoint *AddPoint(TGeoPoint P, bool Undo = true);
    TestSegment *AddSegment(TGeoPoint B, TGeoPoint E, bool Undo = true);

    FakeDrawingWindow Window;
    TVHDrawing Drawing;
};

// Count segments added without undo, each crossing every other: segment i runs from (0, 10·i)
// to x = 1000 below the one before, so that the crossings seldom meet.
void AddCrossingSegments(TestSketch &Sketch, int Count);
