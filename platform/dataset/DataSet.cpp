/*
 * Keeps a table of records in memory with a current row, and carries it through opening,
 * scrolling, editing and closing. m_records owns the records, while m_view holds plain pointers to
 * those that pass the range and filter, in sort order; a record must leave the view before it is
 * destroyed. Changes are made on m_edit, a copy of the current record that post writes back and
 * cancel throws away. Fields read and write through activeRecord, so the same Field serves the
 * current row, the edit copy and a record being calculated or filtered. Scrolling first settles a
 * pending edit through checkBrowseMode.
 */
#include "platform/dataset/DataSet.h"

#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/RecordScope.h"
#include "platform/dataset/ValueOrder.h"
#include "platform/db/DbError.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace vh::db {

DataSet::DataSet(QObject *parent) : QObject(parent) {}

DataSet::~DataSet()
{
    // The update object may outlive this dataset, so its back pointer is cleared, but only if it
    // has not been given to another dataset since.
    if (m_updateObject && m_updateObject->m_dataSet == this)
        m_updateObject->m_dataSet = nullptr;
}

// ---- fields ----

Field *DataSet::findField(const QString &name) const
{
    for (const auto &f : m_fields)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field &DataSet::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw DbError(QStringLiteral("Поле '%1' не найдено").arg(name));
}

// Allowed only while closed, because existing records have no cell for the new field. It goes at
// the end: calculated fields always follow the data fields, and tests against m_dataFieldCount
// depend on that.
Field &DataSet::addCalculatedField(const QString &name, FieldType type, int size)
{
    checkInactive();
    if (findField(name))
        throw DbError(QStringLiteral("Поле '%1' уже есть").arg(name));
    m_fields.push_back(std::make_unique<Field>(this, FieldDef{name, type, size}, FieldKind::Calculated));
    m_fields.back()->m_index = fieldCount() - 1;
    return *m_fields.back();
}

// Reopening with the columns it had, the usual case, keeps every field where it is.
bool DataSet::hasDataFieldsNamed(const std::vector<FieldDef> &defs) const
{
    const auto count = static_cast<int>(defs.size());
    if (count != m_dataFieldCount || count > fieldCount())
        return false;
    // The names are compared with their case here, so a column that changed only its case takes
    // the longer path in setDataFields.
    for (int i = 0; i < count; ++i)
        if (!m_fields[i] || m_fields[i]->isCalculated() || m_fields[i]->fieldName() != defs[i].name)
            return false;
    return std::all_of(m_fields.begin() + count, m_fields.end(),
                       [](const std::unique_ptr<Field> &f) { return f && f->isCalculated(); });
}

// Reuses the Field objects of columns that keep their names, so pointers to them stay valid across
// a reopening. Fields of vanished columns are destroyed with the old list, and calculated fields
// move behind the new columns.
void DataSet::setDataFields(const std::vector<FieldDef> &defs)
{
    if (hasDataFieldsNamed(defs)) {
        for (size_t i = 0; i < defs.size(); ++i)
            m_fields[i]->redefine(defs[i]);
        return;
    }
    std::vector<std::unique_ptr<Field>> old = std::move(m_fields);
    std::vector<std::unique_ptr<Field>> calculated;
    m_fields.clear();
    // Names compare without case; hashing their folded forms keeps thousands of like-named
    // fields linear.
    QHash<QString, std::unique_ptr<Field> *> reusable;
    // The hash holds pointers to the slots of the old list, which is not resized below. A slot
    // becomes null once its field has been taken.
    for (auto &f : old) {
        if (f && f->isCalculated())
            calculated.push_back(std::move(f));
        else if (f)
            reusable.emplace(f->fieldName().toCaseFolded(), &f);
    }
    QSet<QString> taken;
    QHash<QString, int> nextSuffix;
    for (const FieldDef &given : defs) {
        FieldDef def = given;
        // Columns named ID, ID and id become ID, ID_1 and id_2. The counter is shared by all
        // spellings of a name, so each search goes on where the last one stopped.
        int &suffix = nextSuffix[given.name.toCaseFolded()]; // the suffixes below are all taken
        while (taken.contains(def.name.toCaseFolded()))
            def.name = given.name + QStringLiteral("_%1").arg(++suffix);
        taken.insert(def.name.toCaseFolded());
        auto same = reusable.find(def.name.toCaseFolded());
        // The second test passes over a slot whose field has already been moved out.
        if (same != reusable.end() && **same) {
            (**same)->redefine(def);
            m_fields.push_back(std::move(**same));
        } else {
            m_fields.push_back(std::make_unique<Field>(this, def, FieldKind::Data));
        }
    }
    // Counted before the calculated fields are added back, so it covers the data fields alone.
    m_dataFieldCount = fieldCount();
    for (auto &f : calculated)
        m_fields.push_back(std::move(f));
    for (int i = 0; i < fieldCount(); ++i)
        m_fields[i]->m_index = i;
}

