#pragma once
// The records in which the design window exports an opening's contour and dimension lines to a
// drawing: contour segment records, a dimension line as one record of four points marked by Tag.
#include "designer/geometry/Contours.h"
#include "designer/model/dimension/SizeLine.h"

#include <optional>
#include <vector>

// The records collected for one export.
struct SegmentRecordHolder {
    std::vector<TPrimInf> Records;
};

// The Tag of a dimension line's record.
inline constexpr uint8_t DimensionRecordTag = 2;

// A dimension record: the line's two ends, then the two points of its extension 20 units out.
TPrimInf MakeDimensionRecord(TGeoPoint start, TGeoPoint end, TGeoPoint sideStart, TGeoPoint sideEnd);
// One record per line: the last overall horizontal and the last overall vertical line, then the
// other horizontal and vertical lines in list order. An overall line followed by another of its
// direction is left out.
std::vector<TPrimInf> DimensionLinesToRecords(const TSizeLineList &lines);
// Appends the records to the holder, made empty on first use.
void AppendSegmentRecords(std::vector<TPrimInf> records, std::optional<SegmentRecordHolder> &holder);
