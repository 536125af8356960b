#pragma once
// The documents that an automation drawing hands back beside its picture: the openings and
// sashes of a construction, the glazing-bar layout of one opening and the blanks of an arched
// wooden bar. All have the root element of the drawing's parameter document.
#include <QByteArray>
#include <cstdint>

class TiXmlElement;
class TMainFrame;
class TShpros;
struct TArcSegments;

inline constexpr char AutomationRootName[] = "Varnholt.OVDesigner";

// Appends a "Plane" per free opening of the frame and, below the top, a "Transom" per sash, the
// sashes walked depth first. The counters run on through the whole walk. False, with what was
// appended so far, when an opening has no glass descriptor.
bool AppendPlanesAndTransoms(TMainFrame &frame, TiXmlElement &parent, bool top, int32_t &planeCounter,
                             int32_t &sashCounter);

// The openings-and-sashes document, printed with a two-space indent; empty when an opening has
// no glass descriptor.
QByteArray PlanesAndTransomsDocument(TMainFrame &construction, bool &ok);

// The glazing-bar document of a layout on one line.
QByteArray ShprosDocument(TShpros &layout);

// How an arched wooden bar is divided into glued blanks, as the arc-blank document states it.
struct TArcBlankParams {
    int32_t segCount = 0;
    double segLen = 0;   // one blank with its saw allowance
    double segAngle = 0; // degrees that one blank covers
    int32_t arcWidth = 0;
};
TArcBlankParams ArcBlankParams(const TArcSegments &segments);
// The arc-blank document; segCount is left out when it is 0.
QByteArray WriteArcParamsXml(const TArcBlankParams &params);