// Takes names separated by semicolons, with spaces around them allowed. An unknown name throws
// through fieldByName.
std::vector<int> DataSet::fieldIndexes(const QString &names) const
{
    std::vector<int> result;
    for (const QString &name : names.split(u';', Qt::SkipEmptyParts))
        result.push_back(fieldByName(name.trimmed()).index());
    return result;
}

// ---- the active record ----

Record *DataSet::activeRecord() const
{
    // The order matters: a record pinned by a RecordScope comes before the edit copy, and the copy
    // before the stored row. Without it, calculating or filtering another record during an edit
    // would read the edited one.
    if (m_override)
        return m_override;
    if (m_edit)
        return m_edit.get();
    if (m_current >= 0 && m_current < recordCount())
        return m_view[m_current];
    return nullptr;
}

Value DataSet::activeValue(int index) const
{
    Record *r = activeRecord();
    return r ? r->values.at(index) : Value();
}

Value DataSet::activeOldValue(int index) const
{
    Record *r = activeRecord();
    if (!r)
        return Value();
    // Calculated fields keep no original, so their present value is returned.
    return index < m_dataFieldCount ? r->oldValue(index) : r->values.at(index);
}

// Gives no value for a data field that nobody has assigned, which lets a caller tell an untouched
// field from one set to null. Calculated fields always report their value.
std::optional<Value> DataSet::activeNewValue(int index) const
{
    Record *r = activeRecord();
    if (!r)
        return std::nullopt;
    if (index >= m_dataFieldCount || r->isAssigned(index))
        return r->values.at(index);
    return std::nullopt;
}

void DataSet::setActiveValue(const Field &field, const Value &v)
{
    const int i = field.index();
    // During calculation only calculated fields may be set, and the value goes straight to the
    // pinned record. Neither the modified mark nor a recalculation follows, since the latter would
    // call the handler again without end.
    if (m_state == DataSetState::CalcFields) {
        if (!field.isCalculated())
            throw DbError(QStringLiteral("Поле '%1' нельзя изменить при расчёте").arg(field.fieldName()));
        m_override->values.set(i, v);
        return;
    }
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DbError(QStringLiteral("Набор данных не в режиме вставки или редактирования"));
    if (field.readOnly())
        throw DbError(QStringLiteral("Поле '%1' нельзя изменить").arg(field.fieldName()));
    // The value is stored before calculate runs, so the handler sees the new one, and rowChanged
    // comes last, when the calculated fields agree with it.
    m_edit->values.set(i, v);
    m_edit->markAssigned(i, m_dataFieldCount);
    m_modified = true;
    calculate(*m_edit);
    emit rowChanged(m_current);
}

void DataSet::calculate(Record &record)
{
    if (m_dataFieldCount == fieldCount())
        return;
    // Cleared first, so a field that the handler leaves alone ends up empty instead of keeping the
    // result of an earlier calculation.
    record.values.clearFrom(m_dataFieldCount);
    if (onCalcFields) {
        RecordScope scope(*this, &record, DataSetState::CalcFields);
        onCalcFields(*this);
    }
}

