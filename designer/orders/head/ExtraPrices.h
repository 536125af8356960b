#pragma once
#include "designer/orders/money/PriceStruct.h"

#include <optional>

// The order form's rules for the delivery, lift, loading and unloading amounts of the order money
// record. A manual price (the item's change flag) is dropped only after a Yes to the designer's
// question; the computed amounts come back with the next price calculation.

// Delivery after "Самовывоз" or the district changed. districtPrice is the district's delivery
// cost already through the delivery price part, none without a district.
void UpdateDeliveryPrice(TPriceStruct price, bool ownCar, std::optional<double> districtPrice);

enum class TExtraService { Lift, Loading, Unloading };

// The lift, loading or unloading box changed. A new order clears the amounts without a question,
// unless it is made from an open commercial offer (which set them); an order being edited asks
// before a manual price goes.
void ResetServicePrice(TPriceStruct price, TExtraService service, bool newOrder, bool offerOpen);
