#include "designer/sketch/SketchFile.h"

#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/VHDrawing.h"
#include "designer/util/XmlNesting.h"
#include "platform/text/Numbers.h"

#include <tinyxml.h>

#include <climits>
#include <cmath>

namespace {

// The file nests three levels; anything far deeper is no sketch.
constexpr int MaxNesting = 32;

} // namespace

void SetXmlReal(TiXmlElement &Element, const char *Name, Extended Value)
{
    Element.SetAttribute(Name, QByteArray::number(double(Value), 'f', 6).constData());
}

void SetXmlPoint(TiXmlElement &Element, const char *X, const char *Y, TGeoPoint P)
{
    SetXmlReal(Element, X, P.X);
    SetXmlReal(Element, Y, P.Y);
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
    if (!value || *value < INT_MIN || *value > INT_MAX)
        return false;
    Value = int(*value);
    return true;
}

bool ReadXmlPoint(const TiXmlElement &Element, const char *X, const char *Y, TGeoPoint &P)
{
    double x = 0, y = 0;
    if (!ReadXmlReal(Element, X, x) || !ReadXmlReal(Element, Y, y))
        return false;
    P = {x, y};
    return true;
}

QByteArray TVHDrawing::SaveToXml() const
{
    TiXmlDocument document;
    document.LinkEndChild(std::make_unique<TiXmlDeclaration>("1.0", "windows-1251", "").release());
    auto *root = static_cast<TiXmlElement *>(
        document.LinkEndChild(std::make_unique<TiXmlElement>("Varnholt.Drawing").release()));
    auto *elements =
        static_cast<TiXmlElement *>(root->LinkEndChild(std::make_unique<TiXmlElement>("Elements").release()));
    for (TDrawingItem *item : FItems)
        if (std::unique_ptr<TiXmlElement> element = item->ToXml())
            elements->LinkEndChild(element.release());
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    printer.SetLineBreak("\n");
    document.Accept(&printer);
    return QByteArray(printer.CStr(), qsizetype(printer.Size()));
}

void TVHDrawing::LoadFromXml(const QByteArray &Text)
{
    Clear();
    if (!FOriginSet)
        FOrigin = {100, 100};
    FMode = TDrawMode::dmNone;
    FOriginSet = true;

    // The bytes as they are (windows-1251), up to the end of the text or its first zero.
    TiXmlDocument document;
    if (xmlNestingWithin(Text, MaxNesting))
        document.Parse(Text.constData(), nullptr, TIXML_ENCODING_LEGACY);
    const TiXmlElement *root = document.FirstChildElement();
    const TiXmlElement *list = root ? root->FirstChildElement("Elements") : nullptr;
    for (const TiXmlElement *e = list ? list->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        int tp = 0;
        if (!ReadXmlInt(*e, "tp", tp))
            continue;
        const auto loader = FKinds.Loaders.find(tp);
        if (loader == FKinds.Loaders.end() || !loader->second)
            continue;
        // Every snap point is collected once below, after the last item.
        if (std::unique_ptr<TDrawingItem> item = loader->second(*this, *e))
            FItems.push_back(Adopt(std::move(item)));
    }
    RebuildSnapPoints();
    ShowAll();
    if (FForm)
        FForm->Redraw(true);
}
