#include "platform/ui/DataSetGroupModel.h"

#include "platform/dataset/ValueOrder.h"
#include "platform/text/Numbers.h"

#include <algorithm>

using vh::db::DataSet;
using vh::db::Field;
using vh::db::Value;

namespace vh::ui {
namespace {

// A group row has no parent; a record's index carries its group's number plus one.
constexpr quintptr GroupRowId = 0;

Value valueOf(const DataSet &dataSet, int row, const QString &fieldName)
{
    const Field *field = dataSet.findField(fieldName);
    return field ? dataSet.valueAt(row, field->index()) : Value();
}

} // namespace

DataSetGroupModel::DataSetGroupModel(QObject *parent) : QAbstractItemModel(parent) {}

void DataSetGroupModel::setSourceModel(DataSetModel *source)
{
    for (auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        // Any change of the source may move rows between groups: the grouping is made anew.
        const auto remake = [this] { rebuild(); };
        m_connections = {
            connect(source, &QAbstractItemModel::modelReset, this, remake),
            connect(source, &QAbstractItemModel::rowsInserted, this, remake),
            connect(source, &QAbstractItemModel::rowsRemoved, this, remake),
            connect(source, &QAbstractItemModel::dataChanged, this, remake),
            connect(source, &QObject::destroyed, this, remake),
        };
    }
    rebuild();
}

void DataSetGroupModel::setGrouping(const QString &groupField, const QString &sortField, Qt::SortOrder sortOrder)
{
    m_groupField = groupField;
    m_sortField = sortField;
    m_sortOrder = sortOrder;
    rebuild();
}

void DataSetGroupModel::setGroupSummaries(std::vector<GroupSummary> summaries)
{
    m_groupSummaries = std::move(summaries);
    rebuild();
}

void DataSetGroupModel::setFooterSummaries(std::vector<GroupSummary> summaries)
{
    m_footerSummaries = std::move(summaries);
    rebuild();
}

QString DataSetGroupModel::summaryText(const GroupSummary &summary, const std::vector<int> &rows) const
{
    long double sum = 0;
    for (int row : rows) {
        const Value value = valueOf(*m_source->dataSet(), row, summary.fieldName);
        if (!value.isNull())
            sum += value.asDouble();
    }
    return text::formatFloat(summary.format, sum);
}

void DataSetGroupModel::rebuild()
{
    beginResetModel();
    m_groups.clear();
    const DataSet *dataSet = m_source ? m_source->dataSet() : nullptr;
    const int rows = m_source ? m_source->rowCount() : 0;
    if (dataSet && rows > 0) {
        std::vector<int> order(static_cast<size_t>(rows));
        for (int row = 0; row < rows; ++row)
            order[static_cast<size_t>(row)] = row;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int byGroup =
                db::compareValues(valueOf(*dataSet, a, m_groupField), valueOf(*dataSet, b, m_groupField));
            if (byGroup != 0)
                return byGroup < 0;
            const int bySort = db::compareValues(valueOf(*dataSet, a, m_sortField), valueOf(*dataSet, b, m_sortField));
            return m_sortOrder == Qt::AscendingOrder ? bySort < 0 : bySort > 0;
        });
        Value current;
        for (int row : order) {
            const Value key = valueOf(*dataSet, row, m_groupField);
            if (m_groups.empty() || db::compareValues(key, current) != 0) {
                m_groups.push_back({key, {}, {}});
                current = key;
            }
            m_groups.back().rows.push_back(row);
        }
        for (Group &group : m_groups)
            for (const GroupSummary &summary : m_groupSummaries)
                group.summaries << summaryText(summary, group.rows);
    }
    endResetModel();
}

QStringList DataSetGroupModel::footerTexts() const
{
    std::vector<int> all;
    for (const Group &group : m_groups)
        all.insert(all.end(), group.rows.begin(), group.rows.end());
    QStringList texts;
    for (const GroupSummary &summary : m_footerSummaries)
        texts << (m_source && m_source->dataSet() ? summaryText(summary, all) : text::formatFloat(summary.format, 0));
    return texts;
}

int DataSetGroupModel::sourceRow(const QModelIndex &index) const
{
    if (!index.isValid() || index.internalId() == GroupRowId)
        return -1;
    const Group &group = m_groups[index.internalId() - 1];
    return group.rows[static_cast<size_t>(index.row())];
}

QModelIndex DataSetGroupModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount(parent))
        return QModelIndex();
    return createIndex(row, column, parent.isValid() ? static_cast<quintptr>(parent.row()) + 1 : GroupRowId);
}

QModelIndex DataSetGroupModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == GroupRowId)
        return QModelIndex();
    return createIndex(static_cast<int>(child.internalId() - 1), 0, GroupRowId);
}

int DataSetGroupModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_groups.size());
    if (parent.internalId() != GroupRowId || parent.column() != 0)
        return 0;
    return static_cast<int>(m_groups[static_cast<size_t>(parent.row())].rows.size());
}

int DataSetGroupModel::columnCount(const QModelIndex &) const { return m_source ? m_source->columnCount() : 0; }

QVariant DataSetGroupModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_source)
        return QVariant();
    if (index.internalId() == GroupRowId) {
        if (role != Qt::DisplayRole || index.column() != 0)
            return QVariant();
        const Group &group = m_groups[static_cast<size_t>(index.row())];
        const QString text = groupText ? groupText(group.key) : group.key.asString();
        return group.summaries.isEmpty()
                   ? text
                   : text + QStringLiteral(" (") + group.summaries.join(QStringLiteral("; ")) + QLatin1Char(')');
    }
    const int row = sourceRow(index);
    if (role == Qt::BackgroundRole && rowBackground) {
        const QVariant background = rowBackground(row);
        if (background.isValid())
            return background;
    }
    return m_source->data(m_source->index(row, index.column()), role);
}

QVariant DataSetGroupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source ? m_source->headerData(section, orientation, role) : QVariant();
}

// The grid only shows: nothing is edited in it.
Qt::ItemFlags DataSetGroupModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void applyMoneyFormat(DataSetModel &rows, DataSetGroupModel &groups, const QString &moneyField, const QString &format)
{
    std::vector<DataSetColumn> columns = rows.columns();
    for (DataSetColumn &column : columns)
        if (column.fieldName == moneyField)
            column.displayFormat = format;
    rows.setColumns(std::move(columns));
    std::vector<GroupSummary> groupSummaries = groups.groupSummaries();
    for (GroupSummary &summary : groupSummaries)
        if (!summary.format.contains(QStringLiteral("шт")))
            summary.format = format;
    groups.setGroupSummaries(std::move(groupSummaries));
    std::vector<GroupSummary> footerSummaries = groups.footerSummaries();
    for (GroupSummary &summary : footerSummaries)
        summary.format = format;
    groups.setFooterSummaries(std::move(footerSummaries));
}

} // namespace vh::ui
