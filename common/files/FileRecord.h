#pragma once
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QByteArray>

namespace vh::db {
class Transaction;
}

// Whose record keeps the archive: a price period of the catalog (S_COST_HYST, HAV_FIL 1) or an
// order of the designer (ORDERS, HAV_FIL "Y").
enum class TFileHolder : uint8_t { PricePeriod, Order };

// The FILES blob and HAV_FIL flag of one record, read in the caller's read transaction and
// written through its write transaction.
class TFileRecord {
public:
    TFileRecord(TFileHolder holder, vh::db::Transaction &read, vh::db::Transaction &write);

    // The stored archive of record id; no bytes when the record has none.
    QByteArray Open(int id);
    // Writes the archive (no bytes: both columns null) and commits. On a failure nothing of it
    // stays written and the error goes on to the caller.
    void Save(const QByteArray &archive);
    void Close();

    vh::db::QueryDataSet OrdFiles;
    TvhIBUpdateSQL FilesU;

private:
    TFileHolder m_holder;
    vh::db::Transaction &m_write;
};
