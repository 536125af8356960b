/*
 * Builds a dealer's package: an archive with one entry per table, the table directory and optional
 * extra files. ExportDealerPackage walks the checked lines, and ExportTable copies each table into
 * memory, narrows it and applies the dealer's rewrites. Choices are shared through m_filters: one
 * made for a table narrows the tables exported after it whose rule names it as FilterTable, so the
 * order of the checked lines matters. The archive is assembled in memory and goes to disk in the
 * last step.
 */
#include "dealersync/DealerExport.h"

#include "dealersync/DealerLevel.h"
#include "dealersync/PackageImport.h"
#include "platform/dataset/DbDataSet.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Metadata.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Encoding.h"
#include "platform/zip/Archive.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace vh::dealersync {
namespace {

const QString DealerTemplateDescr = QStringLiteral("Шаблон номера заказа");

// Doubles inner quotes so that the name stays one SQL identifier: A"B becomes "A""B". Quoted
// identifiers are case-sensitive, so the settings must spell a table as the database stores it.
QString quotedName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Trims the name, so a comma list such as "ID, NAME" may have spaces after its commas. A missing
// column throws with the table and column named, so callers need no null test.
db::Field &columnOf(db::MemDataSet &rows, const QString &table, const QString &column)
{
    db::Field *field = rows.findField(column.trimmed());
    if (!field)
        throw db::DbError(QStringLiteral("В таблице %1 нет поля %2").arg(table, column.trimmed()));
    return *field;
}

// Only the rows whose column holds one of the IDs, compared by their text forms.
void keepChosen(db::MemDataSet &rows, db::Field &column, const QStringList &ids)
{
    const QSet<QString> chosen(ids.begin(), ids.end());
    // The copy is taken while the filter is on, so it holds just the matching rows, and it then
    // replaces the contents of rows. The lambda refers to locals of this function, so it has to be
    // removed before returning.
    rows.onFilterRecord = [&](db::DataSet &) { return chosen.contains(column.asString()); };
    rows.setFiltered(true);
    db::MemDataSet kept;
    kept.copyFrom(rows);
    rows.setFiltered(false);
    rows.onFilterRecord = nullptr;
    rows.copyFrom(kept);
}

} // namespace

QString PackageTableName(const TTableLine &line)
{
    // Both Descr and Name must match. Only the name in the directory changes; the rows are still
    // read from NUMBER_TEMPLATE_DEALER.
    const bool dealerTemplate = line.Descr == DealerTemplateDescr && line.Name == QLatin1String("NUMBER_TEMPLATE_DEALER");
    return dealerTemplate ? QStringLiteral("NUMBER_TEMPLATE") : line.Name;
}

QByteArray TablesStr(const QList<TTableLine> &lines)
{
    QString text;
    for (const TTableLine &line : lines)
        text += line.Descr + QLatin1Char('=') + PackageTableName(line) + QLatin1String("\r\n");
    return text::toCp1251(text);
}

TDealerExport::TDealerExport(db::Transaction &tr, const TDealerSettings &settings, TFilterRecords &filters,
                             QByteArray password)
    : m_tr(tr), m_settings(settings), m_filters(filters), m_password(std::move(password))
{
}

bool TDealerExport::HasWork(const QStringList &checked, const QStringList &notExported, const TExportExtras &extras) const
{
    if (extras.WithScripts || extras.WithSetup)
        return true;
    // One checked table that is not excluded is enough. With nothing checked and no extras the
    // answer is false.
    for (const QString &descr : checked)
        if (!notExported.contains(m_settings.NameOf(descr)))
            return true;
    return false;
}

