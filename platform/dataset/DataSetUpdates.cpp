// Cached updates, the update object and the master link.
#include "platform/dataset/DataSet.h"
#include "platform/dataset/RecordScope.h"
#include "platform/db/DbError.h"

#include <algorithm>

namespace vh::db {

UpdateObject::~UpdateObject()
{
    if (m_dataSet && m_dataSet->m_updateObject == this)
        m_dataSet->m_updateObject = nullptr;
}

void UpdateObject::setDataSet(DataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    // The old dataset's pointer is cleared only if it still names this object, so a link it has
    // since made to another update object survives.
    if (m_dataSet && m_dataSet->m_updateObject == this)
        m_dataSet->m_updateObject = nullptr;
    // Set before the call below: setUpdateObject then sees that the link back is already there and
    // does not call setDataSet again. The two setters keep both pointers in step this way,
    // whichever is called first.
    m_dataSet = dataSet;
    if (dataSet && dataSet->m_updateObject != this)
        dataSet->setUpdateObject(this);
}

// ---- cached updates ----

void DataSet::setCachedUpdates(bool cached)
{
    if (m_cachedUpdates == cached)
        return;
    // Leaving cached mode discards the pending changes instead of writing them; call applyUpdates
    // first to keep them.
    if (!cached && active() && updatesPending())
        cancelUpdates();
    m_cachedUpdates = cached;
}

bool DataSet::updatesPending() const
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        if (m_cachedUpdates && m_modified)
            return true;
    // Scans m_records rather than m_view, so a change to a record that the filter hides counts
    // too.
    return std::any_of(m_records.begin(), m_records.end(), [](const auto &r) { return r->pending(); });
}

UpdateStatus DataSet::updateStatus() const
{
    if (m_state == DataSetState::Insert)
        return UpdateStatus::Inserted;
    Record *r = activeRecord();
    return r ? r->status : UpdateStatus::Unmodified;
}

void DataSet::applyUpdates()
{
    checkActive();
    if (!m_cachedUpdates)
        throw DbError(QStringLiteral("Набор данных не в режиме кэширования изменений"));
    if (m_applying)
        throw DbError(QStringLiteral("Изменения набора данных уже сохраняются"));
    // Comes before the pending test so that a modified record still being edited is posted and
    // written along with the others.
    checkBrowseMode();
    if (!updatesPending())
        return;
    // Outside the try block: if it throws, nothing has been written, m_applying is still false and
    // abortApplyUpdates is not called.
    const bool held = beginApplyUpdates();
    m_applying = true;
    try {
        // Changes are written in the order of m_records, not of the view, with inserts, edits and
        // deletes mixed. The loop leaves each status alone, so if the third of five changes fails,
        // the first two are still pending as well.
        for (const auto &owned : m_records) {
            Record *record = owned.get();
            if (!record->pending())
                continue;
            const UpdateKind kind = record->status == UpdateStatus::Inserted ? UpdateKind::Insert
                                    : record->status == UpdateStatus::Deleted ? UpdateKind::Delete
                                                                               : UpdateKind::Modify;
            // applyRecord works on the active record, so the scope makes each one active in turn
            // without moving the cursor, whether or not it is in the view.
            RecordScope scope(*this, record, m_state);
            applyRecord(kind);
        }
    } catch (...) {
        m_applying = false;
        try {
            abortApplyUpdates();
        } catch (...) {
            // The change's own error says more; the transaction's end still settles the rest.
        }
        throw;
    }
    m_applying = false;
    // Runs only after every write has succeeded, and before finishApplyUpdates, so that the
    // snapshots for a rollback are already in place by then.
    takeAppliedChanges(held);
    finishApplyUpdates();
}

// The records take the changes just written: at once, or kept restorable until the transaction ends.
void DataSet::takeAppliedChanges(bool held)
{
    if (!held)
        std::erase_if(m_records, [](const auto &r) { return r->status == UpdateStatus::Deleted; });
    for (const auto &owned : m_records) {
        Record *record = owned.get();
        if (!record->pending())
            continue;
        if (held) {
            // Only the first apply in a transaction takes a snapshot; later ones just add their
            // assigned marks to it. A record inserted and applied, then edited and applied again,
            // keeps the saved status Inserted, so a rollback makes it an insert again, not an
            // update of a row that is gone. The snapshot has to precede the status reset below.
            if (!record->applied) {
                record->applied = std::make_unique<AppliedChange>(
                    AppliedChange{record->status, record->oldValues(m_dataFieldCount), record->marks(m_dataFieldCount)});
            } else {
                for (int i = 0; i < m_dataFieldCount; ++i)
                    if (record->isAssigned(i))
                        record->applied->assigned[i] = true;
            }
            // A held delete keeps its record and its Deleted status, because a rollback needs it
            // back; confirmAppliedUpdates finally removes it.
            if (record->status == UpdateStatus::Deleted) {
                record->deleteApplied = true;
                continue;
            }
        }
        record->settle();
        record->status = UpdateStatus::Unmodified;
    }
}

