#pragma once
#include <cstdint>
#include <vector>

class TProfileLookup;
class THardwareLookup;
class TColorLookup;
class TWoodLookup;

// The data modules a frame and its bars work with: reference data, hardware, colours and wood,
// and a tag. A frame takes its set from the application's global one unless it is given another.
struct TDataModuleSet {
    TProfileLookup *OVBase = nullptr;
    THardwareLookup *FurDM = nullptr;
    TColorLookup *ColorDM = nullptr;
    TWoodLookup *WoodDM = nullptr;
    int32_t Tag = 0;
    // When given, the glass ids a rebuilt frame claims go here instead of leaving the order's list.
    std::vector<int32_t> *ClaimedGlassIds = nullptr;
};

// The application's global data modules; the start-up loader points them at the instances it
// creates.
extern TDataModuleSet GlobalDataModules;
