/*
 * Gives each lookup cache its key hash and key comparison and builds the caches with them. The
 * hash picks a bucket and the comparison, 0 for equal and 1 for different, separates the keys that
 * share it. A hash may therefore use only fields its comparison checks, or equal keys could land
 * in different buckets. Result fields belong in neither.
 */
#include "designer/hardware/FurCaches.h"

#include <QHash>

namespace {

// The sizes match the ranges of the hashes: 16-bit results (0 to 65535) go with Big, 8-bit ones (0
// to 255) with Small. Changing a cache's size means changing its hash mask too.
constexpr int32_t Big = 65536;
constexpr int32_t Small = 256;

// The two 16-bit halves of a value XOR-ed.
uint32_t Fold16(uint32_t v) { return (v & 0xFFFF) ^ (v >> 16); }

// Unsigned, so that the right shift in Fold16 brings in zeros for negative values as well; -1
// folds to 0xFFFF ^ 0xFFFF = 0.
uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

uint32_t ShtapKeyHash(const TShtapHE *e)
{
    // Equal halves cancel out under XOR: size 24 with style 3, colour 0 and system 3 hashes to 24.
    // Such collisions are left to the comparison.
    return Fold16(U(e->Sz)) ^ Fold16(U(e->Style)) ^ Fold16(U(e->Color)) ^ Fold16(U(e->ProfSys));
}

template <typename T>
int32_t Differs(const T &a, const T &b)
{
    return a == b ? 0 : 1;
}

int32_t ComparePC(const TPCElem *a, const TPCElem *b) { return Differs(a->ProfId, b->ProfId); }

int32_t CompareHHeight(const THHeightElem *a, const THHeightElem *b)
{
    return a->Height == b->Height && a->FurSystem == b->FurSystem && a->Groups == b->Groups ? 0 : 1;
}

bool SameShtapKey(const TShtapHE *a, const TShtapHE *b)
{
    return a->Sz == b->Sz && a->Style == b->Style && a->Color == b->Color && a->ProfSys == b->ProfSys;
}

int32_t CompareShtap(const TShtapHE *a, const TShtapHE *b) { return SameShtapKey(a, b) ? 0 : 1; }

// The shared bead key is compared through the base type; the two compatibility fields complete it.
int32_t CompareShtapByCompat(const TShtapByCompatHE *a, const TShtapByCompatHE *b)
{
    return SameShtapKey(a, b) && a->WinTp == b->WinTp && a->ProfTp == b->ProfTp ? 0 : 1;
}

int32_t CompareMosProv(const TMosProvHE *a, const TMosProvHE *b) { return Differs(a->MosTp, b->MosTp); }

int32_t CompareMosDelta(const TMosDeltaHE *a, const TMosDeltaHE *b)
{
    return a->MosTp == b->MosTp && a->Prov == b->Prov && a->ProfSys == b->ProfSys ? 0 : 1;
}

int32_t CompareFurGrp(const TFurGrpHE *a, const TFurGrpHE *b)
{
    return a->FurSystem == b->FurSystem && a->Condition == b->Condition ? 0 : 1;
}

int32_t CompareHndlTp(const THndlTpHE *a, const THndlTpHE *b) { return Differs(a->HandleId, b->HandleId); }

int32_t CompareMatK(const TMatKHE *a, const TMatKHE *b)
{
    return a->ComponId == b->ComponId && a->Material == b->Material ? 0 : 1;
}

int32_t CompareFurPurp(const TFurPurpHE *a, const TFurPurpHE *b) { return Differs(a->ComponId, b->ComponId); }

int32_t CompareFurDescr(const TFurDescrHE *a, const TFurDescrHE *b) { return Differs(a->ComponId, b->ComponId); }

} // namespace

// Ids 65536 apart share a bucket: 5 and 65541 both give 5.
int32_t HashPCElem(const TPCElem *e) { return static_cast<int32_t>(U(e->ProfId) & 0xFFFF); }

