#include "designer/sketch/Dxf.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/CircleCross.h"
#include "designer/geometry/Points.h"
#include "designer/sketch/DxfDimensions.h"
#include "designer/sketch/SketchFile.h"
#include "designer/util/FileUtils.h"
#include "platform/text/Encoding.h"

#include <tinyxml.h>

#include <cmath>

namespace {

// The templates of a section, the end marker and the entities of a drawing.
void WriteSectionStart(TDxfText &out, const QByteArray &name)
{
    out.Pair("  0", QByteArray("SECTION"));
    out.Pair("  2", name);
}

void WriteEndSec(TDxfText &out) { out.Pair("  0", QByteArray("ENDSEC")); }

void WriteEof(TDxfText &out) { out.Pair("  0", QByteArray("EOF")); }

void WriteLineEntity(TDxfText &out, TGeoPoint begin, TGeoPoint end)
{
    out.Pair("  0", QByteArray("LINE"));
    out.Pair("  8", QByteArray("Line"));
    out.Point(" 10", " 20", " 30", begin);
    out.Point(" 11", " 21", " 31", end);
}

void WriteArcEntity(TDxfText &out, TGeoPoint centre, double radius, double start, double end)
{
    out.Pair("  0", QByteArray("ARC"));
    out.Pair("  8", QByteArray("Arc"));
    out.Point(" 10", " 20", " 30", centre);
    out.Pair(" 40", radius);
    out.Pair(" 50", start);
    out.Pair(" 51", end);
    out.Cover(PntAdd(centre, {radius, radius}));
    out.Cover(PntSub(centre, {radius, radius}));
}

void WriteCircleEntity(TDxfText &out, TGeoPoint centre, double radius)
{
    out.Pair("  0", QByteArray("CIRCLE"));
    out.Pair("  8", QByteArray("Circle"));
    out.Point(" 10", " 20", " 30", centre);
    out.Pair(" 40", radius);
}

void WritePointEntity(TDxfText &out, TGeoPoint p)
{
    out.Pair("  0", QByteArray("POINT"));
    out.Pair("  8", QByteArray("Point"));
    out.Point(" 10", " 20", " 30", p);
}

// The angle of p seen from c, counter-clockwise from the x axis, degrees in [0, 360). Scaling
// by unit vectors leaves a point on the x axis a hair below it: what "%f" would print as 360 is 0.
double FullAngleDeg(TGeoPoint c, TGeoPoint p)
{
    const double a = AngleAtVertexDeg360(PntAdd(c, TGeoPoint{1, 0}), p, c, false);
    return a >= 360 - 5e-7 ? 0 : a;
}

void WriteLine(TDxfText &out, const TPrimInf &seg) { WriteLineEntity(out, seg.Start, seg.End); }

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
    WriteArcEntity(out, seg.Centre, seg.Radius, through ? a : b, through ? b : a);

    const TGeoPoint onArc = CircleCrossNearDir(seg.Radius, seg.Centre, PntSub(seg.Middle, seg.Centre), seg.Middle);
    dims.AddRadius(out, seg.Centre, onArc);
}

constexpr Extended TextHeight = 50;

void WriteText(TDxfText &out, TGeoPoint at, const QString &text)
{
    out.Pair("  0", QByteArray("TEXT"));
    out.Pair("62", QByteArray("4"));
    out.Pair("8", QByteArray("Text"));
    out.Point("10", "20", "30", at);
    out.Pair("1", vh::text::toCp1251(text));
    out.Pair("40", QByteArray("50.0"));
    // No letter is wider than the text is high.
    out.Cover(PntAdd(at, {TextHeight * Extended(text.size()), TextHeight}));
}

