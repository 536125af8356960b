/*
 * Sits between Qt's model calls and a DataSet: reads turn a column number into a field and its
 * value into text, a check state or an alignment, while writes go through the dataset's own edit,
 * post and cancel. The list of set columns decides the numbering everywhere; when it is empty, the
 * visible fields are counted instead. Row changes travel the other way, as dataset signals that
 * are turned into the begin and end calls Qt requires. Calls that change the dataset run inside
 * one wrapper that turns exceptions into a false result and a report.
 */
#include "platform/ui/DataSetModel.h"

#include "platform/dataset/ValueOrder.h"
#include "platform/db/DbError.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QMetaMethod>

using vh::db::DataSet;
using vh::db::Field;
using vh::db::Value;

namespace vh::ui {

DataSetModel::DataSetModel(DataSet *dataSet, QObject *parent) : QAbstractTableModel(parent)
{
    setDataSet(dataSet);
}

// The swap and the new connections happen inside one reset, so views discard their indexes before
// rows of another dataset are served.
void DataSetModel::setDataSet(DataSet *dataSet)
{
    beginResetModel();
    m_dataSet = dataSet;
    connectDataSet();
    endResetModel();
}

void DataSetModel::setColumns(std::vector<DataSetColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    connectLookups();
    endResetModel();
}

void DataSetModel::connectDataSet()
{
    // Old connections go first, even when the new dataset is null; otherwise the previous dataset
    // would go on announcing its rows through this model.
    for (auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    DataSet *ds = m_dataSet;
    if (!ds)
        return;
    // Each begin call is tied to the signal sent before a change and each end call to the one sent
    // after it. Qt needs the pairs balanced and in that order to keep persistent indexes right.
    m_connections = {
        connect(ds, &DataSet::aboutToReset, this, [this] { beginResetModel(); }),
        connect(ds, &DataSet::resetDone, this, [this] { endResetModel(); }),
        connect(ds, &DataSet::rowAboutToBeInserted, this, [this](int row) { beginInsertRows(QModelIndex(), row, row); }),
        connect(ds, &DataSet::rowInserted, this, [this] { endInsertRows(); }),
        connect(ds, &DataSet::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows(QModelIndex(), row, row); }),
        connect(ds, &DataSet::rowRemoved, this, [this] { endRemoveRows(); }),
        connect(ds, &DataSet::rowChanged, this,
                [this](int row) {
                    if (row >= 0 && row < rowCount() && columnCount() > 0)
                        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
                }),
        connect(ds, &QObject::destroyed, this,
                [this] {
                    // Once the dataset is gone, rowCount() and columnCount() answer 0, and the
                    // reset makes views ask again.
                    beginResetModel();
                    m_dataSet = nullptr;
                    endResetModel();
                }),
    };
}

// A change in a lookup dataset can alter the text of any row here, so it refreshes the whole table
// rather than single cells. The connections follow the current column list and are remade with it.
void DataSetModel::connectLookups()
{
    for (auto &c : m_lookupConnections)
        disconnect(c);
    m_lookupConnections.clear();
    for (const DataSetColumn &column : m_columns)
        if (column.lookupDataSet) {
            m_lookupConnections.push_back(
                connect(column.lookupDataSet, &DataSet::resetDone, this, &DataSetModel::allRowsChanged));
            m_lookupConnections.push_back(
                connect(column.lookupDataSet, &DataSet::rowChanged, this, &DataSetModel::allRowsChanged));
        }
}

void DataSetModel::allRowsChanged()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataSet || !m_dataSet->active())
        return 0;
    return m_dataSet->recordCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataSet)
        return 0;
    // A set column counts even if the dataset lacks its field; such a column has a header but
    // empty cells.
    if (!m_columns.empty())
        return static_cast<int>(m_columns.size());
    int visible = 0;
    for (int i = 0; i < m_dataSet->fieldCount(); ++i)
        visible += m_dataSet->field(i).visible() ? 1 : 0;
    return visible;
}

DataSetColumn DataSetModel::columnAt(int column) const
{
    if (!m_columns.empty())
        return m_columns.at(column);
    DataSetColumn result;
    // The countdown moves only on visible fields. With fields shown, hidden, shown and column 1,
    // the first takes it to 0, the second is skipped and the third is chosen. A number past the
    // last visible field leaves the field name empty.
    for (int i = 0; i < m_dataSet->fieldCount(); ++i)
        if (m_dataSet->field(i).visible() && column-- == 0) {
            result.fieldName = m_dataSet->field(i).fieldName();
            break;
        }
    return result;
}

Field *DataSetModel::fieldAt(int column) const
{
    return m_dataSet ? m_dataSet->findField(columnAt(column).fieldName) : nullptr;
}

