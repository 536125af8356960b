/*
 * Cuts a script into statements and sorts each into a kind by its leading words, without parsing
 * the SQL. ClassifyStatement splits at blanks only, so it relies on ScriptStatements having turned
 * line breaks into blanks first.
 */
#include "catalog/exchange/ScriptStatements.h"

#include "platform/db/SqlScript.h"

namespace {

// Line breaks become blanks, except inside string literals and quoted names (data) and at the end
// of a "--" comment (which would otherwise swallow the rest of the statement).
QString BlanksForLineBreaks(const QString &statement)
{
    // Characters are replaced one for one, so the length stays the same and "\r\n" becomes two
    // blanks.
    QString text = statement;
    QChar quote; // the open literal's or name's quote, null outside
    bool lineComment = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool lineBreak = c == QLatin1Char('\r') || c == QLatin1Char('\n');
        if (lineComment) {
            lineComment = !lineBreak;
        } else if (!quote.isNull()) {
            // A doubled quote closes the literal and reopens it at once, so 'it''s' needs no
            // special case.
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('-') && i + 1 < text.size() && text[i + 1] == QLatin1Char('-')) {
            lineComment = true;
        } else if (lineBreak) {
            text[i] = QLatin1Char(' ');
        }
    }
    return text;
}

} // namespace

QStringList ScriptStatements(const QString &text)
{
    QStringList statements;
    for (const vh::db::ScriptStatement &statement : vh::db::splitScript(text)) {
        const QString runnable = BlanksForLineBreaks(statement.text);
        if (!runnable.trimmed().isEmpty())
            statements << runnable;
    }
    return statements;
}

TStatementKind ClassifyStatement(const QString &statement)
{
    const QStringList words = statement.toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Counts from 1 and gives an empty string past the end, so short statements need no separate
    // check.
    const auto word = [&words](int number) { return number <= words.size() ? words[number - 1] : QString(); };
    const qsizetype count = words.size();
    if (word(1) == QLatin1String("UPDATE")) {
        if (count > 5 && word(2) == QLatin1String("OR") && word(3) == QLatin1String("INSERT") &&
            word(4) == QLatin1String("INTO"))
            return TStatementKind::UpdateOrInsert;
        if (count > 3 && word(3) == QLatin1String("SET"))
            return TStatementKind::Update;
        return TStatementKind::None;
    }
    if (word(1) == QLatin1String("INSERT"))
        return count >= 4 && word(2) == QLatin1String("INTO") ? TStatementKind::Insert : TStatementKind::None;
    if (word(1) == QLatin1String("DELETE"))
        return count > 2 && word(2) == QLatin1String("FROM") ? TStatementKind::Delete : TStatementKind::None;
    // FROM must be the third word or later and have a word after it: "SELECT * FROM T" is a
    // Select, while "SELECT * FROM" falls through to None.
    if (word(1) == QLatin1String("SELECT"))
        for (qsizetype i = 2; i + 1 < count; ++i)
            if (words[i] == QLatin1String("FROM"))
                return TStatementKind::Select;
    return TStatementKind::None;
}