// The HEADER of the version whose sections the construction writes (R12), with the code page of
// its texts and the extents a reader fits its view to: without them a reader takes its own code
// page for the texts and may cut off what lies at the drawing's edges.
QByteArray HeaderSection(const TDxfBox &box)
{
    TDxfText out;
    WriteSectionStart(out, "HEADER");
    out.Pair("  9", QByteArray("$ACADVER"));
    out.Pair("  1", QByteArray("AC1009"));
    out.Pair("  9", QByteArray("$DWGCODEPAGE"));
    out.Pair("  3", QByteArray("ANSI_1251"));
    out.Pair("  9", QByteArray("$EXTMIN"));
    out.Point(" 10", " 20", " 30", box.Min);
    out.Pair("  9", QByteArray("$EXTMAX"));
    out.Point(" 10", " 20", " 30", box.Max);
    WriteEndSec(out);
    return out.Bytes();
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
    WriteSectionStart(out, "ENTITIES");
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
    WriteEndSec(out);
    WriteEof(out);
    TDxfBox box = out.Box();
    box.Add(dims.Box());
    return HeaderSection(box) + dims.BlocksSection() + out.Bytes();
}

bool TDXF::WriteFile(const QString &fileName, const QString &title, const QString &note)
{
    if (!FHasContours)
        return false;
    FTitle = title;
    FNote = note;
    return WriteWholeFile(fileName, WriteConstruction());
}

void TDXF::FromDrawingXml(const QByteArray &Text)
{
    FEntities = std::make_unique<TDXFSectionEntities>();
    TiXmlDocument document;
    const TiXmlElement *list = SketchXmlElements(document, Text);
    for (const TiXmlElement *e = list ? list->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        int tp = 0;
        TGeoPoint a, b;
        double r = 0;
        TDXFArc arc;
        if (!ReadXmlInt(*e, "tp", tp))
            continue;
        if (tp == 1 && ReadXmlPoint(*e, "x", "y", a)) {
            FEntities->FPoints.push_back({a});
        } else if (tp == 2 && ReadXmlPoint(*e, "bx", "by", a) && ReadXmlPoint(*e, "ex", "ey", b)) {
            FEntities->FLines.push_back({a, b});
        } else if (tp == 3 && ReadXmlPoint(*e, "cx", "cy", a) && ReadXmlReal(*e, "R", r)) {
            FEntities->FCircles.push_back({a, r});
        } else if (tp == 4 && ReadXmlPoint(*e, "cx", "cy", arc.FCenter) && ReadXmlReal(*e, "R", arc.FRadius) &&
                   ReadXmlPoint(*e, "bx", "by", arc.FBegin) && ReadXmlPoint(*e, "ex", "ey", arc.FEnd) &&
                   ReadXmlPoint(*e, "hx", "hy", arc.FMiddle)) {
            // Counter-clockwise with y up, from the smaller angle unless the middle lies outside it.
            const auto angle = [&arc](TGeoPoint p) {
                return double(PntPolarAngleSigned(PntSub(p, arc.FCenter), -1) * 180 / GeoPi);
            };
            const double s = angle(arc.FBegin), t = angle(arc.FEnd), m = angle(arc.FMiddle);
            const double lo = std::min(s, t), hi = std::max(s, t);
            const bool through = lo < m && m < hi;
            arc.FStartAngle = through ? lo : hi;
            arc.FEndAngle = through ? hi : lo;
            FEntities->FArcs.push_back(arc);
        }
    }
}

QByteArray TDXF::WriteDxf() const
{
    TDxfText out;
    WriteSectionStart(out, "ENTITIES");
    if (FEntities) {
        const auto up = [](TGeoPoint p) { return TGeoPoint{p.X, -p.Y}; };
        for (const TDXFLine &l : FEntities->FLines)
            WriteLineEntity(out, up(l.FBegin), up(l.FEnd));
        for (const TDXFPnt &p : FEntities->FPoints)
            WritePointEntity(out, up(p.FPoint));
        for (const TDXFArc &a : FEntities->FArcs)
            WriteArcEntity(out, up(a.FCenter), a.FRadius, a.FStartAngle, a.FEndAngle);
        for (const TDXFCircle &c : FEntities->FCircles)
            WriteCircleEntity(out, up(c.FCenter), c.FRadius);
    }
    WriteEndSec(out);
    WriteEof(out);
    return out.Bytes();
}

bool TDXF::WriteDxfFile(const QString &FileName) const { return WriteWholeFile(FileName, WriteDxf()); }
