#pragma once
#include "platform/win/ReservedMemory.h"

#include <cstdint>

namespace VHHash {

struct THashNode {
    void *Elem;
    THashNode *Next;
};

// A chained hash table with a fixed number of buckets. The bucket array is reserved address
// space; a page of it is committed on the first insert into one of its buckets, and a bucket in
// an uncommitted page is an empty chain, so a large table costs memory only where keys land.
// Lookups follow one protocol: Find a probe holding the key; on a miss, Insert the new element
// with that key straight away, with no other call on the table in between.
// This untyped part holds the buckets and chains; THash supplies the element type.
class THashTable {
public:
    THashTable(const THashTable &) = delete;
    THashTable &operator=(const THashTable &) = delete;

    // Frees every element and node and returns every committed page; the table stays usable.
    void Clear();
    bool BucketCommitted(int32_t index) const;

protected:
    explicit THashTable(int32_t count);
    ~THashTable() = default;

    void *FindElem(const void *probe);
    void InsertElem(void *elem);
    void FreeElems();

    virtual int32_t HashElem(const void *elem) const = 0;
    virtual int32_t CompareElem(const void *stored, const void *probe) const = 0;
    virtual void DeleteElem(void *elem) const = 0;

private:
    static constexpr int32_t NoBucket = -1;

    int32_t Count;
    vh::win::ReservedMemory Memory;
    THashNode **Buckets;
    int32_t LastBucket = NoBucket; // where the last Find pointed, NoBucket when it gave no place
    THashNode *LastNode = nullptr;
};

template <typename T>
class THash final : public THashTable {
public:
    // Returns the bucket of the element's key, 0..count-1 (other values are folded into range).
    using THashFunc = int32_t (*)(const T *elem);
    // Returns 0 when both elements have the same key.
    using TCompareFunc = int32_t (*)(const T *stored, const T *probe);

    THash(int32_t count, THashFunc hash, TCompareFunc compare)
        : THashTable(count), Hash(hash), Compare(compare)
    {
    }
    ~THash() { FreeElems(); }

    // The stored element with the probe's key, or null. Never throws: an error in the element
    // type's functions counts as a miss.
    T *Find(const T *probe) { return static_cast<T *>(FindElem(probe)); }

    // Appends a new element (created with new) at the place the last Find left. The table owns
    // it from here on, also when Insert throws: a page that cannot be committed or an Insert
    // without a Find to place it frees the element and raises the error.
    void Insert(T *elem) { InsertElem(elem); }

private:
    int32_t HashElem(const void *elem) const override { return Hash(static_cast<const T *>(elem)); }
    int32_t CompareElem(const void *stored, const void *probe) const override
    {
        return Compare(static_cast<const T *>(stored), static_cast<const T *>(probe));
    }
    void DeleteElem(void *elem) const override { delete static_cast<T *>(elem); }

    THashFunc Hash;
    TCompareFunc Compare;
};

} // namespace VHHash