void DataSet::confirmAppliedUpdates()
{
    std::erase_if(m_records, [](const auto &r) { return r->deleteApplied; });
    // Without its snapshot a record is passed over by restoreAppliedUpdates, so a later rollback
    // cannot revive changes already committed.
    for (const auto &record : m_records)
        record->applied.reset();
}

void DataSet::restoreAppliedUpdates()
{
    std::vector<const Record *> restored;
    // The index moves on only when the record stays, since erasing shifts the next one into its
    // place.
    for (size_t i = 0; i < m_records.size();) {
        Record *record = m_records[i].get();
        if (!record->applied) {
            ++i;
            continue;
        }
        const AppliedChange before = std::move(*record->applied);
        record->applied.reset();
        // An insert that never reached the database needs no delete either.
        if (before.status == UpdateStatus::Inserted && record->status == UpdateStatus::Deleted) {
            m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        record->deleteApplied = false;
        record->setOriginal(before.original);
        // Fields written in the lost transaction are marked again on top of any marks made since,
        // so the next apply covers both.
        for (int f = 0; f < m_dataFieldCount; ++f)
            if (before.assigned[f])
                record->markAssigned(f, m_dataFieldCount);
        // A record deleted in the meantime stays Deleted; with deleteApplied cleared, its delete
        // has to be written again.
        if (record->status != UpdateStatus::Deleted)
            record->status = before.status == UpdateStatus::Inserted ? UpdateStatus::Inserted : UpdateStatus::Modified;
        restored.push_back(record);
        ++i;
    }
    for (int row = 0; row < recordCount(); ++row)
        if (std::find(restored.begin(), restored.end(), m_view[row]) != restored.end())
            emit rowChanged(row);
}

void DataSet::cancelUpdates()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        cancel();
    // Remembers the id, not the pointer, because the loop may destroy the current record.
    const quint64 keep = (m_current >= 0) ? m_view[m_current]->id : 0;
    for (size_t i = 0; i < m_records.size();) {
        Record *record = m_records[i].get();
        // Inserts already applied are Unmodified by now and stay; only those not yet written are
        // dropped.
        if (record->status == UpdateStatus::Inserted) {
            m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (record->pending()) {
            record->revert();
            record->status = UpdateStatus::Unmodified;
            // Calculated fields are worked out again because the data values they draw on have
            // just gone back.
            calculate(*record);
        }
        ++i;
    }
    // The current row may have been one of the dropped inserts; keep it only when it survived.
    const bool survived = std::any_of(m_records.begin(), m_records.end(), [&](const auto &r) { return r->id == keep; });
    // m_view may still point to erased records until it is rebuilt, so the index must not be used
    // to reach one.
    if (!survived)
        m_current = -1;
    rebuildView(survived);
}

// ---- update object and master link ----

void DataSet::setUpdateObject(UpdateObject *updateObject)
{
    if (m_updateObject == updateObject)
        return;
    if (m_updateObject && m_updateObject->m_dataSet == this)
        m_updateObject->m_dataSet = nullptr;
    m_updateObject = updateObject;
    if (updateObject && updateObject->m_dataSet != this)
        updateObject->setDataSet(this);
}

void DataSet::setMasterSource(DataSet *master)
{
    if (master == m_master)
        return;
    if (master == this)
        throw DbError(QStringLiteral("Набор данных не может быть главным для самого себя"));
    disconnect(m_masterLink);
    disconnect(m_masterGone);
    m_master = master;
    if (master) {
        m_masterLink = connect(master, &DataSet::masterRecordChanged, this, &DataSet::onMasterRecordChanged);
        // Clears the pointer when the master is destroyed first; the rows stay as last selected.
        m_masterGone = connect(master, &QObject::destroyed, this, [this] { m_master = nullptr; });
    }
    // Takes effect at once, also when the link is removed, but only if this dataset is open.
    onMasterRecordChanged();
}

void DataSet::masterChanged()
{
    // An open edit is settled first, while the values of the previous master record still apply.
    checkBrowseMode();
    applyMasterValues();
    fire(beforeScroll);
    rebuildView(false);
    fire(afterScroll);
}

void DataSet::onMasterRecordChanged()
{
    if (active())
        masterChanged();
}

} // namespace vh::db
