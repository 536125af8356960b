#pragma once
#include <QByteArray>
#include <QList>

namespace vh::zip::test {

// One central directory record as it is stored, for checking what the archive really holds.
struct StoredEntry {
    quint16 madeBy = 0;
    quint16 flags = 0;
    quint16 method = 0;
    quint16 dosTime = 0;
    quint16 dosDate = 0;
    quint32 compressedSize = 0;
    quint32 size = 0;
    quint32 externalAttributes = 0;
    quint32 localHeaderOffset = 0;
    int extraLength = 0;
    QByteArray rawName;
    int recordOffset = 0; // where the record starts in the archive
};

// Reads the central directory of an archive without a comment.
QList<StoredEntry> centralDirectory(const QByteArray &archive);

} // namespace vh::zip::test
