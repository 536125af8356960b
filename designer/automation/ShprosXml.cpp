// The glazing-bar document of one opening's layout, from the layout's export records.
#include "designer/automation/ExportDocuments.h"

#include "designer/model/muntin/Shpros.h"
#include "platform/binary/BinaryIO.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Cuts toward zero: 89.9 gives 89 and -0.5 gives 0.
int Truncated(long double v) { return static_cast<int>(std::trunc(v)); }

// The record keeps seven angles; more bars get their angles by the record's rule: a right angle
// each, the last one the rest of the turn.
std::vector<double> JunctionAngles(vh::bin::BinaryReader &record, int32_t count)
{
    std::vector<double> angles;
    // Only up to this count are angles read from the record; beyond it the stored ones are left
    // unread and all are computed.
    if (count <= ShJunctionAngleSlots) {
        for (int32_t k = 0; k < count; ++k)
            angles.push_back(record.f64());
        return angles;
    }
    angles.assign(size_t(count), 90.0);
    // Keeps the sum at 360: eight bars get seven angles of 90 and a last one of -270.
    angles.back() = 360.0 - 90.0 * (count - 1);
    return angles;
}

TiXmlElement JunctionElement(const QByteArray &data, int32_t number)
{
    // The reader moves forward through the record, so the reads must keep its field order: id,
    // colour, x, y, count, angles. That is why x and y are fetched before the count but written
    // after it.
    vh::bin::BinaryReader record(data);
    TiXmlElement junction("Junc");
    junction.SetAttribute("Number", number);
    junction.SetAttribute("ID", record.i32());
    junction.SetAttribute("ColorID", record.i32());
    const Extended x = record.extended();
    const Extended y = record.extended();
    // A negative count becomes 0, which gives a junction without angles.
    const int32_t count = std::max(record.i32(), 0);
    junction.SetAttribute("Count", count);
    junction.SetAttribute("X", Truncated(x));
    junction.SetAttribute("Y", Truncated(y));
    for (double angle : JunctionAngles(record, count)) {
        TiXmlElement element("Angle");
        element.SetAttribute("Value", Truncated(angle));
        junction.InsertEndChild(element);
    }
    return junction;
}

TiXmlElement SegmentElement(const QByteArray &data, int32_t number)
{
    vh::bin::BinaryReader record(data);
    TiXmlElement segment("Segm");
    segment.SetAttribute("Number", number);
    segment.SetAttribute("ID", record.i32());
    segment.SetAttribute("ColorID", record.i32());
    // The record's ends count from 0 while the junction elements are numbered from 1, so ends 0
    // and 2 go out as 1 and 3.
    segment.SetAttribute("B", record.i32() + 1);
    segment.SetAttribute("E", record.i32() + 1);
    return segment;
}

} // namespace

QByteArray ShprosDocument(TShpros &layout)
{
    // Done here before Export even though the drawing of an opening has already sorted the layout,
    // so this function does not depend on its caller for it.
    layout.SortJunctions();
    int32_t juncCount = 0, segCount = 0;
    std::vector<QByteArray> junctions, segments;
    layout.Export(juncCount, segCount, junctions, segments);

    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "", ""));
    TiXmlElement root(AutomationRootName);
    root.SetAttribute("COMExport", "Shpros");
    root.SetAttribute("ShprosSystem", layout.SystemId);
    root.SetAttribute("Camera", layout.Chamber);
    root.SetAttribute("Profile", layout.GetProfile());
    root.SetAttribute("Color", layout.GetColour());
    // The loops trust the returned counts, so each list must hold at least as many records as its
    // count says.
    for (int32_t i = 0; i < juncCount; ++i)
        root.InsertEndChild(JunctionElement(junctions[size_t(i)], i + 1));
    for (int32_t i = 0; i < segCount; ++i)
        root.InsertEndChild(SegmentElement(segments[size_t(i)], i + 1));
    document.InsertEndChild(root);

    TiXmlPrinter printer;
    // The printer indents and breaks lines by default; both have to be cleared to get a single
    // line.
    printer.SetIndent("");
    printer.SetLineBreak("");
    document.Accept(&printer);
    return QByteArray(printer.CStr(), static_cast<qsizetype>(printer.Size()));
}
