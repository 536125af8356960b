/*
 * Reads a chain of GUIDs from a query or a file into one byte array and compares other chains with
 * it as a prefix. CopyChain and Compare test for an empty chain before anything else.
 */
#include "designer/orders/DilerGUID.h"

#include "designer/data/OVBase.h"
#include "platform/dataset/DataSet.h"

#include <QFile>
#include <QtEndian>

TDilerGUID::TDilerGUID(bool FromDB)
{
    if (!FromDB)
        *this = TDilerGUID(QStringLiteral("guid.vhgd"));
    else if (OVBase)
        *this = TDilerGUID(OVBase->GUIDS);
}

TDilerGUID::TDilerGUID(vh::db::DataSet &Guids)
{
    // Closes the query on every way out, exceptions included, even when it was already open on
    // entry.
    struct CloseAtEnd {
        vh::db::DataSet &DataSet;
        ~CloseAtEnd() { DataSet.close(); }
    } closer{Guids};
    if (!Guids.active())
        Guids.open();
    Guids.last();
    QByteArray chain;
    chain.reserve(Guids.recordCount() * 4);
    for (Guids.first(); !Guids.eof(); Guids.next()) {
        char bytes[4];
        qToLittleEndian<int32_t>(Guids.fieldByName(QStringLiteral("GUID")).asInteger(), bytes);
        chain.append(bytes, 4);
    }
    FChain = chain;
}

TDilerGUID::TDilerGUID(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return;
    // Asks for one byte over the limit, so a file that grew after the size check is noticed and
    // refused.
    const QByteArray chain = file.read(MaxFileSize + 1);
    if (chain.size() <= MaxFileSize && chain.size() % 4 == 0)
        FChain = chain;
}

bool TDilerGUID::CopyChain(QByteArray &Buffer, int32_t &Length) const
{
    if (!IsLoaded() || !Buffer.isNull())
        return false;
    // Copies the bytes, so Buffer shares no storage with FChain.
    Buffer = QByteArray(FChain.constData(), FChain.size());
    Length = static_cast<int32_t>(FChain.size());
    return true;
}

int32_t TDilerGUID::Compare(const char *Other, int32_t Length) const
{
    if (!IsLoaded())
        return -2;
    // With an own chain of 8 bytes, 12 bytes that begin with it give the int32 at offset 8, and 10
    // bytes give -1.
    const qsizetype own = FChain.size();
    if (!Other || Length < own || QByteArrayView(Other, own) != QByteArrayView(FChain))
        return -1;
    if (Length == own)
        return 0;
    if (Length - own < 4)
        return -1;
    return qFromLittleEndian<int32_t>(Other + own);
}
