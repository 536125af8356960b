#pragma once
#include "platform/dataset/DataSet.h"

namespace vh::db {

// Makes one record the active one for a calculation, a filter test or an apply.
class DataSet::RecordScope {
public:
    RecordScope(DataSet &dataSet, Record *record, DataSetState state)
        : m_dataSet(dataSet), m_record(dataSet.m_override), m_state(dataSet.m_state)
    {
        dataSet.m_override = record;
        dataSet.m_state = state;
    }
    ~RecordScope()
    {
        m_dataSet.m_override = m_record;
        m_dataSet.m_state = m_state;
    }
    RecordScope(const RecordScope &) = delete;
    RecordScope &operator=(const RecordScope &) = delete;

private:
    DataSet &m_dataSet;
    Record *m_record;
    DataSetState m_state;
};

} // namespace vh::db