std::unique_ptr<db::MemDataSet> TDealerExport::ExportTable(const QString &descr, const QString &name,
                                                          const TDealer &dealer,
                                                          const std::vector<TPricePair> &dealerPairs)
{
    // A table name cannot be a bound parameter and is put into the SQL text below, so it is first
    // checked against the database.
    if (!db::tableExists(m_tr, name))
        throw db::DbError(QStringLiteral("Таблица %1 не найдена в базе данных").arg(name));
    auto rows = std::make_unique<db::MemDataSet>();
    {
        // The query ends with this block. From here on the work is on the copy in memory, so
        // filters and rewrites do not touch the table.
        db::QueryDataSet query;
        query.setDatabase(&m_tr.database());
        query.setTransaction(&m_tr);
        query.setSql(QStringLiteral("select * from ") + quotedName(name));
        query.open();
        rows->copyFrom(query);
    }

    const TTableRule rule = m_settings.RuleOf(name);
    if (!rule.FilterTable.isEmpty() && !rule.FilterField.isEmpty()) {
        // An empty list means no restriction: either nothing was chosen for that table so far or
        // every record was wanted.
        const QStringList ids = m_filters.value(rule.FilterTable);
        if (!ids.isEmpty())
            keepChosen(*rows, columnOf(*rows, name, rule.FilterField), ids);
    }
    if (!rule.FilterDescr.isEmpty()) {
        const QString idField = rule.FilterID.isEmpty() ? KeyColumns(m_tr, name).value(0) : rule.FilterID;
        // Looked up after the first narrowing, so the user is offered only the rows that passed
        // it.
        db::Field &id = columnOf(*rows, name, idField);
        QStringList columns;
        for (const QString &column : rule.FilterDescr.split(QLatin1Char(',')))
            columns.append(columnOf(*rows, name, column).fieldName());
        std::optional<QStringList> chosen;
        if (OnChooseRecords)
            chosen = OnChooseRecords(descr, *rows, id.fieldName(), columns);
        // No answer and an empty answer are both stored as an empty list, which keeps every row.
        // Storing it also replaces a choice left from an earlier export, which would otherwise go
        // on narrowing dependent tables.
        m_filters[name] = chosen.value_or(QStringList());
        if (!m_filters[name].isEmpty())
            keepChosen(*rows, id, m_filters[name]);
    }
    // The rewrites follow the filters, so the added level cannot be filtered out and its ID is
    // counted from the rows that remain.
    if (name == QLatin1String("S_GUIDS"))
        AddDealerLevel(*rows, dealer.Guid, dealer.Descr, dealerPairs);
    else if (name == QLatin1String("NUMBER_TEMPLATE_DEALER"))
        RewriteDealerPrefix(*rows, dealer.Prefix);
    return rows;
}

void TDealerExport::ExportDealerPackage(const QString &path, const TDealer &dealer,
                                        const std::vector<TPricePair> &dealerPairs, const QStringList &checked,
                                        const QStringList &notExported, const TExportExtras &extras)
{
    zip::Archive archive(zip::NameCodePage::Cp866, m_password);
    for (const QString &descr : checked) {
        const QString name = m_settings.NameOf(descr);
        // Called before the exclusion test, so skipped tables are announced too.
        if (OnTable)
            OnTable(descr);
        if (notExported.contains(name))
            continue;
        std::unique_ptr<db::MemDataSet> rows = ExportTable(descr, name, dealer, dealerPairs);
        archive.add(descr, rows->saveToPacket(), zip::Fastest);
    }
    // The directory lists every line of the settings, including tables that were left out of this
    // package.
    archive.add(QString::fromLatin1(TablesEntry), TablesStr(m_settings.TableList()), zip::Fastest);

    QStringList files;
    if (extras.WithScripts)
        files += extras.Scripts;
    if (extras.WithSetup)
        files += extras.Setup;
    for (const QString &file : files) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            if (OnMissingFile)
                OnMissingFile(file);
            continue;
        }
        // Folders are dropped from the entry name, so a/x.sql and b/x.sql share the entry x.sql.
        // Using replace lets the later file take it.
        archive.replace(QFileInfo(file).fileName(), in.readAll(), zip::Fastest);
    }

    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
    // leaves the earlier package intact.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(archive.bytes()) < 0 || !out.commit())
        throw db::DbError(QStringLiteral("Не удалось записать файл %1").arg(path));
}

} // namespace vh::dealersync
