#pragma once
#include "platform/ui/DataSetModel.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <functional>
#include <vector>

// The rows of a dataset grid in groups: a group row per value of the group field, in ascending
// order, with the records of that value under it, ordered by the sort field; groups may nest, a
// level per group field, each in its own order. A group row shows the value (or the text its
// level's hook, else the groupText hook, gives for it) and its summaries; the footer sums over
// every row. Cells come from the source model, and an editable model edits them there.
namespace vh::ui {

// One level of grouping: the field, the order of its groups and the text of a group row (none:
// the groupText hook or the value itself).
struct GroupLevel {
    QString fieldName;
    Qt::SortOrder order = Qt::AscendingOrder;
    std::function<QString(const vh::db::Value &groupValue)> text;
};

// The sum of a numeric field, written with a number format ("0.00 уе"); null values count as 0.
struct GroupSummary {
    QString fieldName;
    QString format;
};

class DataSetGroupModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit DataSetGroupModel(QObject *parent = nullptr);

    DataSetModel *sourceModel() const { return m_source; }
    void setSourceModel(DataSetModel *source);
    // Fields missing from the dataset count as null. Groups ascend; rows sort in sortOrder.
    void setGrouping(const QString &groupField, const QString &sortField, Qt::SortOrder sortOrder = Qt::AscendingOrder);
    // Groups within groups, outermost first; no levels lists the records alone, in sort order.
    void setGroupLevels(std::vector<GroupLevel> levels, const QString &sortField,
                        Qt::SortOrder sortOrder = Qt::AscendingOrder);
    // The records' cells are edited in the source model (group rows never are).
    void setEditable(bool editable) { m_editable = editable; }
    const std::vector<GroupSummary> &groupSummaries() const { return m_groupSummaries; }
    void setGroupSummaries(std::vector<GroupSummary> summaries);
    const std::vector<GroupSummary> &footerSummaries() const { return m_footerSummaries; }
    void setFooterSummaries(std::vector<GroupSummary> summaries);
    // One text per footer summary.
    QStringList footerTexts() const;

    // The row of the source model behind an index; -1 for a group row.
    int sourceRow(const QModelIndex &index) const;
    // The index of a source row's record (its first column when column is 0); invalid when the row
    // is not shown.
    QModelIndex indexOfSourceRow(int sourceRow, int column = 0) const;
    // The background of a record's cells by its source row; an invalid value keeps the view's own.
    std::function<QVariant(int sourceRow)> rowBackground;
    // The text colour of a record's cells by its source row, the same way.
    std::function<QVariant(int sourceRow)> rowForeground;
    // The text of a group row by its group value; none shows the value itself. Asked whenever
    // the row is shown, so it may follow data outside the source.
    std::function<QString(const vh::db::Value &groupValue)> groupText;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool submit() override;
    void revert() override;

private:
    // A group row (level from 0) or a record (level -1, its source row).
    struct Node {
        int parent = -1; // node number; -1 at the top
        int rowInParent = 0;
        int level = -1;
        int sourceRow = -1;
        vh::db::Value key;
        std::vector<int> children;
        std::vector<int> rows; // the source rows under a group
        QStringList summaries;
    };
    void rebuild();
    std::vector<Node> grouped() const;
    // A change of cells that leaves every row where it was updates the rows in place.
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    QString summaryText(const GroupSummary &summary, const std::vector<int> &rows) const;
    const Node *nodeOf(const QModelIndex &index) const;

    QPointer<DataSetModel> m_source;
    std::vector<QMetaObject::Connection> m_connections;
    std::vector<GroupLevel> m_levels{GroupLevel{}};
    QString m_sortField;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_editable = false;
    std::vector<GroupSummary> m_groupSummaries;
    std::vector<GroupSummary> m_footerSummaries;
    std::vector<Node> m_nodes;
    std::vector<int> m_top;
};

// A money display format (",0.00у.е'.';-,0.00у.е'.'") on a grouped grid: the money column, every
// group summary that counts no pieces ("шт") and every footer summary.
void applyMoneyFormat(DataSetModel &rows, DataSetGroupModel &groups, const QString &moneyField, const QString &format);

} // namespace vh::ui
