/*
 * Keeps rows in memory and leaves cursor, sorting and range filtering to DataSet. New contents
 * pass through replaceContents, which parks definitions and rows in members for internalOpen to
 * pick up during open(). Index and master settings are stored as names and resolved to field
 * indexes on opening, so they can be set while the dataset is closed. On an open dataset the
 * setters apply them at once.
 */
#include "platform/dataset/MemDataSet.h"

#include "platform/db/DbError.h"

namespace vh::db {

MemDataSet::MemDataSet(QObject *parent) : DataSet(parent) {}

void MemDataSet::addFieldDef(const QString &name, FieldType type, int size)
{
    m_fieldDefs.push_back(FieldDef{name, type, size});
}

void MemDataSet::clearFieldDefs()
{
    m_fieldDefs.clear();
}

void MemDataSet::createDataSet()
{
    replaceContents(m_fieldDefs, {});
}

void MemDataSet::emptyDataSet()
{
    if (!active())
        return;
    cancel();
    // Must be read before clearRecords. The signal is emitted here only if there were rows and
    // rebuildView returned false.
    const bool hadRows = !isEmpty();
    clearRecords();
    if (!rebuildView(false) && hadRows)
        emit masterRecordChanged();
}

void MemDataSet::replaceContents(std::vector<FieldDef> defs, std::vector<RecordValues> rows)
{
    close();
    m_fieldDefs = std::move(defs);
    m_staged = std::move(rows);
    try {
        open();
    } catch (...) {
        // Rows left staged would otherwise turn up in the next opening.
        m_staged.clear();
        throw;
    }
}

void MemDataSet::internalOpen()
{
    // Fields come first: applyOrder and updateRange look them up by name.
    setDataFields(m_fieldDefs);
    std::vector<RecordValues> rows = std::move(m_staged);
    m_staged.clear();
    for (auto &row : rows)
        addFetchedRecord(std::move(row));
    applyOrder();
    updateRange();
}

void MemDataSet::addIndex(const QString &name, const QString &fields, const QString &descFields, bool caseInsensitive)
{
    m_indexes.push_back(IndexDef{name, fields, descFields, caseInsensitive});
}

void MemDataSet::setIndexName(const QString &name)
{
    // Checked before anything is assigned, so an unknown name leaves the current order intact. An
    // empty name is accepted and clears the order.
    if (!name.isEmpty()
        && std::none_of(m_indexes.begin(), m_indexes.end(),
                        [&](const IndexDef &d) { return d.name.compare(name, Qt::CaseInsensitive) == 0; }))
        throw DbError(QStringLiteral("Индекс '%1' не найден").arg(name));
    m_indexName = name;
    m_indexFieldNames.clear();
    if (active())
        applyOrder();
}

void MemDataSet::setIndexFieldNames(const QString &fields)
{
    m_indexFieldNames = fields;
    // Index name and field list exclude each other; the last one set wins.
    m_indexName.clear();
    if (active())
        applyOrder();
}

void MemDataSet::applyOrder()
{
    // Starts from the plain field list, which a matching index replaces. With neither set, the key
    // list ends up empty.
    IndexDef order{QString(), m_indexFieldNames, QString(), false};
    for (const IndexDef &d : m_indexes)
        if (!m_indexName.isEmpty() && d.name.compare(m_indexName, Qt::CaseInsensitive) == 0)
            order = d;
    const QStringList desc = order.descFields.split(u';', Qt::SkipEmptyParts);
    std::vector<SortKey> keys;
    for (const QString &name : order.fields.split(u';', Qt::SkipEmptyParts)) {
        SortKey key{fieldByName(name.trimmed()).index()};
        // Fields "Name;Date" with descFields "date" sort by Name ascending, then Date descending.
        // A name found only in descFields adds no key.
        key.descending = std::any_of(desc.begin(), desc.end(), [&](const QString &d) {
            return d.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0;
        });
        key.caseInsensitive = order.caseInsensitive;
        keys.push_back(key);
    }
    setSortKeys(std::move(keys));
}

void MemDataSet::setMasterFields(const QString &masterFields, const QString &detailFields)
{
    // The lists pair up by position, so their counts must match; empty parts are not counted.
    if (masterFields.split(u';', Qt::SkipEmptyParts).size() != detailFields.split(u';', Qt::SkipEmptyParts).size())
        throw DbError(QStringLiteral("Число главных и подчинённых полей различается"));
    m_masterFields = masterFields;
    m_detailFields = detailFields;
    if (active()) {
        checkBrowseMode();
        updateRange();
        rebuildView(false);
    }
}

void MemDataSet::applyMasterValues()
{
    if (active())
        updateRange();
}

void MemDataSet::updateRange()
{
    const DataSet *master = masterSource();
    if (!master || m_masterFields.isEmpty()) {
        setRange({}, {}, false);
        return;
    }
    std::vector<int> detail;
    for (const QString &name : m_detailFields.split(u';', Qt::SkipEmptyParts))
        detail.push_back(fieldByName(name.trimmed()).index());
    if (!master->active() || master->isEmpty()) {
        // A master without a current row passes true, which keeps this case apart from a master
        // row whose linking values are NULL.
        setRange(detail, std::vector<Value>(detail.size()), true);
        return;
    }
    std::vector<Value> values;
    for (const QString &name : m_masterFields.split(u';', Qt::SkipEmptyParts))
        values.push_back(master->fieldByName(name.trimmed()).value());
    setRange(std::move(detail), std::move(values), false);
}

void MemDataSet::copyFrom(const DataSet &source)
{
    std::vector<FieldDef> defs;
    // Maps each new column to its source index: with the second of three fields calculated, it
    // holds 0 and 2.
    std::vector<int> columns;
    for (int i = 0; i < source.fieldCount(); ++i)
        if (!source.field(i).isCalculated()) {
            defs.push_back(source.field(i).def());
            columns.push_back(i);
        }
    std::vector<RecordValues> rows;
    if (source.active())
        for (int row = 0; row < source.recordCount(); ++row) {
            RecordValues values(columns.size());
            for (size_t c = 0; c < columns.size(); ++c)
                values.set(c, source.valueAt(row, columns[c]));
            rows.push_back(std::move(values));
        }
    // The rows are complete before this closes the dataset, so the source may be this same object.
    // An inactive source yields its structure and no rows.
    replaceContents(std::move(defs), std::move(rows));
}

} // namespace vh::db
