// Test-only plug-ins for the designer's plug-in tables. DECOR builds a decor plug-in (type 3),
// otherwise a shape plug-in with no dialog; WITHOUT_PICT leaves "_GetPictButt" out, WITHOUT_TYPE
// "_GetType". The picture is one green pixel at the top left.
#include "libs/dekplugins/DekPlugin.h"
#include "libs/shapes/ShapePlugIn.h"

#define TEST_API extern "C" __attribute__((visibility("default")))

#ifndef WITHOUT_PICT
TEST_API void _GetPictButt(const TButtonBitmap *bitmap)
{
    if (bitmap && bitmap->bits && bitmap->width > 0 && bitmap->height > 0)
        *reinterpret_cast<std::uint32_t *>(bitmap->bits) = 0xFF00FF00;
}
#endif

#ifdef DECOR
#ifndef WITHOUT_TYPE
TEST_API std::int32_t _GetType() { return 3; }
#endif
#else
extern "C" {
__attribute__((visibility("default"))) void *_GmtFrm = nullptr;
}

TEST_API std::int32_t _GetName(char *, std::int32_t) { return 0; }

TEST_API std::int32_t _GetNumPnt() { return 4; }

TEST_API std::uint8_t _GetGmtr(std::int32_t **, std::uint8_t **, std::int32_t *, const TGmtHost *) { return 0; }
#endif
