/*
 * Turns a failed status vector into a DbError. check() walks the vector clause by clause, letting
 * the client library format each one's text while the code and raw arguments are collected beside
 * it, and throws them together with the SQL code and SQLSTATE.
 */
#include "platform/db/Status.h"

#include "platform/db/DbError.h"
#include "platform/db/EngineMessage.h"
#include "platform/text/Encoding.h"

namespace vh::db::detail {
namespace {

// The arguments of one clause, the status vector's items from `from` up to `to`.
QStringList Arguments(const ISC_STATUS *from, const ISC_STATUS *to)
{
    QStringList args;
    // An item takes at least a tag and a value, so a lone last slot is not read.
    while (from + 1 < to) {
        switch (from[0]) {
        case isc_arg_string:
        case isc_arg_interpreted:
            args << text::fromCp1251(QByteArray(reinterpret_cast<const char *>(from[1])));
            from += 2;
            break;
        // A counted string takes three slots: tag, length, pointer.
        case isc_arg_cstring:
            if (from + 2 >= to)
                return args;
            args << text::fromCp1251(
                QByteArray(reinterpret_cast<const char *>(from[2]), static_cast<qsizetype>(from[1])));
            from += 3;
            break;
        case isc_arg_number:
            args << QString::number(from[1]);
            from += 2;
            break;
        default:
            from += 2;
            break;
        }
    }
    return args;
}

} // namespace

void Status::check() const
{
    if (!failed())
        return;
    // fb_interpret takes one clause, a code with its arguments, per call.
    QList<EngineClause> clauses;
    QList<long> codes;
    const ISC_STATUS *cursor = vector;
    char buffer[1024];
    for (;;) {
        // fb_interpret moves the cursor past the clause it formats, so start to cursor afterwards
        // spans exactly that clause. Its arguments begin two slots in, behind the tag and the
        // code.
        const ISC_STATUS *start = cursor;
        if (fb_interpret(buffer, sizeof buffer, &cursor) <= 0)
            break;
        EngineClause clause;
        clause.text = text::fromCp1251(QByteArray(buffer));
        if (start[0] == isc_arg_gds || start[0] == isc_arg_warning) {
            clause.code = static_cast<long>(start[1]);
            clause.args = Arguments(start + 2, cursor);
            codes << clause.code;
        } else if (start[0] == isc_arg_unix) {
            clause.systemError = static_cast<int>(start[1]);
        }
        clauses << clause;
    }
    char state[FB_SQLSTATE_SIZE] = {};
    fb_sqlstate(state, vector);
    throw DbError(EngineMessage(clauses), isc_sqlcode(vector), vector[1], QString::fromLatin1(state), codes);
}

} // namespace vh::db::detail
