#pragma once
#include <QString>

namespace vh::db {

class DataSet;
class Transaction;

// The order of the kinds is that of an update object's statements.
enum class UpdateKind { Modify, Insert, Delete };

// What a dataset hands its posted, inserted and deleted records to. Attaching either side
// (DataSet::setUpdateObject or UpdateObject::setDataSet) links both.
class UpdateObject {
public:
    UpdateObject() = default;
    UpdateObject(const UpdateObject &) = delete;
    UpdateObject &operator=(const UpdateObject &) = delete;
    virtual ~UpdateObject();

    DataSet *dataSet() const { return m_dataSet; }
    virtual void setDataSet(DataSet *dataSet);

    // Writes the change of the dataset's active record.
    virtual void apply(UpdateKind kind) = 0;
    // The statement that re-reads the current record; empty when there is none.
    virtual QString refreshStatement() const { return QString(); }
    // The transaction the changes are written in; none when it is the dataset's own.
    virtual Transaction *writeTransaction() const { return nullptr; }
    // Whether the object commits its write transaction after each write. A cached apply then
    // commits once, after its last change.
    virtual bool commitsEachWrite() const { return false; }

private:
    friend class DataSet;
    DataSet *m_dataSet = nullptr;
};

} // namespace vh::db
