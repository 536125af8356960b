// The record a bar writes into a construction picture: its outline as one polygon.
#include "designer/model/bar/Impost.h"

#include "designer/core/PictureStream.h"
#include "designer/model/bar/PictureTransform.h"
#include "platform/binary/BinaryIO.h"

#include <vector>

void TImpost::WritePicture(vh::bin::BinaryWriter &stream, const TPictureTransform &transform) const
{
    std::vector<TGeoPoint> points;
    const bool sash = Kind == TBarKind::SashBar;
    if (IsArc()) {
        const auto outer = PictureArcRun(b1e2.get(), b1, e2);
        // A sash bar's second side runs along its overlap.
        const auto inner = sash ? PictureArcRun(e1b2.get(), OverlapE1, OverlapB2) : PictureArcRun(e1b2.get(), e1, b2);
        points.insert(points.end(), outer.begin(), outer.end());
        points.insert(points.end(), inner.begin(), inner.end());
    } else if (sash) {
        // A T section shows both overlaps, any other the outer one.
        if (ZT == 'T')
            points = {OverlapE1, OverlapB2, OverlapB1, OverlapE2};
        else
            points = {OverlapB2, b1, e2, OverlapE1};
    } else {
        // Imposts and frame bars; a door-frame bar writes its outline as a frame bar does, so
        // that the record carries the points its header announces.
        points = {b1, b2, e1, e2};
    }
    WritePicturePointsHead(stream, TPictureRecord::BarOutline, static_cast<int>(points.size()));
    for (const TGeoPoint &p : points) {
        const auto [x, y] = transform.Map(p);
        WritePicturePoint(stream, {x, y});
    }
}
