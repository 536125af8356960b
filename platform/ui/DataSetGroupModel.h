#pragma once
#include "platform/ui/DataSetModel.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <functional>
#include <vector>

// The rows of a dataset grid in groups: a group row per value of the group field, in ascending
// order, with the records of that value under it, ordered by the sort field. A group row shows
// the value (or the text the groupText hook gives for it) and its summaries; the footer sums over
// every row. Cells come from the source model.
namespace vh::ui {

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
    const std::vector<GroupSummary> &groupSummaries() const { return m_groupSummaries; }
    void setGroupSummaries(std::vector<GroupSummary> summaries);
    const std::vector<GroupSummary> &footerSummaries() const { return m_footerSummaries; }
    void setFooterSummaries(std::vector<GroupSummary> summaries);
    // One text per footer summary.
    QStringList footerTexts() const;

    // The row of the source model behind an index; -1 for a group row.
    int sourceRow(const QModelIndex &index) const;
    // The background of a record's cells by its source row; an invalid value keeps the view's own.
    std::function<QVariant(int sourceRow)> rowBackground;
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

private:
    struct Group {
        vh::db::Value key;
        std::vector<int> rows;
        QStringList summaries;
    };
    void rebuild();
    QString summaryText(const GroupSummary &summary, const std::vector<int> &rows) const;

    QPointer<DataSetModel> m_source;
    std::vector<QMetaObject::Connection> m_connections;
    QString m_groupField;
    QString m_sortField;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::vector<GroupSummary> m_groupSummaries;
    std::vector<GroupSummary> m_footerSummaries;
    std::vector<Group> m_groups;
};

// A money display format (",0.00у.е'.';-,0.00у.е'.'") on a grouped grid: the money column, every
// group summary that counts no pieces ("шт") and every footer summary.
void applyMoneyFormat(DataSetModel &rows, DataSetGroupModel &groups, const QString &moneyField, const QString &format);

} // namespace vh::ui
