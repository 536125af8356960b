#pragma once
#include <QString>
#include <cstdint>

// What the construction model asks of the position's additional items (nets, sub-profiles, vent
// valves and the rest the user adds to an order position). The additional-items dialog
// implements it; model tests use small fakes.
class TAdditionalItems {
public:
    virtual ~TAdditionalItems() = default;

    // Deletes the additional item with that id from the position.
    virtual void DeleteItem(int32_t itemId) = 0;
    // The text the additional item of that id is listed with.
    virtual QString GetItemText(int32_t itemId) = 0;

    // ---- Prices and counts of the items a construction keeps up to date.
    // The sale and purchase cost of a mosquito net of the type, for the quantity and its height
    // and width (mm).
    virtual void PriceNet(int32_t /*netType*/, int32_t /*quantity*/, int32_t /*height*/, int32_t /*width*/,
                          double &sale, double &purchase)
    {
        sale = purchase = 0;
    }
    // The sale and purchase cost of the sub-profile for the quantity and the bottom length (mm).
    virtual void PriceSubProfile(int32_t /*subProfId*/, int32_t /*quantity*/, int32_t /*bottomLength*/, double &sale,
                                 double &purchase)
    {
        sale = purchase = 0;
    }
    // Finds the item and sets each value that is not 0, its characteristic text and its summed
    // count.
    virtual void UpdateItem(int32_t /*itemId*/, int32_t /*count*/, double /*sale*/, double /*purchase*/,
                            int32_t /*length*/, int32_t /*width*/)
    {}
    virtual void SetItemCount(int32_t /*itemId*/, int32_t /*count*/) {}
    // A vent valve's item: its start offset along the span (mm) after the valve moved.
    virtual void SetValveFrom(int32_t /*itemId*/, int32_t /*from*/) {}
};

// The application's additional-items dialog; none while it does not exist.
extern TAdditionalItems *AdditionalItems;
