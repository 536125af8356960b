#include "catalog/materials/DependFrm.h"

#include "catalog/materials/Dependencies.h"
#include "testsupport/CatalogTest.h"

#include <QCheckBox>
#include <QTableWidget>

namespace {

using vh::db::Value;

// The main data module with the dependency check of the program: a dialog for each check. The
// profiles 900 (referenced by two beads as bead and one as seal) and 901 (referenced by nothing)
// are added to the demo.
class DependFrmTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        TDependFrm::ResetAnswer();
        prepare({"insert into PROFILE (ID, DESCR, PURP, SYS, COST_ZKUP) values (900, 'Штапик', 'SHTP', 1, 10)",
                 "insert into PROFILE (ID, DESCR, PURP, SYS, COST_ZKUP) values (901, 'Свободный', 'PROF', 1, 10)",
                 "insert into SHTAPIK (ID, PROF_SYS, SHTAP_ID, REZ_ID, SZ) values (9001, 1, 900, 4, 24)",
                 "insert into SHTAPIK (ID, PROF_SYS, SHTAP_ID, REZ_ID, SZ) values (9002, 1, 900, 4, 32)",
                 "insert into SHTAPIK (ID, PROF_SYS, SHTAP_ID, REZ_ID, SZ) values (9003, 1, 3, 900, 24)"});
        hooks.CheckDependencies = [this](int32_t id, int kind) {
            TDependFrm dialog(*dm);
            return dialog.CheckDependencies(id, kind);
        };
        hooks.ResetDependencyAnswer = [] { TDependFrm::ResetAnswer(); };
        // The profiles page in front: the profiles and colours of the current system are open.
        window.Page = QStringLiteral("tbProf");
        start();
        dm->ProfSysAfterScroll();
    }
    void TearDown() override
    {
        TDependFrm::ResetAnswer();
        CatalogTest::TearDown();
    }

    // Changes the purchase price of a profile through the module's profile list: true when posted.
    bool change(int32_t id, double price)
    {
        vh::db::DataSet &p = dm->Profs;
        EXPECT_TRUE(p.locate("ID", Value(id)));
        p.edit();
        p.fieldByName("COST_ZKUP").setValue(price);
        try {
            p.post();
            dm->TrW.commitIfActive();
        } catch (const vh::db::Abort &) {
            p.cancel();
            return false;
        }
        return true;
    }

    // The dialog's answer, with "Применить для всех" ticked or not; the rows it showed.
    void answer(int result, bool forAll, QStringList *shown = nullptr)
    {
        ui.answerModal(result, [forAll, shown](QObject *form) {
            auto *dialog = qobject_cast<TDependFrm *>(form);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->windowTitle(), "Зависимости");
            dialog->cbAll->setChecked(forAll);
            for (int row = 0; shown && row < dialog->grDepend->rowCount(); ++row)
                *shown << dialog->grDepend->item(row, 0)->text() + "|" + dialog->grDepend->item(row, 1)->text();
        });
    }

    QString price(int32_t id)
    {
        return committed(QStringLiteral("select cast(COST_ZKUP as integer) from PROFILE where ID = %1").arg(id))
            .value(0);
    }
};

} // namespace

// Each referring table is a line with its count, in the fixed order; the labels keep their width.
TEST_F(DependFrmTest, CountsTheReferencesOfEachKind)
{
    prepare({"insert into IRON (ID, PROF_ID, IRN_ID, CNT) values (9100, 1, 900, 1)"});
    dm->TrR.commit();
    const std::vector<TDependency> rows = LoadDependencies(dm->TrR, 900, dkProfile);
    QStringList lines;
    for (const TDependency &row : rows)
        lines << row.Tbl + "|" + QString::number(row.Cnt);
    EXPECT_EQ(lines, QStringList({"Связанные элементы   |1", "Штапики              |2", "Штапики (уплотнения) |1"}));
    EXPECT_TRUE(LoadDependencies(dm->TrR, 901, dkProfile).empty());
    EXPECT_TRUE(LoadDependencies(dm->TrR, 901, dkComponent).empty());
}

// An unreferenced profile saves without a question; a referenced one asks, shows its lines and
// goes on or stays as it was by the answer.
TEST_F(DependFrmTest, AReferencedProfileAsksAndAnUnreferencedOneDoesNot)
{
    EXPECT_TRUE(change(901, 20));
    EXPECT_TRUE(ui.forms().isEmpty());
    EXPECT_EQ(price(901), "20");

    QStringList shown;
    answer(vh::ui::mrOk, false, &shown);
    EXPECT_TRUE(change(900, 30));
    EXPECT_EQ(shown, QStringList({"Штапики              |2", "Штапики (уплотнения) |1"}));
    EXPECT_EQ(price(900), "30");

    answer(vh::ui::mrCancel, false);
    EXPECT_FALSE(change(900, 40));
    EXPECT_EQ(price(900), "30");
    EXPECT_EQ(ui.forms().size(), 2);
}

// "Применить для всех" with "Продолжить" passes every later check without a question until the
// answer is reset (the end of a sale-price recalculation); with "Отменить" every later change,
// referenced or not, is refused silently until then.
TEST_F(DependFrmTest, ARememberedAnswerHoldsUntilItIsReset)
{
    struct Case {
        int Result;
        bool Passes;
    } cases[] = {{vh::ui::mrOk, true}, {vh::ui::mrCancel, false}};
    int price900 = 30;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Passes);
        const qsizetype asked = ui.forms().size();
        answer(c.Result, true);
        EXPECT_EQ(change(900, ++price900), c.Passes);
        EXPECT_EQ(change(900, ++price900), c.Passes);
        EXPECT_EQ(change(901, price900), c.Passes);
        EXPECT_EQ(ui.forms().size(), asked + 1) << "asked once";
        EXPECT_TRUE(ui.messages().isEmpty());
        dm->ResetDependencyAnswer();
        answer(vh::ui::mrOk, false);
        EXPECT_TRUE(change(900, ++price900)) << "asked again";
        EXPECT_EQ(ui.forms().size(), asked + 2);
    }
}
