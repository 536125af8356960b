/*
 * Merges packets of rows into database tables through SQL built from the packet's columns.
 * ImportTables owns the transaction: it checks the table names, sets the context for the triggers,
 * runs importTable for each table and commits once. importTable writes a row when it is new or
 * differs from the stored one, and notes the highest key in m_generators. ImportTables raises the
 * generators from that list after the commit, each in a transaction of its own.
 */
#include "dealersync/PackageImport.h"

#include "dealersync/PackageContents.h"

#include "platform/binary/BinaryIO.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Generators.h"
#include "platform/db/Metadata.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/zip/Archive.h"

#include <algorithm>

namespace vh::dealersync {

// Inner quotes are doubled, so a"b becomes "a""b". A quoted identifier is case-sensitive, so the
// name must have the case the database stores.
QString QuotedName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

namespace {

bool generatorExists(db::Transaction &tr, const QString &name)
{
    db::Statement st(tr, QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :GEN"));
    st.setParam(QStringLiteral("GEN"), name);
    st.execute();
    return st.fetch();
}

} // namespace

// The transaction is held by reference and must outlive this object.
TPackageImport::TPackageImport(db::Transaction &tr) : m_tr(tr) {}

// Sorting by position before index mixes the indices: with an older index on (A, B) and a newer
// one on (C), the result is A, C, B.
QStringList KeyColumns(db::Transaction &tr, const QString &table)
{
    QStringList keys;
    db::Statement st(tr, QStringLiteral("SELECT RDB$INDEX_SEGMENTS.RDB$FIELD_NAME PK FROM RDB$INDEX_SEGMENTS "
                                          "INNER JOIN RDB$INDICES ON (RDB$INDEX_SEGMENTS.RDB$INDEX_NAME = RDB$INDICES.RDB$INDEX_NAME) "
                                          "WHERE RDB$INDICES.RDB$RELATION_NAME = :TBL AND coalesce(RDB$INDICES.RDB$UNIQUE_FLAG, 0) = 1 "
                                          "ORDER BY RDB$INDEX_SEGMENTS.RDB$FIELD_POSITION, RDB$INDICES.RDB$INDEX_ID"));
    st.setParam(QStringLiteral("TBL"), table);
    st.execute();
    while (st.fetch()) {
        // System tables pad names with blanks, which would spoil the comparison and the quoted
        // name.
        const QString key = st.value(0).asString().trimmed();
        if (!keys.contains(key))
            keys.append(key);
    }
    return keys;
}

void TPackageImport::ImportTables(const zip::Archive &package, const QList<TImportTable> &tables)
{
    // Work the caller left pending is committed here, so a failed import does not undo it.
    if (m_tr.isActive())
        m_tr.commit();
    // Drops what an import that failed before its commit may have left behind.
    m_generators.clear();
    m_tr.start();
    try {
        // Every name is checked before anything changes.
        for (const TImportTable &table : tables) {
            // ImportableTables checks this too, but the list given here need not come from it.
            if (IsProtectedTable(table.Name))
                throw db::DbError(QStringLiteral("Таблица %1 не импортируется из пакетов").arg(table.Name));
            if (!db::tableExists(m_tr, table.Name))
                throw db::DbError(QStringLiteral("Таблица %1 отсутствует в базе данных").arg(table.Name));
        }
        // The database's triggers skip their work in this transaction alone: nothing of it
        // outlives the import, however it ends.
        db::Statement context(m_tr, QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'PACKAGE_IMPORT', '1') "
                                                   "FROM RDB$DATABASE"));
        context.execute();
        context.fetch(); // a select's value is made when its row is fetched
        for (const TImportTable &table : tables)
            importTable(package, table);
        m_tr.commit();
        // Generators stand outside transaction control: a rollback would not take a raise back, so
        // they wait until the rows are committed.
        for (const auto &[generator, value] : std::as_const(m_generators)) {
            m_tr.start();
            // A step of 0 reads the value without moving it. With 100 as the highest key, a
            // generator at 80 goes to 100 and one at 120 stays.
            if (db::nextGeneratorValue(m_tr, generator, 0) < value)
                db::setGeneratorValue(m_tr, generator, value);
            m_tr.commit();
        }
    } catch (...) {
        // The failure may come when no transaction is active, for instance from start itself.
        if (m_tr.isActive())
            m_tr.rollback();
        throw;
    }
}

