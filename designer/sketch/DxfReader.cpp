#include "designer/geometry/Angles.h"
#include "designer/sketch/Dxf.h"
#include "designer/sketch/SketchFile.h"
#include "designer/util/FileUtils.h"
#include "platform/text/Numbers.h"

#include <climits>
#include <cmath>
#include <string>

namespace {

// One group of a DXF text: the code line as an integer and the value line.
struct TDxfGroup {
    int Code = -1; // -1 for a code line that holds no integer
    QByteArrayView Value;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView Trimmed(QByteArrayView v)
{
    while (!v.isEmpty() && IsBlank(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && IsBlank(v.back()))
        v.chop(1);
    return v;
}

// The whole line as a small integer, blanks around it allowed.
int GroupCode(QByteArrayView line)
{
    line = Trimmed(line);
    bool negative = false;
    if (!line.isEmpty() && (line.front() == '-' || line.front() == '+')) {
        negative = line.front() == '-';
        line = line.sliced(1);
    }
    if (line.isEmpty() || line.size() > 6)
        return -1;
    int code = 0;
    for (char c : line) {
        if (c < '0' || c > '9')
            return -1;
        code = code * 10 + (c - '0');
    }
    return negative ? -code : code;
}

// Reads a text group by group, never past its end. Lines end at CR LF, LF or CR.
class TDxfScanner {
public:
    explicit TDxfScanner(const QByteArray &Text) : FBegin(Text.constData()), FPos(FBegin), FEnd(FBegin + Text.size()) {}

    // False at the end of the text, a code line without its value line included.
    bool Next(TDxfGroup &Group)
    {
        if (FPos >= FEnd)
            return false;
        Group.Code = GroupCode(Line());
        if (FPos >= FEnd)
            return false;
        Group.Value = Trimmed(Line());
        return true;
    }
    qsizetype Position() const { return FPos - FBegin; }

private:
    QByteArrayView Line()
    {
        const char *start = FPos;
        while (FPos < FEnd && *FPos != '\r' && *FPos != '\n')
            ++FPos;
        const QByteArrayView line(start, FPos - start);
        if (FPos < FEnd && *FPos++ == '\r' && FPos < FEnd && *FPos == '\n')
            ++FPos;
        return line;
    }

    const char *FBegin;
    const char *FPos;
    const char *FEnd;
};

// A value read as the C runtime's atof reads it; a value that is not a finite number counts as
// missing.
std::optional<double> Number(QByteArrayView value)
{
    const std::string text(value.data(), std::size_t(value.size()));
    const std::optional<double> number = vh::text::scanCDouble(text.c_str());
    if (number && !std::isfinite(*number))
        return std::nullopt;
    return number.value_or(0);
}

// The groups of one entity, from its type line up to the next group 0.
class TDxfEntity {
public:
    void Start(QByteArrayView Kind)
    {
        FKind = Kind;
        FGroups.clear();
    }
    void Add(const TDxfGroup &Group) { FGroups.push_back(Group); }
    QByteArrayView Kind() const { return FKind; }
    // The first value of the code within the entity.
    std::optional<double> Value(int Code) const
    {
        for (const TDxfGroup &g : FGroups)
            if (g.Code == Code)
                return Number(g.Value);
        return std::nullopt;
    }
    // The point of the two codes; (0, 0) when either is missing.
    TGeoPoint Point(int XCode, int YCode) const
    {
        const std::optional<double> x = Value(XCode), y = Value(YCode);
        return x && y ? TGeoPoint{*x, *y} : TGeoPoint{};
    }

private:
    QByteArrayView FKind;
    std::vector<TDxfGroup> FGroups;
};

TGeoPoint OnCircle(TGeoPoint Center, double Radius, double Degrees)
{
    const double a = Degrees * M_PI / 180;
    return {Center.X + Radius * std::cos(a), Center.Y + Radius * std::sin(a)};
}

void AddEntity(const TDxfEntity &E, TDXFSectionEntities &Section)
{
    if (E.Kind() == "LINE") {
        const TDXFLine line{E.Point(10, 20), E.Point(11, 21)};
        Section.FContourLines.push_back(line);
        Section.FLines.push_back(line);
    } else if (E.Kind() == "POINT") {
        Section.FPoints.push_back({E.Point(10, 20)});
    } else if (E.Kind() == "CIRCLE") {
        const std::optional<double> x = E.Value(10), y = E.Value(20), r = E.Value(40);
        Section.FCircles.push_back(x && y && r ? TDXFCircle{{*x, *y}, *r} : TDXFCircle{});
    } else if (E.Kind() == "ARC") {
        // Each value counts only while every one before it was there.
        std::optional<double> values[5];
        bool complete = true;
        const int codes[] = {10, 20, 40, 50, 51};
        for (int i = 0; i < 5 && complete; ++i)
            complete = (values[i] = E.Value(codes[i])).has_value();
        TDXFArc arc;
        arc.FStartAngle = values[3].value_or(0);
        arc.FEndAngle = values[4].value_or(0);
        if (complete) {
            arc.FCenter = {*values[0], *values[1]};
            arc.FRadius = *values[2];
            arc.FBegin = OnCircle(arc.FCenter, arc.FRadius, arc.FStartAngle);
            arc.FEnd = OnCircle(arc.FCenter, arc.FRadius, arc.FEndAngle);
            // An arc whose end angle is not above its start runs through angle 0.
            const double middle = arc.FEndAngle > arc.FStartAngle ? (arc.FStartAngle + arc.FEndAngle) / 2 : 0;
            arc.FMiddle = OnCircle(arc.FCenter, arc.FRadius, middle);
        }
        Section.FArcs.push_back(arc);
    }
}

bool IsEntityKind(QByteArrayView Value)
{
    return Value == "LINE" || Value == "POINT" || Value == "ARC" || Value == "CIRCLE";
}

// The section's entities, up to its ENDSEC or the end of the text.
std::unique_ptr<TDXFSectionEntities> ReadEntities(TDxfScanner &Scanner)
{
    auto section = std::make_unique<TDXFSectionEntities>();
    section->FStart = section->FEnd = Scanner.Position();
    TDxfEntity entity;
    bool inEntity = false;
    TDxfGroup g;
    while (Scanner.Next(g)) {
        if (g.Code != 0) {
            if (inEntity)
                entity.Add(g);
            continue;
        }
        if (inEntity)
            AddEntity(entity, *section);
        inEntity = IsEntityKind(g.Value);
        if (inEntity)
            entity.Start(g.Value);
        if (g.Value == "ENDSEC")
            break;
    }
    if (inEntity)
        AddEntity(entity, *section);
    section->FEnd = Scanner.Position();
    return section;
}

// $INSUNITS of the HEADER: the value of the group after its name.
std::optional<int> ReadHeader(TDxfScanner &Scanner)
{
    std::optional<int> units;
    TDxfGroup g;
    while (Scanner.Next(g) && !(g.Code == 0 && g.Value == "ENDSEC"))
        if (g.Code == 9 && g.Value == "$INSUNITS" && Scanner.Next(g)) {
            const std::string text(g.Value.data(), std::size_t(g.Value.size()));
            const std::optional<long long> value = vh::text::scanCInteger(text.c_str());
            units = value && *value >= INT_MIN && *value <= INT_MAX ? int(*value) : 0;
        }
    return units;
}

struct TDxfRead {
    std::optional<int> InsUnits;
    std::unique_ptr<TDXFSectionEntities> Entities;
};

// The sections of the text: a HEADER's $INSUNITS and the last ENTITIES section.
TDxfRead ReadSections(const QByteArray &Text)
{
    TDxfRead read;
    TDxfScanner scanner(Text);
    TDxfGroup g;
    while (scanner.Next(g)) {
        if (g.Code != 0 || g.Value != "SECTION" || !scanner.Next(g) || g.Code != 2)
            continue;
        if (g.Value == "HEADER") {
            if (const std::optional<int> units = ReadHeader(scanner))
                read.InsUnits = units;
        } else if (g.Value == "ENTITIES") {
            read.Entities = ReadEntities(scanner);
        }
    }
    return read;
}

} // namespace

void TDXF::Parse(const QByteArray &Text)
{
    TDxfRead read = ReadSections(Text);
    FInsUnits = read.InsUnits.value_or(0);
    FEntities = std::move(read.Entities);
}

void TDXF::ReadFile(const QString &FileName)
{
    if (const std::optional<QByteArray> text = ReadWholeFile(FileName))
        Parse(*text);
}

std::optional<QByteArray> TDXF::ToDrawingXml() const
{
    if (!FEntities)
        return std::nullopt;
    // The file's y points up, the sketch's down.
    const auto down = [](TGeoPoint p) { return TGeoPoint{p.X, -p.Y}; };
    TSketchXml xml;
    for (const TDXFLine &l : FEntities->FLines)
        xml.Add(SegmentXml(down(l.FBegin), down(l.FEnd)));
    for (const TDXFPnt &p : FEntities->FPoints)
        xml.Add(PointXml(down(p.FPoint)));
    for (const TDXFArc &a : FEntities->FArcs)
        xml.Add(ArcXml(down(a.FCenter), a.FRadius, down(a.FBegin), down(a.FEnd), down(a.FMiddle)));
    for (const TDXFCircle &c : FEntities->FCircles)
        xml.Add(CircleXml(down(c.FCenter), c.FRadius));
    return xml.Print();
}

bool TDXF::ParseContours(const QByteArray &Text, std::vector<TGeoPoint> &Points)
{
    TDxfRead read = ReadSections(Text);
    FInsUnits = read.InsUnits.value_or(FInsUnits);
    if (!read.Entities)
        return false;
    std::vector<TGeoPoint> points;
    points.reserve(read.Entities->FContourLines.size() * 2);
    for (const TDXFLine &line : read.Entities->FContourLines)
        points.insert(points.end(), {line.FBegin, line.FEnd});
    float minX = 1000000, maxX = -10000000, minY = 10000000, maxY = -10000000;
    BoundsOfPoints(points, minX, maxX, minY, maxY);
    for (TGeoPoint &p : points)
        p = {p.X - minX, p.Y - minY};
    Points = std::move(points);
    return true;
}

void BoundsOfPoints(std::span<const TGeoPoint> Points, float &MinX, float &MaxX, float &MinY, float &MaxY)
{
    for (const TGeoPoint &p : Points) {
        MinX = p.X < MinX ? float(p.X) : MinX;
        MaxX = p.X > MaxX ? float(p.X) : MaxX;
        MinY = p.Y < MinY ? float(p.Y) : MinY;
        MaxY = p.Y > MaxY ? float(p.Y) : MaxY;
    }
}

void BoundsOfPixels(std::span<const vh::gdi::TPoint> Points, float &MinX, float &MaxX, float &MinY, float &MaxY)
{
    for (const vh::gdi::TPoint &p : Points) {
        MinX = float(p.X) < MinX ? float(p.X) : MinX;
        MaxX = float(p.X) > MaxX ? float(p.X) : MaxX;
        MinY = float(p.Y) < MinY ? float(p.Y) : MinY;
        MaxY = float(p.Y) > MaxY ? float(p.Y) : MaxY;
    }
}
