#include "catalog/materials/ProfParamsFrame.h"

#include "designer/data/ProfSysPrm.h"
#include "testsupport/CatalogTest.h"

#include <QTreeView>

namespace {

using vh::db::Value;

// The demo profile 1 is a frame profile (purpose PROF) that carries UD_WEIGHT 1.25; the demo lets
// profiles of that purpose carry UD_WEIGHT, P_GLASS_DELTA and a few more.
class ProfParamsTest : public vh::test::CatalogTest {
protected:
    // Definitions of both kinds: a pick list of three lines with empty lines between, a reference
    // to the colours, and references naming what does not exist.
    void SetUp() override
    {
        CatalogTest::SetUp();
        const QStringList defs = {
            "('PL', 0, 'Выбор', null, null, null, 'Первый' || ascii_char(13) || ascii_char(10) || "
            "ascii_char(13) || ascii_char(10) || 'Второй' || ascii_char(10) || ascii_char(10) || "
            "'Третий')",
            "('COL', 0, 'Цвет', 'COLORS', 'ID', 'DESCR', null)",
            "('BAD_TABLE', 0, 'Плохая таблица', 'PROFILE;DELETE', 'ID', 'DESCR', null)",
            "('BAD_COLUMN', 0, 'Плохая колонка', 'COLORS', 'ID', 'NO_SUCH', null)"};
        QStringList statements;
        for (const char *table : {"PROF_PRM_NAMES", "PROF_SYS_PRM_NAMES"})
            for (const QString &def : defs)
                statements << QStringLiteral("insert into %1 (PAR_NAME, \"TYPE\", DESCR, REF_TABLE, REF_ID, REF_DATA, "
                                             "PICK_LIST) values %2")
                                  .arg(QLatin1String(table), def);
        for (const char *name : {"PL", "COL", "BAD_TABLE", "BAD_COLUMN"})
            statements << QStringLiteral("insert into STAT_PROF_PURP_PRMS (PURP, PARAM) values ('PROF', '%1')")
                              .arg(QLatin1String(name));
        statements << "insert into STAT_PROF_PURP_PRMS (PURP, PARAM) values ('SHTP', 'P_OUT_ANGLE')";
        prepare(statements);
        start();
    }

    TfrmProfPrms &profileFrame(int32_t profile)
    {
        profileEditor = std::make_unique<TfrmProfPrms>(*dm);
        profileEditor->SetProfileId(profile);
        return *profileEditor;
    }

    // Adds a value row as the grid's navigator and editors do; false when the post was refused.
    static void add(TProfParamsFrame &f, const char *name, const QString &value)
    {
        f.Values.insert();
        f.Values.fieldByName("PAR_NAME").setValue(QString::fromLatin1(name));
        f.Values.fieldByName("VAL").setValue(value);
        f.Values.post();
    }

    QString textOf(TProfParamsFrame &f, const char *name)
    {
        f.Values.locate("PAR_NAME", Value(QString::fromLatin1(name)));
        return f.ValueText(f.Values.currentRow());
    }

    std::unique_ptr<TfrmProfPrms> profileEditor;
};

} // namespace