void TPackageImport::importTable(const zip::Archive &package, const TImportTable &table)
{
    db::MemDataSet rows;
    try {
        rows.loadPacketAsIs(package.extract(table.Descr));
    } catch (const bin::FormatError &e) {
        // The format error is thrown again with the table and entry in front, so the user can tell
        // which packet is damaged.
        throw bin::FormatError(
            QStringLiteral("Таблица %1 (%2): %3").arg(table.Name, table.Descr, QString::fromUtf8(e.what())).toStdString());
    }
    rows.open();
    QStringList columns;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const QString column = rows.field(i).fieldName();
        // Columns are checked when their table's turn comes; the throw makes ImportTables roll
        // back the tables merged before it.
        if (!db::columnExists(m_tr, table.Name, column))
            throw db::DbError(QStringLiteral("В таблице %1 нет поля %2").arg(table.Name, column));
        columns.append(column);
    }
    if (OnTable)
        OnTable(table.Descr, rows.recordCount());
    const QStringList keys = KeyColumns(m_tr, table.Name);
    const QString name = QuotedName(table.Name);
    // The deletion belongs to the same transaction, so a later failure brings the rows back.
    if (!table.KeepRows) {
        db::Statement clear(m_tr, QStringLiteral("delete from ") + name);
        clear.execute();
    }
    // Read after the clearing, so an emptied table normally spares a lookup per row. The loop's
    // own inserts do not change it.
    bool hasRows = false;
    {
        db::Statement any(m_tr, QStringLiteral("select first 1 1 from ") + name);
        any.execute();
        hasRows = any.fetch();
    }
    // Keys the packet does not carry cannot be looked up: every row goes in as new.
    const bool canLookUp = !keys.isEmpty() && std::all_of(keys.begin(), keys.end(), [&](const QString &k) {
        return rows.findField(k) != nullptr;
    });
    // Keys ID and CODE give "ID" = :K_0 and "CODE" = :K_1.
    QStringList keyTerms;
    for (const QString &key : keys)
        keyTerms.append(QuotedName(key) + QStringLiteral(" = :K_") + QString::number(keyTerms.size()));
    // Without keys this ends in a bare "where", but canLookUp is then false and neither statement
    // using it runs.
    const QString condition = QStringLiteral(" where ") + keyTerms.join(QStringLiteral(" and "));
    // Parameters are numbered, so column names need not be valid parameter names. The update uses
    // P_ for new values and K_ for the key, hence two prefixes.
    QStringList quotedColumns, params, assignments;
    for (int i = 0; i < columns.size(); ++i) {
        quotedColumns.append(QuotedName(columns[i]));
        params.append(QStringLiteral(":P_%1").arg(i));
        assignments.append(QuotedName(columns[i]) + QStringLiteral(" = :P_%1").arg(i));
    }
    const QString insertSql = QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(name, quotedColumns.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
    const QString updateSql = QStringLiteral("update %1 set %2").arg(name, assignments.join(QLatin1Char(','))) + condition;
    const QString lookupSql = QStringLiteral("select %1 from %2").arg(quotedColumns.join(QLatin1Char(',')), name) + condition;

    // For table GOODS with the single key ID this is GEN_GOODS_ID.
    const QString generator = keys.isEmpty() ? QString() : QStringLiteral("GEN_%1_%2").arg(table.Name, keys.first());
    const bool raise = !generator.isEmpty() && generatorExists(m_tr, generator)
                       && rows.findField(keys.last()) && rows.findField(keys.last())->dataType() == db::FieldType::Integer;
    // Starting from 0, negative keys never count.
    qint64 highest = 0;

    for (rows.first(); !rows.eof(); rows.next()) {
        // Insert is the default; a lookup that finds the row turns it into an update, or into an
        // empty string when nothing differs.
        QString sql = insertSql;
        if (hasRows && canLookUp) {
            db::Statement lookup(m_tr, lookupSql);
            // A null key value matches nothing in SQL, so such a row goes in as an insert.
            for (int k = 0; k < keys.size(); ++k)
                lookup.setParam(QStringLiteral("K_%1").arg(k), rows.fieldByName(keys[k]).value());
            lookup.execute();
            if (lookup.fetch()) {
                bool equal = true;
                // The lookup selects the columns in packet order, so index i means the same column
                // on both sides.
                for (int i = 0; i < columns.size() && equal; ++i)
                    equal = lookup.value(i) == rows.field(i).value();
                sql = equal ? QString() : updateSql;
            }
        }
        if (!sql.isEmpty()) {
            db::Statement write(m_tr, sql);
            for (int i = 0; i < columns.size(); ++i)
                write.setParam(QStringLiteral("P_%1").arg(i), rows.field(i).value());
            // The insert has no K_ parameters, so they are set for the update alone.
            if (sql == updateSql)
                for (int k = 0; k < keys.size(); ++k)
                    write.setParam(QStringLiteral("K_%1").arg(k), rows.fieldByName(keys[k]).value());
            write.execute();
        }
        // Rows that needed no write count here too.
        if (raise && !rows.fieldByName(keys.last()).isNull())
            highest = std::max<qint64>(highest, rows.fieldByName(keys.last()).asInteger());
        // Called for unchanged rows as well, so the calls add up to the count given to OnTable.
        if (OnRow)
            OnRow();
    }
    if (raise)
        m_generators.append({generator, highest});
}

} // namespace vh::dealersync
