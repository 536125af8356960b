#pragma once
#include <ibase.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/db/Column.h"
#include "platform/db/Sqlda.h"
#include "platform/db/Value.h"

// One SQL statement on a transaction: parameters by name (":NAME"), execution, rows.
//
//   Statement st(tr);
//   st.setSql("select ID, DESCR from PROFILE where SYS = :SYS");
//   st.setParam("SYS", 3);
//   st.execute();
//   while (st.fetch()) use(st.value("DESCR").asString());
//
// Executing starts the transaction when it is not active. "execute procedure" statements leave
// their output values as the current row; selects (also from selectable procedures) open a
// cursor that fetch() walks. Errors raise DbError carrying the statement's text.
namespace vh::db {

class Transaction;

class Statement {
public:
    enum class Type { Unknown, Select, Insert, Update, Delete, Ddl, ExecProcedure, SetGenerator, Other };

    explicit Statement(Transaction &tr);
    Statement(Transaction &tr, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Transaction &transaction() const;
    void setTransaction(Transaction &tr);

    void setSql(const QString &sql);
    const QString &sql() const { return m_sql; }
    // Off: the text goes to the server unchanged (":name" inside procedure bodies stays).
    void setParamCheck(bool on);

    void prepare();
    bool isPrepared() const { return m_handle != 0; }
    Type type();

    // Names are matched without regard to case; values stay set across executions.
    QStringList paramNames();
    bool hasParam(const QString &name);
    void setParam(const QString &name, const Value &value);
    Value param(const QString &name) const;
    void clearParams();

    void execute();
    // Moves to the next row of an open cursor; false at the end (the cursor is then closed).
    bool fetch();
    bool isOpen() const { return m_cursorOpen; }
    void close();
    // Rows inserted, updated or deleted by the last execution (rows fetched for a select).
    qint64 rowsAffected();

    int columnCount();
    const Column &column(int index);
    QStringList columnNames();
    // -1 when there is no such column.
    int columnIndex(const QString &name);

    // The current row: after a fetch, or the outputs of an executed procedure.
    const Value &value(int index) const;
    const Value &value(const QString &name) const;
    bool isNull(int index) const { return value(index).isNull(); }
    bool isNull(const QString &name) const { return value(name).isNull(); }

    // Releases the server statement; the next use prepares it again.
    void unprepare();

private:
    friend class Transaction;
    void attachTo(Transaction *tr);
    void detachTransaction();
    Transaction &activeTransaction();
    int findParam(const QString &name) const;
    void readRow();
    [[noreturn]] void fail(const class DbError &error) const;

    Transaction *m_tr = nullptr;
    QString m_sql;
    bool m_paramCheck = true;
    isc_stmt_handle m_handle = 0;
    int m_generation = -1;
    Type m_type = Type::Unknown;
    QStringList m_markerNames;
    QHash<QString, Value> m_params;
    detail::Sqlda m_in;
    detail::Sqlda m_out;
    QVector<Column> m_columns;
    QHash<QString, int> m_columnIndex;
    QVector<Value> m_row;
    bool m_cursorOpen = false;
};

} // namespace vh::db
