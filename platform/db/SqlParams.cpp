/*
 * Rewrites ":NAME" parameters as "?" and collects their names in marker order, in one pass over
 * the text. Each step finds the end of the piece at i and either copies it unchanged or replaces
 * it. For example, "a = :id and b = ':x'" becomes "a = ? and b = ':x'" with the single name ID.
 */
#include "platform/db/SqlParams.h"

namespace vh::db {
namespace {

bool isNameStart(QChar c)
{
    // A digit cannot start a name, so the colon in ":1" is copied as plain text.
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Index just past a quoted run that starts at i with the quote character q ('' doubles it).
int skipQuoted(const QString &s, int i, QChar q)
{
    ++i;
    while (i < s.size()) {
        if (s[i] == q) {
            if (i + 1 < s.size() && s[i + 1] == q)
                i += 2;
            else
                return i + 1;
        } else {
            ++i;
        }
    }
    return i;
}

} // namespace

ParsedSql parseNamedParams(const QString &sql)
{
    ParsedSql out;
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        QChar c = sql[i];
        int next = i + 1;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            next = skipQuoted(sql, i, c);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // Stops at the line break, not past it; the next step copies it, so the comment still
            // ends there in the output.
            next = sql.indexOf(QLatin1Char('\n'), i);
            next = next < 0 ? n : next;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            next = sql.indexOf(QLatin1String("*/"), i + 2);
            next = next < 0 ? n : next + 2;
        } else if (c == QLatin1Char(':') && i + 1 < n) {
            int start = i + 1;
            if (sql[start] == QLatin1Char('"')) {
                int end = skipQuoted(sql, start, QLatin1Char('"'));
                // A quoted name keeps its case, unlike a plain one. For :"ab" at index 0, start is
                // 1 and end is 5, so two characters from index 2 are taken; doubled quotes inside
                // become single.
                out.names << sql.mid(start + 1, end - start - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
                out.sql += QLatin1Char('?');
                i = end;
                continue;
            }
            if (isNameStart(sql[start])) {
                int end = start;
                while (end < n && isNamePart(sql[end]))
                    ++end;
                out.names << sql.mid(start, end - start).toUpper();
                out.sql += QLatin1Char('?');
                i = end;
                continue;
            }
        }
        out.sql += QStringView(sql).mid(i, next - i);
        i = next;
    }
    return out;
}

} // namespace vh::db
