/*
 * Defines the hash and comparison functions of the wood lookup caches and builds the caches from
 * them. A lookup element is hashed by its key fields to a bucket in 0..255, and the comparison
 * then tells equal keys from others that share the bucket. Value fields take no part in either, so
 * an element holding just its key can find the stored one.
 */
#include "designer/hardware/WoodCaches.h"

namespace {

constexpr int32_t WoodBuckets = 256;

uint32_t WoodU(int32_t v) { return static_cast<uint32_t>(v); }

// The four bytes of a value XOR-ed.
uint32_t ByteFold(int32_t v)
{
    // Working unsigned keeps the shifts free of sign bits. For 258 (0x0102) the bytes 1 and 2 give
    // bucket 3.
    const uint32_t u = WoodU(v);
    return (u ^ (u >> 8) ^ (u >> 16) ^ (u >> 24)) & 0xFF;
}

template <typename T>
int32_t SameFrezId(const T *a, const T *b)
{
    return a->FrezId == b->FrezId ? 0 : 1;
}

int32_t CompareFrezOper(const TFrezOperHE *a, const TFrezOperHE *b)
{
    return a->Oper == b->Oper && a->ProfSys == b->ProfSys ? 0 : 1;
}

int32_t CompareMaxProfBySys(const TMaxProfBySysHE *a, const TMaxProfBySysHE *b)
{
    return a->ProfSys == b->ProfSys && a->WinType == b->WinType && a->ProfType == b->ProfType ? 0 : 1;
}

} // namespace

int32_t HashFrezOperHE(const TFrezOperHE *e)
{
    const uint32_t oper = WoodU(e->Oper);
    uint32_t h = 0;
    // Folds the operation bits in steps of two: Oper 256 yields 85, and ProfSys 3 turns that into
    // bucket 86.
    for (int i = 0; i < 16; ++i)
        h ^= oper >> (2 * i);
    return static_cast<int32_t>((h ^ WoodU(e->ProfSys)) & 0xFF);
}

int32_t HashFrezIDHE(const TFrezIDHE *e) { return static_cast<int32_t>(ByteFold(e->FrezId)); }

int32_t HashContrFrezHE(const TContrFrezHE *e) { return static_cast<int32_t>(ByteFold(e->FrezId)); }

int32_t HashFrezLnHE(const TFrezLnHE *e) { return static_cast<int32_t>(ByteFold(e->FrezId)); }

int32_t HashMaxProfBySysHE(const TMaxProfBySysHE *e)
{
    return static_cast<int32_t>((ByteFold(e->ProfSys) ^ WoodU(e->WinType) ^ WoodU(e->ProfType)) & 0xFF);
}

TWoodCaches::TWoodCaches()
    : FrezOper(WoodBuckets, HashFrezOperHE, CompareFrezOper), FrezId(WoodBuckets, HashFrezIDHE, SameFrezId<TFrezIDHE>),
      ContrFrez(WoodBuckets, HashContrFrezHE, SameFrezId<TContrFrezHE>),
      FrezLn(WoodBuckets, HashFrezLnHE, SameFrezId<TFrezLnHE>),
      MaxProfBySys(WoodBuckets, HashMaxProfBySysHE, CompareMaxProfBySys)
{}

void TWoodCaches::Clear()
{
    FrezOper.Clear();
    FrezId.Clear();
    ContrFrez.Clear();
    FrezLn.Clear();
    MaxProfBySys.Clear();
}
