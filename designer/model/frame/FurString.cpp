#include "designer/model/frame/FurString.h"

#include <cstddef>

namespace {

// Codes of the hardware string by index.
const char *const ProductCodes[] = {"", "WIN", "BDOR", "LDOR", "EDOR"};
const char *const OpeningCodes[] = {"", "ROT", "FOLD", "RTFL", "STLP", "HANG", "SHFT"};
const char *const HandleModeCodes[] = {"CNS", "VAR", "MID", "BLK"};
const char *const ShapeCodes[] = {"TRP", "BOX", "ARC", "TRP"};

template <size_t N>
QString Code(const char *const (&table)[N], int32_t index)
{
    return index >= 0 && size_t(index) < N ? QString::fromLatin1(table[index]) : QString();
}

} // namespace

QString MakeFurString(int32_t product, int32_t opening, int32_t shape, int32_t handleMode, const QString &text,
                      int32_t width, int32_t height)
{
    return Code(ProductCodes, product) + QLatin1Char(' ') + Code(OpeningCodes, opening) + QLatin1Char(' ') +
           Code(HandleModeCodes, handleMode) + QLatin1Char(' ') + Code(ShapeCodes, shape) + QLatin1Char(' ') + text +
           QStringLiteral(" WD=") + QString::number(width == 0 ? 1500 : width) + QStringLiteral(" HD=") +
           QString::number(height == 0 ? 1500 : height);
}
