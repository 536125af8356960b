#pragma once
#include <QList>
#include <QString>
#include <stdexcept>

// A failed database call: its message (the engine's worded in Russian, EngineMessage.h) with
// its SQL code, engine codes and SQLSTATE.
namespace vh::db {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, int sqlCode = 0, long engineCode = 0,
                     const QString &sqlState = QString(), const QList<long> &codes = {});

    const QString &message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    // The first error code of the status vector (isc_..., such as isc_lock_conflict).
    long engineCode() const { return m_engineCode; }
    // Whether any clause of the status vector carries the code: the message is worded for
    // people, so callers tell failures apart by code.
    bool reports(long code) const { return m_engineCode == code || m_codes.contains(code); }
    // A refusal the database words for the user itself: an exception its routines raise (a
    // missing right among them) or a missing privilege. Its message is the reason to show.
    bool isRefusal() const;
    const QString &sqlState() const { return m_sqlState; }
    // The statement that failed, when one did.
    const QString &sql() const { return m_sql; }
    void setSql(const QString &sql) { m_sql = sql; }

private:
    QString m_message;
    int m_sqlCode;
    long m_engineCode;
    QList<long> m_codes;
    QString m_sqlState;
    QString m_sql;
};

} // namespace vh::db
