/*
 * Turns a dataset's record changes into SQL statements and runs them. A change comes in through
 * Apply, which for a modify first rebuilds the statement from the record's changed fields, then
 * fills the parameters and executes. The queries are made on first use and kept, so a new
 * statement text or transaction has to be carried over to those that exist. The update transaction
 * is not owned: its destruction is watched, and the queries then fall back to the dataset's
 * transaction. ApplyUpdates and CancelUpdates finish a batch of changes.
 */
#include "libs/ibapply/Vhibupdatesql.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dataset/ValueOrder.h"

#include <QRegularExpression>

using vh::db::DataSet;
using vh::db::DbDataSet;
using vh::db::QueryDataSet;
using vh::db::SqlDataSet;
using vh::db::Transaction;
using vh::db::UpdateKind;

namespace {

constexpr UpdateKind kKinds[] = {UpdateKind::Modify, UpdateKind::Insert, UpdateKind::Delete};

// The enumerator's number is the index into FQueries, so the kinds must stay within 0 to 2.
size_t slot(UpdateKind kind)
{
    return static_cast<size_t>(kind);
}

// An UPDATE of one table's rows (not an UPDATE OR INSERT).
bool IsUpdate(const QString &sql)
{
    // The lookahead wants a space after "or", so "update ORDERS set" still counts as an UPDATE.
    static const QRegularExpression update(QStringLiteral("^\\s*update\\s+(?!or\\s)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return update.match(sql).hasMatch();
}

// A field whose value as read can stand in a condition: a column as stored (not an expression
// such as coalesce(X, 0) as X) and no blob.
bool Comparable(const vh::db::Field &field)
{
    return field.def().stored && field.dataType() != vh::db::FieldType::Blob &&
           field.dataType() != vh::db::FieldType::TextBlob;
}

} // namespace

TRowChangedError::TRowChangedError()
    : DbError(QStringLiteral("Запись изменил другой пользователь. Показаны ее сохраненные значения."))
{
}

TvhIBUpdateSQL::TvhIBUpdateSQL(QObject *AOwner) : UpdateSql(AOwner)
{
    for (UpdateKind kind : kKinds)
        sql(kind).onChange = [this](vh::db::SqlText &sender) { SQLChangedW(sender); };
}

TvhIBUpdateSQL::~TvhIBUpdateSQL()
{
    // Cut first, so that a dying transaction cannot call Notification while the queries are being
    // deleted. Deleting a child also takes it off its parent's list, so the base destructor does
    // not delete it again.
    disconnect(FTransactionGone);
    for (QueryDataSet *&query : FQueries) {
        delete query;
        query = nullptr;
    }
}

// Creates the query on first use with the current text. The slot is filled before
// SetQueryTransaction runs, because that method looks the query up there.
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

// The sender is recognised by its address, so a text that is none of the three statements changes
// nothing. Parameters are dropped first, so values of the old statement do not reach the new one.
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
    // The signal comes from the QObject destructor, when the Transaction part is already gone, so
    // the pointer may be compared but not used.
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
        // Cleared before the loop, so that SetQueryTransaction takes its dataset branch.
        FUpdateTransaction = nullptr;
        for (UpdateKind kind : kKinds)
            SetQueryTransaction(kind);
    }
}