int32_t HashHHeightElem(const THHeightElem *e)
{
    // The parts are combined before folding, so the high half of the text's hash still counts.
    return static_cast<int32_t>(Fold16(static_cast<uint32_t>(qHash(e->Groups)) ^ U(e->FurSystem) ^ U(e->Height)));
}

int32_t HashShtapHE(const TShtapHE *e) { return static_cast<int32_t>(ShtapKeyHash(e)); }

int32_t HashShtapByCompatHE(const TShtapByCompatHE *e)
{
    return static_cast<int32_t>(ShtapKeyHash(e) ^ Fold16(U(e->WinTp)) ^ Fold16(U(e->ProfTp)));
}

// Only the low byte is kept: net type 300 goes to bucket 44.
int32_t HashMosProvHE(const TMosProvHE *e) { return static_cast<int32_t>(U(e->MosTp) & 0xFF); }

int32_t HashMosDeltaHE(const TMosDeltaHE *e)
{
    return static_cast<int32_t>((U(e->MosTp) ^ U(e->ProfSys) ^ U(e->Prov)) & 0xFF);
}

int32_t HashFurGrpHE(const TFurGrpHE *e)
{
    // The text as 16-bit words (an odd last character left out), then the system's low half.
    uint32_t h = 0;
    // "WIN" gives the one word 0x4957, its "N" being left out; with system 3 the hash is 0x4954.
    // CompareFurGrp still checks the whole text.
    const int words = e->Condition.size() / 2;
    for (int i = 0; i < words; ++i)
        h ^= e->Condition.at(2 * i).unicode() | (uint32_t(e->Condition.at(2 * i + 1).unicode()) << 8);
    h ^= U(e->FurSystem) & 0xFFFF;
    return static_cast<int32_t>(h & 0xFFFF);
}

int32_t HashHndlTpHE(const THndlTpHE *e) { return static_cast<int32_t>(U(e->HandleId) & 0xFF); }

int32_t HashMatKHE(const TMatKHE *e)
{
    // The letter goes into the high byte: component 5 with material "A" gives 0x4105.
    return static_cast<int32_t>((U(e->ComponId) ^ (uint32_t(uint8_t(e->Material)) << 8)) & 0xFFFF);
}

int32_t HashFurPurpHE(const TFurPurpHE *e) { return static_cast<int32_t>(U(e->ComponId) & 0xFFFF); }

int32_t HashFurDescrHE(const TFurDescrHE *e) { return static_cast<int32_t>(U(e->ComponId) & 0xFFFF); }

TFurCaches::TFurCaches()
    : ProfCost(Big, HashPCElem, ComparePC), HandleHeight(Big, HashHHeightElem, CompareHHeight),
      Shtap(Big, HashShtapHE, CompareShtap), ShtapByCompat(Big, HashShtapByCompatHE, CompareShtapByCompat),
      MosProv(Small, HashMosProvHE, CompareMosProv), MosDelta(Small, HashMosDeltaHE, CompareMosDelta),
      FurGroups(Big, HashFurGrpHE, CompareFurGrp), HandleType(Small, HashHndlTpHE, CompareHndlTp),
      MaterialFactor(Big, HashMatKHE, CompareMatK), FurPurp(Big, HashFurPurpHE, CompareFurPurp),
      FurDescr(Big, HashFurDescrHE, CompareFurDescr)
{}

// A cache added to the class has to be emptied here as well, or its old results would survive a
// price change.
void TFurCaches::Clear()
{
    ProfCost.Clear();
    HandleHeight.Clear();
    Shtap.Clear();
    ShtapByCompat.Clear();
    MosProv.Clear();
    MosDelta.Clear();
    FurGroups.Clear();
    HandleType.Clear();
    MaterialFactor.Clear();
    FurPurp.Clear();
    FurDescr.Clear();
}
