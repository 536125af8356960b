#include "platform/db/Statement.h"
#include "testsupport/CatalogTest.h"

namespace {

// The net types as the catalog's role writes and reads them: a supplier sees its own types with its
// used mark. The demo's supplier 1 has the type 1, used.
using NetTypesTest = vh::test::CatalogTest;

TEST_F(NetTypesTest, TypesAreWrittenWithTheSuppliersUsedMark)
{
    TDM &m = start();
    auto run = [&](const QString &sql) {
        vh::db::Statement st(m.TrW, sql);
        st.execute();
    };
    m.TrW.startIfNotActive();
    run("insert into MOSKIT_PROV (ID, DESCR) values (2, 'Второй')");
    run("execute procedure MOSKIT_TYPES_IU(null, 'Плиссе', 5, 0, 1)");
    run("execute procedure MOSKIT_TYPES_IU(1, 'Сетка рамочная', 1, 0, 1)");
    run("execute procedure MOSKIT_TYPES_IU(1, 'Сетка рамочная', 2, 1, 2)");
    run("insert into MOSKIT_TYPE_ELEMS (ID, MOS_TYPE_ID, PROF_ID, S, W, H, CNT) "
        "values (gen_id(GEN_MOSKIT_TYPE_ELEMS_ID, 1), 1, 1, 0, 0, 0, 1)");
    m.TrW.commit();

    EXPECT_EQ(committed("select ID, DESCR, COLOR_ID, USED, PROV from MOSKIT_TYPES_S(1)"),
              QStringList({"1|Сетка рамочная|2|0|1", "2|Плиссе|5|0|1"}));
    EXPECT_EQ(committed("select ID, USED, PROV from MOSKIT_TYPES_S(2)"), QStringList({"1|1|2"}));
    EXPECT_EQ(committed("select count(*) from MOSKIT_PR_TYPES"), QStringList({"3"}));
    EXPECT_EQ(committed("select MOS_TYPE_ID, CNT from MOSKIT_TYPE_ELEMS"), QStringList({"1|1"}));
}

} // namespace
