/*
 * Builds small sketches for tests around a fake window and the real drawing model. The constructor
 * brings a drawing to a known state, the Add helpers then put items in without mouse clicks, and
 * the free functions supply bulk segments, typed edits and a tolerant comparison.
 */
#include "designer/sketch/tests/SketchFixtures.h"

#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/sketch/DSeg.h"
#include "designer/sketch/SketchFile.h"

#include <tinyxml.h>

#include <cstdint>

using namespace vh::gdi;

void FakeDrawingWindow::GetDrawArea(TPoint &TopLeft, TPoint &BottomRight)
{
    TopLeft = AreaTopLeft;
    BottomRight = AreaBottomRight;
}

TSketchItemKinds TestItemKinds()
{
    TSketchItemKinds kinds = SketchItemKinds();
    // With the other tools removed, choosing one of them still sets the mode but finds no item
    // class to create.
    std::erase_if(kinds.Tools, [](const auto &tool) { return tool.first != TDrawMode::dmPoint; });
    return kinds;
}

// The first left click of a new drawing places its base point. The redraw counters are cleared
// afterwards, so tests count from zero.
TestSketch::TestSketch(TSketchItemKinds Kinds) : Drawing(&Window, std::move(Kinds))
{
    Drawing.MouseDown(Qt::LeftButton, {}, 100, 100);
    Window.Redraws = Window.FullRedraws = 0;
}

TDrwPoint *TestSketch::AddPoint(TGeoPoint P, bool Undo)
{
    // The drawing takes ownership; the returned pointer is good only while the drawing keeps the
    // item.
    return static_cast<TDrwPoint *>(Drawing.AddItem(std::make_unique<TDrwPoint>(&Drawing, P), Undo));
}

TDSeg *TestSketch::AddSegment(TGeoPoint B, TGeoPoint E, bool Undo)
{
    return static_cast<TDSeg *>(Drawing.AddItem(std::make_unique<TDSeg>(&Drawing, B, E), Undo));
}

void AddCrossingSegments(TestSketch &Sketch, int Count)
{
    // Scattered offsets below 5 (a splitmix64 hash) keep three lines from meeting in a point.
    auto offset = [](std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return 5.0L * ((z ^ (z >> 31)) % 1000000) / 1000000;
    };
    // With offsets below 5, the starts rise with i and the ends fall with i, so the order of the
    // lines is reversed between x = 0 and x = 1000 and each pair crosses.
    for (int i = 0; i < Count; ++i)
        Sketch.AddSegment({0, 10 * i + offset(2 * i + 1)}, {1000, -(10 * i + offset(2 * i + 2))}, false);
}

void Retype(TDrwEdit &Edit, const QString &Keys)
{
    Edit.SetText(QString());
    // Only keys that KeyPress accepts reach the text, as with real typing.
    for (QChar key : Keys)
        if (Edit.KeyPress(key))
            Edit.SetText(Edit.Text() + key);
}

bool Same(TGeoPoint A, TGeoPoint B, Extended Tolerance) { return PntDistance(A, B) < Tolerance; }
