// The sample muntin template (type 2): one arched muntin across the glass at its middle height,
// rising to half way up.
#include "libs/dekplugins/SampleTemplate.h"

#define DEK_API extern "C" __attribute__((visibility("default")))

DEK_API void _GetPictButt(const TButtonBitmap *bitmap)
{
    QPolygonF arch;
    for (int i = 0; i <= 16; ++i) {
        const double x = i / 16.0;
        // The picture's y runs downwards from 0 to 1. x * (1 - x) peaks at 0.25 for x = 0.5, so
        // the arch starts at 0.5, rises to 0.25 and ends at 0.5.
        arch << QPointF(x, 0.5 - x * (1 - x));
    }
    vh::dek::drawTemplatePicture(bitmap, {arch});
}

DEK_API std::int32_t _GetType() { return DEK_TYPE_MUNTIN; }

DEK_API std::uint8_t _GetGmtr(const TDekContext *context, double /*width*/, void **records, std::int32_t *count,
                              std::int32_t *byteSize)
{
    if (!context || !records || !count || !byteSize)
        return 0;
    TDekPoint centre, top, bottom;
    // The span along {0, 1} gives the smaller y first, hence top before bottom.
    if (!vh::dek::contourCentre(*context, centre) || !vh::dek::contourSpan(*context, centre, {0, 1}, top, bottom))
        return 0;
    vh::dek::TemplateBar arch;
    if (!vh::dek::contourSpan(*context, centre, {1, 0}, arch.b, arch.e))
        return 0;
    arch.arc = true;
    // Half way between the top and the centre: with top 0 and centre 100 the arch reaches 50.
    arch.arcB = {centre.x, (top.y + centre.y) / 2};
    arch.arcA = centre;
    arch.towardsA = true;
    return vh::dek::answerTemplate({arch}, records, count, byteSize) ? 1 : 0;
}
