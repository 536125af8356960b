/*
 * Cuts a script into statements by scanning for the current terminator, jumping over literals,
 * quoted identifiers and comments so that a terminator inside them does not count. At each
 * terminator, and once more at the end of the text, the piece since the last one is trimmed and
 * either stored with its line number or, if it is SET TERM, used to change the terminator.
 */
#include "platform/db/SqlScript.h"

#include <QRegularExpression>

namespace vh::db {
namespace {

// Index just past the literal, identifier or comment that starts at i; i itself when none does.
int skipNonCode(const QString &s, int i)
{
    QChar c = s[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        int j = i + 1;
        while (j < s.size()) {
            if (s[j] == c) {
                if (j + 1 < s.size() && s[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        // An unclosed quote runs to the end of the script, so everything after it belongs to the
        // same statement.
        return j;
    }
    if (c == QLatin1Char('-') && i + 1 < s.size() && s[i + 1] == QLatin1Char('-')) {
        int end = s.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? s.size() : end + 1;
    }
    if (c == QLatin1Char('/') && i + 1 < s.size() && s[i + 1] == QLatin1Char('*')) {
        int end = s.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? s.size() : end + 2;
    }
    return i;
}

// Start of the statement proper: past blanks and comments.
int skipBlanksAndComments(const QString &s, int i, int end)
{
    while (i < end) {
        if (s[i].isSpace()) {
            ++i;
            continue;
        }
        int next = skipNonCode(s, i);
        // A quote is where a statement's own text begins, so only comments are passed over here.
        if (next == i || s[i] == QLatin1Char('\'') || s[i] == QLatin1Char('"'))
            return i;
        i = next;
    }
    return end;
}

} // namespace

QVector<ScriptStatement> splitScript(const QString &script)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QVector<ScriptStatement> out;
    QString term = QStringLiteral(";");
    int start = 0;
    int i = 0;
    // Statements start in script order, so lines are counted on from the last start only.
    int counted = 0;
    int line = 1;
    auto emitStatement = [&](int end) {
        int first = skipBlanksAndComments(script, start, end);
        QString text = script.mid(first, end - first).trimmed();
        if (text.isEmpty())
            return;
        auto m = setTerm.match(text);
        if (m.hasMatch()) {
            // With "SET TERM ^ ;" the semicolon ends the piece, whose text is "SET TERM ^"; from
            // here on "^" ends statements.
            term = m.captured(1);
            return;
        }
        line += static_cast<int>(QStringView(script).mid(counted, first - counted).count(QLatin1Char('\n')));
        counted = first;
        out.append({text, line});
    };
    while (i < script.size()) {
        int next = skipNonCode(script, i);
        if (next != i) {
            i = next;
            continue;
        }
        if (QStringView(script).mid(i).startsWith(term)) {
            // The length must be taken before emitStatement: after "SET TERM !! ;" the new
            // terminator has two characters, but only the one semicolon is to be skipped.
            int terminatorLength = term.size(); // SET TERM may change it
            emitStatement(i);
            i += terminatorLength;
            start = i;
            continue;
        }
        ++i;
    }
    // The last statement needs no terminator; if only blanks or comments remain, nothing is added.
    emitStatement(script.size());
    return out;
}

} // namespace vh::db
