// The record a muntin layout writes into an opening's picture: its bars' outlines and its
// junctions' squares as one record.
#include "designer/model/muntin/Shpros.h"

#include "designer/core/PictureStream.h"
#include "designer/model/bar/PictureTransform.h"
#include "platform/binary/BinaryIO.h"

void TShpros::WritePicture(vh::bin::BinaryWriter &stream, const TPictureTransform &transform) const
{
    // An arc whose band cannot be made has no outline; it is left out and not counted, so that
    // the length and the item count agree with the items written.
    std::vector<std::pair<TGlazingItem, std::vector<TGeoPoint>>> items;
    for (int32_t i = 0; i < Segms->Count(); ++i) {
        std::vector<TGeoPoint> outline = Segms->Outline(i);
        if (!outline.empty())
            items.emplace_back(Segms->IsArc(i) ? TGlazingItem::Arc : TGlazingItem::Straight, std::move(outline));
    }
    for (int32_t i = 0; i < Juncs->Count(); ++i) {
        const TGeoPoint p = Juncs->Items[size_t(i)].Pos;
        const Extended h = HalfWidth();
        items.push_back(
            {TGlazingItem::Junction, {{p.X - h, p.Y - h}, {p.X + h, p.Y - h}, {p.X + h, p.Y + h}, {p.X - h, p.Y + h}}});
    }
    int32_t length = 4;
    for (const auto &[kind, points] : items)
        length += 4 + 8 * static_cast<int32_t>(points.size());

    WritePictureHead(stream, TPictureRecord::GlazingBars, length);
    stream.i32(static_cast<int32_t>(items.size()));
    for (const auto &[kind, points] : items) {
        stream.i32(static_cast<int32_t>(kind));
        for (const TGeoPoint &p : points) {
            const auto [x, y] = transform.Map(p);
            WritePicturePoint(stream, {x, y});
        }
    }
}
