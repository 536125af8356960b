#pragma once
#include <QString>
#include <cstdint>

// The short description of an order position that the installation calculation and the order's
// lists read (TBlockManager::DescribePosition). The first part is the first construction's shape
// record (TShapeInfo); a balcony block sums it over its constructions.
struct TPositionDescr {
    int32_t Kind = 0;   // 1 window, 2 balcony door, 3 light door, 4 entrance door; 5 balcony block
    int32_t Shape = 0;  // 1 rectangle, 2 arch, 3 other
    double Value1 = 0;  // a balcony block: its overall width, metres
    double Value2 = 0;
    double Value3 = 0;
    double Factor = 0;  // 1.0 once described
    double Price = 0;
    int32_t Count = 0;    // items of the position
    int32_t Position = 0; // the position number
    QString Text;         // "П.3 Оконный блок Прямоугольник 1200x1400"
    int32_t Mark = 0;     // 2 once described
    int32_t Last = 0;
};
