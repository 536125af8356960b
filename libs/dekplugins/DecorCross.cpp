// The sample decor template (type 1): a centred cross of two bars, each ending on the light
// contour and naming the frame bars beyond its ends as its neighbours. Test builds turn it into a faulty plug-in:
// DEK_BAD_NEIGHBOUR names a neighbour past the frame's bars, DEK_WRONG_SIZE misstates the block's size, DEK_NO_TYPE
// lacks "_GetType".
#include "libs/dekplugins/SampleTemplate.h"

#define DEK_API extern "C" __attribute__((visibility("default")))

DEK_API void _GetPictButt(const TButtonBitmap *bitmap)
{
    vh::dek::drawTemplatePicture(bitmap, {QPolygonF{{0.5, 0}, {0.5, 1}}, QPolygonF{{0, 0.5}, {1, 0.5}}});
}

#ifndef DEK_NO_TYPE
DEK_API std::int32_t _GetType() { return DEK_TYPE_DECOR; }
#endif

DEK_API std::uint8_t _GetGmtr(const TDekContext *context, double /*width*/, void **records, std::int32_t *count,
                              std::int32_t *byteSize)
{
    if (!context || !records || !count || !byteSize)
        return 0;
    TDekPoint centre;
    if (!vh::dek::contourCentre(*context, centre))
        return 0;
    vh::dek::TemplateBar vertical, horizontal;
    if (!vh::dek::contourSpan(*context, centre, {0, 1}, vertical.b, vertical.e) ||
        !vh::dek::contourSpan(*context, centre, {1, 0}, horizontal.b, horizontal.e))
        return 0;
    // Each bar runs through to the frame bars beyond the light, not onto the other bar.
    for (vh::dek::TemplateBar *bar : {&vertical, &horizontal}) {
        const TDekPoint out{bar->b.x - bar->e.x, bar->b.y - bar->e.y};
        bar->neighbourB = vh::dek::barAcross(*context, bar->b, out);
        bar->neighbourE = vh::dek::barAcross(*context, bar->e, {-out.x, -out.y});
    }
#ifdef DEK_BAD_NEIGHBOUR
    // One past the frame's bars with the two new ones.
    vertical.neighbourB = context->barCount + 3;
#endif
    if (!vh::dek::answerTemplate({vertical, horizontal}, records, count, byteSize))
        return 0;
#ifdef DEK_WRONG_SIZE
    *byteSize -= 4;
#endif
    return 1;
}
