#pragma once
#include <cstdint>

// The additional-items window of the open order, as the design windows use it.
class TSelDopsFrm {
public:
    virtual ~TSelDopsFrm() = default;

    // Deletes the row with that LOC_ID: at once when silent, else after the checks of a deletion
    // by the user (the rights check with checkRights). True also when no row has the id; false
    // when the row was refused and stays.
    virtual bool DeleteItemByLocId(int32_t locId, bool silent, bool checkRights = false) = 0;
};

// The application's additional-items window; none until it exists (and in most tests).
extern TSelDopsFrm *SelDopsFrm;
