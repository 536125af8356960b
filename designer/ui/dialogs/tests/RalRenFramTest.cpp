/*
 * Drives the RAL/REN colour picker on the fixture's colour data and checks its code, system and
 * drop-down list. Pickers of one test are built over the same furDM, so opening a list in one
 * moves the table the others read. The last test relies on that: a picker has to reopen its own
 * system's list when its popup is shown.
 */
#include "designer/ui/dialogs/RalRenFram.h"

#include "designer/hardware/tests/FurDMFixture.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <memory>

namespace {

QStringList items(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Demo standard colours: RAL 7016, 8017, 9016; REN 2052089, 2178001.
class RalRenFramTest : public vh::test::FurDMFixture {
protected:
    // The pickers were built on *furDM, so they are destroyed before the base fixture tears down.
    void TearDown() override
    {
        pickers.clear();
        FurDMFixture::TearDown();
    }
    // The data module is created on the first call and reused later, which lets two pickers
    // compete for one table. The vector holds pointers, so a returned reference stays valid when
    // another picker is added.
    TRAL_REN_Fram &picker()
    {
        if (!furDM)
            createFurDM();
        pickers.push_back(std::make_unique<TRAL_REN_Fram>(*furDM));
        return *pickers.back();
    }

    std::vector<std::unique_ptr<TRAL_REN_Fram>> pickers;
};

TEST_F(RalRenFramTest, OpeningTheListOfASystem)
{
    TRAL_REN_Fram &p = picker();
    EXPECT_EQ(p.GetColor(), "");
    EXPECT_EQ(p.ColorSystem(), "");

    p.SetColorText("RAL", "8017");
    EXPECT_EQ(p.GetColor(), "8017");
    EXPECT_EQ(items(p.Clr), (QStringList{"7016", "8017", "9016"}));
    p.SetColorText("REN", "");
    EXPECT_EQ(p.GetColor(), "8017") << "an empty code leaves the edit";
    EXPECT_EQ(p.ColorSystem(), "REN");
    EXPECT_EQ(items(p.Clr), (QStringList{"2052089", "2178001"}));

    p.SetColorSystem("RAL", "8017");
    EXPECT_EQ(p.GetColor(), "8017");
    // 8017 is a RAL code, so opening the REN list with it leaves the edit empty.
    p.SetColorSystem("REN", "8017");
    EXPECT_EQ(p.GetColor(), "") << "a code of another system is dropped";
    EXPECT_EQ(p.ColorSystem(), "REN");
    p.SetColor("9016");
    p.SetColorSystem("RAL", "1234");
    EXPECT_EQ(p.GetColor(), "") << "an unknown code is dropped";
    EXPECT_EQ(items(p.Clr), (QStringList{"7016", "8017", "9016"})) << "the list is still opened";

    p.SelectColor("RAL", "9016");
    EXPECT_EQ(p.GetColor(), "9016");
}

TEST_F(RalRenFramTest, PickingReportsTheCode)
{
    TRAL_REN_Fram &p = picker();
    QStringList picked;
    p.OnColorSelect = [&picked](const QString &code) { picked << code; };
    p.SetColorText("RAL", "7016");
    // Highlighting an entry already reports it, so moving to 8017 and choosing 9016 gives two
    // reports.
    emit p.Clr->highlighted(p.Clr->findText("8017"));
    emit p.Clr->activated(p.Clr->findText("9016"));
    EXPECT_EQ(picked, (QStringList{"8017", "9016"}));
    EXPECT_EQ(p.GetColor(), "9016");
}

TEST_F(RalRenFramTest, EachPickerReopensTheSharedListForItsSystem)
{
    TRAL_REN_Fram &ral = picker();
    TRAL_REN_Fram &ren = picker();
    ral.SetColorText("RAL", "9016");
    ren.SetColorText("REN", "2178001");
    // The ren picker opened last, so the shared table stands on its row.
    EXPECT_EQ(furDM->Ral_Ren_Color.fieldByName("DESCR").asString().trimmed(), "2178001");
    ral.Clr->showPopup();
    ral.Clr->hidePopup();
    EXPECT_EQ(furDM->Ral_Ren_Color.fieldByName("DESCR").asString().trimmed(), "9016");
    EXPECT_EQ(items(ral.Clr), (QStringList{"7016", "8017", "9016"}));
    EXPECT_EQ(ral.GetColor(), "9016");
}

} // namespace
