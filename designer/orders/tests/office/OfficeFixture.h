#pragma once
#include "designer/data/UserDM.h"
#include "designer/data/tests/OVBaseFixture.h"
#include "platform/db/Statement.h"

#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace vh::test {

// The demo database through the reference module as sysdba, and the users module logged in as
// MANAGER (user 1), whose rights the tests grant.
class OfficeFixture : public OVBaseFixture {
protected:
    void SetUp() override
    {
        qputenv("ORV_REGISTRY_FILE", registryDir.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
        OVBaseFixture::SetUp();
        create();
        users = std::make_unique<TUserDM>();
        users->IB.setDatabaseName(path);
        users->LogIn(QStringLiteral("MANAGER"), QStringLiteral("any"));
    }
    void TearDown() override
    {
        users.reset();
        OVBaseFixture::TearDown();
        qunsetenv("ORV_REGISTRY_FILE");
    }

    void execute(const QString &sql)
    {
        vh::db::Statement st(base->TrW, sql);
        st.setParamCheck(false);
        st.execute();
        base->TrW.commit();
    }
    struct CategoryRow {
        int id, link, sort, enabled;
        const char *descr;
    };
    // The customer categories become these, each with its COMPANY row and its address, phone and
    // person named by its id ("Адрес 12").
    void replaceCategories(const std::vector<CategoryRow> &categories)
    {
        execute("delete from S_CUSTOMERS");
        execute("delete from COMPANY");
        for (const CategoryRow &r : categories) {
            execute(QStringLiteral("insert into COMPANY (ID, NAME, ISENABLED) values (%1, '%2', %3)")
                        .arg(r.id)
                        .arg(r.descr)
                        .arg(r.enabled));
            execute(QStringLiteral("insert into S_CUSTOMERS (ID, LINK, \"SORT\", DESCR, ADDR, TEL, PERSON) "
                                   "values (%1, %2, %3, '%4', 'Адрес %1', 'Тел %1', 'Лицо %1')")
                        .arg(r.id)
                        .arg(r.link)
                        .arg(r.sort)
                        .arg(r.descr));
        }
    }
    void grantRight(int right)
    {
        execute(QStringLiteral("insert into RIGHTS_FOR_USR (USR, RGHT) values (1, %1)").arg(right));
    }

    // The rows of a query, one text per row with the columns joined by " ".
    QStringList rows(const QString &sql)
    {
        vh::db::Transaction tr(base->IBDatabase1);
        vh::db::Statement st(tr, sql);
        st.execute();
        QStringList result;
        while (st.fetch()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i)
                cells << st.value(i).asString().trimmed();
            result << cells.join(QLatin1Char(' '));
        }
        tr.commit();
        return result;
    }

    QTemporaryDir registryDir;
    std::unique_ptr<TUserDM> users;
};

} // namespace vh::test
