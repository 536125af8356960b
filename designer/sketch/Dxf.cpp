#include "designer/sketch/Dxf.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/CircleCross.h"
#include "designer/geometry/Points.h"
#include "designer/sketch/DxfDimensions.h"
#include "platform/text/Encoding.h"

#include <QFile>
#include <cmath>

namespace {

// The angle of p seen from c, counter-clockwise from the x axis, degrees in [0, 360). Scaling
// by unit vectors leaves a point on the x axis a hair below it: what "%f" would print as 360 is 0.
double FullAngleDeg(TGeoPoint c, TGeoPoint p)
{
    const double a = AngleAtVertexDeg360(PntAdd(c, TGeoPoint{1, 0}), p, c, false);
    return a >= 360 - 5e-7 ? 0 : a;
}

void WriteLine(TDxfText &out, const TPrimInf &seg)
{
    out.Pair("  0", QByteArray("LINE"));
    out.Pair("  8", QByteArray("Line"));
    out.Point(" 10", " 20", " 30", seg.Start);
    out.Point(" 11", " 21", " 31", seg.End);
}

// The arc, with its start and end angles so that running counter-clockwise from start to end
// passes through the middle point, and its radius dimension.
void WriteArc(TDxfText &out, TDxfDimensions &dims, const TPrimInf &seg)
{
    const double s = FullAngleDeg(seg.Centre, seg.Start);
    const double e = FullAngleDeg(seg.Centre, seg.End);
    const double m = FullAngleDeg(seg.Centre, seg.Middle);
    const double a = std::min(s, e);
    const double b = std::max(s, e);
    const bool through = a <= m && m <= b;
    out.Pair("  0", QByteArray("ARC"));
    out.Pair("  8", QByteArray("Arc"));
    out.Point(" 10", " 20", " 30", seg.Centre);
    out.Pair(" 40", seg.Radius);
    out.Pair(" 50", through ? a : b);
    out.Pair(" 51", through ? b : a);

    const TGeoPoint onArc = CircleCrossNearDir(seg.Radius, seg.Centre, PntSub(seg.Middle, seg.Centre), seg.Middle);
    dims.AddRadius(out, seg.Centre, onArc);
}

void WriteText(TDxfText &out, TGeoPoint at, const QString &text)
{
    out.Pair("  0", QByteArray("TEXT"));
    out.Pair("62", QByteArray("4"));
    out.Pair("8", QByteArray("Text"));
    out.Point("10", "20", "30", at);
    out.Pair("1", vh::text::toCp1251(text));
    out.Pair("40", QByteArray("50.0"));
}

} // namespace

void ScaleAbout(TGeoPoint &P, TGeoPoint Origin, double Factor)
{
    P = PntAdd(Origin, PntScale(UnitVector(Origin, P), PntDistance(Origin, P) * Factor));
}

void TDXF::SetContours(std::vector<TPrimInf> records, double scale)
{
    FContours = std::move(records);
    FHasContours = true;
    // The lowest point of the drawing, whose y axis points down.
    int t = -100000;
    for (const TPrimInf &seg : FContours) {
        if (seg.Start.Y > t)
            t = int(std::trunc(double(seg.Start.Y)));
        if (seg.End.Y > t)
            t = int(std::trunc(double(seg.End.Y)));
    }
    for (TPrimInf &seg : FContours) {
        for (TGeoPoint *p : {&seg.Start, &seg.End, &seg.SideStart, &seg.SideEnd, &seg.Centre, &seg.Middle}) {
            p->Y = t - p->Y;
            ScaleAbout(*p, {}, scale);
        }
        seg.Radius *= scale;
    }
    FTitlePos = {0, scale * t + 100};
    FNotePos = {0, -100};
}

QByteArray TDXF::WriteConstruction() const
{
    TDxfText out;
    TDxfDimensions dims;
    out.Pair("  0", QByteArray("SECTION"));
    out.Pair("  2", QByteArray("ENTITIES"));
    for (const TPrimInf &seg : FContours) {
        if (seg.Tag & 2) {
            if (seg.Tag == 2)
                dims.AddAligned(out, seg.Start, seg.End, seg.SideStart, seg.SideEnd);
        } else if (seg.Kind == 0) {
            WriteLine(out, seg);
        } else {
            WriteArc(out, dims, seg);
        }
    }
    if (!FTitle.isEmpty())
        WriteText(out, FTitlePos, QStringLiteral("Формула: ") + FTitle);
    if (!FNote.isEmpty())
        WriteText(out, FNotePos, QStringLiteral("Примечание: ") + FNote);
    out.Pair("  0", QByteArray("ENDSEC"));
    out.Pair("  0", QByteArray("EOF"));
    return dims.BlocksSection() + out.Bytes();
}

bool TDXF::WriteFile(const QString &fileName, const QString &title, const QString &note)
{
    if (!FHasContours)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    FTitle = title;
    FNote = note;
    const QByteArray bytes = WriteConstruction();
    return file.write(bytes) == bytes.size();
}
