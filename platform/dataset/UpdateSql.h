#pragma once
#include "platform/dataset/SqlText.h"
#include "platform/dataset/UpdateObject.h"

#include <QObject>
#include <array>

namespace vh::db {

// An update object that holds the modify, insert, delete and refresh statements of its
// dataset (stand-in of TIBUpdateSQL); how the statements run is its subclass's.
class UpdateSql : public QObject, public UpdateObject {
public:
    explicit UpdateSql(QObject *owner = nullptr) : QObject(owner) {}

    SqlText &sql(UpdateKind kind) { return m_sql[static_cast<size_t>(kind)]; }
    SqlText &modifySql() { return sql(UpdateKind::Modify); }
    SqlText &insertSql() { return sql(UpdateKind::Insert); }
    SqlText &deleteSql() { return sql(UpdateKind::Delete); }
    SqlText &refreshSql() { return m_refresh; }
    QString refreshStatement() const override { return m_refresh.text(); }

private:
    std::array<SqlText, 3> m_sql; // modify, insert, delete
    SqlText m_refresh;
};

} // namespace vh::db
