#pragma once
#include "libs/shapes/ShapeDescr.h"
#include "libs/shapes/ShapePlugIn.h"

#include <QByteArray>

// The contour as the plug-in interface hands it over (ShapePlugIn.h).
namespace vh::shapes {

// Corner entries from (x, y) pairs, for the shapes that have no arcs.
std::vector<ShapeEntry> cornerEntries(std::initializer_list<std::pair<double, double>> list);

QByteArray encodeEntries(const std::vector<ShapeEntry> &entries);

// Allocates both arrays from the host, fills them and stores them with the count. False, with
// nothing allocated and nothing stored, when the host cannot give the memory.
bool handOver(const std::vector<ShapeEntry> &entries, const TGmtHost &host, std::int32_t **flags,
              std::uint8_t **points, std::int32_t *count);

} // namespace vh::shapes
