#pragma once
#include <QString>
#include <QVector>
#include <cstdint>
#include <utility>

// One price period as the main window lists it.
struct TPricePeriodItem {
    int32_t id = 0;
    bool enabled = false;
    bool active = false;
    bool current = false;
};

// Price periods with the text each shows (DESCR, blanks trimmed), in database order.
using TPricePeriodList = QVector<std::pair<QString, TPricePeriodItem>>;

// A purchase cost and the supplier it goes to.
struct TPriceItem {
    double amount = 0;
    int32_t id = 0;
};
