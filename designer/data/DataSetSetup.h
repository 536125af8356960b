#pragma once
#include "platform/dataset/DbDataSet.h"
#include "platform/db/Transaction.h"

// Puts a dataset of the reference data module on one of its transactions.
inline void UseTransaction(vh::db::DbDataSet &ds, vh::db::Transaction &tr)
{
    ds.setDatabase(&tr.database());
    ds.setTransaction(&tr);
}

inline void SetUpQuery(vh::db::QueryDataSet &ds, vh::db::Transaction &tr, const QString &sql)
{
    UseTransaction(ds, tr);
    ds.setSql(sql);
}

// Opens a dataset again with its current parameters.
inline void Reopen(vh::db::DataSet &ds)
{
    ds.close();
    ds.open();
}
