/*
 * Tests the data module as a whole: its start-up and a failed one, the preparation of its SQL, and
 * the life of the write transaction TrW. A post writes into TrW and stays unseen by other readers
 * until a commit, so the tests compare the module's own rows with committed(), which shows saved
 * data only. The fake window records status texts and splash steps, while ScriptedUi answers the
 * message boxes and keeps their texts.
 */
#include "catalog/data/tests/CatalogDMFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

using vh::db::Value;

TEST_F(CatalogDMTest, CreationConnectsAsTheUserWithTheCatalogRoleAndOpensTheLookups)
{
    TDM &m = start();
    EXPECT_TRUE(m.IB.isConnected());
    EXPECT_EQ(m.IB.param("user_name"), "MANAGER");
    EXPECT_EQ(m.IB.param("sql_role_name"), "CATALOG");
    EXPECT_EQ(m.IB.param("lc_ctype"), "WIN1251");
    // Counts the StepSplash() calls, so adding or removing a step of the start-up changes this
    // number.
    EXPECT_EQ(window.SplashSteps, 12);
    for (const vh::db::DataSet *ds :
         {&m.ProfLookup, &m.Profs2, &m.ProfSys, &m.PSysLookup, &m.WinTypes, &m.ProfTypes, &m.ColorsLookup,
          &m.DopColLookup, &m.CGLookup, &m.CostGroups, &m.FurPurps, &m.qrKP, &m.qrDWGrp})
        EXPECT_TRUE(ds->active());
    // Profs is opened for one profile system through its PROF_SYS parameter, so the start-up
    // leaves it closed.
    EXPECT_FALSE(m.Profs.active());
    EXPECT_EQ(window.DeltaWeldMenu, (TIdTextList{{"Сварка Классик 70", 1}}));
    EXPECT_TRUE(m.CustOrdLim.active());
    EXPECT_TRUE(m.CustOrdLim.isEmpty());
    EXPECT_EQ(m.ProfSys.fieldByName("FULL_NAME").asString(), "Варнхольт Классик 70");
    ASSERT_NE(m.Style("stMoneyGreen"), nullptr);
    EXPECT_TRUE(m.Style("stBold")->Bold);
}

TEST_F(CatalogDMTest, AMissingDatabaseFailsTheCreationWithTheDatasetsClosed)
{
    setRegistry("DataBase", dir.filePath("missing.fdb"));
    // Construction and DataModuleCreate() are separate steps, so the module still exists after the
    // exception and its state can be examined.
    dm = std::make_unique<TDM>(window, hooks);
    EXPECT_THROW(dm->DataModuleCreate(), vh::db::DbError);
    EXPECT_FALSE(dm->IB.isConnected());
    EXPECT_FALSE(dm->ProfSys.active());
}

// Every statement of the module, and of its update objects, as the catalog's role sees the schema.
TEST_F(CatalogDMTest, EveryStatementPreparesAgainstTheSchema)
{
    TDM &m = start();
    int prepared = 0;
    for (vh::db::QueryDataSet *q : m.findChildren<vh::db::QueryDataSet *>(Qt::FindDirectChildrenOnly)) {
        if (q->sql().trimmed().isEmpty())
            continue;
        EXPECT_NO_THROW(q->prepare()) << q->sql().toStdString();
        ++prepared;
    }
    for (QObject *child : m.children()) {
        // A search by meta-object could not tell this class from its base, hence the walk over the
        // children with a dynamic cast.
        auto *u = dynamic_cast<TvhIBUpdateSQL *>(child); // it has no meta-object of its own
        if (!u)
            continue;
        for (vh::db::UpdateKind kind :
             {vh::db::UpdateKind::Modify, vh::db::UpdateKind::Insert, vh::db::UpdateKind::Delete}) {
            // An update object need not have all three statements; an empty one has nothing to
            // prepare.
            if (u->sql(kind).isEmpty())
                continue;
            EXPECT_NO_THROW(u->GetQueryW(kind)->prepare()) << u->sql(kind).text().toStdString();
            ++prepared;
        }
        if (u->refreshSql().isEmpty())
            continue;
        // The refresh text belongs to no query object here, so a temporary statement in the read
        // transaction prepares it.
        vh::db::Statement refresh(m.TrR, u->refreshSql().text());
        EXPECT_NO_THROW(refresh.prepare()) << u->refreshSql().text().toStdString();
        ++prepared;
    }
    // Guards against an empty pass: if the loops found no statements, the checks inside them would
    // never run and the test would still succeed.
    EXPECT_GT(prepared, 150);
    m.TrW.rollbackIfActive();
}

