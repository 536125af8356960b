/*
 * Runs a dataset against the database: opening executes the select and copies its rows into
 * records, and changes go out through the update object or the dataset's own statements. Prepared
 * statements are bound to a transaction, so replacing it drops them, while its commit or rollback
 * drops the write statements and the generator sequence. beginApplyUpdates must come first in an
 * apply, since finishing or aborting relies on the transaction and savepoint it stores. Applied
 * changes stay provisional until that transaction ends: a commit confirms them, a rollback
 * restores the records.
 */
#include "platform/dataset/DbDataSet.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Generators.h"
#include "platform/db/SqlParams.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace vh::db {
namespace {

// The first occurrence decides the order: "A = :X OR B = :Y OR C = :X" gives X, Y.
QStringList uniqueParamNames(const QString &sql)
{
    QStringList names;
    for (const QString &name : parseNamedParams(sql).names)
        if (!names.contains(name))
            names << name;
    return names;
}

FieldDef fieldDefOf(const Column &column)
{
    const bool stored = !column.relation.isEmpty() && !column.field.isEmpty();
    return FieldDef{column.name, column.type, column.size, column.scale, !column.nullable, stored};
}

} // namespace

DbDataSet::DbDataSet(QObject *parent) : DataSet(parent) {}

DbDataSet::~DbDataSet() = default;

void DbDataSet::setDatabase(Database *database)
{
    if (database == m_database)
        return;
    // Closing comes before dropSelect because internalClose still needs m_select to close the
    // cursor.
    close();
    dropSelect();
    m_database = database;
}

void DbDataSet::setTransaction(Transaction *transaction)
{
    if (transaction == m_transaction)
        return;
    dropSelect();
    dropWriteStatements();
    // Left connected, the end of the former transaction would drop statements prepared on the new
    // one, and its destruction would clear the new pointer.
    disconnect(m_transactionGone);
    disconnect(m_transactionCommitted);
    disconnect(m_transactionRolledBack);
    m_transaction = transaction;
    if (!transaction)
        return;
    m_transactionGone = connect(transaction, &QObject::destroyed, this, [this] {
        m_select.reset();
        dropWriteStatements();
        m_transaction = nullptr;
    });
    // The select is not dropped at these signals; it stays until its text, the database or the
    // transaction changes.
    m_transactionCommitted = connect(transaction, &Transaction::committed, this, &DbDataSet::dropWriteStatements);
    m_transactionRolledBack = connect(transaction, &Transaction::rolledBack, this, &DbDataSet::dropWriteStatements);
}

void DbDataSet::dropWriteStatements()
{
    for (std::unique_ptr<Statement> &statement : m_writes)
        statement.reset();
    m_generatorSequence.reset();
}

Transaction &DbDataSet::checkedTransaction() const
{
    if (!m_transaction)
        throw DbError(QStringLiteral("Набору данных не задана транзакция"));
    // The database is compared only when the dataset has one set; otherwise the transaction alone
    // decides where statements run.
    if (m_database && &m_transaction->database() != m_database)
        throw DbError(QStringLiteral("Транзакция набора данных относится к другой базе данных"));
    return *m_transaction;
}

void DbDataSet::dropSelect()
{
    m_select.reset();
}

Statement &DbDataSet::preparedSelect()
{
    Transaction &tr = checkedTransaction();
    // The select text is read only while m_select is empty, so a subclass whose text changes must
    // call dropSelect. Parameters are set again on each call, and one that was never set goes in
    // as null.
    if (!m_select)
        m_select = std::make_unique<Statement>(tr, selectSql());
    for (const QString &name : m_select->paramNames())
        m_select->setParam(name, m_params.value(name));
    m_select->prepare();
    return *m_select;
}

// Parsed once per select text: the save sets parameters row after row.
QStringList DbDataSet::paramNames() const
{
    const QString sql = selectSql();
    if (!m_paramNamesParsed || sql != m_paramNamesSql) {
        m_paramNames = uniqueParamNames(sql);
        m_paramNamesSql = sql;
        m_paramNamesParsed = true;
    }
    return m_paramNames;
}

void DbDataSet::setParam(const QString &name, const Value &value)
{
    // setParam("id", 5) stores the value under ID. A name the current select text lacks throws, so
    // the text has to be set before its parameters.
    const QString key = name.toUpper();
    if (!paramNames().contains(key))
        throw DbError(QStringLiteral("Параметр '%1' не найден").arg(name));
    m_params.insert(key, value);
}

Value DbDataSet::param(const QString &name) const
{
    // An unset or unknown name gives null here, where setParam would throw.
    return m_params.value(name.toUpper());
}

