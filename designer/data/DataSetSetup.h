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

// Opens the query again with one parameter set.
inline void ReopenWith(vh::db::QueryDataSet &query, const QString &param, const vh::db::Value &value)
{
    query.close();
    query.setParam(param, value);
    query.open();
}

// Closes the dataset when the scope ends, on every way out.
class CloseOnExit {
public:
    explicit CloseOnExit(vh::db::DataSet &ds) : m_ds(ds) {}
    ~CloseOnExit() { m_ds.close(); }
    CloseOnExit(const CloseOnExit &) = delete;
    CloseOnExit &operator=(const CloseOnExit &) = delete;

private:
    vh::db::DataSet &m_ds;
};
