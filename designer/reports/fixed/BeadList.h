#pragma once
#include "designer/reports/engine/Report.h"
#include "platform/dataset/DbDataSet.h"

namespace vh::db {
class Transaction;
}

// The glazing-bead list of an order: for each glass unit of its positions the horizontal and the
// vertical beads with the unit's thickness, the length cut (the side plus 10 mm) and the count
// (two a unit), under the title "Штапики заказа №" and the order's number.
class TForm6 {
public:
    explicit TForm6(vh::db::Transaction &transaction);
    TForm6(const TForm6 &) = delete;
    TForm6 &operator=(const TForm6 &) = delete;

    // The order's glass rows of positions other than 0, by position; parameter ORDER_ID.
    vh::db::QueryDataSet Shtapik;
    TReport QuickRep1;

    // The title's order number.
    void SetOrderNumber(const QString &number);

private:
    void DetailBand1BeforePrint();
};
