#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace vh::db {
class DataSet;
}

// The dealer's identity: the chain of dealer GUIDs from the top of the dealer tree down to this
// dealer, as little-endian int32 values one after another. Offer files carry a copy; comparing
// a file's chain tells this dealer's own files and its sub-dealers' from foreign ones.
class TDilerGUID {
public:
    // From the reference module's GUIDS query (S_GUIDS by level), or from the file "guid.vhgd" of
    // the working folder. Never fails: a missing source leaves the chain empty.
    explicit TDilerGUID(bool FromDB);
    // From this query (opened and closed here); database errors propagate.
    explicit TDilerGUID(vh::db::DataSet &Guids);
    // From this file; one that cannot be read, or that holds no whole GUIDs, gives no chain.
    explicit TDilerGUID(const QString &FileName);

    bool IsLoaded() const { return !FChain.isEmpty(); }
    const QByteArray &Chain() const { return FChain; }

    // A copy of the chain into Buffer and its length in bytes. False, changing nothing, when
    // there is no own chain or Buffer is already set.
    bool CopyChain(QByteArray &Buffer, int32_t &Length) const;

    // -2: no own chain; 0: the same chain; -1: a foreign chain (shorter, differing within the own
    // chain, or with less than a whole GUID after it); otherwise the GUID that follows the own
    // chain in Other: the sub-dealer below this dealer through whom it descends.
    int32_t Compare(const char *Other, int32_t Length) const;

    // The largest GUID file read: far more levels than any dealer tree has.
    static constexpr qint64 MaxFileSize = 64 * 1024;

private:
    QByteArray FChain;
};
