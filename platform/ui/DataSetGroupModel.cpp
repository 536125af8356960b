/*
 * Presents the rows of a DataSetModel as a tree of groups with the records as leaves. grouped()
 * sorts the source rows and builds a flat vector of nodes linked by their positions; rebuild()
 * installs that vector under a model reset, and the index functions navigate it. Data, edits and
 * flags of a record go through to the source model by its source row. Changes in the source come
 * back through the connected signals, which either remake the tree or, when its shape is
 * unchanged, only refresh it.
 */
#include "platform/ui/DataSetGroupModel.h"

#include "platform/dataset/ValueOrder.h"
#include "platform/text/Numbers.h"

#include <algorithm>

using vh::db::DataSet;
using vh::db::Field;
using vh::db::Value;

namespace vh::ui {
namespace {

// A field name the data set does not know yields an empty Value instead of an error.
Value valueOf(const DataSet &dataSet, int row, const QString &fieldName)
{
    const Field *field = dataSet.findField(fieldName);
    return field ? dataSet.valueAt(row, field->index()) : Value();
}

} // namespace

DataSetGroupModel::DataSetGroupModel(QObject *parent) : QAbstractItemModel(parent) {}

void DataSetGroupModel::setSourceModel(DataSetModel *source)
{
    // The previous source must be disconnected first, or its changes would go on rebuilding this
    // model.
    for (auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        // A change of rows may move records between groups: the grouping is made anew.
        const auto remake = [this] { rebuild(); };
        m_connections = {
            connect(source, &QAbstractItemModel::modelReset, this, remake),
            connect(source, &QAbstractItemModel::rowsInserted, this, remake),
            connect(source, &QAbstractItemModel::rowsRemoved, this, remake),
            connect(source, &QAbstractItemModel::dataChanged, this, &DataSetGroupModel::sourceDataChanged),
            connect(source, &QObject::destroyed, this, remake),
        };
    }
    rebuild();
}

// Shorthand for a single ascending level without a text function of its own, so its captions come
// from groupText or the key.
void DataSetGroupModel::setGrouping(const QString &groupField, const QString &sortField, Qt::SortOrder sortOrder)
{
    setGroupLevels({GroupLevel{groupField, Qt::AscendingOrder, {}}}, sortField, sortOrder);
}

// The order of the levels is the order of nesting, outermost first; sortField orders the records
// inside the innermost group.
void DataSetGroupModel::setGroupLevels(std::vector<GroupLevel> levels, const QString &sortField,
                                       Qt::SortOrder sortOrder)
{
    m_levels = std::move(levels);
    m_sortField = sortField;
    m_sortOrder = sortOrder;
    rebuild();
}

void DataSetGroupModel::setGroupSummaries(std::vector<GroupSummary> summaries)
{
    // Summary texts are stored in the nodes, so new definitions show only after the nodes are
    // built again.
    m_groupSummaries = std::move(summaries);
    rebuild();
}

void DataSetGroupModel::setFooterSummaries(std::vector<GroupSummary> summaries)
{
    m_footerSummaries = std::move(summaries);
    rebuild();
}

// Null values are skipped, so no rows or only null values give the format applied to 0. The source
// and its data set must exist; the callers check that.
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

// Builds the nodes without touching m_nodes, which lets sourceDataChanged compare old and new. A
// parent is stored before its children, and links are positions, not pointers, because the vector
// may move its storage as it grows.
std::vector<DataSetGroupModel::Node> DataSetGroupModel::grouped() const
{
    std::vector<Node> nodes;
    const DataSet *dataSet = m_source ? m_source->dataSet() : nullptr;
    const int rows = m_source ? m_source->rowCount() : 0;
    if (!dataSet || rows == 0)
        return nodes;
    std::vector<int> order(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row)
        order[static_cast<size_t>(row)] = row;
    // Sorting by all group keys first brings equal keys together, which the single pass below
    // depends on. Records that tie in everything keep their source order. Descending order tests
    // for greater, not for "not less", as a sort comparison must be false for equal items.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const GroupLevel &level : m_levels) {
            const int byGroup =
                db::compareValues(valueOf(*dataSet, a, level.fieldName), valueOf(*dataSet, b, level.fieldName));
            if (byGroup != 0)
                return level.order == Qt::AscendingOrder ? byGroup < 0 : byGroup > 0;
        }
        const int bySort = db::compareValues(valueOf(*dataSet, a, m_sortField), valueOf(*dataSet, b, m_sortField));
        return m_sortOrder == Qt::AscendingOrder ? bySort < 0 : bySort > 0;
    });

    const int levels = static_cast<int>(m_levels.size());
    std::vector<int> open(static_cast<size_t>(levels), -1); // the group of each level rows go into
    // The parent's child count before the append is the new node's row in it: the third child gets
    // row 2. The position is returned instead of a reference, which a later push_back could
    // invalidate.
    const auto addChild = [&nodes](int parent, Node node) {
        node.parent = parent;
        const int number = static_cast<int>(nodes.size());
        if (parent >= 0) {
            node.rowInParent = static_cast<int>(nodes[static_cast<size_t>(parent)].children.size());
            nodes[static_cast<size_t>(parent)].children.push_back(number);
        }
        nodes.push_back(std::move(node));
        return number;
    };
    int topRows = 0;
    for (int row : order) {
        // Once an outer level opens a new group, the inner levels must too, even with an equal
        // key. With rows (1, x) and (2, x), the second x gets a new group under 2 and does not
        // join the one under 1.
        bool changed = false;
        for (int level = 0; level < levels; ++level) {
            const Value key = valueOf(*dataSet, row, m_levels[static_cast<size_t>(level)].fieldName);
            int &group = open[static_cast<size_t>(level)];
            if (changed || group < 0 || db::compareValues(key, nodes[static_cast<size_t>(group)].key) != 0) {
                changed = true;
                Node node;
                node.level = level;
                node.key = key;
                if (level == 0)
                    node.rowInParent = topRows++;
                group = addChild(level == 0 ? -1 : open[static_cast<size_t>(level - 1)], std::move(node));
            }
            // The row is entered at each level, so an outer group's summary covers the records of
            // all its subgroups.
            nodes[static_cast<size_t>(group)].rows.push_back(row);
        }
        // Records hang under the innermost group; without levels they are top rows themselves and
        // the model is a flat sorted list.
        Node record;
        record.sourceRow = row;
        if (levels == 0)
            record.rowInParent = topRows++;
        addChild(levels == 0 ? -1 : open[static_cast<size_t>(levels - 1)], std::move(record));
    }
    // Summaries wait until the pass is over, since a group's row list is complete only then.
    for (Node &node : nodes)
        if (node.level >= 0)
            for (const GroupSummary &summary : m_groupSummaries)
                node.summaries << summaryText(summary, node.rows);
    return nodes;
}

