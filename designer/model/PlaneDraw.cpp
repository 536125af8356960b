#include "designer/model/Plane.h"

#include "platform/gdi/DeviceContext.h"

// The opening's light in white; hatches, marks and numbers are drawn by their own routines.
bool TPlane::Draw(vh::gdi::DeviceContext *dc, bool /*full*/, bool /*outlineOnly*/)
{
    if (dc)
        dc->FillRgn(GetRegion(), vh::gdi::Brush::solid(vh::gdi::RGB(255, 255, 255)));
    return true;
}

void TPlane::DrawDimensions(vh::gdi::DeviceContext * /*dc*/, bool /*always*/) {}

bool TPlane::DrawNumber(vh::gdi::DeviceContext * /*dc*/, bool /*skip*/) { return true; }
