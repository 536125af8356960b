#pragma once
#include <QString>

// LIKE patterns built from typed text: the text's "%", "_" and the escape character match only
// themselves. A statement that takes such a pattern writes "LIKE :P " + likeEscapeClause().
namespace vh::db {

inline constexpr char16_t LikeEscapeChar = u'\\';

inline QString likeEscapeClause()
{
    return QStringLiteral("ESCAPE '") + QChar(LikeEscapeChar) + QLatin1Char('\'');
}

// A pattern that matches every text starting with the given one.
inline QString likeStartsWith(const QString &text)
{
    QString pattern;
    pattern.reserve(text.size() * 2 + 1);
    for (QChar c : text) {
        if (c == u'%' || c == u'_' || c == LikeEscapeChar)
            pattern += QChar(LikeEscapeChar);
        pattern += c;
    }
    return pattern + QLatin1Char('%');
}

} // namespace vh::db