void DataSetGroupModel::rebuild()
{
    // A reset makes views drop their indexes, and with them selection and expanded groups, so
    // sourceDataChanged avoids it where it can.
    beginResetModel();
    m_nodes = grouped();
    m_top.clear();
    // Nodes are scanned in the order they were made, so a node's place in m_top equals the
    // rowInParent it got from topRows.
    for (size_t n = 0; n < m_nodes.size(); ++n)
        if (m_nodes[n].parent < 0)
            m_top.push_back(static_cast<int>(n));
    endResetModel();
}

void DataSetGroupModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // Regroups on trial and compares the shape: parents, levels, source rows and group keys. An
    // edit that moves a record in the sort order changes the sourceRow sequence and leads to a
    // full rebuild.
    std::vector<Node> nodes = grouped();
    const bool same = nodes.size() == m_nodes.size() &&
                      std::equal(nodes.begin(), nodes.end(), m_nodes.begin(), [](const Node &a, const Node &b) {
                          return a.parent == b.parent && a.level == b.level && a.sourceRow == b.sourceRow &&
                                 (a.level < 0 || db::compareValues(a.key, b.key) == 0);
                      });
    if (!same) {
        rebuild();
        return;
    }
    // The new nodes are taken even though the shape is the same, because their summaries may
    // differ. Existing indexes stay valid, as each node keeps its position.
    m_nodes = std::move(nodes);
    // Neighbouring source rows may lie in different groups here, so each row is announced by
    // itself instead of as one range.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex first = indexOfSourceRow(row, topLeft.column());
        if (first.isValid())
            emit dataChanged(first, first.siblingAtColumn(bottomRight.column()));
    }
    // Group rows show summaries of the records under them.
    for (size_t n = 0; n < m_nodes.size(); ++n)
        if (m_nodes[n].level >= 0) {
            const QModelIndex group = createIndex(m_nodes[n].rowInParent, 0, static_cast<quintptr>(n) + 1);
            emit dataChanged(group, group);
        }
}

QStringList DataSetGroupModel::footerTexts() const
{
    // The records are collected from the nodes, leaving the groups out, so each source row is
    // added once however many levels there are.
    std::vector<int> all;
    for (const Node &node : m_nodes)
        if (node.level < 0)
            all.push_back(node.sourceRow);
    QStringList texts;
    for (const GroupSummary &summary : m_footerSummaries)
        texts << (m_source && m_source->dataSet() ? summaryText(summary, all) : text::formatFloat(summary.format, 0));
    return texts;
}

const DataSetGroupModel::Node *DataSetGroupModel::nodeOf(const QModelIndex &index) const
{
    // An index carries its node's position plus one, so node 0 has id 1 and an id of 0 means no
    // node. Each createIndex call in this model must keep to that offset.
    if (!index.isValid() || index.model() != this || index.internalId() == 0 || index.internalId() > m_nodes.size())
        return nullptr;
    return &m_nodes[index.internalId() - 1];
}

