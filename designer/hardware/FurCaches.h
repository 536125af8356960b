#pragma once
#include "designer/data/VHHash.h"
#include "designer/hardware/FurCacheElems.h"

#include <cstdint>

// The eleven lookup caches of the hardware module, so that a repeated price calculation does not
// ask the database again. The main window owns them for its lifetime; the hardware module reaches
// them through its link and empties them whenever cached prices may be stale.
class TFurCaches {
public:
    TFurCaches();

    // Frees every element of every cache; the caches stay usable.
    void Clear();

    VHHash::THash<TPCElem> ProfCost;
    VHHash::THash<THHeightElem> HandleHeight;
    VHHash::THash<TShtapHE> Shtap;
    VHHash::THash<TShtapByCompatHE> ShtapByCompat;
    VHHash::THash<TMosProvHE> MosProv;
    VHHash::THash<TMosDeltaHE> MosDelta;
    VHHash::THash<TFurGrpHE> FurGroups;
    VHHash::THash<THndlTpHE> HandleType;
    VHHash::THash<TMatKHE> MaterialFactor;
    VHHash::THash<TFurPurpHE> FurPurp;
    VHHash::THash<TFurDescrHE> FurDescr;
};

// The bucket of each element's key.
int32_t HashPCElem(const TPCElem *e);
int32_t HashHHeightElem(const THHeightElem *e);
int32_t HashShtapHE(const TShtapHE *e);
int32_t HashShtapByCompatHE(const TShtapByCompatHE *e);
int32_t HashMosProvHE(const TMosProvHE *e);
int32_t HashMosDeltaHE(const TMosDeltaHE *e);
int32_t HashFurGrpHE(const TFurGrpHE *e);
int32_t HashHndlTpHE(const THndlTpHE *e);
int32_t HashMatKHE(const TMatKHE *e);
int32_t HashFurPurpHE(const TFurPurpHE *e);
int32_t HashFurDescrHE(const TFurDescrHE *e);