// The first rule that applies wins: lookup, fixed choices, the column's number format, then the
// field's own text. The number format is passed over for null and non-numeric values.
QString DataSetModel::displayText(const DataSetColumn &column, const Field &field, const Value &value) const
{
    if (column.lookupDataSet) {
        if (!column.lookupDataSet->active() || value.isNull())
            return QString();
        // The stored value serves as the key, and the result is written by the lookup dataset's
        // field, so this column's displayFormat has no effect on it.
        const Value shown = column.lookupDataSet->lookup(column.lookupKeyField, {value}, column.lookupResultField);
        return column.lookupDataSet->fieldByName(column.lookupResultField).displayTextOf(shown);
    }
    if (!column.items.empty()) {
        for (const auto &[stored, text] : column.items)
            if (!value.isNull() && !stored.isNull() && db::compareValues(value, stored) == 0)
                return text;
        return QString();
    }
    if (!column.displayFormat.isEmpty() && field.isNumeric() && !value.isNull())
        return text::formatFloat(column.displayFormat, value.asDouble());
    return field.displayTextOf(value);
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const Field *field = fieldAt(index.column());
    if (!field)
        return QVariant();
    const DataSetColumn column = columnAt(index.column());
    const Value value = m_dataSet->valueAt(index.row(), field->index());
    try {
        switch (role) {
        case Qt::DisplayRole:
            // A check column gives neither display nor edit text, leaving just the box; ValueRole
            // still returns what is stored.
            return column.check ? QVariant() : QVariant(displayText(column, *field, value));
        case Qt::EditRole:
            return column.check ? QVariant() : value.toVariant();
        case ValueRole:
            return value.toVariant();
        case Qt::CheckStateRole:
            if (!column.check)
                return QVariant();
            // Null is unticked without being compared, and so is a value that matches neither
            // state: with "Y" as checkedValue and no grayedValue, "N", "X" and null all look the
            // same.
            if (value.isNull())
                return Qt::Unchecked;
            if (db::compareValues(value, column.checkedValue) == 0)
                return Qt::Checked;
            if (column.grayedValue && db::compareValues(value, *column.grayedValue) == 0)
                return Qt::PartiallyChecked;
            return Qt::Unchecked;
        case Qt::TextAlignmentRole:
            // Right alignment is for numbers shown as numbers; a numeric key shown as lookup or
            // choice text keeps the default.
            if (field->isNumeric() && !column.check && !column.lookupDataSet && column.items.empty())
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant();
        default:
            return QVariant();
        }
    } catch (const std::exception &) {
        return QVariant(); // a lookup over a dataset without the named fields shows nothing
    }
}

// Returns true only when the action ran to its end. Abort is caught first and gives false with no
// message; other standard exceptions are reported.
bool DataSetModel::guarded(const std::function<void()> &action)
{
    QString message;
    try {
        action();
        return true;
    } catch (const db::Abort &) {
        return false;
    } catch (const db::DbError &e) {
        message = e.message();
    } catch (const std::exception &e) {
        message = QString::fromLocal8Bit(e.what());
    }
    // A refused value is never dropped without a word: a view that handles no refusals shows it.
    if (isSignalConnected(QMetaMethod::fromSignal(&DataSetModel::editFailed)))
        emit editFailed(message);
    else
        messageBox(message, applicationTitle(), MbOk | MbIconError);
    return false;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    Field *field = fieldAt(index.column());
    const DataSetColumn column = columnAt(index.column());
    if (!field || column.readOnly)
        return false;
    Value stored;
    if (column.check && role == Qt::CheckStateRole) {
        const int state = value.toInt();
        // A partially checked state without a grayedValue is stored as uncheckedValue.
        stored = state == Qt::Checked                                  ? column.checkedValue
                 : state == Qt::PartiallyChecked && column.grayedValue ? *column.grayedValue
                                                                       : column.uncheckedValue;
    } else if (!column.check && role == Qt::EditRole)
        stored = Value::fromVariant(value);
    else
        return false;
    const int row = index.row();
    return guarded([&] {
        // Model rows count from 0 and record numbers from 1, so row 4 is record 5.
        if (m_dataSet->currentRow() != row)
            m_dataSet->setRecNo(row + 1);
        // Read before edit() changes the state. If an edit was already under way, cancelling after
        // a refused value would also discard the other fields typed into that record.
        const bool started = m_dataSet->state() == db::DataSetState::Browse;
        m_dataSet->edit();
        try {
            field->setValue(stored);
        } catch (...) {
            // The record is as it was: the refused value started no change of its own.
            if (started)
                m_dataSet->cancel();
            // Passed on so that guarded() reports the refusal and setData() returns false.
            throw;
        }
    });
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_rowsDraggable)
        result |= Qt::ItemIsDragEnabled;
    const Field *field = fieldAt(index.column());
    const DataSetColumn column = columnAt(index.column());
    if (!field || column.readOnly || field->readOnly())
        return result;
    // A check column is ticked in place and never gets the editable flag, so views open no text
    // editor on it.
    if (column.check)
        return result | Qt::ItemIsUserCheckable | (column.grayedValue ? Qt::ItemIsUserTristate : Qt::NoItemFlags);
    return result | Qt::ItemIsEditable;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const DataSetColumn column = columnAt(section);
    // The caption comes first, then the field's label, then the bare field name when the dataset
    // has no such field.
    if (!column.caption.isEmpty())
        return column.caption;
    const Field *field = fieldAt(section);
    return field ? field->displayLabel() : column.fieldName;
}

bool DataSetModel::submit()
{
    // With no edit or insert pending there is nothing to post, which counts as success.
    if (!m_dataSet || (m_dataSet->state() != db::DataSetState::Edit && m_dataSet->state() != db::DataSetState::Insert))
        return true;
    // The view submits when its cursor moves; a new row nothing was typed into yet waits for it.
    if (m_dataSet->state() == db::DataSetState::Insert && !m_dataSet->modified())
        return true;
    return guarded([this] { m_dataSet->post(); });
}

void DataSetModel::revert()
{
    if (m_dataSet)
        guarded([this] { m_dataSet->cancel(); });
}

DataSetColumn readOnlyColumn(const QString &fieldName, const QString &caption, const QString &displayFormat)
{
    DataSetColumn column;
    column.fieldName = fieldName;
    column.caption = caption;
    column.displayFormat = displayFormat;
    // This makes flags() withhold editing and setData() refuse the column.
    column.readOnly = true;
    return column;
}

} // namespace vh::ui
