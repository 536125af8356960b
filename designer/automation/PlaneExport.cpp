// The openings-and-sashes document: every free opening with its glass and box, every sash with
// its hardware data.
#include "designer/automation/ExportDocuments.h"

#include "designer/model/HardwareLookup.h"
#include "designer/model/frame/FrameMeasures.h"
#include "designer/model/frame/FurString.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

#include <tinyxml.h>

#include <cmath>

namespace {

// The box corners go out rounded half to even, as the receiving side expects.
int RoundedCoordinate(Extended v) { return static_cast<int>(std::nearbyint(v)); }

// The hardware string: common kit, then the sub-kits and the handle's type, with the sash's
// codes and its rebate sizes.
QString SashFurString(TMainFrame &sash)
{
    // Without a hardware module the handle text stays empty, and the joined text then ends in the
    // space put before it.
    const QString handleText = sash.FurDM ? sash.FurDM->GetHandleType(sash.HandleId) : QString();
    const QString extra = sash.KitText + QLatin1Char(' ') + handleText;
    QString text = sash.KitName;
    // The separator depends on the kit name: "A", "B" and "C" give "A B C", and without the name
    // the text starts at "B".
    if (!text.isEmpty())
        text += QLatin1Char(' ');
    text += extra;
    // The sash's own plane decides the shape when there is one; the stored shape is the fallback.
    const int32_t shape = sash.OwnPlane ? sash.OwnPlane->ShapeKind() : sash.OpeningShape;
    return MakeFurString(static_cast<int32_t>(sash.OpeningType), GetFrameKindGroup(sash.KindCode), shape,
                         sash.HandleMode, text, sash.GetRebateLength(), sash.GetMinRebateLength());
}

// A plane that shares its vertices with a sash's own plane is where that sash sits, so it does not
// count as a free opening. Sashes without a plane of their own are passed over.
bool FilledBySash(const TMainFrame &frame, const TPlane *plane)
{
    for (const TMainFrame *sash : frame.Sashes)
        if (sash->OwnPlane && plane->SharesVertices(sash->OwnPlane.get()))
            return true;
    return false;
}

void AppendTransom(TMainFrame &sash, TiXmlElement &parent, int32_t number)
{
    const std::string furString = SashFurString(sash).toStdString();
    TSashExtents extents;
    sash.GetExtents(extents, 0);
    TiXmlElement element("Transom");
    element.SetAttribute("Number", number);
    element.SetAttribute("FurStr", furString);
    element.SetAttribute("Furnitura.String", furString);
    element.SetAttribute("Furnitura.System", sash.FurSysId);
    element.SetAttribute("Handle.Type", sash.HandleMode);
    // Cut toward zero, unlike the box corners: 1049.8 gives 1049.
    element.SetAttribute("Handle.Height", static_cast<int>(std::trunc(extents.HandleHeight)));
    element.SetAttribute("Naklad.Color", sash.OverlayColorId);
    parent.InsertEndChild(element);
}

} // namespace

bool AppendPlanesAndTransoms(TMainFrame &frame, TiXmlElement &parent, bool top, int32_t &planeCounter,
                             int32_t &sashCounter)
{
    if (!top)
        ++sashCounter;
    // A copy is needed because the recursion below advances the shared counter. If the top has two
    // sashes and the first holds another, they are numbered 1, 3 and 2 respectively; openings of
    // the top itself carry 0.
    const int32_t sashNumber = top ? 0 : sashCounter;
    for (TPlane *plane : frame.Planes) {
        if (FilledBySash(frame, plane))
            continue;
        // The glass is looked up by the corner of the first vertex; a plane without vertices
        // counts as having none and ends the walk.
        const TGlassDescr *glass = plane->Vertices.isEmpty() ? nullptr : frame.GetPlaneGlass(plane->Vertices[0].Corner);
        if (!glass)
            return false;
        // Counted only after both checks, so the numbers of the written openings have no gaps,
        // across sashes too.
        ++planeCounter;
        TGeoPoint min, max;
        ContourSegmentsBounds(plane->OffsetContour(0), min, max);
        TiXmlElement element("Plane");
        element.SetAttribute("Number", planeCounter);
        element.SetAttribute("Transom", sashNumber);
        element.SetAttribute("Glasses.ID", glass->GlsTp[0]);
        // In the default rounding mode 100.5 becomes 100 and 101.5 becomes 102.
        element.SetAttribute("Point1.x", RoundedCoordinate(min.X));
        element.SetAttribute("Point1.y", RoundedCoordinate(min.Y));
        element.SetAttribute("Point2.x", RoundedCoordinate(max.X));
        element.SetAttribute("Point2.y", RoundedCoordinate(max.Y));
        element.SetAttribute("Formula", plane->GlassDescription().toStdString());
        parent.InsertEndChild(element);
    }
    // A sash's element follows its own openings and precedes everything of the sashes nested in
    // it.
    if (!top)
        AppendTransom(frame, parent, sashNumber);
    for (TMainFrame *sash : frame.Sashes)
        if (!AppendPlanesAndTransoms(*sash, parent, false, planeCounter, sashCounter))
            return false;
    return true;
}

QByteArray PlanesAndTransomsDocument(TMainFrame &construction, bool &ok)
{
    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "utf-8", ""));
    TiXmlElement root(AutomationRootName);
    root.SetAttribute("COMExport", "PTK");
    // The document holds a copy of root, so the walk must append to the returned element; children
    // added to the local one would not be printed.
    TiXmlElement *rootElement = document.InsertEndChild(root)->ToElement();
    int32_t planes = 0, sashes = 0;
    ok = AppendPlanesAndTransoms(construction, *rootElement, true, planes, sashes);
    // Drops the elements appended before the failure, so the caller gets no partial document.
    if (!ok)
        return {};
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    document.Accept(&printer);
    return QByteArray(printer.CStr(), static_cast<qsizetype>(printer.Size()));
}
