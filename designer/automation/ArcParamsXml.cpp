// The arc-blank document of an arched wooden bar.
#include "designer/automation/ExportDocuments.h"

#include "designer/model/wood/WImpost.h"
#include "platform/text/Numbers.h"

#include <tinyxml.h>

#include <cmath>

// The width is cut toward zero to a whole number, so 119.9 goes out as 119, while blank length and
// angle keep their fractions.
TArcBlankParams ArcBlankParams(const TArcSegments &segments)
{
    return {.segCount = segments.SegCount,
            .segLen = segments.CutLength,
            .segAngle = segments.JointAngle,
            .arcWidth = static_cast<int32_t>(std::trunc(segments.BlankWidth))};
}

QByteArray WriteArcParamsXml(const TArcBlankParams &params)
{
    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "Windows-1251", ""));
    TiXmlElement root(AutomationRootName);
    TiXmlElement arc("COMArcParams");
    if (params.segCount != 0)
        arc.SetAttribute("segCount", params.segCount);
    // These two can be fractional and go in as text made by floatToStr; the count and the width
    // are set as integers.
    arc.SetAttribute("segLen", vh::text::floatToStr(params.segLen).toStdString());
    arc.SetAttribute("segAngle", vh::text::floatToStr(params.segAngle).toStdString());
    arc.SetAttribute("arcWidth", params.arcWidth);
    // InsertEndChild stores a copy, so each element must be complete before it is inserted:
    // attributes first, then arc into root, then root into the document.
    root.InsertEndChild(arc);
    document.InsertEndChild(root);
    TiXmlPrinter printer;
    document.Accept(&printer);
    return QByteArray(printer.CStr(), static_cast<qsizetype>(printer.Size()));
}
