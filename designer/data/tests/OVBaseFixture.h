#pragma once
#include "designer/data/OVBase.h"

#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/DbFixture.h"

#include <QFile>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace vh::test {

// The password with which the tests log in; it must never appear in messages or logs.
inline const QString OVBasePassword = QStringLiteral("Pa55-word!");

// A fresh database for each test; the module connects to it as a designer user would.
class OVBaseFixture : public ::testing::Test {
protected:
    void SetUp() override { path = freshDatabaseCopy(); }
    void TearDown() override
    {
        base.reset();
        QFile::remove(path);
    }
    // For each case of a table that needs a database of its own.
    void startAgain()
    {
        TearDown();
        SetUp();
    }

    // Changes the database before the module connects, as the catalog would have.
    void prepare(const QStringList &statements)
    {
        vh::db::Database db;
        db.setDatabaseName(path);
        db.setParams(testConnectionParams());
        db.open();
        vh::db::Transaction tr(db);
        for (const QString &sql : statements) {
            vh::db::Statement st(tr, sql);
            st.setParamCheck(false);
            st.execute();
            tr.commit();
        }
    }

    TOVBase &create(const QString &userName = QStringLiteral("sysdba"))
    {
        base = std::make_unique<TOVBase>();
        base->DataModuleCreate(TDbLogin{path, userName, OVBasePassword});
        return *base;
    }

    // Stores a parameter's text through the module's write transaction; none deletes it.
    void storeParam(const QString &name, const std::optional<QString> &text)
    {
        vh::db::Statement del(base->TrW, QStringLiteral("delete from PARAMS where PAR_NAME = :NM"));
        del.setParam(QStringLiteral("NM"), name);
        del.execute();
        if (text) {
            vh::db::Statement ins(base->TrW, QStringLiteral("insert into PARAMS (ID, PAR_NAME, VAL) "
                                                    "values ((select max(ID) + 1 from PARAMS), :NM, :VAL)"));
            ins.setParam(QStringLiteral("NM"), name);
            ins.setParam(QStringLiteral("VAL"), *text);
            ins.execute();
        }
        base->TrW.commit();
    }

    QVariant scalar(vh::db::Transaction &tr, const QString &sql)
    {
        vh::db::Statement st(tr, sql);
        st.execute();
        return st.fetch() ? st.value(0).toVariant() : QVariant();
    }

    QString path;
    vh::ui::ScriptedUi ui;
    std::unique_ptr<TOVBase> base;
};

} // namespace vh::test
