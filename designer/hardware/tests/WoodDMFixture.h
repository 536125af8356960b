#pragma once
#include "designer/data/tests/OVBaseFixture.h"
#include "designer/hardware/WoodCaches.h"
#include "designer/hardware/WoodDM.h"

#include <memory>

namespace vh::test {

// The reference data module and the wood module with the fixture's caches, on a fresh demo
// database.
class WoodDMFixture : public OVBaseFixture {
protected:
    void TearDown() override
    {
        wood.reset();
        OVBaseFixture::TearDown();
    }

    // The caches start empty: a case that starts again starts without what the last one found.
    TWoodDM &createWoodDM()
    {
        caches.Clear();
        TOVBase &ov = create();
        wood = std::make_unique<TWoodDM>();
        wood->BindReferenceData(&ov);
        wood->Caches = &caches;
        return *wood;
    }

    TWoodCaches caches;
    std::unique_ptr<TWoodDM> wood;
};

// The parameters of a milling as the lookups hand them out.
struct MillingOut {
    double Depth = -1, GlassDepth = -1, TransDepth = -1, ImpostDepth = -1;
    int32_t Id = -1, NeedsExt = -1, VodBort = -1;

    bool operator==(const MillingOut &) const = default;
};

inline bool GetForOper(TWoodDM &wood, int32_t oper, int32_t profSys, MillingOut &m)
{
    return wood.GetFrezForOper(oper, profSys, m.Depth, m.Id, m.NeedsExt, m.GlassDepth, m.TransDepth, m.ImpostDepth,
                               m.VodBort);
}

inline bool GetById(TWoodLookup &wood, int32_t id, MillingOut &m)
{
    return wood.GetFrezById(id, m.Depth, m.NeedsExt, m.GlassDepth, m.TransDepth, m.ImpostDepth, m.VodBort);
}

} // namespace vh::test
