#pragma once
#include "designer/geometry/GeoTypes.h"

class TiXmlElement;

// The attributes of the sketch file's item elements. Reals are written as "%f" and read as
// sscanf reads "%lf", integers as "%d", both in the C locale whatever locale the program runs
// under. A reading fails, leaving the value alone, when the attribute is missing, does not begin
// with a number or is not finite; a point needs both of its attributes.
void SetXmlReal(TiXmlElement &Element, const char *Name, Extended Value);
void SetXmlPoint(TiXmlElement &Element, const char *X, const char *Y, TGeoPoint P);
bool ReadXmlReal(const TiXmlElement &Element, const char *Name, double &Value);
bool ReadXmlInt(const TiXmlElement &Element, const char *Name, int &Value);
bool ReadXmlPoint(const TiXmlElement &Element, const char *X, const char *Y, TGeoPoint &P);
