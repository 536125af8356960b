#pragma once
#include <gtest/gtest.h>

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

// Test databases built from the db/ scripts: built once per build (or once per test program run
// outside CTest), then copied for every test.
namespace vh::test {

// A new copy of the built database (schema and demo data, or the schema alone).
QString freshDatabaseCopy(bool demoData = true);
// The connection parameters of the tests: SYSDBA, WIN1251.
QStringList testConnectionParams();

// A fresh copy per test, opened as db with the transaction tr (default parameters).
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual bool withDemoData() const { return true; }
    // The first column of the query's first row in this test's transaction; -1 without a row.
    qint64 count(const QString &sql);

    QString path;
    vh::db::Database db;
    vh::db::Transaction tr{db};
};

} // namespace vh::test
