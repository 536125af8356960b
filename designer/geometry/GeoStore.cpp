/*
 * Stores points, lines and arcs as bare sequences of numbers, with no tags or counts between them.
 * Each reader must therefore take the fields in the order and width its writer used, and a change
 * to one side needs the same change to the other. Arcs are built on the point routines.
 */
#include "designer/geometry/GeoStore.h"

using vh::bin::BinaryReader;
using vh::bin::BinaryWriter;

void writeGeoPoint(BinaryWriter &out, const TGeoPoint &p)
{
    out.extended(p.X);
    out.extended(p.Y);
}

TGeoPoint readGeoPoint(BinaryReader &in)
{
    TGeoPoint p;
    p.X = in.extended();
    p.Y = in.extended();
    return p;
}

void writeGeoLine(BinaryWriter &out, const TGeoLine &l)
{
    out.extended(l.A);
    out.extended(l.B);
    out.extended(l.C);
}

TGeoLine readGeoLine(BinaryReader &in)
{
    TGeoLine l;
    l.A = in.extended();
    l.B = in.extended();
    l.C = in.extended();
    return l;
}

void writeGeoArc(BinaryWriter &out, const TGeoArc &a)
{
    out.extended(a.Radius);
    writeGeoPoint(out, a.Centre);
    writeGeoPoint(out, a.Middle);
    out.i32(a.IdxMinX);
    out.i32(a.IdxMinY);
    out.i32(a.IdxMaxX);
    out.i32(a.IdxMaxY);
    // No count is written, so changing ArcPointCount changes the stored layout.
    for (const TGeoPoint &p : a.Points)
        writeGeoPoint(out, p);
    out.i32(a.IsMajor);
}

namespace {
std::int32_t readPolylineIndex(BinaryReader &in)
{
    const std::int32_t idx = in.i32();
    // Rejected here so that an index read from the data stays within the ArcPointCount polyline
    // points.
    if (idx < 0 || idx >= ArcPointCount)
        throw vh::bin::FormatError("arc polyline index out of range");
    return idx;
}
} // namespace

TGeoArc readGeoArc(BinaryReader &in)
{
    TGeoArc a;
    a.Radius = in.extended();
    a.Centre = readGeoPoint(in);
    a.Middle = readGeoPoint(in);
    a.IdxMinX = readPolylineIndex(in);
    a.IdxMinY = readPolylineIndex(in);
    a.IdxMaxX = readPolylineIndex(in);
    a.IdxMaxY = readPolylineIndex(in);
    for (TGeoPoint &p : a.Points)
        p = readGeoPoint(in);
    a.IsMajor = in.i32();
    return a;
}
