#pragma once
#include "designer/orders/OrderHost.h"

#include <QByteArray>

// The main window as the order side sees it: an order money record of its own.
class FakeOrderHost : public TOrderHost {
public:
    TPriceStruct GetPriceStruct() override { return TPriceStruct(Block.data()); }

    QByteArray Block = QByteArray(TPriceStruct::Size, '\0');
};