// A pick-list value is the line's number among the non-empty lines and shows the line; a number
// without a line shows itself.
TEST_F(ProfParamsTest, PickListStoresLineNumbersAndShowsTheLines)
{
    TfrmProfPrms &f = profileFrame(1);
    const std::vector<TParamChoice> choices = f.Choices("PL");
    ASSERT_EQ(choices.size(), 3u);
    const char *lines[] = {"Первый", "Второй", "Третий"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(choices[i].Id, QString::number(i));
        EXPECT_EQ(choices[i].Descr, QString::fromUtf8(lines[i]));
    }
    add(f, "PL", "2");
    EXPECT_EQ(committed("select VAL_I from PROF_PARAMS where PROF_ID = 1 and PAR_NAME = 'PL'"), QStringList({"2"}));
    EXPECT_EQ(textOf(f, "PL"), "Третий");
    f.Values.edit();
    f.Values.fieldByName("VAL").setValue("7");
    f.Values.post();
    EXPECT_EQ(textOf(f, "PL"), "7");
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A reference shows the referenced row's text, nothing once the row is gone, and a definition
// naming a table or a column that does not exist lists nothing, shows nothing and runs nothing.
TEST_F(ProfParamsTest, ReferencesShowTheRowAndNamesThatDoNotExistGiveNothing)
{
    TfrmProfPrms &f = profileFrame(1);
    const std::vector<TParamChoice> colors = f.Choices("COL");
    ASSERT_FALSE(colors.empty());
    EXPECT_EQ(colors.front().Id, "1");
    EXPECT_EQ(colors.front().Descr, "Белый");
    add(f, "COL", "2");
    EXPECT_EQ(textOf(f, "COL"), "Золотой дуб/белый");

    prepare({"insert into COLORS (ID, DESCR, SIDES) values (950, 'Временный', 0)"});
    f.Values.locate("PAR_NAME", Value("COL"));
    f.Values.edit();
    f.Values.fieldByName("VAL").setValue("950");
    f.Values.post();
    dm->TrR.commit(); // the frame's reads see what was committed since
    EXPECT_EQ(textOf(f, "COL"), "Временный");
    prepare({"delete from COLORS where ID = 950"});
    dm->TrR.commit();
    EXPECT_EQ(textOf(f, "COL"), QString());

    const QString profiles = committed("select count(*) from PROFILE").value(0);
    for (const char *name : {"BAD_TABLE", "BAD_COLUMN"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(f.Choices(name).empty());
        add(f, name, "1");
        EXPECT_EQ(textOf(f, name), QString());
    }
    EXPECT_EQ(committed("select count(*) from PROFILE").value(0), profiles);
    EXPECT_EQ(committed("select count(*) from PROF_PARAMS where PROF_ID = 1 and PAR_NAME like 'BAD%'").value(0), "2")
        << "the value stays a value";
}

// A profile keeps only what its purpose permits, each parameter once; the refused row is dropped
// and nothing is written. Changing the value of a parameter it has passes.
TEST_F(ProfParamsTest, AProfileRefusesParametersItsPurposeDoesNotPermitAndSecondRows)
{
    TfrmProfPrms &f = profileFrame(1);
    const int rows = f.Values.recordCount();
    struct Case {
        const char *Name;
        const char *Message;
    } cases[] = {
        {"P_OUT_ANGLE", nullptr},
        {"UD_WEIGHT", "Уже есть такой параметр!"},
        {"P_OUT_ANGLE", "Уже есть такой параметр!"},
        {"TRNS_WIN", "Параметр не разрешен для этого типа"},
    };
    int added = 0;
    qsizetype messages = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Message)
            ui.answer(vh::ui::IdOk);
        add(f, c.Name, "5");
        if (c.Message) {
            ASSERT_EQ(ui.messages().size(), ++messages);
            EXPECT_EQ(ui.messages().back().text, QString::fromUtf8(c.Message));
            EXPECT_EQ(ui.messages().back().icon(), vh::ui::Icon::None);
        } else {
            ++added;
        }
        EXPECT_EQ(f.Values.recordCount(), rows + added);
        EXPECT_FALSE(f.Values.updatesPending());
    }
    EXPECT_EQ(committed("select PAR_NAME, cast(VAL_F * 100 as integer) from PROF_PARAMS where PROF_ID = 1 and "
                        "PAR_NAME in ('UD_WEIGHT', 'P_OUT_ANGLE', 'TRNS_WIN') order by ID"),
              QStringList({"UD_WEIGHT|125", "P_OUT_ANGLE|500"}));

    f.Values.locate("PAR_NAME", Value("UD_WEIGHT"));
    f.Values.edit();
    f.Values.fieldByName("VAL").setValue("2,5");
    f.Values.post();
    EXPECT_EQ(committed("select cast(VAL_F * 100 as integer) from PROF_PARAMS where ID = 1"), QStringList({"250"}));
    EXPECT_EQ(f.Values.fieldByName("VAL").asString(), "2.5") << "the stored row is read back";
}

// A profile system takes a parameter twice; what it stores is what the designer's parameter module
// reads, each in the column of its type.
TEST_F(ProfParamsTest, ASystemTakesAParameterTwiceAndTheDesignerReadsTheValues)
{
    TfrmProfSysPrms f(*dm);
    f.RefreshData();
    EXPECT_EQ(f.Values.recordCount(), 4) << "the demo conditions of system 1";
    // Each parameter's group row shows its name.
    ASSERT_FALSE(f.tvValues->isColumnHidden(0));
    const QString group = f.tvValues->model()->index(0, 0).data().toString();
    EXPECT_FALSE(group.isEmpty());
    add(f, "FURN_SYS_ENABLE", "2");
    add(f, "TRNS_WIN_SZ_MIN_HEIGHT", "450");
    add(f, "PROF_SZ_IMPOST", "2750,5");
    add(f, "PL", "1");
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(committed("select count(*) from PROF_SYS_PARAMS where PROF_SYS = 1 and PAR_NAME = 'FURN_SYS_ENABLE'"),
              QStringList({"2"}));
    EXPECT_EQ(textOf(f, "PL"), "Второй");

    TdmProfSysPrm designer;
    vh::db::Transaction read(dm->IB);
    designer.Connect(&dm->IB, &read);
    QString message;
    EXPECT_EQ(designer.GetCount(1, "FURN_SYS_ENABLE"), 2);
    EXPECT_EQ(designer.GetValue(1, "FURN_SYS_ENABLE", 2, message), QVariant(2));
    EXPECT_EQ(designer.GetValue(1, "TRNS_WIN_SZ_MIN_HEIGHT", 1, message), QVariant(QStringLiteral("450")));
    EXPECT_EQ(message, "Высота створки окна меньше допустимой");
    EXPECT_EQ(designer.GetValue(1, "PROF_SZ_IMPOST", 2, message), QVariant(2750.5));

    // Deleting is written at once too.
    f.Values.locate("PAR_NAME", Value("PL"));
    f.Values.deleteRecord();
    EXPECT_EQ(committed("select count(*) from PROF_SYS_PARAMS where PAR_NAME = 'PL'"), QStringList({"0"}));
}