int DataSetGroupModel::sourceRow(const QModelIndex &index) const
{
    const Node *node = nodeOf(index);
    return node ? node->sourceRow : -1;
}

QModelIndex DataSetGroupModel::indexOfSourceRow(int sourceRow, int column) const
{
    for (size_t n = 0; n < m_nodes.size(); ++n)
        if (m_nodes[n].level < 0 && m_nodes[n].sourceRow == sourceRow)
            return createIndex(m_nodes[n].rowInParent, column, static_cast<quintptr>(n) + 1);
    return QModelIndex();
}

QModelIndex DataSetGroupModel::index(int row, int column, const QModelIndex &parent) const
{
    // This check also guards the lookups below: rowCount gives 0 for a parent outside column 0 or
    // without a node, so row is always inside children or m_top.
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount(parent))
        return QModelIndex();
    const Node *group = nodeOf(parent);
    const int node = group ? group->children[static_cast<size_t>(row)] : m_top[static_cast<size_t>(row)];
    return createIndex(row, column, static_cast<quintptr>(node) + 1);
}

QModelIndex DataSetGroupModel::parent(const QModelIndex &child) const
{
    const Node *node = nodeOf(child);
    if (!node || node->parent < 0)
        return QModelIndex();
    const Node &parent = m_nodes[static_cast<size_t>(node->parent)];
    // Parents are always reported in column 0, the only column under which rowCount finds
    // children.
    return createIndex(parent.rowInParent, 0, static_cast<quintptr>(node->parent) + 1);
}

int DataSetGroupModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_top.size());
    const Node *node = nodeOf(parent);
    if (!node || parent.column() != 0)
        return 0;
    return static_cast<int>(node->children.size());
}

int DataSetGroupModel::columnCount(const QModelIndex &) const { return m_source ? m_source->columnCount() : 0; }

QVariant DataSetGroupModel::data(const QModelIndex &index, int role) const
{
    const Node *node = nodeOf(index);
    if (!node || !m_source)
        return QVariant();
    if (node->level >= 0) {
        if (role != Qt::DisplayRole || index.column() != 0)
            return QVariant();
        const GroupLevel &level = m_levels[static_cast<size_t>(node->level)];
        // The level's own text function comes first, then the model-wide groupText, then the key
        // as text. A caption "A" with the summaries "3" and "7" reads "A (3; 7)".
        const QString text = level.text  ? level.text(node->key)
                             : groupText ? groupText(node->key)
                                         : node->key.asString();
        return node->summaries.isEmpty()
                   ? text
                   : text + QStringLiteral(" (") + node->summaries.join(QStringLiteral("; ")) + QLatin1Char(')');
    }
    const std::function<QVariant(int)> *rowColour = role == Qt::BackgroundRole   ? &rowBackground
                                                    : role == Qt::ForegroundRole ? &rowForeground
                                                                                 : nullptr;
    // The colour functions are asked with the source row, not the row in the tree. An invalid
    // answer falls through to the source model's own colour.
    if (rowColour && *rowColour) {
        const QVariant colour = (*rowColour)(node->sourceRow);
        if (colour.isValid())
            return colour;
    }
    return m_source->data(m_source->index(node->sourceRow, index.column()), role);
}

QVariant DataSetGroupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source ? m_source->headerData(section, orientation, role) : QVariant();
}

Qt::ItemFlags DataSetGroupModel::flags(const QModelIndex &index) const
{
    const Node *node = nodeOf(index);
    if (!node)
        return Qt::NoItemFlags;
    // Only records of an editable model take over the source's flags; group rows can be selected
    // but not edited.
    if (m_editable && node->level < 0 && m_source)
        return m_source->flags(m_source->index(node->sourceRow, index.column()));
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool DataSetGroupModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const Node *node = nodeOf(index);
    if (!m_editable || !node || node->level >= 0 || !m_source)
        return false;
    // No signal is sent from here: a change the source announces returns through
    // sourceDataChanged, which may regroup and so make the caller's index stale.
    return m_source->setData(m_source->index(node->sourceRow, index.column()), value, role);
}

// With nothing to submit the answer is true, so a view does not take it for a failed save.
bool DataSetGroupModel::submit() { return !m_editable || !m_source || m_source->submit(); }

void DataSetGroupModel::revert()
{
    if (m_editable && m_source)
        m_source->revert();
}

// Sets one money format in the column and in the summaries. Columns and summaries are copied,
// altered and handed back whole, because the setters are what make the models take up a change.
void applyMoneyFormat(DataSetModel &rows, DataSetGroupModel &groups, const QString &moneyField, const QString &format)
{
    std::vector<DataSetColumn> columns = rows.columns();
    for (DataSetColumn &column : columns)
        if (column.fieldName == moneyField)
            column.displayFormat = format;
    rows.setColumns(std::move(columns));
    std::vector<GroupSummary> groupSummaries = groups.groupSummaries();
    // Group summaries whose format contains "шт" keep it; a format such as ",0.00" is replaced.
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