Value DataSet::valueAt(int row, int fieldIndex) const
{
    // The row being edited shows the edit copy; the stored record keeps its former values until
    // post.
    const Record *r = (row == m_current && m_edit) ? m_edit.get() : m_view.at(row);
    return r->values.at(fieldIndex);
}

UpdateStatus DataSet::statusAt(int row) const
{
    return m_view.at(row)->status;
}

// ---- records and the view ----

std::unique_ptr<Record> DataSet::newRecord() const
{
    auto r = std::make_unique<Record>();
    r->values.resize(fieldCount());
    return r;
}

// Only stores the record. It appears among the rows when rebuildView next runs, as it does at the
// end of open.
void DataSet::addFetchedRecord(RecordValues dataValues)
{
    dataValues.resize(fieldCount()); // values past the data fields give way to the calculated ones
    auto r = std::make_unique<Record>();
    r->id = m_nextId++;
    r->values = std::move(dataValues);
    calculate(*r);
    m_records.push_back(std::move(r));
}

void DataSet::clearRecords()
{
    m_edit.reset();
    m_modified = false;
    // The view goes before the records because its pointers lead into them.
    m_view.clear();
    m_records.clear();
    m_current = -1;
    m_bof = m_eof = true;
}

// The range applies whether or not filtering is on. With filtering on, the expression and the
// handler must both accept the record.
bool DataSet::passes(Record &record)
{
    if (m_rangeEmpty)
        return false;
    for (size_t k = 0; k < m_rangeFields.size(); ++k)
        if (compareValues(record.values.at(m_rangeFields[k]), m_rangeValues[k]) != 0)
            return false;
    if (!m_filtered)
        return true;
    if (m_filterExpr && !m_filterExpr->accepts(record.values))
        return false;
    if (onFilterRecord) {
        // Makes this record the active one while the handler runs, so that its field reads give
        // this record's values and not those of the current row.
        RecordScope scope(*this, &record, DataSetState::Filter);
        return onFilterRecord(*this);
    }
    return true;
}

// The first key that differs decides. Records equal in all keys are not less than one another, so
// the stable sort leaves them in the order of m_records.
bool DataSet::lessThan(const Record &a, const Record &b) const
{
    for (const SortKey &key : m_sortKeys) {
        int c = compareValues(a.values[key.field], b.values[key.field], key.caseInsensitive);
        if (c != 0)
            return key.descending ? c > 0 : c < 0;
    }
    return false;
}

bool DataSet::inSortOrder(int row) const
{
    const Record &r = *m_view[row];
    // Comparing with the two neighbours is enough, since the rest of the view is already sorted
    // and only this row has changed.
    return (row == 0 || !lessThan(r, *m_view[row - 1])) && (row + 1 >= recordCount() || !lessThan(*m_view[row + 1], r));
}

void DataSet::bindFilter()
{
    // The expression works with field positions, so it is bound again whenever the fields may have
    // moved. A name that is not found is reported as -1.
    if (m_filtered && m_filterExpr)
        m_filterExpr->bind([this](const QString &name) {
            Field *f = findField(name);
            return f ? f->index() : -1;
        });
}

// Filters and sorts the view anew and tells whether masterRecordChanged was emitted, which open
// uses to avoid a second signal.
bool DataSet::rebuildView(bool keepCurrent)
{
    bindFilter();
    // The row is remembered by its id because its position may change. 0 stands for having no
    // current row.
    const quint64 before = (m_current >= 0 && m_current < recordCount()) ? m_view[m_current]->id : 0;
    emit aboutToReset();
    m_view.clear();
    for (auto &r : m_records)
        if (r->status != UpdateStatus::Deleted && passes(*r))
            m_view.push_back(r.get());
    if (!m_sortKeys.empty())
        std::stable_sort(m_view.begin(), m_view.end(), [this](const Record *a, const Record *b) { return lessThan(*a, *b); });
    m_current = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    if (keepCurrent) {
        // A record that no longer passes is not found, and the first row, chosen above, stays
        // current.
        auto it = std::find_if(m_view.begin(), m_view.end(), [&](const Record *r) { return r->id == before; });
        if (it != m_view.end()) {
            m_current = static_cast<int>(it - m_view.begin());
            m_bof = m_eof = false;
        }
    }
    emit resetDone();
    emit currentRowChanged(m_current);
    const quint64 after = m_current >= 0 ? m_view[m_current]->id : 0;
    if (after == before)
        return false;
    emit masterRecordChanged();
    return true;
}

