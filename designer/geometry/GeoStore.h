#pragma once
#include "designer/geometry/GeoTypes.h"
#include "platform/binary/BinaryIO.h"

// The stored forms of the geometry records: packed, little-endian, 10-byte extended reals.
// A point takes 20 bytes, a line 30 and an arc ArcStoredSize.
inline constexpr int GeoPointStoredSize = 20;
inline constexpr int GeoLineStoredSize = 30;
inline constexpr int ArcStoredSize = 10 + 2 * GeoPointStoredSize + 4 * 4 + ArcPointCount * GeoPointStoredSize + 4;

void writeGeoPoint(vh::bin::BinaryWriter &out, const TGeoPoint &p);
TGeoPoint readGeoPoint(vh::bin::BinaryReader &in);
void writeGeoLine(vh::bin::BinaryWriter &out, const TGeoLine &l);
TGeoLine readGeoLine(vh::bin::BinaryReader &in);
void writeGeoArc(vh::bin::BinaryWriter &out, const TGeoArc &a);
// Throws vh::bin::FormatError for a short record or a polyline index outside the polyline.
TGeoArc readGeoArc(vh::bin::BinaryReader &in);
