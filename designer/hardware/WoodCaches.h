#pragma once
#include "designer/data/VHHash.h"

#include <cstdint>

// The elements of the wood module's lookup caches. Each is made with the key of a lookup and
// stored only when the lookup found something.

// What a milling's row gives the lookups.
struct TFrezValues {
    double Depth = 0;
    int32_t NeedsExt = 0;
    double GlassDepth = 0;
    double TransDepth = 0;
    double ImpostDepth = 0;
    int32_t VodBort = 0;
    int32_t WankSide = 0;
    double AlDistance = 0;
    double InstrDelta = 0;
};

// The default milling of an operation bit set in a profile system.
struct TFrezOperHE {
    int32_t Oper = 0;
    int32_t ProfSys = 0;
    int32_t FrezId = 0;
    TFrezValues Values;
};

// Every parameter of a milling by its id.
struct TFrezIDHE {
    int32_t FrezId = 0;
    TFrezValues Values;
    int32_t ExactFlag = 0; // 0 or 128
    double BeadDepth = 0;
};

// The counter-milling of a milling: its id, its sash-line depth and needs-extension flag.
struct TContrFrezHE {
    int32_t FrezId = 0;
    int32_t ContrId = 0;
    double Depth = 0;
    int32_t NeedsExt = 0;
};

// Tenon and lug lengths of a milling.
struct TFrezLnHE {
    int32_t FrezId = 0;
    double PinLength = 0;
    double LugLength = 0;
};

// The widest compatible profile of a profile system, window type and profile type.
struct TMaxProfBySysHE {
    int32_t ProfSys = 0;
    int32_t WinType = 0;
    int32_t ProfType = 0;
    int32_t ProfId = 0;
};

// The five caches of the wood module, 256 buckets each. The main window owns them for its
// lifetime and links them to the module; every wooden bar and frame of every window shares them.
class TWoodCaches {
public:
    TWoodCaches();

    // Frees every element of every cache; the caches stay usable.
    void Clear();

    VHHash::THash<TFrezOperHE> FrezOper;
    VHHash::THash<TFrezIDHE> FrezId;
    VHHash::THash<TContrFrezHE> ContrFrez;
    VHHash::THash<TFrezLnHE> FrezLn;
    VHHash::THash<TMaxProfBySysHE> MaxProfBySys;
};

// The bucket of each element's key, 0..255.
int32_t HashFrezOperHE(const TFrezOperHE *e);
int32_t HashFrezIDHE(const TFrezIDHE *e);
int32_t HashContrFrezHE(const TContrFrezHE *e);
int32_t HashFrezLnHE(const TFrezLnHE *e);
int32_t HashMaxProfBySysHE(const TMaxProfBySysHE *e);
