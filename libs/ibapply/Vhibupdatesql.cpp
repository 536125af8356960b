#include "libs/ibapply/Vhibupdatesql.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

using vh::db::DataSet;
using vh::db::DbDataSet;
using vh::db::QueryDataSet;
using vh::db::SqlDataSet;
using vh::db::Transaction;
using vh::db::UpdateKind;

namespace {

constexpr UpdateKind kKinds[] = {UpdateKind::Modify, UpdateKind::Insert, UpdateKind::Delete};

size_t slot(UpdateKind kind)
{
    return static_cast<size_t>(kind);
}

} // namespace

TvhIBUpdateSQL::TvhIBUpdateSQL(QObject *AOwner) : UpdateSql(AOwner)
{
    for (UpdateKind kind : kKinds)
        sql(kind).onChange = [this](vh::db::SqlText &sender) { SQLChangedW(sender); };
}

TvhIBUpdateSQL::~TvhIBUpdateSQL()
{
    disconnect(FTransactionGone);
    for (QueryDataSet *&query : FQueries) {
        delete query;
        query = nullptr;
    }
}

QueryDataSet *TvhIBUpdateSQL::GetQueryW(UpdateKind Kind)
{
    QueryDataSet *&query = FQueries[slot(Kind)];
    if (!query) {
        query = new QueryDataSet(this);
        query->setSql(sql(Kind).text());
        SetQueryTransaction(Kind);
    }
    return query;
}

void TvhIBUpdateSQL::SetQueryTransaction(UpdateKind Kind)
{
    QueryDataSet *query = FQueries[slot(Kind)];
    if (!query)
        return;
    if (FUpdateTransaction) {
        query->setDatabase(&FUpdateTransaction->database());
        query->setTransaction(FUpdateTransaction);
    } else if (auto *ds = dynamic_cast<DbDataSet *>(dataSet())) {
        query->setDatabase(ds->database());
        query->setTransaction(ds->transaction());
    }
}

void TvhIBUpdateSQL::SQLChangedW(vh::db::SqlText &Sender)
{
    for (UpdateKind kind : kKinds) {
        if (&sql(kind) != &Sender)
            continue;
        if (QueryDataSet *query = FQueries[slot(kind)]) {
            query->clearParams();
            query->setSql(Sender.text());
        }
    }
}

void TvhIBUpdateSQL::SetUpdateTransaction(Transaction *Value)
{
    disconnect(FTransactionGone);
    FUpdateTransaction = Value;
    if (Value)
        FTransactionGone = connect(Value, &QObject::destroyed, this,
                                   [this](QObject *gone) { Notification(gone, TOperation::opRemove); });
    for (UpdateKind kind : kKinds)
        SetQueryTransaction(kind);
}

void TvhIBUpdateSQL::Notification(QObject *AComponent, TOperation Operation)
{
    if (Operation == TOperation::opRemove && AComponent && AComponent == FUpdateTransaction) {
        disconnect(FTransactionGone);
        FUpdateTransaction = nullptr;
        for (UpdateKind kind : kKinds)
            SetQueryTransaction(kind);
    }
}

void TvhIBUpdateSQL::Apply(UpdateKind Kind)
{
    SetParamsW(Kind);
    ExecSQLW(Kind);
}

void TvhIBUpdateSQL::SetParamsW(UpdateKind Kind)
{
    DataSet *ds = dataSet();
    if (!ds)
        return;
    QueryDataSet *query = GetQueryW(Kind);
    for (const QString &param : query->paramNames()) {
        const bool old = param.left(4).compare(QLatin1String("OLD_"), Qt::CaseInsensitive) == 0;
        vh::db::Field *field = ds->findField(old ? param.mid(4) : param);
        if (!field)
            continue; // a parameter without a field keeps its value
        if (old) {
            query->setParam(param, field->coerce(field->oldValue()));
        } else {
            std::optional<vh::db::Value> value = field->newValue();
            query->setParam(param, field->coerce(value ? *value : field->oldValue()));
        }
    }
}

void TvhIBUpdateSQL::ExecSQLW(UpdateKind Kind)
{
    if (FUpdateTransaction && !FUpdateTransaction->isActive())
        FUpdateTransaction->start();
    QueryDataSet *query = GetQueryW(Kind);
    // A cached apply commits once, after all its statements succeeded (the dataset does it).
    const bool commit = FUpdateTransaction && AutoCommit && !(dataSet() && dataSet()->applyingUpdates());
    // The statement's error still leaves after the commit; rows affected are not checked.
    try {
        query->prepare();
        query->execSql();
    } catch (...) {
        if (commit)
            FUpdateTransaction->commit();
        throw;
    }
    if (commit)
        FUpdateTransaction->commit();
}

void TvhIBUpdateSQL::ApplyUpdates()
{
    DataSet *ds = dataSet();
    auto *dbSet = dynamic_cast<DbDataSet *>(ds);
    if (dbSet && dbSet->cachedUpdates())
        dbSet->applyUpdates();
    if (FUpdateTransaction && FUpdateTransaction->isActive())
        FUpdateTransaction->commit();
    if (!ds)
        return;
    ds->refresh();
    const vh::db::Bookmark last = ds->bookmark();
    if (ReopenDataset) {
        ds->close();
        ds->open();
    }
    if (GotoLastRecord)
        ds->gotoBookmark(last);
}

void TvhIBUpdateSQL::CancelUpdates()
{
    auto *dbSet = dynamic_cast<DbDataSet *>(dataSet());
    if (dbSet && dbSet->cachedUpdates())
        dbSet->cancelUpdates();
    else if (FUpdateTransaction)
        FUpdateTransaction->rollback();
}

void TvhIBUpdateSQL::SetDataSet(DataSet *ADataSet)
{
    UpdateSql::setDataSet(ADataSet);
    auto *carrier = dynamic_cast<SqlDataSet *>(ADataSet);
    if (!carrier)
        return;
    auto take = [](const QString &text, vh::db::SqlText &target, auto clearInDataSet) {
        if (text.trimmed().isEmpty())
            return;
        target.setText(text);
        clearInDataSet();
    };
    take(carrier->insertSql(), insertSql(), [&] { carrier->setInsertSql(QString()); });
    take(carrier->deleteSql(), deleteSql(), [&] { carrier->setDeleteSql(QString()); });
    take(carrier->modifySql(), modifySql(), [&] { carrier->setModifySql(QString()); });
    take(carrier->refreshSql(), refreshSql(), [&] { carrier->setRefreshSql(QString()); });
}
