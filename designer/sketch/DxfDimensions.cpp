#include "designer/sketch/DxfDimensions.h"

#include "designer/geometry/Points.h"

#include <cmath>
#include <numbers>

namespace {

// Drawing units, as the drawing's sizes.
constexpr Extended DimTextHeight = 40;
constexpr Extended DimTextGap = 10; // between the dimension line and its text
constexpr Extended ArrowLength = 25;
constexpr Extended ArrowHalfWidth = 4;
constexpr Extended ExtensionBeyond = 10; // of an extension line past the dimension line

// The measure in whole units, or with one decimal where it has one.
QByteArray Measure(Extended v)
{
    QByteArray text = QByteArray::number(double(v), 'f', 1);
    if (text.endsWith(".0"))
        text.chop(2);
    return text;
}

// The direction from a to b turned, where needed, so that text along it reads left to right or
// upward.
TGeoPoint ReadingDirection(TGeoPoint a, TGeoPoint b)
{
    const TGeoPoint d = UnitVector(a, b);
    if (d.X < 0 || (d.X == 0 && d.Y < 0))
        return PntNeg(d);
    return d;
}

// Above text that reads along d.
TGeoPoint AboveOf(TGeoPoint d) { return {-d.Y, d.X}; }

// The groups every dimension starts with: layer, colour, the block that draws it, its definition
// point, the middle of its text and its type.
void WriteDimensionHead(TDxfText &out, const QByteArray &block, TGeoPoint definition, TGeoPoint text, const char *type)
{
    out.Pair("  0", QByteArray("DIMENSION"));
    out.Pair("8", QByteArray("Dim"));
    out.Pair("62", QByteArray("4"));
    out.Pair("2", block);
    out.Point("10", "20", "30", definition);
    out.Point("11", "21", "31", text);
    out.Pair("70", QByteArray(type));
}

} // namespace

QByteArray TDxfDimensions::BeginBlock()
{
    const QByteArray name = "*D" + QByteArray::number(++m_count);
    m_blocks.Pair("  0", QByteArray("BLOCK"));
    m_blocks.Pair("  8", QByteArray("0"));
    m_blocks.Pair("  2", name);
    m_blocks.Pair(" 70", QByteArray("1")); // anonymous
    // The base point is no part of the drawing's box.
    m_blocks.Pair(" 10", QByteArray("0.0"));
    m_blocks.Pair(" 20", QByteArray("0.0"));
    m_blocks.Pair(" 30", QByteArray("0.0"));
    m_blocks.Pair("  3", name);
    return name;
}

void TDxfDimensions::EndBlock()
{
    m_blocks.Pair("  0", QByteArray("ENDBLK"));
    m_blocks.Pair("  8", QByteArray("0"));
}

// The block's entities lie on layer 0 in the colour of the dimension that shows them.
void TDxfDimensions::Segment(TGeoPoint from, TGeoPoint to)
{
    m_blocks.Pair("  0", QByteArray("LINE"));
    m_blocks.Pair("  8", QByteArray("0"));
    m_blocks.Pair(" 62", QByteArray("0"));
    m_blocks.Point(" 10", " 20", " 30", from);
    m_blocks.Point(" 11", " 21", " 31", to);
}

void TDxfDimensions::Arrow(TGeoPoint tip, TGeoPoint toward)
{
    const TGeoPoint d = UnitVector(tip, toward);
    const TGeoPoint base = PntAdd(tip, PntScale(d, ArrowLength));
    const TGeoPoint across = PntScale(AboveOf(d), ArrowHalfWidth);
    m_blocks.Pair("  0", QByteArray("SOLID"));
    m_blocks.Pair("  8", QByteArray("0"));
    m_blocks.Pair(" 62", QByteArray("0"));
    m_blocks.Point(" 10", " 20", " 30", tip);
    m_blocks.Point(" 11", " 21", " 31", PntAdd(base, across));
    m_blocks.Point(" 12", " 22", " 32", PntSub(base, across));
    m_blocks.Point(" 13", " 23", " 33", PntSub(base, across));
}

TGeoPoint TDxfDimensions::Label(const QByteArray &text, TGeoPoint middle, TGeoPoint a, TGeoPoint b, TGeoPoint side)
{
    const TGeoPoint reading = ReadingDirection(a, b);
    const TGeoPoint at = PntAdd(middle, PntScale(side, DimTextGap + DimTextHeight / 2));
    const Extended degrees = std::atan2(reading.Y, reading.X) * 180 / std::numbers::pi_v<Extended>;
    m_blocks.Pair("  0", QByteArray("TEXT"));
    m_blocks.Pair("  8", QByteArray("0"));
    m_blocks.Pair(" 62", QByteArray("0"));
    m_blocks.Point(" 10", " 20", " 30", at);
    m_blocks.Pair(" 40", DimTextHeight);
    m_blocks.Pair("  1", text);
    m_blocks.Pair(" 50", degrees);
    m_blocks.Pair(" 72", QByteArray("1")); // centred
    m_blocks.Point(" 11", " 21", " 31", at);
    m_blocks.Pair(" 73", QByteArray("2")); // on its middle
    // Turned any way, the text stays within half its run around its middle.
    const Extended reach = std::max<Extended>(text.size(), 1) * DimTextHeight / 2;
    m_blocks.Cover(PntAdd(at, {reach, reach}));
    m_blocks.Cover(PntSub(at, {reach, reach}));
    return at;
}

void TDxfDimensions::AddRadius(TDxfText &entities, TGeoPoint centre, TGeoPoint onArc)
{
    const QByteArray name = BeginBlock();
    Segment(centre, onArc);
    Arrow(onArc, centre);
    const TGeoPoint text = Label("R" + Measure(PntDistance(centre, onArc)), PntMidpoint(centre, onArc), centre, onArc,
                                 AboveOf(ReadingDirection(centre, onArc)));
    EndBlock();

    WriteDimensionHead(entities, name, centre, text, "164");
    entities.Point("15", "25", "35", onArc);
    entities.Pair("40", QByteArray("0"));
}

void TDxfDimensions::AddAligned(TDxfText &entities, TGeoPoint start, TGeoPoint end, TGeoPoint sideStart,
                                TGeoPoint sideEnd)
{
    const QByteArray name = BeginBlock();
    for (const auto &[from, to] : {std::pair{sideStart, start}, std::pair{sideEnd, end}})
        if (PntDistance(from, to) > 0)
            Segment(from, PntAdd(to, PntScale(UnitVector(from, to), ExtensionBeyond)));
    Segment(start, end);
    Arrow(start, end);
    Arrow(end, start);
    // The text goes to the side away from what is measured.
    const TGeoPoint away =
        PntDistance(sideStart, start) > 0 ? UnitVector(sideStart, start) : AboveOf(ReadingDirection(start, end));
    const TGeoPoint text = Label(Measure(PntDistance(sideStart, sideEnd)), PntMidpoint(start, end), start, end, away);
    EndBlock();

    WriteDimensionHead(entities, name, start, text, "1");
    entities.Point("13", "23", "33", sideStart);
    entities.Point("14", "24", "34", sideEnd);
}

const TDxfBox &TDxfDimensions::Box() const { return m_blocks.Box(); }

QByteArray TDxfDimensions::BlocksSection() const
{
    if (m_blocks.IsEmpty())
        return {};
    TDxfText section;
    section.Pair("  0", QByteArray("SECTION"));
    section.Pair("  2", QByteArray("BLOCKS"));
    section.Append(m_blocks);
    section.Pair("  0", QByteArray("ENDSEC"));
    return section.Bytes();
}
