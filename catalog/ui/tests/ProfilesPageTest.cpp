/*
 * Drives the profiles page through its menu commands and compares the result with the database. A
 * test puts its answers into TCatalogDialogs callbacks and its observers into TDMHooks, and
 * openPage starts the window with them and opens the page on system 90. focusProfile then moves
 * grid and dataset to one record, a menu action is triggered, and committed reads the stored rows
 * back. The callbacks are handed over at the start, so tests that change an answer later do it
 * through a captured local variable.
 */
#include "catalog/ui/pages/ProfilesPage.h"
#include "catalog/editing/GridTools.h"
#include "catalog/ui/tests/PagesFixture.h"
#include "platform/ui/Command.h"
#include "platform/ui/DataSetGroupModel.h"

#include <QCheckBox>
#include <QMenu>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Profiles of the system 90: a frame, two linkable elements, a sill, a sill not in use; the cost
// group 90 (K 1.5, B 10) and 91 (K 1.5, B 0).
class ProfilesPageTest : public PagesTest {
protected:
    void SetUp() override
    {
        // Has to come first: it creates system 90 and the colours that the profiles below refer
        // to.
        PagesTest::SetUp();
        // Besides the rows named above, 5006 and 5007 serve the price test: 5006 has a purchase
        // price so small that its sale price runs past four decimals, and 5007 is priced like 5001
        // but gets another factor and addend. That makes seven profiles in the system, a number
        // the list test relies on.
        prepare(
            {"insert into COST_GROUPS (ID, DESCR, K, B) values (90, 'Группа 90', 1.5, 10)",
             "insert into COST_GROUPS (ID, DESCR, K, B) values (91, 'Группа 91', 1.5, 0)",
             "insert into PROFILE (ID, ART, DESCR, SYS, COLOR_ID, PURP, COST_ZKUP, COST_GROUP, UN_USE) "
             "values (5001, 'R90', 'Рама 90', 90, 901, 'PROF', 100, 90, 0)",
             "insert into PROFILE (ID, ART, DESCR, SYS, COLOR_ID, PURP) values (5002, 'A1', 'Армирование', 90, "
             "901, 'ARM')",
             "insert into PROFILE (ID, ART, DESCR, SYS, COLOR_ID, PURP) values (5003, 'S1', 'Саморез', 90, 901, "
             "'SCRW')",
             "insert into PROFILE (ID, ART, DESCR, SYS, COLOR_ID, PURP, UN_USE) values (5004, 'O1', 'Отлив 90', "
             "90, 901, 'OTLV', 0)",
             "insert into PROFILE (ID, ART, DESCR, SYS, COLOR_ID, PURP, UN_USE) values (5005, 'O2', 'Отлив старый', "
             "90, 901, 'OTLV', 1)",
             "insert into PROFILE (ID, ART, DESCR, SYS, COLOR_ID, PURP, COST_ZKUP, COST_GROUP) "
             "values (5006, 'M1', 'Мелочь', 90, 901, 'PROF', 0.0003, 91)",
             "insert into PROFILE (ID, ART, DESCR, SYS, COLOR_ID, PURP, COST_ZKUP, COST_GROUP) "
             "values (5007, 'M2', 'Дорогая', 90, 901, 'PROF', 100, 90)"});
    }

    // Valid once openPage has run, since form is null before that.
    TProfilesPage &page() { return *form->ProfilesPage; }

    // Focuses the profile in the grid (its focus moves the dataset).
    void focusProfile(int32_t id)
    {
        // Despite its name this is the column number of ID; valueAt takes the record number r
        // first and this second.
        const int row = dm->Profs.fieldByName("ID").index();
        for (int r = 0; r < dm->Profs.recordCount(); ++r)
            if (dm->Profs.valueAt(r, row).asInt() == id) {
                // The grid shows a grouping model, whose rows need not match the dataset's, so the
                // record number has to be translated before it can be focused.
                auto *groups = static_cast<vh::ui::DataSetGroupModel *>(page().tvProf->model());
                focusRow(page().tvProf, groups->indexOfSourceRow(r));
                // Confirms that the dataset followed the grid. Commands that act on the current
                // record would otherwise work on the wrong profile.
                ASSERT_EQ(CurrentId(dm->Profs), id);
                return;
            }
        // Like the ASSERT above, this ends the helper and marks the test as failed, but the
        // calling test runs on.
        FAIL() << "no profile " << id;
    }
};

