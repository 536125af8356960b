#pragma once
#include "designer/reports/engine/Report.h"

#include <cstdint>

class TOVBase;

// "Состав заказа" of the reference data module: per position its picture, window count, colour
// and overall width, and the lists of its profile systems, glass units and sashes with their
// hardware marks, filled by the module's handlers.
class TOrdReport {
public:
    explicit TOrdReport(TOVBase &data);
    TOrdReport(const TOrdReport &) = delete;
    TOrdReport &operator=(const TOrdReport &) = delete;

    TReport frOrdReport;

private:
    TOVBase &FData;
    int32_t FSizesNext = 0;    // the sash list's next record
    int32_t FSizesCurrent = 0; // the sash list's record being printed
};