void DataSet::setSortKeys(std::vector<SortKey> keys)
{
    m_sortKeys = std::move(keys);
    if (active()) {
        checkBrowseMode();
        rebuildView(true);
    }
}

// Only stores the range; the rows change when the view is next rebuilt. The same values are later
// filled into inserted records.
void DataSet::setRange(std::vector<int> fields, std::vector<Value> values, bool empty)
{
    m_rangeFields = std::move(fields);
    m_rangeValues = std::move(values);
    m_rangeEmpty = empty;
}

// Separates two kinds of news: currentRowChanged follows the row number, masterRecordChanged the
// identity of the record there.
void DataSet::setCurrent(int row)
{
    const quint64 before = (m_current >= 0 && m_current < recordCount()) ? m_view[m_current]->id : 0;
    const int oldRow = m_current;
    m_current = row;
    if (oldRow != row)
        emit currentRowChanged(row);
    const quint64 after = row >= 0 ? m_view[row]->id : 0;
    if (after != before)
        emit masterRecordChanged();
}

void DataSet::removeViewRow(int row)
{
    emit rowAboutToBeRemoved(row);
    m_view.erase(m_view.begin() + row);
    // Removing the last of 5 rows moves the current row from 4 to 3, and removing the only row
    // gives -1. The callers emit currentRowChanged themselves.
    if (m_current >= recordCount())
        m_current = recordCount() - 1;
    emit rowRemoved(row);
}

// Destroys the record, so removeViewRow must have taken it out of the view before this.
void DataSet::removeRecord(Record *record)
{
    auto it = std::find_if(m_records.begin(), m_records.end(), [&](const auto &r) { return r.get() == record; });
    if (it != m_records.end())
        m_records.erase(it);
}

// ---- state and events ----

void DataSet::fire(const Event &event)
{
    if (event)
        event(*this);
}

void DataSet::setState(DataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void DataSet::checkActive() const
{
    if (!active())
        throw DbError(QStringLiteral("Нельзя выполнить эту операцию на закрытом наборе данных"));
}

void DataSet::checkInactive() const
{
    if (active())
        throw DbError(QStringLiteral("Нельзя выполнить эту операцию на открытом наборе данных"));
}

void DataSet::checkCanModify() const
{
    if (!canModify())
        throw DbError(QStringLiteral("Нельзя изменить набор данных только для чтения"));
}

void DataSet::open()
{
    if (active())
        return;
    fire(beforeOpen);
    ++m_generation;
    clearRecords();
    try {
        // The master's values are put in place first, so that internalOpen can already fetch with
        // them.
        applyMasterValues();
        internalOpen();
        // Binding inside the try block means that a filter which cannot be bound fails the opening
        // while the dataset is still inactive, with its fetched records cleared.
        bindFilter();
    } catch (...) {
        clearRecords();
        throw;
    }
    setState(DataSetState::Browse);
    const bool told = rebuildView(false);
    fire(afterOpen);
    fire(afterScroll);
    if (!told)
        emit masterRecordChanged(); // an empty dataset is news to its details too
}

void DataSet::close()
{
    if (!active())
        return;
    fire(beforeClose);
    emit aboutToReset();
    internalClose();
    // An edit still pending at this point is dropped together with the records, not posted.
    clearRecords();
    setState(DataSetState::Inactive);
    emit resetDone();
    fire(afterClose);
    emit masterRecordChanged();
}

void DataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    if (m_view.empty())
        return;
    Record *record = m_view[m_current];
    // Works on a copy of the data fields, so the record stays as it was when the refresh fails or
    // returns false.
    std::vector<Value> data = record->values.toVector(m_dataFieldCount);
    bool refreshed = false;
    {
        // Pins the record for the duration of the call only; the inner block ends the scope before
        // the values are written back.
        RecordScope scope(*this, record, m_state);
        refreshed = internalRefreshRecord(data);
    }
    if (!refreshed)
        return;
    // The result may be shorter or longer than the field list; missing places are filled with
    // empty values.
    data.resize(m_dataFieldCount);
    for (int i = 0; i < m_dataFieldCount; ++i)
        record->values.set(i, data[i]);
    record->settle();
    // A record that has not yet been applied as an insert stays Inserted, since it would otherwise
    // be taken for one that already exists.
    if (record->status != UpdateStatus::Inserted)
        record->status = UpdateStatus::Unmodified;
    calculate(*record);
    emit rowChanged(m_current);
    emit masterRecordChanged();
}

