/*
 * Builds the empty reference data tables and holds the global pointers to them, null at start.
 * Each factory supplies a bucket count, a key hash and a comparator giving 0 on a match. The
 * caller owns the result; no factory sets a global.
 */
#include "designer/data/OVBaseCaches.h"

TProfHash *ProfHash = nullptr;
TProfSysHash *ProfSysHash = nullptr;
TColorHash *ColorHash = nullptr;
TIrnHash *IrnHash = nullptr;

namespace {

// Unequal ids give 1 whichever is larger, so the result carries no order.
int32_t CompareIds(int32_t stored, int32_t probe)
{
    return stored == probe ? 0 : 1;
}

} // namespace

std::unique_ptr<TProfHash> NewProfHash()
{
    // The mask keeps even negative IDs within 0 to 65535; IDs 1 and 65537 both hash to 1.
    return std::make_unique<TProfHash>(
        65536, [](const TProfHashElem *e) { return e->Prof.ID & 0xFFFF; },
        [](const TProfHashElem *stored, const TProfHashElem *probe) { return CompareIds(stored->Prof.ID, probe->Prof.ID); });
}

std::unique_ptr<TProfSysHash> NewProfSysHash()
{
    return std::make_unique<TProfSysHash>(
        1024, [](const TProfSysHashElem *e) { return e->id % 1024; },
        [](const TProfSysHashElem *stored, const TProfSysHashElem *probe) { return CompareIds(stored->id, probe->id); });
}

std::unique_ptr<TColorHash> NewColorHash()
{
    return std::make_unique<TColorHash>(
        32, [](const TColorHashElem *e) { return (e->ProfSys * 8 + e->SIDES + (e->MainColors ? 16 : 0)) % 32; },
        [](const TColorHashElem *stored, const TColorHashElem *probe) {
            // Different keys can share a hash: with SIDES 0, ProfSys 1 with MainColors and ProfSys
            // 3 without both give 24.
            const bool same = stored->ProfSys == probe->ProfSys && stored->MainColors == probe->MainColors &&
                              stored->SIDES == probe->SIDES;
            return same ? 0 : 1;
        });
}

std::unique_ptr<TIrnHash> NewIrnHash()
{
    return std::make_unique<TIrnHash>(
        65536, [](const TIrnHashElem *e) { return e->ProfId & 0xFFFF; },
        [](const TIrnHashElem *stored, const TIrnHashElem *probe) { return CompareIds(stored->ProfId, probe->ProfId); });
}
