/*
 * Stores elements in chained buckets whose array gets its memory page by page. FindElem leaves
 * LastBucket and LastNode behind, and InsertElem links the new node from there without hashing
 * again, so the two calls belong together.
 */
#include "designer/data/VHHash.h"

#include <stdexcept>

namespace VHHash {

// Count is declared before Memory, so a bad count throws before any address space is reserved.
THashTable::THashTable(int32_t count)
    : Count(count > 0 ? count : throw std::invalid_argument("a hash table needs at least one bucket")),
      Memory(static_cast<std::size_t>(count) * sizeof(THashNode *)),
      Buckets(reinterpret_cast<THashNode **>(Memory.data()))
{
}

bool THashTable::BucketCommitted(int32_t index) const
{
    return index >= 0 && index < Count && Memory.isCommitted(&Buckets[index]);
}

void *THashTable::FindElem(const void *probe)
{
    LastNode = nullptr;
    LastBucket = NoBucket;
    if (!probe)
        return nullptr;
    try {
        const int32_t bucket = HashElem(probe) % Count;
        // In C++ the remainder takes the sign of the hash: -7 with 5 buckets gives -2, which
        // becomes bucket 3.
        LastBucket = bucket < 0 ? bucket + Count : bucket;
        THashNode *node = BucketCommitted(LastBucket) ? Buckets[LastBucket] : nullptr;
        // LastNode trails by one node, so a miss leaves it on the tail, where InsertElem appends.
        while (node && (!node->Elem || CompareElem(node->Elem, probe) != 0)) {
            LastNode = node;
            node = node->Next;
        }
        if (!node)
            return nullptr;
        LastNode = node;
        return node->Elem;
    } catch (...) {
        return nullptr;
    }
}

void THashTable::InsertElem(void *elem)
{
    if (!elem)
        return;
    try {
        THashNode **link;
        if (LastNode) {
            link = &LastNode->Next;
        } else {
            if (LastBucket == NoBucket)
                throw std::logic_error("hash table insert without a find that placed it");
            Memory.commit(&Buckets[LastBucket], sizeof(THashNode *));
            link = &Buckets[LastBucket];
        }
        while (*link)
            link = &(*link)->Next;
        *link = new THashNode{elem, nullptr};
        // A repeated Insert then appends behind this one instead of replacing a chain head.
        LastNode = *link;
    } catch (...) {
        DeleteElem(elem);
        throw;
    }
}

void THashTable::FreeElems()
{
    for (int32_t i = 0; i < Count; ++i) {
        // Reading a bucket in an uncommitted page would fault, and such a bucket holds no chain.
        if (!BucketCommitted(i))
            continue;
        THashNode *node = Buckets[i];
        while (node) {
            THashNode *next = node->Next;
            if (node->Elem)
                DeleteElem(node->Elem);
            delete node;
            node = next;
        }
        Buckets[i] = nullptr;
    }
    // The remembered node has just been deleted; forgetting the place makes an insert without a
    // new find throw.
    LastNode = nullptr;
    LastBucket = NoBucket;
}

void THashTable::Clear()
{
    FreeElems();
    Memory.decommitAll();
}

} // namespace VHHash
