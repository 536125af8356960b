#include "designer/sketch/tests/SketchFixtures.h"

#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/sketch/SketchFile.h"

#include <tinyxml.h>

#include <cstdint>

using namespace vh::gdi;

void FakeDrawingWindow::GetDrawArea(TPoint &TopLeft, TPoint &BottomRight)
{
    TopLeft = AreaTopLeft;
    BottomRight = AreaBottomRight;
}

TestPoint::TestPoint(TVHDrawing *Drawing, TGeoPoint P) : TDrawingItem(Drawing), P(P) { FState = Complete; }

bool TestPoint::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    if (IsComplete())
        return false;
    P = FDrawing->Snap() ? FDrawing->Snap()->Point : FDrawing->PixelToModel(X, Y);
    FState = Complete;
    FDrawing->SetCurrent(nullptr);
    FDrawing->AddItem(this, true);
    return true;
}

bool TestPoint::MouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    if (IsComplete())
        FHot = HitTest(X, Y);
    return FHot;
}

bool TestPoint::HitTest(int X, int Y)
{
    return PntDistance(FDrawing->ModelToPixelF(P), {Extended(X), Extended(Y)}) < 3;
}

TRect TestPoint::GetBounds()
{
    const TPoint p = PntToTPoint(P);
    return {p.X - 1, p.Y - 1, p.X + 1, p.Y + 1};
}

TDrawingItemState TestPoint::SaveState()
{
    TDrawingItemState s;
    s.Points[0] = P;
    return s;
}

TDrawingItem *TestPoint::RestoreState(TDrawingItemState S)
{
    P = S.Points[0];
    return this;
}

std::unique_ptr<TiXmlElement> TestPoint::ToXml()
{
    auto e = std::make_unique<TiXmlElement>("Point");
    e->SetAttribute("tp", 1);
    SetXmlPoint(*e, "x", "y", P);
    return e;
}

TestSegment::TestSegment(TVHDrawing *Drawing, TGeoPoint B, TGeoPoint E) : TDrawingItem(Drawing), B(B), E(E)
{
    FState = Complete;
}

std::vector<TGeoPoint> TestSegment::GetSnapPoints()
{
    std::vector<TGeoPoint> crossings;
    IntersectAll(crossings);
    crossings.insert(crossings.begin(), {B, E});
    return crossings;
}

bool TestSegment::HitTest(int X, int Y)
{
    return PntNearSegment({Extended(X), Extended(Y)}, FDrawing->ModelToPixelF(B), FDrawing->ModelToPixelF(E));
}

TRect TestSegment::GetBounds()
{
    const TPoint b = PntToTPoint(B), e = PntToTPoint(E);
    return {std::min(b.X, e.X), std::min(b.Y, e.Y), std::max(b.X, e.X), std::max(b.Y, e.Y)};
}

TDrawingItemState TestSegment::SaveState()
{
    TDrawingItemState s;
    s.Points[0] = B;
    s.Points[1] = E;
    return s;
}

TDrawingItem *TestSegment::RestoreState(TDrawingItemState S)
{
    B = S.Points[0];
    E = S.Points[1];
    return this;
}

std::unique_ptr<TiXmlElement> TestSegment::ToXml()
{
    auto e = std::make_unique<TiXmlElement>("Segment");
    e->SetAttribute("tp", 2);
    SetXmlPoint(*e, "bx", "by", B);
    SetXmlPoint(*e, "ex", "ey", E);
    return e;
}

TSketchItemKinds TestItemKinds()
{
    TSketchItemKinds kinds;
    kinds.Tools[TDrawMode::dmPoint] = [](TVHDrawing &d) { return std::make_unique<TestPoint>(&d); };
    kinds.Loaders[1] = [](TVHDrawing &d, const TiXmlElement &e) -> std::unique_ptr<TDrawingItem> {
        TGeoPoint p;
        return ReadXmlPoint(e, "x", "y", p) ? std::make_unique<TestPoint>(&d, p) : nullptr;
    };
    kinds.Loaders[2] = [](TVHDrawing &d, const TiXmlElement &e) -> std::unique_ptr<TDrawingItem> {
        TGeoPoint b, end;
        if (!ReadXmlPoint(e, "bx", "by", b) || !ReadXmlPoint(e, "ex", "ey", end))
            return nullptr;
        return std::make_unique<TestSegment>(&d, b, end);
    };
    kinds.Loaders[3] = [](TVHDrawing &d, const TiXmlElement &e) -> std::unique_ptr<TDrawingItem> {
        TGeoPoint c;
        double r = 0;
        if (!ReadXmlPoint(e, "cx", "cy", c) || !ReadXmlReal(e, "R", r))
            return nullptr;
        return std::make_unique<TestPoint>(&d, c);
    };
    kinds.Loaders[6] = [](TVHDrawing &d, const TiXmlElement &e) -> std::unique_ptr<TDrawingItem> {
        TGeoPoint p;
        int dirNorm = 0;
        if (!ReadXmlPoint(e, "px1", "py1", p) || !ReadXmlInt(e, "dirNorm", dirNorm))
            return nullptr;
        auto point = std::make_unique<TestPoint>(&d, p);
        point->Tag = dirNorm;
        return point;
    };
    kinds.CrossShape = [](const TDrawingItem &item) {
        TCrossShape shape;
        if (const auto *seg = dynamic_cast<const TestSegment *>(&item)) {
            shape.Kind = TCrossShape::TKind::Segment;
            shape.Begin = seg->B;
            shape.End = seg->E;
        }
        return shape;
    };
    return kinds;
}

TestSketch::TestSketch() : Drawing(&Window, TestItemKinds())
{
    Drawing.MouseDown(Qt::LeftButton, {}, 100, 100);
    Window.Redraws = Window.FullRedraws = 0;
}

TestPoint *TestSketch::AddPoint(TGeoPoint P, bool Undo)
{
    return static_cast<TestPoint *>(Drawing.AddItem(std::make_unique<TestPoint>(&Drawing, P), Undo));
}

TestSegment *TestSketch::AddSegment(TGeoPoint B, TGeoPoint E, bool Undo)
{
    return static_cast<TestSegment *>(Drawing.AddItem(std::make_unique<TestSegment>(&Drawing, B, E), Undo));
}

void AddCrossingSegments(TestSketch &Sketch, int Count)
{
    // Scattered offsets below 5 (a splitmix64 hash) keep three lines from meeting in a point.
    auto offset = [](std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return 5.0L * ((z ^ (z >> 31)) % 1000000) / 1000000;
    };
    for (int i = 0; i < Count; ++i)
        Sketch.AddSegment({0, 10 * i + offset(2 * i + 1)}, {1000, -(10 * i + offset(2 * i + 2))}, false);
}