// The status panels follow TrW: a post leaves it open, the idle commit saves it a second later.
TEST_F(CatalogDMTest, AChangeIsSavedAfterASecondWithoutActivity)
{
    TDM &m = start();
    ASSERT_TRUE(m.WinTypes.locate("ID", Value(1)));
    m.WinTypes.edit();
    m.WinTypes.fieldByName("DESCR").setAsString("Окно ПВХ");
    // Gives the second panel a text of its own, which must be blanked while the change is unsaved
    // and put back after the save.
    window.Status[1] = "Автосохранение";
    m.WinTypes.post();
    EXPECT_TRUE(m.TrW.isActive());
    // 600 ms leaves time for the panels to change but ends before the one-second save, so the
    // database still has the old name.
    wait(600);
    EXPECT_EQ(window.Status[0], "Не сохранено");
    EXPECT_EQ(window.Status[1], "");
    EXPECT_EQ(committed("select DESCR from WIN_TYPES where ID = 1"), QStringList{"Окно"});

    // Together 1800 ms have passed since the post, well beyond the second.
    wait(1200);
    EXPECT_FALSE(m.TrW.isActive());
    EXPECT_EQ(window.Status[0], "Сохранено");
    EXPECT_EQ(window.Status[1], "Автосохранение");
    EXPECT_EQ(committed("select DESCR from WIN_TYPES where ID = 1"), QStringList{"Окно ПВХ"});

    // A second change shows that the cycle starts again after a save.
    m.WinTypes.edit();
    m.WinTypes.fieldByName("DESCR").setAsString("Окно");
    m.WinTypes.post();
    wait(600);
    EXPECT_EQ(window.Status[0], "Не сохранено");
    EXPECT_EQ(window.Status[1], "");
}

// A failed post undoes its own change only: another editor's pending change stays in TrW.
TEST_F(CatalogDMTest, AFailedPostKeepsTheOtherPendingChangesAndRestoresTheRow)
{
    TDM &m = start();
    vh::ui::ScriptedUi ui;
    ASSERT_TRUE(m.ProfTypes.locate("ID", Value(2)));
    // This change is posted but not committed; it is the one the failing post below must not take
    // with it.
    m.ProfTypes.edit();
    m.ProfTypes.fieldByName("DESCR").setAsString("Порог двери");
    m.ProfTypes.post();

    ui.answer(vh::ui::IdOk);
    ASSERT_TRUE(m.WinTypes.locate("ID", Value(1)));
    m.WinTypes.edit();
    m.WinTypes.fieldByName("ID").setAsInteger(2); // the key of another row: the server refuses
    m.WinTypes.fieldByName("DESCR").setAsString("Дубль");
    // The error has already been shown in a box, so the caller gets Abort and not the database
    // error itself.
    EXPECT_THROW(m.WinTypes.post(), vh::db::Abort);

    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, TDM::DatabaseErrorText());
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    EXPECT_FALSE(m.WinTypes.updatesPending());
    // Both edited fields must be back: the row is found by its old name and its key is 1 again,
    // not 2.
    ASSERT_TRUE(m.WinTypes.locate("DESCR", Value("Окно")));
    EXPECT_EQ(m.WinTypes.fieldByName("ID").asInteger(), 1);
    EXPECT_EQ(m.WinTypes.recordCount(), 4);

    ASSERT_TRUE(m.TrW.isActive());
    m.TrW.commit();
    EXPECT_EQ(committed("select DESCR from PROF_TYPES where ID = 2"), QStringList{"Порог двери"});
    EXPECT_EQ(committed("select ID from WIN_TYPES where DESCR = 'Дубль'"), QStringList());
}

// Two catalogs on one database change one row: the later save is refused with the conflict told,
// the row shown again as the first stored it, and the first one's change kept.
TEST_F(CatalogDMTest, ASaveOverAnotherCatalogsChangeIsRefused)
{
    TDM &first = start();
    // The second module shares the fake window and the hooks but has its own connection and
    // transactions.
    TDM second(window, hooks);
    second.DataModuleCreate();
    // Both modules stand on the row before it changes, so the second one holds an outdated copy
    // when it saves.
    ASSERT_TRUE(first.WinTypes.locate("ID", Value(1)));
    ASSERT_TRUE(second.WinTypes.locate("ID", Value(1)));

    first.WinTypes.edit();
    first.WinTypes.fieldByName("DESCR").setAsString("Окно первого");
    first.WinTypes.post();
    // Committed before the second post, so that the second module meets a finished change and not
    // one still pending.
    first.TrW.commit();

    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    second.WinTypes.edit();
    second.WinTypes.fieldByName("DESCR").setAsString("Окно второго");
    EXPECT_THROW(second.WinTypes.post(), vh::db::Abort);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, TRowChangedError().message());
    EXPECT_EQ(second.WinTypes.fieldByName("DESCR").asString(), "Окно первого");
    EXPECT_FALSE(second.WinTypes.updatesPending());
    // If the refused save had left anything in TrW, this commit would store it and the next check
    // would find it.
    second.TrW.commitIfActive();
    EXPECT_EQ(committed("select DESCR from WIN_TYPES where ID = 1"), QStringList{"Окно первого"});
}