void DbDataSet::clearParams()
{
    m_params.clear();
}

void DbDataSet::setGeneratorField(const QString &field, const QString &generator, qint64 increment)
{
    m_generatorField = field;
    m_generator = generator;
    m_generatorIncrement = increment;
    // The cached sequence was built with the former generator and increment, so the next new
    // record builds another.
    m_generatorSequence.reset();
}

void DbDataSet::internalOpen()
{
    Statement &st = preparedSelect();
    if (st.type() != Statement::Type::Select)
        throw DbError(QStringLiteral("Запрос не возвращает строк"));
    st.execute();
    std::vector<FieldDef> defs;
    for (int i = 0; i < st.columnCount(); ++i)
        defs.push_back(fieldDefOf(st.column(i)));
    // The fields are defined before the first record arrives, in column order, so column i fills
    // slot i of each row. All rows are fetched here.
    setDataFields(defs);
    while (st.fetch()) {
        RecordValues row(defs.size());
        for (size_t i = 0; i < defs.size(); ++i)
            row.set(i, st.value(static_cast<int>(i)));
        addFetchedRecord(std::move(row));
    }
}

void DbDataSet::internalClose()
{
    // Closing gives up the pending outcome: the transaction's end no longer confirms or restores
    // this dataset's changes.
    releaseHold();
    if (m_select && m_transaction)
        m_select->close();
}

void DbDataSet::bindRecordParams(Statement &statement) const
{
    for (const QString &name : statement.paramNames()) {
        const bool old = name.startsWith(QLatin1String("OLD_"));
        // OLD_PRICE takes the old value of PRICE, and PRICE its current one. A parameter that
        // matches no field is left unset.
        if (Field *f = findField(old ? name.mid(4) : name))
            statement.setParam(name, old ? f->oldValue() : f->value());
    }
}

void DbDataSet::applyRecord(UpdateKind kind)
{
    if (updateObject()) {
        DataSet::applyRecord(kind);
        return;
    }
    const QString sql = ownStatement(kind);
    if (sql.trimmed().isEmpty())
        throw DbError(QStringLiteral("Для этого изменения у набора данных нет запроса"));
    Statement &st = ownWriteStatement(kind, sql);
    bindRecordParams(st);
    st.execute();
}

Statement &DbDataSet::ownWriteStatement(UpdateKind kind, const QString &sql)
{
    Transaction &tr = checkedTransaction();
    std::unique_ptr<Statement> &statement = m_writes[static_cast<size_t>(kind)];
    // Each kind has one slot, indexed by the enum's value, so a new UpdateKind needs a larger
    // m_writes. A changed text replaces the statement in its slot.
    if (!statement || statement->sql() != sql)
        statement = std::make_unique<Statement>(tr, sql);
    return *statement;
}

Transaction &DbDataSet::writeTransaction() const
{
    if (updateObject())
        if (Transaction *own = updateObject()->writeTransaction())
            return *own;
    return checkedTransaction();
}

// The writes of one apply go between a savepoint and its release, so a failing change undoes
// the ones before it and leaves the rest of the transaction alone.
bool DbDataSet::beginApplyUpdates()
{
    Transaction &tr = writeTransaction();
    // The dataset follows the outcome of one transaction at a time, so changes held by one must be
    // committed or rolled back before another may write.
    if (m_heldBy && m_heldBy != &tr)
        throw DbError(QStringLiteral("Сохранённые изменения набора данных ещё ждут завершения другой транзакции"));
    // Shared by all datasets, so two of them applying in one transaction get different savepoint
    // names, such as APPLY_UPDATES_1 and APPLY_UPDATES_2.
    static quint64 counter = 0;
    // Must be read before startIfNotActive, after which the transaction would look active in
    // either case.
    m_applyStarted = !tr.isActive();
    tr.startIfNotActive();
    m_applyTransaction = &tr;
    m_savepoint = QStringLiteral("APPLY_UPDATES_%1").arg(++counter);
    try {
        tr.savepoint(m_savepoint);
    } catch (...) {
        // A transaction started just for this apply is not left open; one that was already active
        // stays with its owner.
        if (m_applyStarted)
            tr.rollback();
        throw;
    }
    return true;
}

void DbDataSet::abortApplyUpdates()
{
    Transaction &tr = *m_applyTransaction;
    if (m_applyStarted) {
        tr.rollback(); // it holds nothing but this apply
        return;
    }
    // Rolling back to a savepoint undoes the work after it but keeps the savepoint, so releasing
    // it is a separate step.
    tr.rollbackToSavepoint(m_savepoint);
    tr.releaseSavepoint(m_savepoint);
}

