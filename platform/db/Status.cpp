#include "platform/db/Status.h"

#include "platform/db/DbError.h"
#include "platform/text/Encoding.h"

namespace vh::db::detail {

void Status::check() const
{
    if (!failed())
        return;
    QStringList lines;
    const ISC_STATUS *cursor = vector;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << text::fromCp1251(QByteArray(buffer));
    char state[FB_SQLSTATE_SIZE] = {};
    fb_sqlstate(state, vector);
    throw DbError(lines.join(QLatin1Char('\n')), isc_sqlcode(vector), vector[1],
                  QString::fromLatin1(state));
}

} // namespace vh::db::detail
