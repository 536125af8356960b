#include "designer/model/frame/FurString.h"

#include "designer/core/HardwareCondition.h"

#include <cstddef>

namespace {

using L = TConditionList;

// The model's indexes into the condition lists: the position of each index's token, -1 for none.
const int ProductPositions[] = {-1, 0, 1, 2, 3};       // WIN BDOR LDOR EDOR
const int OpeningPositions[] = {-1, 0, 2, 1, 5, 3, 4}; // ROT FOLD RTFL STLP HANG SHFT
const int HandleModePositions[] = {0, 2, 1, 3};        // CNS VAR MID BLK
const int ShapePositions[] = {1, 0, 2, 1};             // TRP BOX ARC TRP

template <size_t N>
QString Code(L list, const int (&positions)[N], int32_t index)
{
    return index >= 0 && size_t(index) < N ? ConditionToken(list, positions[index]) : QString();
}

} // namespace

QString MakeFurString(int32_t product, int32_t opening, int32_t shape, int32_t handleMode, const QString &text,
                      int32_t width, int32_t height)
{
    return Code(L::Construction, ProductPositions, product) + QLatin1Char(' ') +
           Code(L::Opening, OpeningPositions, opening) + QLatin1Char(' ') +
           Code(L::HandlePosition, HandleModePositions, handleMode) + QLatin1Char(' ') +
           Code(L::Geometry, ShapePositions, shape) + QLatin1Char(' ') + text + QStringLiteral(" WD=") +
           QString::number(width == 0 ? 1500 : width) + QStringLiteral(" HD=") +
           QString::number(height == 0 ? 1500 : height);
}
