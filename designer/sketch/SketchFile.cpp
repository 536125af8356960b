/*
 * Turns sketch items into XML elements and builds a drawing from such elements, using TinyXML. On
 * saving, each item makes its own element, and TSketchXml gathers them under "Elements" and prints
 * the document. On loading, SketchXmlElements finds that list, the "tp" of each element picks a
 * loader from FKinds, and the loader fetches its values through the ReadXml functions. The
 * builders and the loaders share attribute names and "tp" numbers, so a change to one needs the
 * same change in the other.
 */
#include "designer/sketch/SketchFile.h"

#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/VHDrawing.h"
#include "platform/text/XmlNesting.h"
#include "platform/text/Numbers.h"

#include <tinyxml.h>

#include <climits>
#include <cmath>

namespace {

// The file nests three levels; anything far deeper is no sketch.
constexpr int MaxNesting = 32;

} // namespace

// LinkEndChild takes over the node and returns it, hence the release() calls. FElements only
// points into FDocument and must not be deleted.
TSketchXml::TSketchXml()
{
    // Linked first so that it is printed ahead of the root.
    FDocument.LinkEndChild(std::make_unique<TiXmlDeclaration>("1.0", "windows-1251", "").release());
    auto *root = static_cast<TiXmlElement *>(
        FDocument.LinkEndChild(std::make_unique<TiXmlElement>("Varnholt.Drawing").release()));
    FElements = static_cast<TiXmlElement *>(root->LinkEndChild(std::make_unique<TiXmlElement>("Elements").release()));
}

void TSketchXml::Add(std::unique_ptr<TiXmlElement> Element) { FElements->LinkEndChild(Element.release()); }

QByteArray TSketchXml::Print() const
{
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    printer.SetLineBreak("\n");
    FDocument.Accept(&printer);
    return QByteArray(printer.CStr(), qsizetype(printer.Size()));
}

// The result points into Document, so the caller must keep Document alive while walking the list.
const TiXmlElement *SketchXmlElements(TiXmlDocument &Document, const QByteArray &Text)
{
    // Checked before parsing because TinyXML descends into nested elements by recursion, and a
    // very deep text could exhaust the stack.
    if (!xmlNestingWithin(Text, MaxNesting))
        return nullptr;
    Document.Parse(Text.constData(), nullptr, TIXML_ENCODING_LEGACY);
    const TiXmlElement *root = Document.FirstChildElement();
    return root ? root->FirstChildElement("Elements") : nullptr;
}

void SetXmlReal(TiXmlElement &Element, const char *Name, Extended Value)
{
    // Six decimals are kept: 12.5 is written as "12.500000", while 0.0000004 becomes "0.000000".
    Element.SetAttribute(Name, QByteArray::number(double(Value), 'f', 6).constData());
}

void SetXmlPoint(TiXmlElement &Element, const char *X, const char *Y, TGeoPoint P)
{
    SetXmlReal(Element, X, P.X);
    SetXmlReal(Element, Y, P.Y);
}

namespace {

// Tp is the key under which LoadFromXml looks up the loader, so it must agree with the Loaders
// table.
std::unique_ptr<TiXmlElement> ItemXml(const char *Name, int Tp)
{
    auto e = std::make_unique<TiXmlElement>(Name);
    e->SetAttribute("tp", Tp);
    return e;
}

} // namespace

std::unique_ptr<TiXmlElement> PointXml(TGeoPoint P)
{
    auto e = ItemXml("Point", 1);
    SetXmlPoint(*e, "x", "y", P);
    return e;
}

std::unique_ptr<TiXmlElement> SegmentXml(TGeoPoint Begin, TGeoPoint End)
{
    auto e = ItemXml("Segment", 2);
    SetXmlPoint(*e, "bx", "by", Begin);
    SetXmlPoint(*e, "ex", "ey", End);
    return e;
}

std::unique_ptr<TiXmlElement> CircleXml(TGeoPoint Center, double Radius)
{
    auto e = ItemXml("Circle", 3);
    SetXmlPoint(*e, "cx", "cy", Center);
    SetXmlReal(*e, "R", Radius);
    return e;
}