// With ART alone changed, "update T set ID = :ID, ART = :ART where ID = :OLD_ID" becomes "update T
// set ART = :ART where (ID = :OLD_ID) and ART is not distinct from :OLD_ART". A statement it
// cannot split this way is returned unchanged.
QString TvhIBUpdateSQL::ModifyText()
{
    const QString text = modifySql().text();
    DataSet *ds = dataSet();
    if (!ds || !IsUpdate(text))
        return text;
    // The SET list and the statement's own condition: its first SET and last WHERE outside parentheses.
    const auto outside = [&](qsizetype at) {
        return text.left(at).count(QLatin1Char('(')) == text.left(at).count(QLatin1Char(')'));
    };
    static const QRegularExpression set(QStringLiteral("\\sset\\s"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression where(QStringLiteral("\\swhere\\s"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch setAt = set.match(text);
    qsizetype whereAt = -1, conditionAt = -1;
    // Later matches overwrite earlier ones, which leaves the last; a WHERE inside a bracketed
    // subquery is skipped.
    for (const QRegularExpressionMatch &m : where.globalMatch(text))
        if (outside(m.capturedStart())) {
            whereAt = m.capturedStart();
            conditionAt = m.capturedEnd();
        }
    if (!setAt.hasMatch() || whereAt < setAt.capturedEnd())
        return text;
    // The assignments split at the commas outside parentheses.
    QStringList items;
    qsizetype from = setAt.capturedEnd();
    for (qsizetype i = from; i < whereAt; ++i)
        if (text[i] == QLatin1Char(',') && outside(i)) {
            items << text.mid(from, i - from);
            from = i + 1;
        }
    items << text.mid(from, whereAt - from);
    // "COLUMN = :FIELD" of a field the record did not change is left out, so another user's value of
    // that column stays; each changed one must still hold what was read.
    static const QRegularExpression assignment(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_$]*|\"[^\"]+\")\\s*=\\s*:([A-Za-z_][A-Za-z0-9_$]*)\\s*$"));
    QStringList written, held;
    for (const QString &item : items) {
        const QRegularExpressionMatch m = assignment.match(item);
        const vh::db::Field *field = m.hasMatch() ? ds->findField(m.captured(2)) : nullptr;
        // Anything but a plain column and field pair, such as "N = N + 1", is written each time
        // and adds no condition.
        if (!field) {
            written << item.trimmed();
            continue;
        }
        const std::optional<vh::db::Value> value = field->newValue();
        if (!value || vh::db::compareValues(*value, field->oldValue()) == 0)
            continue;
        written << item.trimmed();
        // "is not distinct from" treats two nulls as equal, where "=" would match no row for a
        // column read as null. A changed blob or expression field is written without such a check.
        if (Comparable(*field))
            held << QStringLiteral("%1 is not distinct from :OLD_%2").arg(m.captured(1), m.captured(2));
    }
    // An empty SET list is not valid SQL, so a record without changes runs the full statement.
    if (written.isEmpty())
        return text;
    QString result = text.left(setAt.capturedEnd()) + written.join(QStringLiteral(", ")) + text.mid(whereAt, conditionAt - whereAt);
    if (held.isEmpty())
        return result + text.mid(conditionAt);
    // The brackets keep an OR in the statement's own condition from bypassing the added checks.
    return result + QLatin1Char('(') + text.mid(conditionAt) + QStringLiteral(")\n  and ") +
           held.join(QStringLiteral(" and "));
}

void TvhIBUpdateSQL::Apply(UpdateKind Kind)
{
    if (Kind == UpdateKind::Modify) {
        QueryDataSet *query = GetQueryW(Kind);
        // Built from modifySql and not from the query's last text, so the narrowing of one record
        // does not carry over to the next. It must precede SetParamsW, which walks the parameters
        // of the final text.
        const QString text = ModifyText();
        if (query->sql() != text)
            query->setSql(text);
    }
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
            // No new value means the field was not touched, so its old value is sent.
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
    // The statement's error still leaves after the commit.
    try {
        query->prepare();
        query->execSql();
        // An UPDATE that hits no row means a failed condition or a vanished row. A DELETE that
        // hits none passes, as the row is gone either way.
        if (Kind == UpdateKind::Modify && query->rowsAffected() == 0 && IsUpdate(query->sql()))
            throw TRowChangedError();
    } catch (...) {
        // The commit also keeps earlier work in this transaction, and the error then goes on to
        // the caller.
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
    // Taken after the refresh and before closing, since reopening loses the position.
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
    // Cached changes are dropped in the dataset alone; the update transaction is rolled back only
    // when there is no cache in use.
    if (dbSet && dbSet->cachedUpdates())
        dbSet->cancelUpdates();
    else if (FUpdateTransaction)
        FUpdateTransaction->rollback();
}

void TvhIBUpdateSQL::SetDataSet(DataSet *ADataSet)
{
    // The qualified call is needed: the virtual setDataSet leads back here and would recurse
    // without end.
    UpdateSql::setDataSet(ADataSet);
    auto *carrier = dynamic_cast<SqlDataSet *>(ADataSet);
    if (!carrier)
        return;
    auto take = [](const QString &text, vh::db::SqlText &target, auto clearInDataSet) {
        if (text.trimmed().isEmpty())
            return;
        // Setting the text fires onChange, so an existing query follows at once. An empty
        // statement in the dataset leaves the one already here in place.
        target.setText(text);
        clearInDataSet();
    };
    take(carrier->insertSql(), insertSql(), [&] { carrier->setInsertSql(QString()); });
    take(carrier->deleteSql(), deleteSql(), [&] { carrier->setDeleteSql(QString()); });
    take(carrier->modifySql(), modifySql(), [&] { carrier->setModifySql(QString()); });
    take(carrier->refreshSql(), refreshSql(), [&] { carrier->setRefreshSql(QString()); });
}
