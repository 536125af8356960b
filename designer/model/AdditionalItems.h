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
};

// The application's additional-items dialog; none while it does not exist.
extern TAdditionalItems *AdditionalItems;
