#include "designer/data/ProfSysPrm.h"

#include "designer/data/tests/OVBaseFixture.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/model/tests/ChkCondTestSupport.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

namespace {

// The parameter module on the reference data module's connection of a demo database copy.
class ProfSysPrmTest : public vh::test::OVBaseFixture {
protected:
    void TearDown() override
    {
        dm.reset();
        OVBaseFixture::TearDown();
    }
    // Connects the module, which loads; the number of rows read.
    int32_t connect()
    {
        TOVBase &ov = create();
        dm = std::make_unique<TdmProfSysPrm>();
        return dm->Connect(&ov.IBDatabase1, &ov.Tr1);
    }
    QVariant value(int32_t profSys, const char *name, int32_t index, QString &message)
    {
        return dm->GetValue(profSys, QLatin1String(name), index, message);
    }

    std::unique_ptr<TdmProfSysPrm> dm;
};

} // namespace

// The demo rows: one value of each type, with the message of the name; a missing entry is the
// integer 0 without message. Once loaded, checks ask the database nothing: the module's query
// stays closed, and they still answer with the connection gone.
TEST_F(ProfSysPrmTest, DemoParametersAnswerFromTheCacheAlone)
{
    EXPECT_EQ(connect(), 5);
    EXPECT_FALSE(dm->PSPrms.active());
    struct Case {
        int32_t ProfSys;
        const char *Name;
        int32_t Count;
        QVariant Value;
        const char *Message;
    } cases[] = {
        {1, "PROF_SZ_IMPOST", 1, 3000.0, "Длина импоста больше допустимой"},
        {1, "TRNS_WIN_SZ_MIN_WIDTH", 1, QStringLiteral("300"), "Ширина створки окна меньше допустимой"},
        {1, "FURN_SYS_ENABLE", 1, 1, "Система фурнитуры не разрешена для этой системы профиля"},
        {2, "TRNS_EDOOR", 1, 1, "Входные двери в этой системе профиля запрещены"},
        {2, "PROF_SZ_IMPOST", 0, 0, ""},
        {1, "TRNS_EDOOR", 0, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(dm->GetCount(c.ProfSys, QLatin1String(c.Name)), c.Count);
        QString message = QStringLiteral("old");
        const QVariant v = value(c.ProfSys, c.Name, 1, message);
        EXPECT_EQ(v, c.Value);
        EXPECT_EQ(v.typeId(), c.Value.typeId());
        EXPECT_EQ(message, QString::fromUtf8(c.Message));
    }

    int stateChanges = 0;
    QObject::connect(&dm->PSPrms, &vh::db::DataSet::stateChanged, [&] { ++stateChanges; });
    base->IBDatabase1.close();
    TChkConds conds(dm.get());
    ConditionFrame f(TOpeningType::WindowSash);
    f.AddSash(TFrameKind::TurnL, 600, 1200, 1);
    f.AddSash(TFrameKind::TurnR, 299, 1200, 1);
    f.AddImpost(f.Root, 1500);
    QStringList reasons;
    EXPECT_FALSE(conds.Get(1).Check(&f.Root, reasons));
    EXPECT_EQ(reasons, QStringList{QStringLiteral("Ширина створки окна меньше допустимой")});
    reasons.clear();
    f.Root.ProfSysId = 2;
    EXPECT_TRUE(conds.Get(2).Check(&f.Root, reasons));
    EXPECT_EQ(stateChanges, 0);
}

// Rows of one name keep the order the query gives them; entries of one bucket stay apart; names
// are stored without surrounding blanks and looked up exactly; a TYPE without column, or a null value, gives an empty
// value. A load that fails leaves the table as it was.
TEST_F(ProfSysPrmTest, ListsNamesAndTypes)
{
    prepare({
        "insert into PROF_SYS_PRM_NAMES (PAR_NAME, MESSAGE, \"TYPE\") values ('ODD_TYPE', 'странный', 7)",
        "insert into PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I) values (5001, 77, 'PACK_PROV_ENABLE', 7)",
        "insert into PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I) values (5002, 77, 'PACK_PROV_ENABLE', 3)",
        "insert into PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I) values (5003, 77, 'PACK_PROV_ENABLE', 5)",
        "insert into PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I) values (5004, 77, 'TRNS_WIN  ', 1)",
        "insert into PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I, VAL_F) values (5005, 77, 'ODD_TYPE', 1, 1)",
        "insert into PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I) values (5006, 77, 'PACK_SZ_SQUARE', 2)",
        "insert into PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I) values (5007, 77, 'NOT_NAMED', 2)",
        // Profile system 256 hashes like system 1.
        "insert into PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_F) values (5008, 256, 'PROF_SZ_IMPOST', 1234)",
    });
    EXPECT_EQ(connect(), 5 + 7);
    QString text;
    EXPECT_EQ(value(256, "PROF_SZ_IMPOST", 1, text), QVariant(1234.0));
    EXPECT_EQ(value(1, "PROF_SZ_IMPOST", 1, text), QVariant(3000.0));
    TChkCond cond(77, dm.get());
    EXPECT_EQ(cond.GetParamValues(QStringLiteral("PACK_PROV_ENABLE")), (QVector<int32_t>{7, 3, 5}));
    QVariant v;
    QString message;
    ASSERT_TRUE(cond.GetParamValue(QStringLiteral("PACK_PROV_ENABLE"), v, message));
    EXPECT_EQ(v, QVariant(7));
    EXPECT_EQ(message, "Поставщик стеклопакета не разрешен для этой системы профиля");
    EXPECT_TRUE(cond.ParamExists(QStringLiteral("TRNS_WIN")));
    EXPECT_FALSE(cond.ParamExists(QStringLiteral("TRNS_WIN ")));
    EXPECT_FALSE(cond.ParamExists(QStringLiteral("NOT_NAMED")));
    EXPECT_EQ(dm->GetCount(77, QStringLiteral("ODD_TYPE")), 1);
    EXPECT_FALSE(value(77, "ODD_TYPE", 1, message).isValid());
    EXPECT_EQ(message, "странный");
    EXPECT_FALSE(value(77, "PACK_SZ_SQUARE", 1, message).isValid()) << "VAL_F is null";
    EXPECT_EQ(value(77, "PACK_PROV_ENABLE", 4, message), QVariant(0));
    EXPECT_TRUE(message.isEmpty());

    base->IBDatabase1.close();
    EXPECT_THROW(dm->LoadParams(), vh::db::DbError);
    EXPECT_EQ(dm->GetCount(77, QStringLiteral("PACK_PROV_ENABLE")), 3);
}
