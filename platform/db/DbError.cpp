#include "platform/db/DbError.h"

namespace vh::db {

DbError::DbError(const QString &message, int sqlCode, long engineCode, const QString &sqlState,
                 const QList<long> &codes)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode),
      m_engineCode(engineCode), m_codes(codes), m_sqlState(sqlState)
{
}

} // namespace vh::db
