/*
 * Loads and stores the archive of one record through a dataset with cached updates. The
 * constructor fits the SQL to the holder's table, Open brings in the row, and Save edits that same
 * row, so it must follow an Open and come before Close.
 */
#include "common/files/FileRecord.h"

#include "platform/db/Transaction.h"

namespace {

struct HolderSql {
    QString table;
    vh::db::Value hasFiles;
};

// The flag differs in type as well as value: text for an order, a number for a price period.
HolderSql holderSql(TFileHolder holder)
{
    if (holder == TFileHolder::Order)
        return {QStringLiteral("ORDERS_LIST"), vh::db::Value(QStringLiteral("Y"))};
    return {QStringLiteral("S_COST_HYST"), vh::db::Value(1)};
}

} // namespace

TFileRecord::TFileRecord(TFileHolder holder, vh::db::Transaction &read, vh::db::Transaction &write)
    : m_holder(holder), m_write(write)
{
    const QString table = holderSql(holder).table;
    OrdFiles.setDatabase(&read.database());
    OrdFiles.setTransaction(&read);
    OrdFiles.setSql(QStringLiteral("select ID, FILES, HAV_FIL from %1\nwhere(ID = :ID)").arg(table));
    // With this on, post() only keeps the change in the dataset; ApplyUpdates then sends it
    // through FilesU in the write transaction.
    OrdFiles.setCachedUpdates(true);
    FilesU.modifySql().setText(
        QStringLiteral("update %1\nset\n  FILES = :FILES,\n  HAV_FIL = :HAV_FIL\nwhere\n  ID = :OLD_ID").arg(table));
    FilesU.insertSql().setText(
        QStringLiteral("insert into %1 (ID, FILES, HAV_FIL)\nvalues (:ID, :FILES, :HAV_FIL)").arg(table));
    FilesU.deleteSql().setText(QStringLiteral("delete from %1\nwhere\n  ID = :OLD_ID").arg(table));
    FilesU.SetUpdateTransaction(&write);
    OrdFiles.setUpdateObject(&FilesU);
}

QByteArray TFileRecord::Open(int id)
{
    OrdFiles.close();
    OrdFiles.setParam(QStringLiteral("ID"), id);
    OrdFiles.open();
    return OrdFiles.fieldByName(QStringLiteral("FILES")).value().asBytes();
}

void TFileRecord::Save(const QByteArray &archive)
{
    try {
        OrdFiles.edit();
        vh::db::Field &files = OrdFiles.fieldByName(QStringLiteral("FILES"));
        vh::db::Field &hasFiles = OrdFiles.fieldByName(QStringLiteral("HAV_FIL"));
        // Blob and flag are cleared together, so the flag never claims files that are gone.
        if (archive.isEmpty()) {
            files.clear();
            hasFiles.clear();
        } else {
            files.setValue(archive);
            hasFiles.setValue(holderSql(m_holder).hasFiles);
        }
        OrdFiles.post();
        FilesU.ApplyUpdates();
    } catch (...) {
        // The failed statement undid itself; the designer also drops what its write transaction
        // held, keeping it open.
        OrdFiles.cancel();
        // cancel drops an edit not yet posted, cancelUpdates one posted but not applied; the
        // failure may come at either stage.
        OrdFiles.cancelUpdates();
        if (m_holder == TFileHolder::Order && m_write.isActive())
            m_write.rollbackRetaining();
        throw;
    }
}

void TFileRecord::Close() { OrdFiles.close(); }
