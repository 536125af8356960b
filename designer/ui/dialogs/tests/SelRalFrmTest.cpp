#include "designer/ui/dialogs/SelRalFrm.h"

#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/ui/dialogs/RalRenFram.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCheckBox>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Demo standard colours: RAL 7016, 8017, 9016; REN 2052089, 2178001.
class SelRalFrmTest : public vh::test::FurDMFixture {
protected:
    void SetUp() override
    {
        FurDMFixture::SetUp();
        dialog = std::make_unique<TSelRALFrm>(createFurDM());
    }
    void TearDown() override
    {
        dialog.reset();
        FurDMFixture::TearDown();
    }
    QString boxes() const
    {
        QString ticks;
        for (const QCheckBox *b : {dialog->ChOutKras, dialog->ChOutLamin, dialog->ChInKras, dialog->ChInLamin})
            ticks += b->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
        return ticks;
    }
    bool shown(const TRAL_REN_Fram *picker) const { return picker->isVisibleTo(dialog.get()); }

    std::unique_ptr<TSelRALFrm> dialog;
};

// The text ticks the boxes by the codes' lengths and shows exactly the pickers of its sides.
TEST_F(SelRalFrmTest, SettingTheDialogFromAText)
{
    struct Case {
        const char *text;
        const char *boxes; // outside painting, lamination, inside painting, lamination
        bool outShown, inShown;
        const char *out, *colors;
        int32_t flags;
        const char *caption;
    };
    const Case cases[] = {
        {"9016@", "x...", true, false, "9016", "9016@@", 0x01, "Наружный - RAL9016"},
        {"9016@1234567", "x..x", true, true, "9016", "9016@1234567@", 0x29,
         "Наружный - RAL9016\r\nВнутренний  - REN1234567"},
        {"@7016@", "..x.", false, true, "", "@7016@", 0x02, "Внутренний  - RAL7016"},
        {"901@", "....", false, false, "901", "@@", 0, ""},
        {"", "....", false, false, "", "@@", 0, ""},
    };
    for (const Case &c : cases) {
        dialog->SetColors(QString::fromUtf8(c.text));
        EXPECT_EQ(boxes(), QLatin1String(c.boxes)) << c.text;
        EXPECT_EQ(shown(dialog->OutColor), c.outShown) << c.text;
        EXPECT_EQ(shown(dialog->InColor), c.inShown) << c.text;
        EXPECT_EQ(dialog->OutColor->GetColor(), QLatin1String(c.out)) << c.text;
        EXPECT_EQ(dialog->GetColorString(), QLatin1String(c.colors)) << c.text;
        EXPECT_EQ(dialog->GetColorFlags(), c.flags) << c.text;
        EXPECT_EQ(dialog->ColorCaption, QString::fromUtf8(c.caption)) << c.text;
        EXPECT_FALSE(dialog->FUpdating);
    }
}

// A box shows its picker and unticks the side's other box, opening the list of its system; the
// last box of a side unticked hides the picker and clears it. The inside list opens at the outside
// colour.
TEST_F(SelRalFrmTest, TheBoxesOfASide)
{
    dialog->SetColors(QStringLiteral("9016@"));
    dialog->ChOutLamin->setChecked(true);
    EXPECT_EQ(boxes(), ".x..");
    EXPECT_EQ(dialog->OutColor->ColorSystem(), "REN");
    EXPECT_EQ(dialog->OutColor->GetColor(), "") << "9016 is no film";
    EXPECT_TRUE(shown(dialog->OutColor));

    dialog->OutColor->SetColor(QStringLiteral("2178001"));
    dialog->ChInLamin->setChecked(true);
    EXPECT_EQ(dialog->InColor->ColorSystem(), "REN");
    EXPECT_EQ(furDM->Ral_Ren_Color.fieldByName("DESCR").asString().trimmed(), "2178001");
    EXPECT_EQ(dialog->GetColorFlags(), 0x04 | 0x08);

    dialog->ChOutLamin->setChecked(false);
    EXPECT_FALSE(shown(dialog->OutColor));
    EXPECT_EQ(dialog->OutColor->GetColor(), "");
    EXPECT_EQ(dialog->GetColorString(), "@@") << "the inside picker holds no colour yet";
}

// Placed at the point and run modally: OK gives the colour string and flags and the caption,
// "Отмена" gives nothing.
TEST_F(SelRalFrmTest, ChoosingAtAPoint)
{
    vh::ui::ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk,
                   [](QObject *form) { static_cast<TSelRALFrm *>(form)->SetColors(QStringLiteral("9016@7016")); });
    const auto chosen = dialog->ChooseAt(QPoint(120, 80));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->first, "9016@7016@");
    EXPECT_EQ(chosen->second, 0x23);
    EXPECT_EQ(dialog->ColorCaption, "Наружный - RAL9016\r\nВнутренний  - RAL7016");
    EXPECT_EQ(dialog->pos(), QPoint(120, 80));

    ui.answerModal(vh::ui::mrCancel);
    EXPECT_FALSE(dialog->ChooseAt(QPoint(0, 0)));
}

} // namespace
