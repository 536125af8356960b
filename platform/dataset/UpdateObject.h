#pragma once
#include <QString>

namespace vh::db {

class DataSet;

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

private:
    friend class DataSet;
    DataSet *m_dataSet = nullptr;
};

} // namespace vh::db
