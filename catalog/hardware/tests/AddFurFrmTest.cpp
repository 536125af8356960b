#include "catalog/hardware/AddFurFrm.h"

#include "testsupport/CatalogTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using vh::db::Value;

// The new-component dialog as the main module's insert hook shows it, on the demo hardware system 1.
class AddFurFrmTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        hooks.ShowNewComponentDialog = [this] { dialog->ShowForNewRow(); };
        start();
        dialog = std::make_unique<TAddFurFrm>(*dm);
        if (!dm->FurSys.active())
            dm->FurSys.open();
        EXPECT_TRUE(dm->FurSys.locate("ID", Value(1)));
        dm->FurSysAfterScroll();
        rowsBefore = dm->FurCompon.recordCount();
    }

    void TearDown() override
    {
        dialog.reset();
        CatalogTest::TearDown();
    }

    // As typing does: the text, and the signal of a user's edit.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        emit edit->textEdited(text);
    }

    void choose(QComboBox *list, const QVariant &key)
    {
        const int index = list->findData(key);
        ASSERT_GE(index, 0);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    std::unique_ptr<TAddFurFrm> dialog;
    int rowsBefore = 0;
};

// What is typed and chosen is stored with the passive-sash mark and the purpose's description; the
// dialog goes on with a new empty row, and closing it drops that row only.
TEST_F(AddFurFrmTest, SaveStoresTheRowAndCloseDropsTheNextOne)
{
    dm->FurCompon.append();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->cbShtulp->isChecked());
    type(dialog->edDescr, QStringLiteral("Планка 77"));
    type(dialog->edL2, QStringLiteral("1200"));
    choose(dialog->cbPurp, QStringLiteral("OTPL"));
    choose(dialog->cbLR, QStringLiteral("R"));
    dialog->cbShtulp->setChecked(true);
    dialog->btSave->click();

    EXPECT_EQ(dm->FurCompon.state(), vh::db::DataSetState::Insert);
    EXPECT_TRUE(dialog->edDescr->text().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    dialog->btClose->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dm->FurCompon.state(), vh::db::DataSetState::Browse);
    EXPECT_EQ(dm->FurCompon.recordCount(), rowsBefore + 1);
    ASSERT_TRUE(dm->FurCompon.locate("DESCR", Value(QStringLiteral("Планка 77"))));
    EXPECT_EQ(dm->FurCompon.fieldByName("PURP_DESCR").asString(), "Ответная планка");
    dm->TrW.commitIfActive();
    EXPECT_EQ(committed("select SYST_ID, PURP, LR, L2, SHTULP from FUR_COMPONENTS where DESCR = 'Планка 77'"),
              QStringList{"1|OTPL|R|1200|Y"});
    EXPECT_EQ(committed("select count(*) from FUR_COMPONENTS where DESCR is null"), QStringList{"0"});
}

// A purpose the list does not know leaves the row's description as it was; the box unticked stores "N".
TEST_F(AddFurFrmTest, AnUnknownPurposeKeepsItsDescription)
{
    dm->FurCompon.append();
    dm->FurCompon.fieldByName("DESCR").setAsString(QStringLiteral("Особая"));
    dm->FurCompon.fieldByName("PURP").setAsString(QStringLiteral("ZZZ"));
    dm->FurCompon.fieldByName("PURP_DESCR").setAsString(QStringLiteral("Своё назначение"));
    dialog->btSave->click();
    dialog->btClose->click();
    ASSERT_TRUE(dm->FurCompon.locate("DESCR", Value(QStringLiteral("Особая"))));
    EXPECT_EQ(dm->FurCompon.fieldByName("PURP_DESCR").asString(), "Своё назначение");
    dm->TrW.commitIfActive();
    EXPECT_EQ(committed("select PURP, SHTULP from FUR_COMPONENTS where DESCR = 'Особая'"), QStringList{"ZZZ|N"});
}

} // namespace
