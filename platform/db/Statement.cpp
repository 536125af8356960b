/*
 * Runs one SQL statement through the Firebird client API, from text with named markers to typed
 * rows. Setting the text records a name for each marker; prepare() obtains a server handle, learns
 * the statement's type and sizes the input and output descriptors, and calls that need this
 * knowledge prepare on demand. execute() fills the input variables, then either reads a
 * procedure's single output row or opens a cursor that fetch() walks. The statement enters itself
 * in its transaction's list, through which the transaction closes its cursor and makes it release
 * its handle.
 */
#include "platform/db/Statement.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlParams.h"
#include "platform/db/Status.h"
#include "platform/db/Transaction.h"
#include "platform/text/Encoding.h"

#include <algorithm>

namespace vh::db {
namespace {

// Select for update counts as Select because it too leaves a cursor to fetch. Codes without a
// case, such as that of a savepoint statement, become Other.
Statement::Type typeFromInfo(int code)
{
    switch (code) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
        return Statement::Type::Select;
    case isc_info_sql_stmt_insert:
        return Statement::Type::Insert;
    case isc_info_sql_stmt_update:
        return Statement::Type::Update;
    case isc_info_sql_stmt_delete:
        return Statement::Type::Delete;
    case isc_info_sql_stmt_ddl:
        return Statement::Type::Ddl;
    case isc_info_sql_stmt_exec_procedure:
        return Statement::Type::ExecProcedure;
    case isc_info_sql_stmt_set_generator:
        return Statement::Type::SetGenerator;
    default:
        return Statement::Type::Other;
    }
}

// Firebird's id of the UTF8 character set; every other connection here is WIN1251.
constexpr short kUtf8Charset = 4;

// Windows-1251 would store a '?' in place of such a character and lose the text without a word.
void refuseUnstorable(const Database &db, const QString &text)
{
    if (db.charsetId() == kUtf8Charset)
        return;
    qsizetype at = text::firstNotInCp1251(text);
    if (at < 0)
        return;
    // A character beyond the basic plane takes two UTF-16 units; with the first alone the message
    // would show half a character.
    bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    throw DbError(QStringLiteral("Символ \"%1\" нельзя сохранить в базе данных (кодировка Windows-1251)")
                      .arg(text.mid(at, pair ? 2 : 1)));
}

} // namespace

Statement::Statement(Transaction &tr)
{
    attachTo(&tr);
}

Statement::Statement(Transaction &tr, const QString &sql) : Statement(tr)
{
    setSql(sql);
}

// The handle goes first: unprepare() reaches the database through m_tr, which attachTo(nullptr)
// clears.
Statement::~Statement()
{
    unprepare();
    attachTo(nullptr);
}

