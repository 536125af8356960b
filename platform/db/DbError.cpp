/*
 * Stores the message twice, as UTF-8 for what() and as QString for message(), and recognises
 * refusals by engine code instead of by wording.
 */
#include "platform/db/DbError.h"

#include <ibase.h>

namespace vh::db {

DbError::DbError(const QString &message, int sqlCode, long engineCode, const QString &sqlState,
                 const QList<long> &codes)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode),
      m_engineCode(engineCode), m_codes(codes), m_sqlState(sqlState)
{
}

bool DbError::isRefusal() const { return reports(isc_except) || reports(isc_except2) || reports(isc_no_priv); }

} // namespace vh::db