// The base class has nothing to fetch from, and false leaves the row untouched.
bool DataSet::internalRefreshRecord(std::vector<Value> &)
{
    return false;
}

void DataSet::applyRecord(UpdateKind kind)
{
    // Without an update object the change stays in memory only.
    if (m_updateObject)
        m_updateObject->apply(kind);
}

// ---- navigation ----

void DataSet::scrollTo(int row, bool atBof, bool atEof)
{
    // Both flags are set before setCurrent, which emits signals whose receivers may ask for them.
    m_bof = atBof;
    m_eof = atEof;
    setCurrent(row);
}

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    fire(beforeScroll);
    scrollTo(isEmpty() ? -1 : 0, true, isEmpty());
    fire(afterScroll);
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    fire(beforeScroll);
    // On an empty dataset recordCount() - 1 is -1, the mark for no current row, and both flags are
    // set.
    scrollTo(recordCount() - 1, isEmpty(), true);
    fire(afterScroll);
}

void DataSet::next()
{
    moveBy(1);
}

void DataSet::prior()
{
    moveBy(-1);
}

// Returns how many rows it really moved, with a sign, which is less than asked for near either
// end.
int DataSet::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    fire(beforeScroll);
    if ((distance > 0 && m_eof) || (distance < 0 && m_bof) || distance == 0)
        return 0;
    // The inner max keeps the upper bound at 0 for an empty dataset, as std::clamp needs bounds
    // that are in order.
    const int target = std::clamp(m_current + distance, 0, std::max(recordCount() - 1, 0));
    const int moved = target - m_current;
    // With 10 rows and row 8 current, a move by 5 ends at row 9, returns 1 and sets the end flag
    // because 13 is past the last row. A move by 1 also ends at row 9 but leaves the flag clear;
    // only the next attempt sets it.
    scrollTo(isEmpty() ? -1 : target, isEmpty() || m_current + distance < 0,
             isEmpty() || m_current + distance >= recordCount());
    fire(afterScroll);
    return moved;
}

void DataSet::setRecNo(int recNo)
{
    checkActive();
    // Numbers are counted from 1. One out of range is ignored, and so is the present one, for
    // which moveBy would still fire beforeScroll.
    if (recNo >= 1 && recNo <= recordCount() && recNo != this->recNo())
        moveBy(recNo - this->recNo());
}

// ---- editing ----

void DataSet::checkBrowseMode()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        // An edit with changes is posted and an untouched one cancelled, so an inserted row that
        // nobody filled in disappears again. If post throws, the caller's operation does not go
        // ahead.
        if (m_modified)
            post();
        else
            cancel();
    }
}

void DataSet::edit()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    if (isEmpty()) {
        insert();
        return;
    }
    checkCanModify();
    fire(beforeEdit);
    // Edits go to a copy, so cancelling needs no undoing. The copy keeps its original values
    // before a field is changed, for activeOldValue to return.
    m_edit = std::make_unique<Record>(*m_view[m_current]);
    m_edit->keepOriginal(m_dataFieldCount);
    m_modified = false;
    setState(DataSetState::Edit);
    fire(afterEdit);
}