void DbDataSet::finishApplyUpdates()
{
    Transaction &tr = *m_applyTransaction;
    // The hold is in place before the commit below, so that the committed signal already reaches
    // this dataset and confirms the changes.
    holdUntilEnd(tr);
    tr.releaseSavepoint(m_savepoint);
    if (updateObject() && updateObject()->commitsEachWrite())
        tr.commit();
}

void DbDataSet::holdUntilEnd(Transaction &transaction)
{
    // Repeated applies in one transaction share one pair of connections; connecting again would
    // settle the changes twice.
    if (m_heldBy == &transaction)
        return;
    m_heldBy = &transaction;
    m_heldCommit = connect(&transaction, &Transaction::committed, this, [this] {
        releaseHold();
        confirmAppliedUpdates();
    });
    m_heldRollback = connect(&transaction, &Transaction::rolledBack, this, [this] {
        releaseHold();
        restoreAppliedUpdates();
    });
}

void DbDataSet::releaseHold()
{
    // Disconnecting an empty connection does nothing, so this may run with no hold in place.
    disconnect(m_heldCommit);
    disconnect(m_heldRollback);
    m_heldBy = nullptr;
}

bool DbDataSet::internalRefreshRecord(std::vector<Value> &dataValues)
{
    const QString sql = updateObject() ? updateObject()->refreshStatement() : ownRefreshStatement();
    if (sql.trimmed().isEmpty())
        return false;
    Statement st(checkedTransaction(), sql);
    bindRecordParams(st);
    st.execute();
    // False means there is no refresh statement or no matching row, and dataValues is then
    // unchanged.
    if (!st.fetch())
        return false;
    // Columns are matched by name, so the refresh may return fewer of them or in another order;
    // fields it doesn't return keep their values.
    for (int c = 0; c < st.columnCount(); ++c) {
        Field *f = findField(st.column(c).name);
        if (f && !f->isCalculated())
            dataValues[f->index()] = st.value(c);
    }
    st.close();
    return true;
}

bool DbDataSet::canModify() const
{
    if (updateObject())
        return true;
    // One nonblank statement is enough: a dataset with just a delete text counts as modifiable,
    // and applyRecord throws for the other kinds.
    for (UpdateKind kind : {UpdateKind::Modify, UpdateKind::Insert, UpdateKind::Delete})
        if (!ownStatement(kind).trimmed().isEmpty())
            return true;
    return false;
}

void DbDataSet::initRecord()
{
    if (m_generator.isEmpty())
        return;
    // Created at the first new record, so a dataset with a generator needs a transaction by then.
    if (!m_generatorSequence)
        m_generatorSequence = std::make_unique<GeneratorSequence>(checkedTransaction(), m_generator, m_generatorIncrement);
    fieldByName(m_generatorField).setValue(Value(m_generatorSequence->next()));
}

void DbDataSet::applyMasterValues()
{
    const DataSet *master = masterSource();
    if (!master)
        return;
    // Parameters without a master field of the same name keep what setParam gave them.
    for (const QString &name : paramNames())
        if (const Field *f = master->findField(name))
            m_params.insert(name, f->value());
}

void DbDataSet::masterChanged()
{
    checkBrowseMode();
    close();
    open();
}

// ---- QueryDataSet ----

QueryDataSet::QueryDataSet(QObject *parent) : DbDataSet(parent) {}

void QueryDataSet::setSql(const QString &sql)
{
    // Closes even for an unchanged text, so the next open runs the query afresh.
    close();
    // Callers set the text again before each open: the same text keeps its prepared statement.
    if (sql == m_sql)
        return;
    dropSelect();
    m_sql = sql;
}

void QueryDataSet::prepare()
{
    // Optional before opening or execSql, which prepare the statement themselves.
    preparedSelect();
}

void QueryDataSet::execSql()
{
    Statement &st = preparedSelect();
    st.execute();
    m_rowsAffected = st.rowsAffected();
    st.close();
}

// ---- SqlDataSet ----

SqlDataSet::SqlDataSet(QObject *parent) : DbDataSet(parent) {}

void SqlDataSet::setSelectSql(const QString &sql)
{
    // Unlike QueryDataSet::setSql, setting the same text again also discards the prepared
    // statement.
    close();
    dropSelect();
    m_selectText = sql;
}

QString SqlDataSet::ownStatement(UpdateKind kind) const
{
    switch (kind) {
    case UpdateKind::Modify:
        return m_modify;
    case UpdateKind::Insert:
        return m_insert;
    case UpdateKind::Delete:
        return m_delete;
    }
    return QString();
}

} // namespace vh::db
