#pragma once
#include <QString>
#include <QStringList>

// The connection parameters cross to the library as one text of "name=value" lines. A value
// may hold anything, a password even line breaks, so each line is escaped before joining: a
// backslash becomes "\\", CR "\r" and LF "\n". No value can then break a line or be taken
// for another parameter. Both sides share these two functions.
namespace vh::capacitygate {

inline QString JoinConnectParams(const QStringList &lines)
{
    QStringList escaped;
    escaped.reserve(lines.size());
    for (QString line : lines)
        escaped << line.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                       .replace(QLatin1Char('\r'), QLatin1String("\\r"))
                       .replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return escaped.join(QLatin1Char('\n'));
}

// Empty lines are left out; a backslash before any other character stays as it is.
inline QStringList SplitConnectParams(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (!line.isEmpty())
                lines << line;
            line.clear();
        } else if (c == QLatin1Char('\\') && i + 1 < text.size()
                   && QStringView(u"\\rn").contains(text[i + 1])) {
            const QChar next = text[++i];
            line += next == QLatin1Char('r') ? QLatin1Char('\r') : next == QLatin1Char('n') ? QLatin1Char('\n') : next;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace vh::capacitygate
