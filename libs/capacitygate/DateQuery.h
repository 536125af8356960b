#pragma once
#include <QString>
#include <cstdint>

#include "libs/capacitygate/OrderCharacteristics.h"

namespace vh::capacitygate {

// One question of the designer: is the date open for these groups and this order?
struct DateQuery {
    double date = 0;                  // days since 1899-12-30
    const TOrdDescr *rec = nullptr;   // the order's characteristics
    const std::int32_t *groups = nullptr;
    std::int32_t groupCount = 0;
    std::int32_t stageId = 0;
    const char *materials = nullptr;  // the order's material letters, not zero-terminated
    std::int32_t materialCount = 0;
    bool checkHandClosed = false;     // honour the days closed by hand
};

// The answer: open, or closed with a reason (which may be empty).
struct Verdict {
    bool open = true;
    QString message;
};

} // namespace vh::capacitygate
