#pragma once
#include <QString>
#include <stdexcept>

// A failed database call: the server's message with its SQL code, engine code and SQLSTATE.
namespace vh::db {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, int sqlCode = 0, long engineCode = 0,
                     const QString &sqlState = QString());

    const QString &message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    // The first error code of the status vector (isc_..., such as isc_lock_conflict).
    long engineCode() const { return m_engineCode; }
    const QString &sqlState() const { return m_sqlState; }
    // The statement that failed, when one did.
    const QString &sql() const { return m_sql; }
    void setSql(const QString &sql) { m_sql = sql; }

private:
    QString m_message;
    int m_sqlCode;
    long m_engineCode;
    QString m_sqlState;
    QString m_sql;
};

} // namespace vh::db
