// The exports of a shape plug-in, compiled once for all of them; each module adds the shape it
// describes (ModuleShape.cpp).
#include "libs/buttonpicture/ButtonImage.h"
#include "libs/shapes/ModuleShape.h"
#include "libs/shapes/ShapeEntries.h"
#include "libs/shapes/ShapePictures.h"
#include "libs/shapes/ShapePlugIn.h"
#include "libs/shapes/TGmtFrm.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"

#include <QApplication>
#include <algorithm>
#include <cstring>
#include <type_traits>

#define SHAPE_API extern "C" __attribute__((visibility("default")))

using namespace vh::shapes;

namespace {

constexpr int mrOk = 1;

const ShapeDescr &shape()
{
    return moduleShape();
}

} // namespace

// Nothing reads it; kept so the designer finds every name it looks for.
extern "C" {
__attribute__((visibility("default"))) void *_GmtFrm = nullptr;
}

SHAPE_API std::int32_t _GetName(char *buf, std::int32_t size)
{
    try {
        const QByteArray name = vh::text::toCp1251(shape().name);
        if (buf && size > 0)
            std::memcpy(buf, name.constData(), static_cast<size_t>(std::min<qsizetype>(size, name.size())));
        return static_cast<std::int32_t>(name.size());
    } catch (...) {
        return 0;
    }
}

SHAPE_API std::int32_t _GetNumPnt()
{
    try {
        return shape().pointCount;
    } catch (...) {
        return 0;
    }
}

SHAPE_API std::uint8_t _GetGmtr(std::int32_t **flags, std::uint8_t **points, std::int32_t *count,
                                 const TGmtHost *host)
{
    try {
        if (!flags || !points || !count || !host || !host->allocate || !host->release || !host->showModal)
            return 0;
        // The dialog needs the designer's application object; a process without one gets no shape.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return 0;
        if (host->decimalSeparator != 0)
            vh::text::setDecimalSeparator(QChar(host->decimalSeparator));
        TGmtFrm form(shape(), host);
        const int result = host->showModal(host->context, &form);
        // A run that reports OK counts only when the dialog's own check let it close.
        if (result != mrOk || form.result() != mrOk)
            return 0;
        return handOver(form.ComputePoints(), *host, flags, points, count) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

SHAPE_API void _GetPictButt(const TButtonBitmap *bitmap)
{
    try {
        vh::plugin::copyButtonPicture(buttonPicture(shape()), bitmap);
    } catch (...) {
    }
}

static_assert(std::is_same_v<decltype(&_GetName), ShapeGetNameFunction>);
static_assert(std::is_same_v<decltype(&_GetNumPnt), ShapeGetNumPntFunction>);
static_assert(std::is_same_v<decltype(&_GetGmtr), ShapeGetGmtrFunction>);
static_assert(std::is_same_v<decltype(&_GetPictButt), ShapeGetPictButtFunction>);
