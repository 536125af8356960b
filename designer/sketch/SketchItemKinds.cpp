/*
 * Builds the table that tells a drawing which item class to create for a tool, which to load for a
 * "tp" number and what shape an item has in the crossing search. TVHDrawing looks up Tools by its
 * mode when a click starts an item, and Loaders by "tp" when a file is read. The loaders take the
 * attributes that the builders in SketchFile write, and give null as soon as a needed one cannot
 * be read, so no half-read item enters the drawing.
 */
#include "designer/sketch/SketchItemKinds.h"

#include "designer/sketch/DArc.h"
#include "designer/sketch/DArcP3.h"
#include "designer/sketch/DCircleRC.h"
#include "designer/sketch/DOval.h"
#include "designer/sketch/DSeg.h"
#include "designer/sketch/DrwPoint.h"
#include "designer/sketch/DrwSizeArc.h"
#include "designer/sketch/DrwSizeLine.h"
#include "designer/sketch/SketchFile.h"
#include "designer/sketch/VHDrawing.h"

#include <tinyxml.h>

#include <cstring>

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
    // The constructor wants the ends and the height point before the centre and radius, unlike the
    // order in which they are read.
    return std::make_unique<TDArc>(&Drawing, b, e, h, c, r);
}

TItem LoadSizeArc(TVHDrawing &Drawing, const TiXmlElement &E)
{
    TGeoPoint c, p1, p2;
    double r = 0;
    if (!ReadXmlPoint(E, "cx", "cy", c) || !ReadXmlReal(E, "R", r) || !ReadXmlPoint(E, "px1", "py1", p1) ||
        !ReadXmlPoint(E, "px2", "py2", p2))
        return nullptr;
    return std::make_unique<TDrwSizeArc>(&Drawing, r, c, p1, p2);
}

TItem LoadSizeLine(TVHDrawing &Drawing, const TiXmlElement &E)
{
    TGeoPoint norm, p1, p2;
    double offset = 0;
    int dirNorm = 0;
    if (!ReadXmlPoint(E, "Normx", "Normy", norm) || !ReadXmlReal(E, "otstup", offset) ||
        !ReadXmlInt(E, "dirNorm", dirNorm) || !ReadXmlPoint(E, "px1", "py1", p1) || !ReadXmlPoint(E, "px2", "py2", p2))
        return nullptr;
    // "Type" is optional, unlike the other attributes: when it is missing, empty or unknown, the
    // item still loads, with NoKind.
    const char *type = E.Attribute("Type");
    std::uint8_t kind = TDrwSizeLine::NoKind;
    if (type && std::strcmp(type, "LINE") == 0)
        kind = TDrwSizeLine::Linear;
    else if (type && std::strcmp(type, "PARAL") == 0)
        kind = TDrwSizeLine::Parallel;
    return std::make_unique<TDrwSizeLine>(&Drawing, kind, p1, p2, norm, dirNorm, offset);
}

// The dimension tools measure the circle or arc under the mouse, else two snap points.
TSketchItemKinds::TToolFactory DimensionTool(std::uint8_t Type)
{
    // Runs when the item is created, not when the table is built, so it sees the mouse position
    // last stored by MouseMove or SetMouse. Type matters only for the two-point dimension; on a
    // circle both tools create the same item.
    return [Type](TVHDrawing &d) -> TItem {
        const vh::gdi::TPoint m = d.Mouse();
        // With nothing under the mouse ItemAt gives null, the cast stays null and the two-point
        // dimension is made.
        if (const auto *circle = dynamic_cast<const TDCircle *>(d.ItemAt(m.X, m.Y)))
            return std::make_unique<TDrwSizeArc>(&d, circle->Radius(), circle->Center());
        return std::make_unique<TDrwSizeLine>(&d, Type);
    };
}

// Segments, full circles and arcs cross; every other item has no crossings.
TCrossShape ShapeOfItem(const TDrawingItem &Item)
{
    TCrossShape shape;
    // Tested before TDCircle, so that an arc which is also a TDCircle is not taken for a full
    // circle.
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
    // Kept outside the chain above so that an arc which is also a TDCircle gets its centre and
    // radius too.
    if (const auto *circle = dynamic_cast<const TDCircle *>(&Item)) {
        shape.Centre = circle->Center();
        shape.Radius = circle->Radius();
    }
    return shape;
}

// A mode without an entry in Tools, such as dmTrim, makes CreateToolItem create nothing.
TSketchItemKinds MakeKinds()
{
    TSketchItemKinds kinds;
    kinds.Tools[TDrawMode::dmSegment] = [](TVHDrawing &d) { return std::make_unique<TDSeg>(&d, true); };
    kinds.Tools[TDrawMode::dmPoint] = [](TVHDrawing &d) { return std::make_unique<TDrwPoint>(&d); };
    kinds.Tools[TDrawMode::dmCircle] = [](TVHDrawing &d) { return std::make_unique<TDCircleRC>(&d); };
    kinds.Tools[TDrawMode::dmArc] = [](TVHDrawing &d) { return std::make_unique<TDArcP3>(&d); };
    kinds.Tools[TDrawMode::dmOval] = [](TVHDrawing &d) { return std::make_unique<TDOval>(&d); };
    kinds.Tools[TDrawMode::dmLinearSize] = DimensionTool(TDrwSizeLine::Linear);
    kinds.Tools[TDrawMode::dmParalSize] = DimensionTool(TDrwSizeLine::Parallel);
    // The keys are the "tp" numbers stored in sketch files; renumbering them would make existing
    // files load wrongly.
    kinds.Loaders = {{1, LoadPoint}, {2, LoadSegment}, {3, LoadCircle},
                     {4, LoadArc},   {5, LoadSizeArc}, {6, LoadSizeLine}};
    kinds.CrossShape = ShapeOfItem;
    return kinds;
}

} // namespace

const TSketchItemKinds &SketchItemKinds()
{
    // Built on the first call and kept until the program ends, so the reference may be held.
    static const TSketchItemKinds kinds = MakeKinds();
    return kinds;
}
