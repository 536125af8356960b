/*
 * Checks the production-day module: the records of order characteristics, the parameters entered
 * for a stage, their check against the order, what is stored for the stage and whether a date is
 * open. The fixture's builders hand out whatever rows a test puts into stats, and the module
 * compares them with StageParams or passes them on to the check library. Tests fill StageParams
 * either through LoadStageParams or directly, and must set stats before the call that counts the
 * order. Each builder call also notes its detail flag, which differs between the plain check and
 * the other two uses.
 */
#include "designer/orders/tests/days/DCL_DMFixture.h"
#include "platform/text/DateDouble.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>

namespace {

using vh::test::FakeStatistics;

// Adds a short way to write stage parameters and a reader for the stored rows to the module
// fixture.
class DCL_DMTest : public vh::test::DCL_DMFixture {
protected:
    static TStageParam Param(const char *name, char material, const char *descr, std::optional<int32_t> val)
    {
        // A missing val becomes 0 with a false last flag, so that "not entered" stays distinct
        // from an entered 0.
        return {2, material, QString::fromUtf8(descr), QString::fromUtf8(name), 1, 1, val.value_or(0), val.has_value()};
    }

    // The stored values of a stage: name, material ("" for null), workshop (0 for null), FUNC, VAL.
    using Stored = std::tuple<std::string, std::string, int, int, int>;
    // Reads within TrW, so rows written in that transaction are seen even before a commit. The set
    // makes the comparison independent of the order in which rows come back.
    std::set<Stored> storedValues(int32_t stageId)
    {
        vh::db::Statement st(base->TrW, QStringLiteral("select PAR_NAME, MATERIAL, WSHOP_ID, FUNC, VAL "
                                                       "from STAGE_DAY_PARAMS where STAGE_ID = :S"));
        st.setParam(QStringLiteral("S"), stageId);
        st.execute();
        std::set<Stored> values;
        while (st.fetch())
            values.insert({st.value(0).asString().toStdString(), st.value(1).asString().toStdString(),
                           st.value(2).asInt(), st.value(3).asInt(), st.value(4).asInt()});
        return values;
    }
};

TEST(MaterialNames, LettersAndTexts)
{
    const std::pair<char, const char *> names[] = {
        {'P', "ПВХ"}, {'W', "Дерево"}, {'A', "Алюминий"}, {'V', "Дерево-Алюминий"}, {'X', ""}, {0, ""}, {'0', ""}};
    // The letter is printed as a number because 0 has no visible character.
    for (const auto &[letter, name] : names)
        EXPECT_EQ(MaterialName(letter).toStdString(), name) << int(letter);
    // The way back also takes an English word, which MaterialName does not produce; an empty text
    // gives the letter 0.
    EXPECT_EQ(MaterialLetter(QStringLiteral("Wood")), 'W');
    EXPECT_EQ(MaterialLetter(QString()), 0);
}

TEST(OrdDescrRecords, RowsAreFoundByNameAndMaterial)
{
    TOrdDescrPtr record(TDCL_DM::NewRecord());
    EXPECT_EQ(record->Size, OrdDescrHeaderSize);
    EXPECT_EQ(record->SizeRow, OrdDescrRowSize);
    // A new record has no row storage until the first AddParam.
    EXPECT_EQ(record->rows, nullptr);
    // AddParam returns the index of the row it added, and rows keep the order of the calls: 0, 1,
    // 2.
    EXPECT_EQ(TDCL_DM::AddParam(*record, QStringLiteral("stand"), 'P', 0, 4), 0);
    EXPECT_EQ(TDCL_DM::AddParam(*record, QStringLiteral("stand"), 'W', 7, 2.5), 1);
    EXPECT_EQ(TDCL_DM::AddParam(*record, QStringLiteral("ord_all"), 0, 0, 1), 2);
    EXPECT_EQ(record->CntRows, 3);
    EXPECT_EQ(int32_t{record->rows[1].WS}, 7); // a copy: the packed field is not aligned
    EXPECT_EQ(record->rows[1].Func, 0);
    // Name and material must both match, so this finds row 1 and not the "stand" of material P in
    // row 0. A material of 0 is matched like a letter.
    EXPECT_EQ(TDCL_DM::FindRecordParam(*record, 'W', QStringLiteral("stand")), 1);
    EXPECT_EQ(TDCL_DM::FindRecordParam(*record, 0, QStringLiteral("ord_all")), 2);
    EXPECT_EQ(TDCL_DM::FindRecordParam(*record, 'A', QStringLiteral("stand")), -1);
    // Only the whole name counts; a beginning such as "stan" finds nothing.
    EXPECT_EQ(TDCL_DM::FindRecordParam(*record, 'P', QStringLiteral("stan")), -1);
    // Freeing a null record must be harmless, so callers can release without a test.
    TDCL_DM::FreeRecord(nullptr);
}

TEST_F(DCL_DMTest, AveragesByFunction)
{
    prepare({QStringLiteral("update DAY_CLOSE_PARAMS_SETTING set AVERAGE_VALUE = 3, AVERAGE_FUNC = 2 where ID = 8")});
    TDCL_DM &dm = createModule();
    struct Case {
        const char *name;
        char material;
        int32_t count;
        double average;
    };
    // Averages per window are multiplied by the count: 8 * 0.25 = 2 and 3 * 1.5 = 4.5, while a
    // fixed one stays 1 for 8 windows. Whatever cannot be matched or computed gives 0 rather than
    // an error.
    const Case cases[] = {
        {"door", 'P', 8, 2},    // 0.25 per window
        {"gls", 'P', 3, 4.5},   // 1.5 per window
        {"ord_all", 0, 8, 1},   // the value itself
        {"pdk", 0, 0, 0},       // no windows
        {"arc", 'P', 4, 0},     // an unknown function
        {"door", 'W', 8, 0},    // another material
        {"nothing", 'P', 8, 0}, // not in the table
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(dm.GetAverageParam(QString::fromUtf8(c.name), c.material, c.count), c.average) << c.name;
}

TEST_F(DCL_DMTest, MaterialCounts)
{
    TDCL_DM &dm = createModule();
    std::string letters;
    for (const TMaterialCount &entry : dm.MaterialCounts())
        letters += entry.Letter;
    // The order of the letters is part of the contract: index 1 below stands for W.
    EXPECT_EQ(letters, "PWAV");
    dm.SetMaterialCount('W', 3);
    // A letter outside the four is ignored; it neither adds an entry nor changes another one.
    dm.SetMaterialCount('X', 5);
    EXPECT_EQ(dm.MaterialCounts()[1].Count, 3);
    for (const TMaterialCount &entry : dm.MaterialCounts())
        EXPECT_EQ(entry.Count, entry.Letter == 'W' ? 3 : 0);
    // Clearing resets the counts but keeps the entries.
    dm.ClearMaterialCounts();
    for (const TMaterialCount &entry : dm.MaterialCounts())
        EXPECT_EQ(entry.Count, 0);
}

TEST_F(DCL_DMTest, StageParametersLoadWithHeadingsAndKeepTheirValues)
{
    TDCL_DM &dm = createModule();
    ASSERT_TRUE(dm.LoadStageParams(50));
    struct Expected {
        int32_t group;
        char material;
        const char *descr;
        const char *name;
    };
    // The list is flat, with headings among the parameters: a group heading has the material '0'
    // (the character), a material heading has the letter but no name. A parameter without a
    // material, such as win_all, carries a 0 byte and follows its group heading directly.
    const Expected expected[] = {
        {1, '0', "Отгрузка", ""},
        {1, 0, "Окна на отгрузку", "win_all"},
        {2, '0', "Производство", ""},
        {2, 'P', "ПВХ", ""},
        {2, 'P', "Стандартные окна", "stand"},
        {2, 'P', "Нестандартные окна", "nstand"},
        {2, 'W', "Дерево", ""},
        {2, 'W', "Стандартные окна", "stand"},
        {2, 'W', "Нестандартные окна", "nstand"},
        {3, '0', "Комплектация", ""},
        {3, 'P', "ПВХ", ""},
        {3, 'P', "Стеклопакеты", "gls"},
    };
    // The loop below indexes both lists, so a differing size has to end the test here.
    ASSERT_EQ(dm.StageParams.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const TStageParam &p = dm.StageParams[i];
        EXPECT_EQ(p.Group, expected[i].group);
        EXPECT_EQ(p.Material, expected[i].material);
        EXPECT_EQ(p.Descr.toStdString(), expected[i].descr);
        EXPECT_EQ(p.Name.toStdString(), expected[i].name);
        // Headings count as entered and have no ParId, so they never hold up AllParamsEntered.
        EXPECT_EQ(p.Entered, p.Name.isEmpty());
        EXPECT_EQ(p.ParId == 0, p.Name.isEmpty());
    }
    EXPECT_FALSE(dm.AllParamsEntered());
    // The index counts headings too: the wooden "stand" is the eighth entry, hence 7.
    EXPECT_EQ(dm.FindParam(QStringLiteral("stand"), 'W'), 7);
    EXPECT_EQ(dm.FindParam(QStringLiteral("stand"), 'A'), -1);

    for (TStageParam &p : dm.StageParams)
        if (!p.Entered) {
            // The value is derived from the parameter's own ID, so values swapped between
            // parameters would show after the reload.
            p.Val = p.ParSetId * 10;
            p.Entered = true;
        }
    dm.SaveStageParams(50);
    base->TrW.commit();
    // Twelve entries less six headings leave six rows.
    EXPECT_EQ(storedValues(50).size(), 6u) << "headings store nothing";

    ASSERT_TRUE(dm.LoadStageParams(50));
    EXPECT_TRUE(dm.AllParamsEntered());
    for (const TStageParam &p : dm.StageParams)
        EXPECT_EQ(p.Val, p.ParSetId * 10) << p.Name.toStdString();
    ASSERT_TRUE(dm.LoadStageParams(51));
    EXPECT_FALSE(dm.AllParamsEntered()) << "another stage has its own values";
}

TEST_F(DCL_DMTest, ThreeEmptyGroupsLeaveNothingToEnterOrCheck)
{
    prepare({QStringLiteral("update DAY_CLOSE_PARAMS_SETTING set INSERT_PARAM = 0")});
    TDCL_DM &dm = createModule();
    // An entry from an earlier load must not survive a load that finds nothing.
    dm.StageParams.push_back(Param("stand", 'P', "left from before", 1));
    EXPECT_FALSE(dm.LoadStageParams(50));
    EXPECT_TRUE(dm.StageParams.empty());
    // With an empty list there is nothing left to enter, so the answer is true.
    EXPECT_TRUE(dm.AllParamsEntered());
    // Even 100 windows pass, because no planned value exists to compare them with.
    stats.Order = {{"stand", 'P', 100}};
    EXPECT_TRUE(dm.CheckParams(false));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(DCL_DMTest, ParametersAreCheckedAgainstTheOrder)
{
    TDCL_DM &dm = createModule();
    const QString exceeded = QStringLiteral("Превышено запланированное значение параметра: \"Стандартные окна\"");
    struct Case {
        const char *what;
        std::vector<TStageParam> list;
        std::vector<FakeStatistics::Row> order;
        // Chooses the end of the question: false asks whether to go on saving, true only whether
        // to go on.
        bool generic;
        std::vector<int> answers; // the question's answer
        bool grant;
        bool result;
        QString message; // information or question, empty for none
        std::vector<int32_t> rights;
    };
    // The heading at the front has no name and must be passed over by the check.
    const std::vector<TStageParam> nineStandard = {Param("", '0', "Производство", 0),
                                                   Param("stand", 'P', "Стандартные окна", 9)};
    // The plan is compared with the unrounded count: 10 against 10.0 passes, 9 against 9.5 does
    // not. An excess needs a Yes and then right 59, which is not asked for after a No. In the last
    // case 5 windows also exceed the plan of 1, yet only the missing value is reported, since it
    // ends the check first.
    const Case cases[] = {
        {"10 against 10.0",
         {Param("stand", 'P', "Стандартные окна", 10)},
         {{"stand", 'P', 10.0}},
         false,
         {},
         true,
         true,
         {},
         {}},
        {"another material",
         {Param("stand", 'W', "Стандартные окна", 1)},
         {{"stand", 'P', 9.5}},
         false,
         {},
         true,
         true,
         {},
         {}},
        {"9 against 9.5, No",
         nineStandard,
         {{"stand", 'P', 9.5}},
         false,
         {vh::ui::IdNo},
         true,
         false,
         exceeded + QStringLiteral(". Продолжить сохранение?"),
         {}},
        {"Yes and right 59",
         nineStandard,
         {{"stand", 'P', 9.5}},
         false,
         {vh::ui::IdYes},
         true,
         true,
         exceeded + QStringLiteral(". Продолжить сохранение?"),
         {59}},
        {"Yes, right refused",
         nineStandard,
         {{"stand", 'P', 9.5}},
         true,
         {vh::ui::IdYes},
         false,
         false,
         exceeded + QStringLiteral(". Продолжить?"),
         {59}},
        {"a missing value first",
         {Param("nstand", 'P', "Нестандартные окна", std::nullopt), Param("stand", 'P', "Стандартные окна", 1)},
         {{"stand", 'P', 5}},
         false,
         {vh::ui::IdOk},
         true,
         false,
         QStringLiteral("Не введено значение параметра: \"Нестандартные окна\""),
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new script for each case keeps the answers and messages of one case out of the next.
        vh::ui::ScriptedUi scripted;
        for (int answer : c.answers)
            scripted.answer(answer);
        host.GrantRights = c.grant;
        host.AskedRights.clear();
        stats.Details.clear();
        dm.StageParams = c.list;
        stats.Order = c.order;
        EXPECT_EQ(dm.CheckParams(c.generic), c.result);
        // The order is counted exactly once for a check, and without details.
        EXPECT_EQ(stats.Details, std::vector<bool>{false});
        EXPECT_EQ(std::vector<int32_t>(host.AskedRights.begin(), host.AskedRights.end()), c.rights);
        // Stops before messages()[0] is read from an empty list.
        ASSERT_EQ(scripted.messages().size(), c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty()) {
            const vh::ui::MessageRequest &box = scripted.messages()[0];
            EXPECT_EQ(box.text.toStdString(), c.message.toStdString());
            // A message with the OK answer is the plain information about a missing value; the
            // others are Yes/No warnings. Every case with a message also scripts an answer, so
            // answers[0] exists.
            if (c.answers[0] == vh::ui::IdOk) {
                EXPECT_EQ(box.icon(), vh::ui::Icon::Information);
            } else {
                EXPECT_EQ(box.caption.toStdString(), "Предупреждение");
                EXPECT_EQ(box.buttons(), vh::ui::Buttons::YesNo);
            }
        }
    }
}

TEST_F(DCL_DMTest, StageCharacteristicsAreStoredTruncatedWithThePlannedRemainder)
{
    // "stand" is both planned and in the order, "nstand" planned but only estimated; the other
    // rows have no plan at all.
    TDCL_DM &dm = createModule();
    dm.StageParams = {Param("", '0', "Производство", 0), Param("stand", 'P', "Стандартные окна", 5),
                      Param("nstand", 'P', "Нестандартные окна", 4)};
    stats.Order = {{"stand", 'P', 3.9}, {"win_all", 0, 7.2}, {"door", 'P', 2, 5}};
    stats.Estimate = {{"nstand", 'P', 2.7}, {"gls", 'P', 1.5}};
    dm.SaveStageCharacteristics(60);
    // Unlike CheckParams, saving asks for the detailed count.
    EXPECT_EQ(stats.Details, std::vector<bool>{true});
    // FUNC tells the kinds of value apart, so one parameter can have several rows. The remainder
    // is taken before truncating: 5 - 3.9 = 1.1 is stored as 1. For "nstand" the planned 4 is
    // stored under 3, not the estimated 2.7; "gls" has no plan, so its estimate of 1.5 is stored
    // as 1 under 2.
    const std::set<Stored> expected = {
        {"stand", "P", 0, 1, 3},  // 3.9 truncated
        {"stand", "P", 0, 2, 1},  // 5 planned - 3.9
        {"win_all", "", 0, 1, 7}, // no material
        {"door", "P", 5, 1, 2},   // with its workshop
        {"nstand", "P", 0, 3, 4}, // estimated, planned
        {"gls", "P", 0, 2, 1},    // estimated, not planned
    };
    EXPECT_EQ(storedValues(60), expected);

    // Saved again, every value is replaced rather than added.
    stats.Order = {{"stand", 'P', 4.2}};
    stats.Estimate = {};
    dm.SaveStageCharacteristics(60);
    const std::set<Stored> after = storedValues(60);
    // The new order names only "stand" and the estimate nothing, yet the number of rows stays at
    // six: a save does not wipe what it was not given.
    EXPECT_EQ(after.size(), expected.size());
    EXPECT_TRUE(after.count({"stand", "P", 0, 1, 4}));
    // 5 - 4.2 = 0.8 truncates to 0, and the row is stored all the same.
    EXPECT_TRUE(after.count({"stand", "P", 0, 2, 0}));
}

// Hands out a filled record before it throws, so at that moment the caller already has something
// to release.
void FailingStatistics(void *, TOrdDescr **record, bool)
{
    *record = TDCL_DM::NewRecord();
    TDCL_DM::AddParam(**record, QStringLiteral("stand"), 'P', 0, 1);
    throw std::runtime_error("counting failed");
}

TEST_F(DCL_DMTest, ARecordOfAFailingBuilderIsReleased)
{
    TDCL_DM &dm = createModule();
    // SetHost may be called again and replaces the builders; the estimate builder is null here, so
    // the exception can only come from counting the order.
    dm.SetHost(QStringLiteral(CAPACITYGATE_FOLDER), nullptr, nullptr, &FailingStatistics, nullptr);
    dm.StageParams = {Param("stand", 'P', "Стандартные окна", 1)};
    // The exception has to reach the caller from both methods, not be turned into a result.
    EXPECT_THROW(dm.CheckParams(false), std::runtime_error);
    EXPECT_THROW(dm.SaveStageCharacteristics(60), std::runtime_error);
}

TEST_F(DCL_DMTest, DatesAreAskedOfTheCheckLibrary)
{
    // A date is a double in which one day is 1, so today + 4 is four days ahead.
    const double today = vh::text::dateToDouble(QDate::currentDate());
    struct Case {
        const char *what;
        double date;
        double standardWindows;
        bool open;
        const char *message;
    };
    // Tomorrow 190 of 200 PVC standard windows are taken; in four days production is closed by hand.
    const Case cases[] = {
        {"up to the limit", today + 1, 10, true, ""},
        {"past the limit", today + 1, 11, false, "Превышен критерий: Стандартные окна"},
        {"closed by hand", today + 4, 1, false, "День закрыт вручную"},
    };
    TDCL_DM &dm = createModule();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        stats.Order = {{"stand", 'P', c.standardWindows}};
        stats.Details.clear();
        // An old text must be replaced, and emptied when the date is open.
        QString message = QStringLiteral("left from before");
        EXPECT_EQ(dm.CheckDateOpen(message, {2}, c.date, true, 50, "P", true), c.open);
        EXPECT_EQ(message.toStdString(), c.message);
        EXPECT_EQ(stats.Details, std::vector<bool>{true});
    }
}

TEST_F(DCL_DMTest, ADateThatCannotBeCheckedIsClosedWithItsReason)
{
    const double tomorrow = vh::text::dateToDouble(QDate::currentDate()) + 1;
    stats.Order = {{"stand", 'P', 1}};
    {
        // A folder that does not exist makes the library impossible to load. The block ends the
        // life of this reference before the next createModule replaces the module behind it.
        TDCL_DM &dm = createModule(path + QStringLiteral(".none"));
        QString message;
        // A date that could not be checked counts as closed; the caller learns why from the
        // message.
        EXPECT_FALSE(dm.CheckDateOpen(message, {2}, tomorrow, false, 50, "P", true));
        EXPECT_TRUE(
            message.startsWith(QStringLiteral("Не удалось загрузить библиотеку capacitygate.so! Дата не проверена!")))
            << message.toStdString();
    }
    TDCL_DM &dm = createModule();
    // The library is in place this time, but without an order builder there is nothing to pass to
    // it, and the reason names that instead.
    dm.SetHost(QStringLiteral(CAPACITYGATE_FOLDER), nullptr, nullptr, nullptr, nullptr);
    QString message;
    EXPECT_FALSE(dm.CheckDateOpen(message, {2}, tomorrow, false, 50, "P", true));
    EXPECT_EQ(message.toStdString(), "Характеристики заказа недоступны! Дата не проверена!");
}

} // namespace
