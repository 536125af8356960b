#pragma once
#include <ibase.h>

#include <QByteArray>
#include <QVector>
#include <memory>

#include "platform/db/Column.h"
#include "platform/db/Value.h"

// The descriptor areas of a statement and the conversion of their variables to and from Value.
namespace vh::db {
class Database;
}

namespace vh::db::detail {

class Sqlda {
public:
    explicit Sqlda(int count = 1);
    XSQLDA *get() { return reinterpret_cast<XSQLDA *>(m_memory.get()); }
    int described() const;
    // Reallocates when the statement has more variables than room; true when it did.
    bool fit();
    int count() const { return m_count; }
    XSQLVAR &var(int i) { return get()->sqlvar[i]; }

    // Output side: read the columns first, then give every variable a buffer and a null indicator.
    void allocateOutput();
    Column column(int i);
    Value read(int i, Database &db, isc_tr_handle *tr);

    // Input side: the described types are kept; write() sets each variable from a value.
    void keepDescribed();
    void write(int i, const Value &value, Database &db, isc_tr_handle *tr);

private:
    void resize(int count);
    std::unique_ptr<char[]> m_memory;
    int m_count = 0;
    QVector<QByteArray> m_buffers;
    QVector<short> m_indicators;
    QVector<XSQLVAR> m_described;
};

} // namespace vh::db::detail