void DataSet::insert()
{
    beginInsertAppend(false);
}

void DataSet::append()
{
    beginInsertAppend(true);
}

// Puts an empty record into the rows at once and then edits a copy of it, as edit does. Until
// post, that placeholder stands for the new row in the view.
void DataSet::beginInsertAppend(bool append)
{
    checkActive();
    checkBrowseMode();
    checkCanModify();
    fire(beforeInsert);
    fire(beforeScroll);
    auto owned = newRecord();
    owned->id = m_nextId++;
    // The plain pointer stays valid after the move below, since only the ownership changes hands.
    Record *record = owned.get();
    int row = recordCount();
    if (!append && !isEmpty()) {
        row = m_current;
        Record *here = m_view[m_current];
        auto at = std::find_if(m_records.begin(), m_records.end(), [&](const auto &r) { return r.get() == here; });
        // The record also goes before the current one in m_records, so an unsorted view has it in
        // the same place after a rebuild.
        m_records.insert(at, std::move(owned));
    } else {
        m_records.push_back(std::move(owned));
    }
    emit rowAboutToBeInserted(row);
    m_view.insert(m_view.begin() + row, record);
    m_current = row;
    m_bof = m_eof = false;
    emit rowInserted(row);
    m_edit = std::make_unique<Record>(*record);
    m_edit->keepOriginal(m_dataFieldCount);
    setState(DataSetState::Insert);
    emit currentRowChanged(row);
    try {
        // The new record takes the range's values, since passes would otherwise drop it from the
        // rows when it is posted.
        for (size_t k = 0; k < m_rangeFields.size(); ++k) {
            m_edit->values.set(m_rangeFields[k], m_rangeValues[k]);
            m_edit->markAssigned(m_rangeFields[k], m_dataFieldCount);
        }
        calculate(*m_edit);
        initRecord();
        fire(onNewRecord);
    } catch (...) {
        // A failing handler must not leave a half-made row behind, so the placeholder is removed
        // as well.
        discardEdit();
        throw;
    }
    // Values set by initRecord and onNewRecord do not count as changes. checkBrowseMode thus
    // cancels a new row that has only its defaults.
    m_modified = false;
    fire(afterInsert);
    fire(afterScroll);
    emit masterRecordChanged();
}

// Ends an edit without firing before or after events, for cancel and for an insertion that failed.
// After an edit the stored row simply shows again; after an insertion the placeholder goes too.
void DataSet::discardEdit()
{
    if (!m_edit)
        return;
    const bool inserting = m_state == DataSetState::Insert;
    m_edit.reset();
    m_modified = false;
    setState(DataSetState::Browse);
    if (!inserting) {
        emit rowChanged(m_current);
        return;
    }
    const int row = m_current;
    Record *placeholder = m_view[row];
    removeViewRow(row);
    removeRecord(placeholder);
    // The row that was current before insert() is found at the same number again. After append()
    // there is none, so the last row is taken, or -1 when nothing is left.
    m_current = std::min(row, recordCount() - 1);
    m_bof = m_eof = isEmpty();
    emit currentRowChanged(m_current);
}

void DataSet::cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    fire(beforeCancel);
    // Noted before discardEdit, which sets the state back to Browse. Cancelling an edit leaves the
    // same record current, so only an insertion reports a scroll.
    const bool inserting = m_state == DataSetState::Insert;
    discardEdit();
    fire(afterCancel);
    if (inserting) {
        fire(afterScroll);
        emit masterRecordChanged();
    }
}