// Moves the statement from the old transaction's list to the new one's, so that m_tr and the lists
// agree. With nullptr it only leaves the old list.
void Statement::attachTo(Transaction *tr)
{
    if (m_tr) {
        auto &list = m_tr->m_statements;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    m_tr = tr;
    if (m_tr)
        m_tr->m_statements.push_back(this);
}

// The transaction's destructor calls this while looping over its list, so the list is left alone
// here: erasing from it would break that loop. Afterwards transaction() throws until
// setTransaction() supplies another one.
void Statement::detachTransaction()
{
    unprepare();
    m_tr = nullptr;
}

Transaction &Statement::transaction() const
{
    if (!m_tr)
        throw DbError(QStringLiteral("Statement has no transaction"));
    return *m_tr;
}

void Statement::setTransaction(Transaction &tr)
{
    if (&tr == m_tr)
        return;
    unprepare();
    attachTo(&tr);
}

Transaction &Statement::activeTransaction()
{
    Transaction &tr = transaction();
    tr.startIfNotActive();
    tr.touch();
    return tr;
}

void Statement::fail(const DbError &error) const
{
    DbError e(error);
    e.setSql(m_sql);
    throw e;
}

// The values belonged to the old text's markers and go with it. With the parameter check off there
// are no marker names, so setParam() refuses every name.
void Statement::setSql(const QString &sql)
{
    unprepare();
    m_sql = sql;
    m_markerNames = m_paramCheck ? parseNamedParams(sql).names : QStringList();
    m_params.clear();
}

void Statement::setParamCheck(bool on)
{
    m_paramCheck = on;
    // Parsing again through setSql() also clears the values set so far.
    setSql(m_sql);
}

void Statement::unprepare()
{
    m_cursorOpen = false;
    // The server is asked to drop the handle only on the connection that allocated it. If the
    // database is closed or its generation has moved on, the handle is just forgotten.
    if (m_handle && m_tr && m_tr->database().isConnected() && m_tr->database().generation() == m_generation) {
        detail::Status status;
        isc_dsql_free_statement(status.vector, &m_handle, DSQL_drop);
    }
    // The text, marker names and parameter values stay, so the next prepare() can rebuild
    // everything cleared here.
    m_handle = 0;
    m_type = Type::Unknown;
    m_columns.clear();
    m_columnIndex.clear();
    m_row.clear();
}

void Statement::prepare()
{
    if (isPrepared())
        return;
    const QString sql = m_paramCheck ? parseNamedParams(m_sql).sql : m_sql;
    try {
        // Checked before activeTransaction(), so that refused text does not start a transaction.
        refuseUnstorable(transaction().database(), sql);
    } catch (const DbError &e) {
        fail(e);
    }
    Transaction &tr = activeTransaction();
    Database &db = tr.database();
    QByteArray text = db.encode(sql);
    try {
        detail::Status status;
        isc_dsql_allocate_statement(status.vector, db.handle(), &m_handle);
        status.check();
        m_generation = db.generation();
        // The length argument has 16 bits. Zero tells the client that the text ends at its null
        // byte, which is how a longer statement gets through.
        unsigned short length = text.size() > 0xFFFF ? 0 : static_cast<unsigned short>(text.size());
        isc_dsql_prepare(status.vector, tr.handle(), &m_handle, length, text.constData(), SQL_DIALECT_V6,
                         m_out.get());
        status.check();
        // The descriptors start with room for one variable. A statement with three columns reports
        // three but describes only what fits, so after growing it has to be described again.
        if (m_out.fit()) {
            isc_dsql_describe(status.vector, &m_handle, SQL_DIALECT_V6, m_out.get());
            status.check();
        }
        isc_dsql_describe_bind(status.vector, &m_handle, SQL_DIALECT_V6, m_in.get());
        status.check();
        if (m_in.fit()) {
            isc_dsql_describe_bind(status.vector, &m_handle, SQL_DIALECT_V6, m_in.get());
            status.check();
        }
        char request[] = {isc_info_sql_stmt_type};
        char answer[16] = {};
        isc_dsql_sql_info(status.vector, &m_handle, sizeof request, request, sizeof answer, answer);
        status.check();
        if (answer[0] == isc_info_sql_stmt_type) {
            // The answer is a tag byte, a two-byte length and the value, low byte first: after the
            // tag, 04 00 01 00 00 00 means length 4 and code 1, a select.
            int len = isc_vax_integer(answer + 1, 2);
            m_type = typeFromInfo(isc_vax_integer(answer + 3, static_cast<short>(len)));
        }
    } catch (const DbError &e) {
        unprepare();
        fail(e);
    }
    // execute() writes input variables by their position in m_markerNames, so both counts must
    // match. A bare "?" has no name and is refused, as is any marker while the parameter check is
    // off.
    if (m_in.described() != m_markerNames.size()) {
        unprepare();
        fail(DbError(QStringLiteral("The statement has parameters without names")));
    }
    m_in.keepDescribed();
    int n = m_out.described();
    for (int i = 0; i < n; ++i) {
        m_columns << m_out.column(i);
        // Of two columns whose names differ at most in case, the later one wins the lookup by
        // name; the earlier is reachable by index only.
        m_columnIndex.insert(m_columns.last().name.toUpper(), i);
    }
    m_out.allocateOutput();
}

Statement::Type Statement::type()
{
    prepare();
    return m_type;
}

QStringList Statement::paramNames()
{
    QStringList unique;
    for (const QString &name : m_markerNames)
        if (!unique.contains(name))
            unique << name;
    // In order of first appearance: markers X, Y, X give X, Y, while m_markerNames keeps all three
    // positions.
    return unique;
}

bool Statement::hasParam(const QString &name)
{
    return m_markerNames.contains(name.toUpper());
}

void Statement::setParam(const QString &name, const Value &value)
{
    QString key = name.toUpper();
    if (!m_markerNames.contains(key))
        fail(DbError(QStringLiteral("Parameter %1 not found").arg(name)));
    m_params.insert(key, value);
}

Value Statement::param(const QString &name) const
{
    return m_params.value(name.toUpper());
}

void Statement::clearParams()
{
    m_params.clear();
}

void Statement::execute()
{
    // A cursor left open by the previous run has to be closed before the same handle can be
    // executed again.
    close();
    prepare();
    // The transaction may have ended since the statement was prepared. The handle outlives it, so
    // only a new transaction is needed.
    Transaction &tr = activeTransaction();
    Database &db = tr.database();
    m_row.clear();
    try {
        // All refused before the first one is written: a text blob goes to the server as it is.
        for (const QString &name : m_markerNames) {
            const Value value = m_params.value(name);
            if (value.kind() == Value::Kind::Text)
                refuseUnstorable(db, value.asString());
        }
        // A name used at several markers is written to each of them. A name without a value gets a
        // default-constructed Value.
        for (int i = 0; i < m_markerNames.size(); ++i)
            m_in.write(i, m_params.value(m_markerNames[i]), db, tr.handle());
        XSQLDA *in = m_markerNames.isEmpty() ? nullptr : m_in.get();
        detail::Status status;
        // A procedure with outputs returns exactly one row, straight into m_out, so there is no
        // cursor and fetch() returns false afterwards.
        if (m_type == Type::ExecProcedure && !m_columns.isEmpty()) {
            isc_dsql_execute2(status.vector, tr.handle(), &m_handle, SQL_DIALECT_V6, in, m_out.get());
            status.check();
            readRow();
        } else {
            isc_dsql_execute(status.vector, tr.handle(), &m_handle, SQL_DIALECT_V6, in);
            status.check();
            m_cursorOpen = m_type == Type::Select;
        }
    } catch (const DbError &e) {
        fail(e);
    }
}

void Statement::readRow()
{
    Transaction &tr = transaction();
    m_row.resize(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        m_row[i] = m_out.read(i, tr.database(), tr.handle());
}

bool Statement::fetch()
{
    if (!m_cursorOpen)
        return false;
    transaction().touch();
    detail::Status status;
    ISC_STATUS rc = isc_dsql_fetch(status.vector, &m_handle, SQL_DIALECT_V6, m_out.get());
    // 100 is the client's code for the end of the rows, not an error. Clearing the row makes
    // value() throw from here on instead of repeating the last one.
    if (rc == 100) {
        close();
        m_row.clear();
        return false;
    }
    try {
        status.check();
        readRow();
    } catch (const DbError &e) {
        close();
        fail(e);
    }
    return true;
}

void Statement::close()
{
    if (!m_cursorOpen)
        return;
    // DSQL_close ends the cursor but keeps the statement prepared for the next execute().
    m_cursorOpen = false;
    detail::Status status;
    isc_dsql_free_statement(status.vector, &m_handle, DSQL_close);
}

qint64 Statement::rowsAffected()
{
    if (!isPrepared())
        return 0;
    char request[] = {isc_info_sql_records};
    char answer[128] = {};
    detail::Status status;
    isc_dsql_sql_info(status.vector, &m_handle, sizeof request, request, sizeof answer, answer);
    status.check();
    if (answer[0] != isc_info_sql_records)
        return 0;
    qint64 counts[4] = {}; // select, insert, update, delete
    // Skips the outer tag and its two-byte length. What follows is a run of item byte, two-byte
    // length and count, up to isc_info_end.
    const char *p = answer + 3;
    while (*p != isc_info_end && p < answer + sizeof answer - 3) {
        char item = *p++;
        int len = isc_vax_integer(p, 2);
        p += 2;
        qint64 count = isc_vax_integer(p, static_cast<short>(len));
        p += len;
        // The four count items have consecutive codes, so the distance from the select item is the
        // index: the update item lands in counts[2].
        if (item >= isc_info_req_select_count && item <= isc_info_req_delete_count)
            counts[item - isc_info_req_select_count] = count;
    }
    switch (m_type) {
    case Type::Select:
        return counts[0];
    case Type::Insert:
        return counts[1];
    case Type::Update:
        return counts[2];
    case Type::Delete:
        return counts[3];
    default:
        return counts[1] + counts[2] + counts[3];
    }
}

int Statement::columnCount()
{
    prepare();
    return m_columns.size();
}

// The reference points into m_columns and lasts until the statement is unprepared.
const Column &Statement::column(int index)
{
    prepare();
    if (index < 0 || index >= m_columns.size())
        fail(DbError(QStringLiteral("Column index %1 out of range").arg(index)));
    return m_columns[index];
}

QStringList Statement::columnNames()
{
    prepare();
    QStringList names;
    for (const Column &c : m_columns)
        names << c.name;
    return names;
}

int Statement::columnIndex(const QString &name)
{
    prepare();
    return m_columnIndex.value(name.toUpper(), -1);
}

const Value &Statement::value(int index) const
{
    if (index < 0 || index >= m_row.size())
        fail(DbError(QStringLiteral("No current row or column %1 out of range").arg(index)));
    return m_row[index];
}

// Unlike columnIndex() this does not prepare, so before the first prepare() every name is reported
// as not found.
const Value &Statement::value(const QString &name) const
{
    auto it = m_columnIndex.constFind(name.toUpper());
    if (it == m_columnIndex.constEnd())
        fail(DbError(QStringLiteral("Column %1 not found").arg(name)));
    return value(it.value());
}

} // namespace vh::db
