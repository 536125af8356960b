#pragma once
#include <QString>
#include <cstdint>
#include <stdexcept>

// A position's save refused: another save wrote its window rows after it was opened.
class TPositionChanged : public std::runtime_error {
public:
    TPositionChanged(int32_t pos, QString changedBy)
        : std::runtime_error("position changed by another user"), Pos(pos), ChangedBy(std::move(changedBy))
    {
    }
    int32_t Pos;
    QString ChangedBy; // the last writer's login; empty when the rows are gone
};
