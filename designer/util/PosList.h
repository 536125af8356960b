#pragma once
#include <QVector>
#include <cstdint>

// Positions along a bar with the number of the sash each belongs to, grown one pair at a time.
struct TPosList {
    QVector<double> Values;
    QVector<int32_t> Ptrs;
    int32_t Count() const { return static_cast<int32_t>(Values.size()); }
};

// Appends the pair; nothing for a null list.
void PosListAdd(TPosList *list, double value, int32_t ptr);
