#pragma once
#include "designer/sketch/DSeg.h"
#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/DrwPoint.h"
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

// The editor's item kinds with the point tool alone.
TSketchItemKinds TestItemKinds();

// A sketch with the fake window, the test kinds unless given others, its base point at pixel
// (100, 100) and the scale 1.
struct TestSketch {
    explicit TestSketch(TSketchItemKinds Kinds = TestItemKinds());
    TDrwPoint *AddPoint(TGeoPoint P, bool Undo = true);
    TDSeg *AddSegment(TGeoPoint B, TGeoPoint E, bool Undo = true);

    FakeDrawingWindow Window;
    TVHDrawing Drawing;
};

// Count segments (TDSeg, for a sketch of the editor's item kinds) added without undo, each crossing every other:
// segment i runs from (0, 10·i) to x = 1000 below the one before, so that the crossings seldom meet.
void AddCrossingSegments(TestSketch &Sketch, int Count);

// Replaces the edit's text by typing the keys.
void Retype(TDrwEdit &Edit, const QString &Keys);
// The points lie closer than the tolerance.
bool Same(TGeoPoint A, TGeoPoint B, Extended Tolerance = 1e-9L);
