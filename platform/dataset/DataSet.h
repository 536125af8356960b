#pragma once
#include "platform/dataset/Field.h"
#include "platform/dataset/Record.h"
#include "platform/dataset/UpdateObject.h"

#include <QObject>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vh::db {

class FilterExpression;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields, Filter };

// Thrown by an event handler (a before-event, a record check) to stop the operation without a
// message.
class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "operation aborted"; }
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false; // a text key matches the start of the field's text
};

// A saved position. Within one opening it names the record; after the dataset has been
// reopened it names the row at the same place.
class Bookmark {
public:
    bool isNull() const { return m_recordId == 0; }

private:
    friend class DataSet;
    quint64 m_generation = 0;
    quint64 m_recordId = 0;
    int m_row = -1;
};

// A cursor over a buffered set of records: fields with new and old values, navigation, search,
// filters, editing with before/after events, calculated fields, cached updates and a master link.
// Subclasses supply the rows (internalOpen) and write the changes (applyRecord).
class DataSet : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void(DataSet &)>;

    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit, beforePost, afterPost;
    Event beforeCancel, afterCancel, beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event onNewRecord;
    // Fills the calculated fields of the active record (the dataset is in CalcFields state).
    Event onCalcFields;
    // Decides whether the active record passes while the dataset is filtered.
    std::function<bool(DataSet &)> onFilterRecord;

    // Fields
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    Field &field(int index) const { return *m_fields.at(index); }
    Field *findField(const QString &name) const; // names compare ignoring case
    Field &fieldByName(const QString &name) const;
    // A calculated field, added while the dataset is closed; it survives reopening.
    Field &addCalculatedField(const QString &name, FieldType type, int size = 0);

    // Opening and closing
    void open();
    void close();
    bool active() const { return m_state != DataSetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    DataSetState state() const { return m_state; }
    // Re-reads the current record where the dataset knows how.
    void refresh();

    // Navigation
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_view.empty(); }
    int recordCount() const { return static_cast<int>(m_view.size()); }
    int recNo() const { return m_current + 1; } // 1-based; 0 when empty
    void setRecNo(int recNo);

    // Editing
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    // Appends a record with the given values of the first fields and posts it.
    void appendRecord(const std::vector<Value> &values);
    bool modified() const { return m_modified; }
    // Posts a modified record being edited, cancels an unmodified one.
    void checkBrowseMode();

    // Search: key fields separated by ";", one value per key field.
    bool locate(const QString &keyFields, const std::vector<Value> &keyValues, LocateOptions options = {});
    bool locate(const QString &keyFields, const Value &keyValue, LocateOptions options = {});
    // The result field of the first record with the key values, without moving; null when none.
    Value lookup(const QString &keyFields, const std::vector<Value> &keyValues, const QString &resultField) const;

    // Filtering by an expression ("PURP='X' AND TRIM(VAR_O) = ''") and by onFilterRecord.
    const QString &filter() const { return m_filterText; }
    void setFilter(const QString &text);
    bool filtered() const { return m_filtered; }
    void setFiltered(bool filtered);

    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark &bookmark) const;
    bool gotoBookmark(const Bookmark &bookmark);

    // Cached updates: posts and deletes stay in the dataset until applyUpdates writes them.
    // A failing change stops the apply with every change still pending (and, where the writes
    // go into a transaction, the writes before it undone). Writes into a transaction count as
    // saved only when it commits; its rollback makes them pending again.
    bool cachedUpdates() const { return m_cachedUpdates; }
    void setCachedUpdates(bool cached);
    void applyUpdates();
    // True while applyUpdates writes the changes.
    bool applyingUpdates() const { return m_applying; }
    void cancelUpdates();
    bool updatesPending() const;
    UpdateStatus updateStatus() const;
    UpdateObject *updateObject() const { return m_updateObject; }
    void setUpdateObject(UpdateObject *updateObject);

    // Texts longer than their field: refused (the default), or cut to the field's size where a
    // dataset's fields are widths a report reads and nobody types into.
    bool cutsLongTexts() const { return m_cutLongTexts; }
    void setCutsLongTexts(bool cut) { m_cutLongTexts = cut; }

    // Master link: the dataset follows the current record of its master.
    DataSet *masterSource() const { return m_master; }
    void setMasterSource(DataSet *master);

    // Row access for views: rows are the records that pass the filter, in the dataset's order.
    int currentRow() const { return m_current; }
    Value valueAt(int row, int fieldIndex) const;
    UpdateStatus statusAt(int row) const;

signals:
    void aboutToReset();
    void resetDone();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentRowChanged(int row);
    void stateChanged();
    // The master's current record is another one, or its values changed.
    void masterRecordChanged();

