#include "designer/sketch/SketchItemKinds.h"

#include "designer/sketch/DArc.h"
#include "designer/sketch/DArcP3.h"
#include "designer/sketch/DCircleRC.h"
#include "designer/sketch/DSeg.h"
#include "designer/sketch/DrwPoint.h"
#include "designer/sketch/SketchFile.h"
#include "designer/sketch/VHDrawing.h"

#include <tinyxml.h>

namespace {

using TItem = std::unique_ptr<TDrawingItem>;

TItem LoadPoint(TVHDrawing &Drawing, const TiXmlElement &E)
{
    TGeoPoint p;
    return ReadXmlPoint(E, "x", "y", p) ? std::make_unique<TDrwPoint>(&Drawing, p) : nullptr;
}

TItem LoadSegment(TVHDrawing &Drawing, const TiXmlElement &E)
{
    TGeoPoint b, e;
    if (!ReadXmlPoint(E, "bx", "by", b) || !ReadXmlPoint(E, "ex", "ey", e))
        return nullptr;
    return std::make_unique<TDSeg>(&Drawing, b, e);
}

TItem LoadCircle(TVHDrawing &Drawing, const TiXmlElement &E)
{
    TGeoPoint c;
    double r = 0;
    if (!ReadXmlPoint(E, "cx", "cy", c) || !ReadXmlReal(E, "R", r))
        return nullptr;
    return std::make_unique<TDCircle>(&Drawing, c, r);
}

TItem LoadArc(TVHDrawing &Drawing, const TiXmlElement &E)
{
    TGeoPoint c, b, e, h;
    double r = 0;
    if (!ReadXmlPoint(E, "cx", "cy", c) || !ReadXmlReal(E, "R", r) || !ReadXmlPoint(E, "bx", "by", b) ||
        !ReadXmlPoint(E, "ex", "ey", e) || !ReadXmlPoint(E, "hx", "hy", h))
        return nullptr;
    return std::make_unique<TDArc>(&Drawing, b, e, h, c, r);
}

// Segments, full circles and arcs cross; every other item has no crossings.
TCrossShape ShapeOfItem(const TDrawingItem &Item)
{
    TCrossShape shape;
    if (const auto *arc = dynamic_cast<const TDArc *>(&Item)) {
        shape.Kind = TCrossShape::TKind::Arc;
        shape.Begin = arc->Begin();
        shape.End = arc->End();
        shape.Middle = arc->HeightPoint();
    } else if (dynamic_cast<const TDCircle *>(&Item)) {
        shape.Kind = TCrossShape::TKind::Circle;
    } else if (const auto *seg = dynamic_cast<const TDSeg *>(&Item)) {
        shape.Kind = TCrossShape::TKind::Segment;
        shape.Begin = seg->Begin();
        shape.End = seg->End();
    }
    if (const auto *circle = dynamic_cast<const TDCircle *>(&Item)) {
        shape.Centre = circle->Center();
        shape.Radius = circle->Radius();
    }
    return shape;
}

TSketchItemKinds MakeKinds()
{
    TSketchItemKinds kinds;
    kinds.Tools[TDrawMode::dmSegment] = [](TVHDrawing &d) { return std::make_unique<TDSeg>(&d, true); };
    kinds.Tools[TDrawMode::dmPoint] = [](TVHDrawing &d) { return std::make_unique<TDrwPoint>(&d); };
    kinds.Tools[TDrawMode::dmCircle] = [](TVHDrawing &d) { return std::make_unique<TDCircleRC>(&d); };
    kinds.Tools[TDrawMode::dmArc] = [](TVHDrawing &d) { return std::make_unique<TDArcP3>(&d); };
    kinds.Loaders = {{1, LoadPoint}, {2, LoadSegment}, {3, LoadCircle}, {4, LoadArc}};
    kinds.CrossShape = ShapeOfItem;
    return kinds;
}

} // namespace

const TSketchItemKinds &SketchItemKinds()
{
    static const TSketchItemKinds kinds = MakeKinds();
    return kinds;
}
