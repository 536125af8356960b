#pragma once
#include <QString>
#include <cstdint>

// The hardware string of a sash, which the hardware conditions are tested against: the codes of
// its product, opening, handle mode and shape (an index out of a table gives no code), the text,
// and " WD=" width and " HD=" height, where 0 stands for 1500.
QString MakeFurString(int32_t product, int32_t opening, int32_t shape, int32_t handleMode, const QString &text,
                      int32_t width, int32_t height);