protected:
    // Defines the data fields and adds the rows (addFetchedRecord).
    virtual void internalOpen() = 0;
    virtual void internalClose() {}
    // Writes the change of the active record: on post and delete without cached updates, for
    // every change in applyUpdates with them. The default hands it to the update object.
    virtual void applyRecord(UpdateKind kind);
    // Re-reads the data values of the active record; false when there is no way to.
    virtual bool internalRefreshRecord(std::vector<Value> &dataValues);
    // Whether records may be edited, inserted and deleted.
    virtual bool canModify() const { return true; }
    // Around the writes of one applyUpdates. begin marks the point a failure returns to and
    // tells whether the written changes wait for a transaction to end (confirmAppliedUpdates,
    // restoreAppliedUpdates) instead of counting as saved at once; abort undoes the writes after
    // a failure; finish runs once the records have taken the writes.
    virtual bool beginApplyUpdates() { return false; }
    virtual void abortApplyUpdates() {}
    virtual void finishApplyUpdates() {}
    // The transaction of the written changes committed: they count as saved.
    void confirmAppliedUpdates();
    // It rolled back: the written changes are pending again.
    void restoreAppliedUpdates();
    // Fills a new record before onNewRecord runs.
    virtual void initRecord() {}
    // Takes what the dataset needs from the master's current record (a range, parameters).
    virtual void applyMasterValues() {}
    // The master's current record changed while the dataset is open: by default the rows are
    // selected again with applyMasterValues and the cursor goes to the first of them.
    virtual void masterChanged();

    // Field layout of the data fields; existing fields of the same name are kept, so pointers
    // to them stay valid across reopening.
    void setDataFields(const std::vector<FieldDef> &defs);
    bool hasDataFieldsNamed(const std::vector<FieldDef> &defs) const;
    int dataFieldCount() const { return m_dataFieldCount; }
    void addFetchedRecord(RecordValues dataValues);

    // Order of the rows by fields (ascending unless flagged), kept through edits.
    struct SortKey {
        int field;
        bool descending = false;
        bool caseInsensitive = false;
    };
    void setSortKeys(std::vector<SortKey> keys);
    // Rows restricted to those whose fields equal the values; none restricts nothing.
    void setRange(std::vector<int> fields, std::vector<Value> values, bool empty);

    const std::vector<std::unique_ptr<Record>> &records() const { return m_records; }
    void clearRecords();
    // Selects and orders the rows again; true when the current record is another one (the
    // master link has then been told).
    bool rebuildView(bool keepCurrent);
    void checkActive() const;
    void checkInactive() const;
    void checkCanModify() const;

private:
    friend class Field;
    friend class UpdateObject;
    Value activeValue(int index) const;
    Value activeOldValue(int index) const;
    std::optional<Value> activeNewValue(int index) const;
    void setActiveValue(const Field &field, const Value &v);
    Record *activeRecord() const;

    class RecordScope;
    void fire(const Event &event);
    void setState(DataSetState state);
    std::unique_ptr<Record> newRecord() const;
    void calculate(Record &record);
    bool passes(Record &record);
    void bindFilter();
    bool lessThan(const Record &a, const Record &b) const;
    bool inSortOrder(int row) const;
    std::vector<int> fieldIndexes(const QString &names) const;
    int bookmarkRow(const Bookmark &bookmark) const;
    int findRow(const std::vector<int> &fields, const std::vector<Value> &values, LocateOptions options) const;
    void beginInsertAppend(bool append);
    void removeViewRow(int row);
    void removeRecord(Record *record);
    void takeAppliedChanges(bool held);
    void discardEdit();
    void placeAfterPost(Record *record);
    void scrollTo(int row, bool atBof, bool atEof);
    void setCurrent(int row);
    void onMasterRecordChanged();

    std::vector<std::unique_ptr<Field>> m_fields;
    int m_dataFieldCount = 0;
    std::vector<std::unique_ptr<Record>> m_records; // in the order read or added
    std::vector<Record *> m_view;                   // rows that pass, in the dataset's order
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    DataSetState m_state = DataSetState::Inactive;
    std::unique_ptr<Record> m_edit;  // the edit buffer in Edit and Insert state
    Record *m_override = nullptr;    // the record under calculation, filter or apply
    bool m_modified = false;
    quint64 m_nextId = 1;
    quint64 m_generation = 0;

    QString m_filterText;
    std::unique_ptr<FilterExpression> m_filterExpr;
    bool m_filtered = false;
    std::vector<SortKey> m_sortKeys;
    std::vector<int> m_rangeFields;
    std::vector<Value> m_rangeValues;
    bool m_rangeEmpty = false;

    bool m_cachedUpdates = false;
    bool m_cutLongTexts = false;
    bool m_applying = false;
    UpdateObject *m_updateObject = nullptr;
    DataSet *m_master = nullptr;
    QMetaObject::Connection m_masterLink;
    QMetaObject::Connection m_masterGone;
};

} // namespace vh::db
