#pragma once
#include "platform/dataset/DataSet.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <optional>
#include <utility>
#include <vector>

namespace vh::ui {

// One column of a dataset grid.
struct DataSetColumn {
    QString fieldName;
    QString caption{};       // empty: the field's display label
    QString displayFormat{}; // a number format such as ",0.00;-,0.00"; empty: the field's own
    bool readOnly = false;
    // A check column: the field stores checkedValue when ticked, uncheckedValue otherwise
    // ("Y"/"N", 1/0).
    bool check = false;
    vh::db::Value checkedValue = vh::db::Value(1);
    vh::db::Value uncheckedValue = vh::db::Value(0);
    // A three-state check column: the field stores grayedValue in the grayed state.
    std::optional<vh::db::Value> grayedValue{};
    // A lookup column shows lookupResultField of the lookup dataset's record whose
    // lookupKeyField equals the field's value; editing stores a key.
    vh::db::DataSet *lookupDataSet = nullptr;
    QString lookupKeyField{};
    QString lookupResultField{};
    // A column of fixed choices: the text shown for each value the field stores; a value not in
    // the list shows nothing.
    std::vector<std::pair<vh::db::Value, QString>> items{};
};

// A column that only shows its field, with a caption and a display format (empty: the field's own).
DataSetColumn readOnlyColumn(const QString &fieldName, const QString &caption, const QString &displayFormat = {});

// A table model over one dataset: a row per record that passes its filter, a column per grid
// column (every visible field when none are set). Editing a cell moves the dataset to the row,
// puts it in edit mode and sets the field (a refused value leaves the record as it was); submit()
// posts and revert() cancels. Errors of the dataset are reported through editFailed, or in the
// message box seam when nothing is connected to it; never thrown through the view.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The value of a cell as stored, whatever the column shows.
    static constexpr int ValueRole = Qt::UserRole + 1;

    explicit DataSetModel(vh::db::DataSet *dataSet = nullptr, QObject *parent = nullptr);

    vh::db::DataSet *dataSet() const { return m_dataSet; }
    void setDataSet(vh::db::DataSet *dataSet);
    const std::vector<DataSetColumn> &columns() const { return m_columns; }
    void setColumns(std::vector<DataSetColumn> columns);
    // Rows a view may drag (its startDrag says what they carry); off by default.
    void setRowsDraggable(bool draggable) { m_rowsDraggable = draggable; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool submit() override;
    void revert() override;

signals:
    void editFailed(const QString &message);

private:
    DataSetColumn columnAt(int column) const;
    vh::db::Field *fieldAt(int column) const;
    QString displayText(const DataSetColumn &column, const vh::db::Field &field, const vh::db::Value &value) const;
    bool guarded(const std::function<void()> &action);
    void connectDataSet();
    void connectLookups();
    void allRowsChanged();

    QPointer<vh::db::DataSet> m_dataSet;
    std::vector<DataSetColumn> m_columns;
    bool m_rowsDraggable = false;
    std::vector<QMetaObject::Connection> m_connections;
    std::vector<QMetaObject::Connection> m_lookupConnections;
};

} // namespace vh::ui
