#pragma once
#include "designer/geometry/GeoTypes.h"

#include <QByteArray>
#include <memory>
#include <tinyxml.h>

// The sketch XML: a declaration "1.0" / "windows-1251", the root "Varnholt.Drawing" and its list
// "Elements" of item elements, printed by TinyXML with two spaces a level and line feeds.
class TSketchXml {
public:
    TSketchXml();
    void Add(std::unique_ptr<TiXmlElement> Element);
    // The printed characters, without a terminating zero.
    QByteArray Print() const;

private:
    TiXmlDocument FDocument;
    TiXmlElement *FElements;
};

// Parses the text (bytes as they are, up to its end or first zero) into the document and gives
// the first "Elements" of its first element; null for a text that is no sketch or nests too deep.
const TiXmlElement *SketchXmlElements(TiXmlDocument &Document, const QByteArray &Text);

// The elements of the sketch file's points (tp 1), segments (2), circles (3) and arcs (4).
std::unique_ptr<TiXmlElement> PointXml(TGeoPoint P);
std::unique_ptr<TiXmlElement> SegmentXml(TGeoPoint Begin, TGeoPoint End);
std::unique_ptr<TiXmlElement> CircleXml(TGeoPoint Center, double Radius);
std::unique_ptr<TiXmlElement> ArcXml(TGeoPoint Center, double Radius, TGeoPoint Begin, TGeoPoint End, TGeoPoint Height);
std::unique_ptr<TiXmlElement> SizeArcXml(TGeoPoint Center, double Radius, TGeoPoint Point1, TGeoPoint Point2);
// Type: "LINE", "PARAL" or empty.
std::unique_ptr<TiXmlElement> SizeLineXml(TGeoPoint Norm, double Offset, int DirNorm, TGeoPoint Point1,
                                          TGeoPoint Point2, const char *Type);

// The attributes of the sketch file's item elements. Reals are written as "%f" and read as
// sscanf reads "%lf", integers as "%d", both in the C locale whatever locale the program runs
// under. A reading fails, leaving the value alone, when the attribute is missing, does not begin
// with a number or is not finite; a point needs both of its attributes.
void SetXmlReal(TiXmlElement &Element, const char *Name, Extended Value);
void SetXmlPoint(TiXmlElement &Element, const char *X, const char *Y, TGeoPoint P);
bool ReadXmlReal(const TiXmlElement &Element, const char *Name, double &Value);
bool ReadXmlInt(const TiXmlElement &Element, const char *Name, int &Value);
bool ReadXmlPoint(const TiXmlElement &Element, const char *X, const char *Y, TGeoPoint &P);
