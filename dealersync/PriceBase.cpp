/*
 * Builds a separate price database from a script and fills it from the working one.
 * CostsScriptFromExtract puts a placeholder where the database name stood, and CostsScriptFor
 * later fills it in. TPriceBaseMaker::Create runs a script, takes over the database it made, and
 * has TPriceBaseCopy copy the listed tables row by row. The copy leaves both transactions open;
 * Create commits them, or rolls back and drops the new database.
 */
#include "dealersync/PriceBase.h"

#include "dealersync/PackageImport.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Metadata.h"
#include "platform/db/ScriptRunner.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/win/IniFile.h"

#include <QRegularExpression>
#include <QStringList>

#include <memory>

namespace vh::dealersync {

QString PriceBaseFileName(const QDate &date, const QString &shortDateFormat)
{
    // With dd.MM.yyyy the result has the form COSTS_dd_MM_yyyy; another separator, such as "-", is
    // kept.
    return QStringLiteral("COSTS_") + date.toString(shortDateFormat).replace(QLatin1Char('.'), QLatin1Char('_'));
}

QString WithFinalSeparator(const QString &path)
{
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path;
    // "C:\bases" gets "\", "/srv/bases" gets "/", and an empty path becomes "\".
    return path + (path.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\'));
}

QString CostsScriptFromExtract(const QString &extract)
{
    // The extract names its own database, possibly inside a comment; the rest of the line
    // (page size, character set, terminator) is kept.
    static const QRegularExpression line(
        QStringLiteral("^\\s*(?:/\\*\\s*)?CREATE DATABASE\\s+'(?:[^']|'')*'(.*?)(?:\\s*\\*/)?\\s*$"));
    QStringList lines = extract.split(QLatin1Char('\n'));
    for (QString &text : lines) {
        QString plain = text;
        if (plain.endsWith(QLatin1Char('\r')))
            plain.chop(1);
        const auto m = line.match(plain);
        if (m.hasMatch()) {
            // The carriage return cut off for matching is put back, so the file's line ends stay
            // alike.
            text = QStringLiteral("CREATE DATABASE '%s'") + m.captured(1) + (text.endsWith(QLatin1Char('\r')) ? QStringLiteral("\r") : QString());
            break;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString CostsScriptFor(const QString &costs, const QString &database)
{
    static const QString placeholder = QStringLiteral("'%s'");
    const qsizetype at = costs.indexOf(placeholder);
    if (at < 0)
        return costs;
    // Quotes are doubled as SQL requires: d'or.fdb becomes 'd''or.fdb'.
    const QString literal = QLatin1Char('\'') + QString(database).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    // Spliced by position rather than formatted, so other "%" signs, even in the database name,
    // are left alone. Just the first placeholder is replaced.
    return costs.left(at) + literal + costs.mid(at + placeholder.size());
}

void TPriceBaseCopy::CopyTableToPriceBase(const QString &table)
{
    // The name is checked before it goes into any SQL text.
    if (!db::tableExists(m_from, table))
        throw db::DbError(QStringLiteral("Таблица %1 не найдена").arg(table));
    const QString name = QuotedName(table);
    // Transactions already running are joined, which lets one commit in Create cover several
    // tables.
    m_from.startIfNotActive();
    m_to.startIfNotActive();
    // Counted beforehand so that onStart can announce a total before the first row arrives.
    db::Statement count(m_from, QStringLiteral("select count(*) cnt from ") + name);
    count.execute();
    count.fetch();
    if (onStart)
        onStart(count.value(0).asInt64());
    count.close();

    db::Statement rows(m_from, QStringLiteral("select * from ") + name);
    rows.execute();
    const QStringList columns = rows.columnNames();
    QStringList quotedColumns, params;
    for (int i = 0; i < columns.size(); ++i) {
        quotedColumns.append(QuotedName(columns[i]));
        params.append(QStringLiteral(":P_%1").arg(i));
    }
    // Built once and executed per row with new parameters. Naming the columns makes their order in
    // the target table irrelevant.
    db::Statement insert(m_to, QStringLiteral("insert into %1(%2)values(%3)")
                                   .arg(name, quotedColumns.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
    while (rows.fetch()) {
        for (int i = 0; i < columns.size(); ++i)
            insert.setParam(QStringLiteral("P_%1").arg(i), rows.value(i));
        insert.execute();
        if (onRow)
            onRow();
    }
}

namespace {

void tell(const std::function<void(const QString &)> &log, const QString &text)
{
    // Calling an empty std::function would throw, so a log nobody set is skipped.
    if (log)
        log(text);
}

} // namespace

bool TPriceBaseMaker::Create(const QString &script, const win::IniFile &tables)
{
    bool scriptsOk = true;
    // Declared outside the block because the database must outlive the runner that created it.
    std::unique_ptr<db::Database> base;
    {
        db::ScriptRunner runner(m_work);
        runner.onStatement = [this](const db::ScriptStatement &st) {
            tell(onProgress, QStringLiteral("Строка %1:").arg(st.line));
            tell(onProgress, st.text);
        };
        runner.run(script, [&](const db::ScriptError &e) {
            tell(onError, e.statement.text);
            tell(onError, e.message);
            tell(onError, QString());
            scriptsOk = false;
            return false;
        });
        // Taken even after a failed statement, since the script may have created the database
        // before failing and it must then be dropped.
        base = runner.takeCreatedDatabase();
    }
    tell(onProgress, scriptsOk ? QStringLiteral("OK!") : QStringLiteral("Ошибка"));
    tell(onProgress, QString());
    if (!scriptsOk || !base) {
        if (base)
            base->dropDatabase();
        // A failed statement has already been logged; this covers a script that ran through
        // without creating a database.
        if (scriptsOk)
            tell(onError, QStringLiteral("Сценарий не создает базу данных"));
        return false;
    }

    // Declared after base, so it is destroyed before the connection it works on.
    db::Transaction costTr(*base);
    // With nowait a lock conflict fails at once instead of hanging.
    costTr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    try {
        tell(onProgress, QString());
        tell(onProgress, QStringLiteral("============= Копирование таблиц ================="));
        const int count = tables.readInteger(QStringLiteral("Tables"), QStringLiteral("Count"));
        TPriceBaseCopy copy(m_work, costTr);
        copy.onStart = onTableStart;
        copy.onRow = onRow;
        // A Count of 2 reads Table_0 and Table_1.
        for (int i = 0; i < count; ++i) {
            const QString key = QStringLiteral("Table_%1").arg(i);
            const QString table = tables.readString(QStringLiteral("Tables"), key).trimmed();
            // A gap in the numbering ends the whole copy rather than yielding a base that lacks a
            // table.
            if (table.isEmpty())
                throw db::DbError(QStringLiteral("Параметр \"%1\" не найден").arg(key));
            tell(onProgress, QStringLiteral("\r\nКопирование: ") + table);
            copy.CopyTableToPriceBase(table);
            tell(onProgress, QStringLiteral("OK!"));
        }
        // The new base is committed first; a failure there still reaches the handler that drops
        // it.
        costTr.commit();
        m_work.commitIfActive();
    } catch (...) {
        // Both transactions end before the drop, and the error then goes on to the caller.
        costTr.rollbackIfActive();
        m_work.rollbackIfActive();
        base->dropDatabase();
        throw;
    }
    base->close();
    return true;
}

} // namespace vh::dealersync
