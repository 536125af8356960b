#pragma once
#include "platform/dataset/DbDataSet.h"
#include "platform/dataset/UpdateSql.h"
#include "platform/db/DbError.h"

#include <array>
#include <optional>

namespace vh::db {
class Transaction;
}

// A modify whose row no longer holds what the editor read, or is gone: another user changed it.
class TRowChangedError : public vh::db::DbError {
public:
    TRowChangedError();
};

// The update object of the editable datasets of the catalog and the designer: it runs the
// modify, insert or delete statement of a change with parameters from the dataset's record,
// in UpdateTransaction when one is set (committing after every statement with AutoCommit; a
// cached apply commits once, after its last statement), otherwise in the dataset's own transaction.
// An UPDATE statement writes only the columns the record changed, and only while they still hold
// the values the dataset read (their OLD_ values join its condition); otherwise, or when the row is
// gone, it throws TRowChangedError.
class TvhIBUpdateSQL : public vh::db::UpdateSql {
public:
    enum class TOperation { opInsert, opRemove };

    explicit TvhIBUpdateSQL(QObject *AOwner = nullptr);
    ~TvhIBUpdateSQL() override;

    bool AutoCommit = false;     // commit UpdateTransaction after every statement
    bool ReopenDataset = false;  // ApplyUpdates closes and reopens the dataset
    bool GotoLastRecord = false; // ApplyUpdates returns to the record that was current

    vh::db::Transaction *UpdateTransaction() const { return FUpdateTransaction; }
    void SetUpdateTransaction(vh::db::Transaction *Value);

    // What the dataset calls for each change: SetParamsW, then ExecSQLW.
    void Apply(vh::db::UpdateKind Kind);
    void ExecSQLW(vh::db::UpdateKind Kind);
    void SetParamsW(vh::db::UpdateKind Kind);
    vh::db::QueryDataSet *GetQueryW(vh::db::UpdateKind Kind);
    void SetQueryTransaction(vh::db::UpdateKind Kind);
    void SQLChangedW(vh::db::SqlText &Sender);
    void Notification(QObject *AComponent, TOperation Operation);
    // Applies the dataset's cached updates, commits UpdateTransaction and refreshes the dataset.
    void ApplyUpdates();
    // Cancels the dataset's cached updates, or rolls UpdateTransaction back.
    void CancelUpdates();
    // Attaches the dataset and takes over the statements it carries.
    void SetDataSet(vh::db::DataSet *ADataSet);

    void apply(vh::db::UpdateKind kind) override { Apply(kind); }
    vh::db::Transaction *writeTransaction() const override { return FUpdateTransaction; }
    bool commitsEachWrite() const override { return FUpdateTransaction && AutoCommit; }
    void setDataSet(vh::db::DataSet *dataSet) override { SetDataSet(dataSet); }

private:
    // The modify statement for the record's changes: an UPDATE of the changed columns with their old
    // values in its condition, any other statement as it is.
    QString ModifyText();

    vh::db::Transaction *FUpdateTransaction = nullptr;
    QMetaObject::Connection FTransactionGone;
    std::array<vh::db::QueryDataSet *, 3> FQueries{}; // modify, insert, delete; owned as children
};