void DataSet::post()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    fire(beforePost);
    const bool inserting = m_state == DataSetState::Insert;
    // Applied before the stored record is touched. If it throws, the edit stays open with its
    // values and can be corrected or cancelled.
    if (!m_cachedUpdates)
        applyRecord(inserting ? UpdateKind::Insert : UpdateKind::Modify);
    Record *record = m_view[m_current];
    if (m_cachedUpdates)
        record->keepOriginal(m_dataFieldCount);
    record->values = m_edit->values;
    if (m_cachedUpdates) {
        // Fields marked since the edit began (a rolled-back apply) stay marked.
        for (int i = 0; i < m_dataFieldCount; ++i)
            if (m_edit->isAssigned(i))
                record->markAssigned(i, m_dataFieldCount);
        // A later edit of an Inserted record matches neither branch and leaves it Inserted, so it
        // is still applied as one insert.
        if (inserting)
            record->status = UpdateStatus::Inserted;
        else if (record->status == UpdateStatus::Unmodified)
            record->status = UpdateStatus::Modified;
    } else {
        // Nothing is left to apply later, so the record gives up its kept originals and marks.
        record->settle();
    }
    m_edit.reset();
    m_modified = false;
    setState(DataSetState::Browse);
    placeAfterPost(record);
    fire(afterPost);
    emit masterRecordChanged();
}

// A posted record leaves the rows when it no longer passes, and moves to its place in the order.
void DataSet::placeAfterPost(Record *record)
{
    const int row = m_current;
    // The record only leaves the view. It stays in m_records and shows again once the filter or
    // range lets it pass.
    if (!passes(*record)) {
        removeViewRow(row);
        m_bof = m_eof = isEmpty();
        emit currentRowChanged(m_current);
        return;
    }
    if (m_sortKeys.empty() || inSortOrder(row)) {
        emit rowChanged(row);
        return;
    }
    emit aboutToReset();
    // Taken out before the search, since upper_bound needs the remaining rows to be sorted. The
    // record then lands after those with equal keys.
    m_view.erase(m_view.begin() + row);
    auto at = std::upper_bound(m_view.begin(), m_view.end(), record,
                               [this](const Record *a, const Record *b) { return lessThan(*a, *b); });
    m_current = static_cast<int>(at - m_view.begin());
    m_view.insert(at, record);
    emit resetDone();
    emit currentRowChanged(m_current);
}

void DataSet::deleteRecord()
{
    checkActive();
    // A row that was never posted has nothing to delete, so cancelling the insertion removes it.
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (isEmpty())
        throw DbError(QStringLiteral("Нельзя выполнить эту операцию на пустом наборе данных"));
    checkCanModify();
    fire(beforeDelete);
    fire(beforeScroll);
    if (m_state == DataSetState::Edit) {
        m_edit.reset();
        m_modified = false;
        setState(DataSetState::Browse);
    }
    Record *record = m_view[m_current];
    // Applied before the row is removed, so a failure leaves the row where it was.
    if (!m_cachedUpdates)
        applyRecord(UpdateKind::Delete);
    // Kept aside because the record may be destroyed below, before the comparison at the end.
    const quint64 before = record->id;
    removeViewRow(m_current);
    // A cached insertion that is deleted again leaves no trace. Other cached records are kept with
    // the status Deleted, out of view, so that the deletion can still be applied.
    if (!m_cachedUpdates || record->status == UpdateStatus::Inserted)
        removeRecord(record);
    else
        record->status = UpdateStatus::Deleted;
    m_bof = m_eof = isEmpty();
    emit currentRowChanged(m_current);
    fire(afterDelete);
    fire(afterScroll);
    if (m_current < 0 || m_view[m_current]->id != before)
        emit masterRecordChanged();
}

void DataSet::appendRecord(const std::vector<Value> &values)
{
    append();
    try {
        // Values beyond the data fields are ignored, and fields without a value keep what the
        // insertion gave them.
        for (size_t i = 0; i < values.size() && static_cast<int>(i) < m_dataFieldCount; ++i)
            m_fields[i]->setValue(values[i]);
        post();
    } catch (...) {
        // Removes the unfinished row. If the failure came after post had already returned to
        // Browse, cancel does nothing and the row stays.
        cancel();
        throw;
    }
}

} // namespace vh::db
