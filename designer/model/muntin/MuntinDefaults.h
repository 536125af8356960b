#pragma once
#include <cstdint>

// Where the muntin properties hand over the muntin system and profile that new muntin layouts
// start with: the main window keeps them.
class TMuntinDefaults {
public:
    virtual void RememberMuntin(int32_t systemId, int32_t profileId) = 0;
    virtual int32_t DefaultMuntinSystem() const = 0;
    virtual int32_t DefaultMuntinProfile() const = 0;

protected:
    ~TMuntinDefaults() = default;
};

// The main window's; none before it exists (and in most model tests).
extern TMuntinDefaults *MuntinDefaults;