// Height is a point on the arc between its ends. Centre, radius and ends alone would leave open
// which of the two arcs is meant.
std::unique_ptr<TiXmlElement> ArcXml(TGeoPoint Center, double Radius, TGeoPoint Begin, TGeoPoint End, TGeoPoint Height)
{
    auto e = ItemXml("Arc", 4);
    SetXmlPoint(*e, "cx", "cy", Center);
    SetXmlReal(*e, "R", Radius);
    SetXmlPoint(*e, "bx", "by", Begin);
    SetXmlPoint(*e, "ex", "ey", End);
    SetXmlPoint(*e, "hx", "hy", Height);
    return e;
}

std::unique_ptr<TiXmlElement> SizeArcXml(TGeoPoint Center, double Radius, TGeoPoint Point1, TGeoPoint Point2)
{
    auto e = ItemXml("SizeArc", 5);
    SetXmlPoint(*e, "cx", "cy", Center);
    SetXmlReal(*e, "R", Radius);
    SetXmlPoint(*e, "px1", "py1", Point1);
    SetXmlPoint(*e, "px2", "py2", Point2);
    return e;
}

std::unique_ptr<TiXmlElement> SizeLineXml(TGeoPoint Norm, double Offset, int DirNorm, TGeoPoint Point1,
                                          TGeoPoint Point2, const char *Type)
{
    auto e = ItemXml("SizeLn", 6);
    SetXmlPoint(*e, "Normx", "Normy", Norm);
    SetXmlReal(*e, "otstup", Offset);
    e->SetAttribute("dirNorm", DirNorm);
    SetXmlPoint(*e, "px1", "py1", Point1);
    SetXmlPoint(*e, "px2", "py2", Point2);
    e->SetAttribute("Type", Type);
    return e;
}

bool ReadXmlReal(const TiXmlElement &Element, const char *Name, double &Value)
{
    const char *text = Element.Attribute(Name);
    const std::optional<double> value = text ? vh::text::scanCDouble(text) : std::nullopt;
    if (!value || !std::isfinite(*value))
        return false;
    Value = *value;
    return true;
}

bool ReadXmlInt(const TiXmlElement &Element, const char *Name, int &Value)
{
    const char *text = Element.Attribute(Name);
    const std::optional<long long> value = text ? vh::text::scanCInteger(text) : std::nullopt;
    // The number is scanned in a wider type first, so 2147483648 is refused instead of wrapping to
    // a negative int.
    if (!value || *value < INT_MIN || *value > INT_MAX)
        return false;
    Value = int(*value);
    return true;
}

bool ReadXmlPoint(const TiXmlElement &Element, const char *X, const char *Y, TGeoPoint &P)
{
    // Read into locals so that P keeps its old value when only one coordinate can be read.
    double x = 0, y = 0;
    if (!ReadXmlReal(Element, X, x) || !ReadXmlReal(Element, Y, y))
        return false;
    P = {x, y};
    return true;
}

QByteArray TVHDrawing::SaveToXml() const
{
    TSketchXml xml;
    // An item whose ToXml gives null is left out. The others keep the order of FItems, which also
    // decides which item ItemAt finds first.
    for (TDrawingItem *item : FItems)
        if (std::unique_ptr<TiXmlElement> element = item->ToXml())
            xml.Add(std::move(element));
    return xml.Print();
}

// The drawing is emptied before the text is parsed, so a text that is no sketch leaves it empty.
void TVHDrawing::LoadFromXml(const QByteArray &Text)
{
    Clear();
    // The default origin serves only a drawing that has none yet; one already set survives
    // loading.
    if (!FOriginSet)
        FOrigin = {100, 100};
    FMode = TDrawMode::dmNone;
    FToolAfterBasePoint = TDrawMode::dmNone;
    FOriginSet = true;

    TiXmlDocument document;
    const TiXmlElement *list = SketchXmlElements(document, Text);
    for (const TiXmlElement *e = list ? list->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        int tp = 0;
        // An element with an unreadable "tp", an unknown one or unreadable values is skipped, and
        // loading goes on with the next.
        if (!ReadXmlInt(*e, "tp", tp))
            continue;
        const auto loader = FKinds.Loaders.find(tp);
        if (loader == FKinds.Loaders.end() || !loader->second)
            continue;
        // Every snap point is collected once below, after the last item.
        if (std::unique_ptr<TDrawingItem> item = loader->second(*this, *e))
            FItems.push_back(Adopt(std::move(item)));
    }
    // The items went straight into FItems rather than through AddItem, so loading records no undo
    // steps and the snap points must be gathered here.
    RebuildSnapPoints();
    ShowAll();
    if (FForm)
        FForm->Redraw(true);
}
