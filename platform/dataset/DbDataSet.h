#pragma once
#include "platform/dataset/DataSet.h"

#include <QHash>
#include <QPointer>
#include <array>
#include <memory>

namespace vh::db {

class Database;
class GeneratorSequence;
class Statement;
class Transaction;

// A dataset read from the database by its select statement, with parameters by name (":NAME").
// Changes go to the update object when there is one, otherwise to the dataset's own
// statements; parameters of those take the record's values, "OLD_" names its old values.
// A master dataset gives the values of the parameters named like its fields, and the dataset
// reopens when the master's record changes.
class DbDataSet : public DataSet {
    Q_OBJECT
public:
    explicit DbDataSet(QObject *parent = nullptr);
    ~DbDataSet() override;

    Database *database() const { return m_database; }
    void setDatabase(Database *database);
    Transaction *transaction() const { return m_transaction; }
    void setTransaction(Transaction *transaction);

    virtual QString selectSql() const = 0;

    // Names in the order they first appear; values stay set until changed or cleared.
    QStringList paramNames() const;
    void setParam(const QString &name, const Value &value);
    Value param(const QString &name) const;
    void clearParams();

    // A new record takes the next value of the generator in the field.
    void setGeneratorField(const QString &field, const QString &generator, qint64 increment = 1);

protected:
    // The dataset's own statement for a kind of change, and its refresh statement.
    virtual QString ownStatement(UpdateKind) const { return QString(); }
    virtual QString ownRefreshStatement() const { return QString(); }

    // The select statement on the dataset's transaction, with the parameter values set.
    Statement &preparedSelect();
    // The select text changed: the next use prepares it again.
    void dropSelect();
    Transaction &checkedTransaction() const;

    void internalOpen() override;
    void internalClose() override;
    void applyRecord(UpdateKind kind) override;
    bool internalRefreshRecord(std::vector<Value> &dataValues) override;
    bool canModify() const override;
    void initRecord() override;
    void applyMasterValues() override;
    void masterChanged() override;
    bool beginApplyUpdates() override;
    void abortApplyUpdates() override;
    void finishApplyUpdates() override;

private:
    void bindRecordParams(Statement &statement) const;
    // The own statement of a kind of change, prepared once for all the rows written in one
    // transaction; the transaction's end drops it with the generator's.
    Statement &ownWriteStatement(UpdateKind kind, const QString &sql);
    void dropWriteStatements();
    // The transaction changes are written in: the update object's, or the dataset's own.
    Transaction &writeTransaction() const;
    void holdUntilEnd(Transaction &transaction);
    void releaseHold();

    Database *m_database = nullptr;
    Transaction *m_transaction = nullptr;
    QMetaObject::Connection m_transactionGone;
    QMetaObject::Connection m_transactionCommitted;
    QMetaObject::Connection m_transactionRolledBack;
    std::unique_ptr<Statement> m_select;
    std::array<std::unique_ptr<Statement>, 3> m_writes; // by UpdateKind
    std::unique_ptr<GeneratorSequence> m_generatorSequence;
    QHash<QString, Value> m_params; // by upper-case name
    mutable QString m_paramNamesSql; // the select text m_paramNames were parsed from
    mutable QStringList m_paramNames;
    mutable bool m_paramNamesParsed = false;
    QString m_generatorField;
    QString m_generator;
    qint64 m_generatorIncrement = 1;
    // The apply under way: its transaction, whether the apply started it, its savepoint.
    Transaction *m_applyTransaction = nullptr;
    bool m_applyStarted = false;
    QString m_savepoint;
    // The transaction whose end decides the applied changes.
    QPointer<Transaction> m_heldBy;
    QMetaObject::Connection m_heldCommit;
    QMetaObject::Connection m_heldRollback;
};

// A query: one statement that is opened for its rows or executed (stand-in of TIBQuery).
class QueryDataSet : public DbDataSet {
    Q_OBJECT
public:
    explicit QueryDataSet(QObject *parent = nullptr);

    const QString &sql() const { return m_sql; }
    // Closes the query; parameters of the same name keep their values.
    void setSql(const QString &sql);
    QString selectSql() const override { return m_sql; }

    void prepare();
    // Runs a statement that returns no rows (insert, update, delete, execute procedure).
    void execSql();
    qint64 rowsAffected() const { return m_rowsAffected; }

private:
    QString m_sql;
    qint64 m_rowsAffected = 0;
};

// A dataset that carries its own insert, modify, delete and refresh statements (stand-in of
// TIBDataSet).
class SqlDataSet : public DbDataSet {
    Q_OBJECT
public:
    explicit SqlDataSet(QObject *parent = nullptr);

    QString selectSql() const override { return m_selectText; }
    void setSelectSql(const QString &sql);
    const QString &insertSql() const { return m_insert; }
    void setInsertSql(const QString &sql) { m_insert = sql; }
    const QString &modifySql() const { return m_modify; }
    void setModifySql(const QString &sql) { m_modify = sql; }
    const QString &deleteSql() const { return m_delete; }
    void setDeleteSql(const QString &sql) { m_delete = sql; }
    const QString &refreshSql() const { return m_refresh; }
    void setRefreshSql(const QString &sql) { m_refresh = sql; }

protected:
    QString ownStatement(UpdateKind kind) const override;
    QString ownRefreshStatement() const override { return m_refresh; }

private:
    QString m_selectText, m_insert, m_modify, m_delete, m_refresh;
};

} // namespace vh::db