// Fills the dialog's fields as a user would type them, as text, with "x" and "abc" among the
// numbers to show that unreadable input becomes 0. The index fields are positions in the lists
// that the page sent with its request, not IDs.
TAddProfResult Answer(const QString &art, QList<int32_t> colors, int units)
{
    TAddProfResult r;
    r.Art = art;
    r.Descr = "Новый " + art;
    r.Gabar = "58";
    r.W1 = "1";
    r.W2 = "x"; // no number: 0
    r.W3 = "";
    r.ZagLen = "6500";
    r.Burn = "3";
    r.Techn = "abc";
    r.Norm = "5";
    r.Dorm = "";
    r.ZtIndex = 1;
    r.ZtText = "Z";
    r.UnitsIndex = units;
    r.CostGroupIndex = 1;
    r.SaleCoefficientIndex = 0;
    r.PurposeIndex = 0;
    r.BindToSystem = true;
    r.ManualOnly = true;
    r.AutoPossible = true;
    r.PrintInInvoice = true;
    r.ColorIds = std::move(colors);
    return r;
}

} // namespace

// One row per ticked colour, alike but for COLOR_ID and ID; the units of the three choices.
TEST_F(ProfilesPageTest, AddingProfilesMakesOneRowPerTickedColour)
{
    // The three answers differ in their units index, 0, 1 and 2, and in the number of colours, so
    // each choice of units gets a row of its own.
    std::vector<TAddProfResult> answers = {Answer("N1", {901, 902, 903}, 0), Answer("N2", {903}, 1),
                                           Answer("N3", {902}, 2)};
    std::vector<TAddProfRequest> requests;
    TCatalogDialogs dialogs;
    // Hands out the answers in turn and records each request, including the one it then cancels by
    // returning nothing.
    dialogs.AddProf = [&](const TAddProfRequest &request) -> std::optional<TAddProfResult> {
        requests.push_back(request);
        if (answers.empty())
            return std::nullopt;
        TAddProfResult answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    openPage("niMaterials", dialogs);
    for (int i = 0; i < 4; ++i) // the fourth is cancelled
        page().miProfAdd->trigger();
    // Four requests for three answers: the cancelled round asked as well. It is an ASSERT because
    // front() below needs at least one entry.
    ASSERT_EQ(requests.size(), 4u);
    const TAddProfRequest &request = requests.front();
    EXPECT_EQ(request.SaleCoefficients.first(), (TIdText{"Нет", 0}));
    EXPECT_TRUE(
        request.SaleCoefficients.contains(TIdText{"Покраска дерева и дерево-алюминия (П: 1,00, Д: 1,10, А: 1,25)", 2}));
    EXPECT_TRUE(request.CostGroups.contains(TIdText{"Группа 90", 90}));
    // PurposeIndex is used for both lists, so they must be equally long for a text and its ID to
    // stay paired.
    ASSERT_EQ(request.Purposes.size(), request.PurposeIds.size());
    EXPECT_FALSE(request.Construct);
    EXPECT_TRUE(request.PrintInInvoice);

    const QString columns = "ART, DESCR, GABAR, W1, W2, W3, ZT, ZAGLEN, BURN, TECHN, CONSTRUCT, PRN_INVOICE, SYS, "
                            "UNITS, COST_GROUP, NORM, DORM, MILL, PURP, K_ID, ARM_GABAR";
    // The columns leave out ID and COLOR_ID, the two in which the rows may differ; the rest can
    // then be compared as whole rows.
    const QStringList n1 = committed("select " + columns + " from PROFILE where ART = 'N1' order by COLOR_ID");
    ASSERT_EQ(n1.size(), 3);
    EXPECT_EQ(n1[0], n1[1]);
    EXPECT_EQ(n1[1], n1[2]);
    // The answer chose position 1, so the expected group is looked up in the list that was offered
    // and does not depend on which groups the demo data holds.
    const QString firstGroup = QString::number(request.CostGroups[1].Id);
    EXPECT_EQ(n1[0],
              "N1|Новый N1|58|1|0|0|Z|6500|3|0|0|1|90|1000|" + firstGroup + "|5|0|C|" + request.PurposeIds[0] + "||0");
    EXPECT_EQ(committed("select COLOR_ID from PROFILE where ART = 'N1' order by COLOR_ID"),
              QStringList({"901", "902", "903"}));
    EXPECT_EQ(committed("select count(distinct ID) from PROFILE where ART = 'N1'"), QStringList{"3"});
    // Together with the 1000 in the N1 rows this covers the three choices: index 0 stores 1000,
    // index 1 stores 1, index 2 stores 1000000.
    EXPECT_EQ(committed("select ART, UNITS from PROFILE where ART in ('N2', 'N3') order by ART"),
              QStringList({"N2|1", "N3|1000000"}));
    // The command commits its rows itself, and the cancelled fourth round leaves no write
    // transaction open.
    EXPECT_FALSE(dm->TrW.isActive());
}

// Ticked, every system's profiles by ID; unticked, the system's; a change of system unticks.
TEST_F(ProfilesPageTest, ShowAllListsEverySystemsProfiles)
{
    openPage("niMaterials");
    // Reads the dataset anew at each call, so one lambda serves the list before and after every
    // click.
    const auto ids = [this] {
        QStringList list;
        for (int r = 0; r < dm->Profs.recordCount(); ++r)
            list << dm->Profs.valueAt(r, dm->Profs.fieldByName("ID").index()).asString();
        return list;
    };
    EXPECT_EQ(ids(), QStringList({"5001", "5002", "5003", "5004", "5005", "5006", "5007"}));
    page().cbShowAll->click();
    EXPECT_EQ(ids(), committed("select ID from PROFILE order by ID"));
    // Guards the comparison above: with no profiles outside system 90, both lists would be equal
    // even if the tick did nothing.
    EXPECT_GT(ids().size(), 7);
    page().cbShowAll->click();
    EXPECT_EQ(ids().size(), 7);

    page().cbShowAll->click();
    // Called directly in place of a real change of system. The current system is still 90, so the
    // list must fall back to its seven profiles.
    dm->ProfSysAfterScroll();
    EXPECT_FALSE(page().cbShowAll->isChecked());
    EXPECT_EQ(ids().size(), 7);
}

// Two elements for the focused profile make two IRON rows; deleting them takes both away.
TEST_F(ProfilesPageTest, LinkedElementsAreAddedPerElementAndDeleted)
{
    QString label;
    TCatalogDialogs dialogs;
    dialogs.ProfAddLink = [] { return std::optional<QList<int32_t>>({5002, 5003}); };
    dialogs.AddIrn = [&label](const QString &text) {
        // Keeps the question's text, which is checked below: 2 chosen elements for 1 focused
        // profile.
        label = text;
        return std::optional<TAddIrnResult>({3, ""});
    };
    openPage("niMaterials", dialogs);
    focusProfile(5001);
    page().N8->trigger();
    EXPECT_EQ(label, "Добавить 2 дополнительных элементов к 1 элементам");
    // The count 3 goes into each of the two rows; it is not shared out between them.
    EXPECT_EQ(committed("select IRN_ID, CNT, coalesce(VAR, 'null') from IRON where PROF_ID = 5001 order by IRN_ID"),
              QStringList({"5002|3|null", "5003|3|null"}));
    ASSERT_EQ(dm->IrnProfs.recordCount(), 2);

    // Selects both link rows, so the single delete command has to handle a multiple selection.
    page().tvProfLink->selectAll();
    page().miIrnDelete->trigger();
    EXPECT_TRUE(committed("select ID from IRON where PROF_ID = 5001").isEmpty());
    EXPECT_EQ(dm->IrnProfs.recordCount(), 0);
}

// (purchase × K + B) × factor + addend in money arithmetic; the dependency question is asked
// anew afterwards.
TEST_F(ProfilesPageTest, SalePricesFollowTheCostGroup)
{
    const struct {
        int32_t profile;
        double factor, addend;
        const char *price;
    } cases[] = {
        {5001, 1, 0, "160"},    // 100 × 1.5 + 10
        {5007, 1.1, 5, "181"},  // (100 × 1.5 + 10) × 1.1 + 5
        {5006, 1, 0, "0.0004"}, // 0.0003 × 1.5 = 0.00045, cut to four decimals
    };
    // Captured by reference in the callback below, so each pass of the loop can set a new factor
    // and addend without restarting the window.
    std::pair<double, double> answer;
    TCatalogDialogs dialogs;
    dialogs.CalcProdCost = [&answer] { return std::optional<std::pair<double, double>>(answer); };
    int resets = 0;
    TDMHooks hooks;
    hooks.ResetDependencyAnswer = [&resets] { ++resets; };
    openPage("niMaterials", dialogs, hooks);
    for (const auto &c : cases) {
        answer = {c.factor, c.addend};
        focusProfile(c.profile);
        page().N33->trigger();
        // The price is read as text to compare the stored decimals exactly: "160" is expected as
        // "160.0000". For 5006, rounding half up would give 0.0005 where cutting gives 0.0004.
        EXPECT_EQ(committed(QString("select cast(COST_PROD as varchar(20)) from PROFILE where ID = %1").arg(c.profile)),
                  QStringList{QString::number(QString(c.price).toDouble(), 'f', 4)})
            << c.profile;
    }
    // One reset for each of the three calculations.
    EXPECT_EQ(resets, 3);
}

// "Доп. параметры" shows only for a sill in use on a data cell while the sills editor is enabled.
TEST_F(ProfilesPageTest, SillsItemOnlyForASillInUse)
{
    int loaded = 0;
    TCatalogDialogs dialogs;
    dialogs.VodootlLoadSill = [&loaded](int32_t id) { loaded = id; };
    TForm1 &f = openPage("niMaterials", dialogs);
    const struct {
        int32_t profile;
        bool enabled;
        bool shown;
    } cases[] = {{5004, true, true}, {5005, true, false}, {5001, true, false}, {5004, false, false}};
    // The cases each break one condition: 5005 is a sill not in use, 5001 is no sill, and the last
    // 5004 meets a disabled editor.
    for (const auto &c : cases) {
        f.SillsEditorEnabled = c.enabled;
        focusProfile(c.profile);
        // The popup handler decides by position, so it gets the middle of the focused cell in the
        // view's own coordinates.
        const QPoint onCell = page().tvProf->visualRect(page().tvProf->currentIndex()).center();
        page().PopupMenu7Popup(onCell);
        EXPECT_EQ(page().miProfDopPrms->isVisible(), c.shown) << c.profile;
    }
    // The last case left the editor disabled, which would keep the item hidden.
    f.SillsEditorEnabled = true;
    focusProfile(5004);
    page().PopupMenu7Popup(page().tvProf->visualRect(page().tvProf->currentIndex()).center());
    page().miProfDopPrms->trigger();
    EXPECT_EQ(loaded, 5004);
    // Beside the cells nothing is shown.
    page().PopupMenu7Popup(QPoint(page().tvProf->viewport()->width() - 1, page().tvProf->viewport()->height() - 1));
    // The item was shown by the popup before, so this proves that the handler hides it again and
    // does not merely leave it as it was.
    EXPECT_FALSE(page().miProfDopPrms->isVisible());
}

// An item of the welding-allowance menu writes its group into the selected profile without a
// dependency question, "Очистить" clears it; the flag is down again afterwards.
TEST_F(ProfilesPageTest, WeldingAllowanceItemsSetTheGroup)
{
    int asked = 0;
    TDMHooks hooks;
    // The hook would allow the change, so a question could pass unnoticed; the counter is what
    // reveals it.
    hooks.CheckDependencies = [&asked](int32_t, int) {
        ++asked;
        return true;
    };
    TForm1 &f = openPage("niMaterials", {}, hooks);
    focusProfile(5002);
    const QList<QAction *> items = f.miDWSet->actions();
    // Needs "Очистить" at position 0 and at least one group after it, as both are triggered by
    // position.
    ASSERT_GE(items.size(), 2);
    EXPECT_TRUE(items[1]->isEnabled());
    items[1]->trigger();
    // The action carries the group's ID as its data, and that same number must arrive in the
    // profile.
    EXPECT_EQ(committed("select DELTA_GRP_ID from PROFILE where ID = 5002"), QStringList{items[1]->data().toString()});
    items[0]->trigger();
    EXPECT_EQ(committed("select coalesce(DELTA_GRP_ID, 0) from PROFILE where ID = 5002"), QStringList{"0"});
    EXPECT_EQ(asked, 0);
    // Left up, the flag would let later changes through without the dependency question.
    EXPECT_FALSE(dm->SkipDependencyCheck);
}
