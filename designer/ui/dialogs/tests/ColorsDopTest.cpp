/*
 * Checks two colour dialogs against a demo database: the one for the drip edge, cap and gasket
 * colours, and the search for painting colours. The first takes a material and a starting record,
 * and after OK its result, record and texts are read back. The second shows its search through
 * ov.KrasColors, a dataset of the database object, so the tests look there for the outcome.
 * Answers to messages and modal forms are queued before the call that needs them.
 */
#include "designer/ui/dialogs/ColorsDop.h"
#include "designer/ui/dialogs/KrasColorsFrm.h"
#include "designer/ui/dialogs/LookupEdit.h"

#include "designer/data/tests/OVBaseFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using vh::ui::mrNone;
using vh::ui::mrOk;

class ColorsDopTest : public vh::test::OVBaseFixture {
protected:
    // The dialog of a material on system 1 (PVC) or 2 (wood), shown.
    TfmColorsDop &shown(int32_t material, TColorsDopRec colors = {})
    {
        // The database is made on first use, so further calls in one test share it.
        if (!base)
            create();
        // The previous form is destroyed here, so a reference from an earlier call must not be
        // used after the next one.
        form = std::make_unique<TfmColorsDop>(*base);
        form->Material = material;
        form->ProfSys = material == 2 ? 2 : 1;
        form->Colors = colors;
        form->FormShow();
        return *form;
    }
    void TearDown() override
    {
        // The form was built on *base and has to go before the base class tears down.
        form.reset();
        OVBaseFixture::TearDown();
    }

    std::unique_ptr<TfmColorsDop> form;
};

TEST_F(ColorsDopTest, PvcClosesOnAGasketAloneAndShowsNoDripEdge)
{
    // The record runs drip edge, its RAL code, cap, gasket, so this one names gasket 4 and nothing
    // else.
    TfmColorsDop &f = shown(1, {0, 0, 0, 4});
    EXPECT_TRUE(f.edWotl->isHidden());
    EXPECT_TRUE(f.edWotlZagl->isHidden());
    EXPECT_EQ(f.edUplt->count(), 2) << "the gaskets of the PVC sashes";
    EXPECT_EQ(f.edUplt->currentText(), "Серый уплотнитель");
    f.btOKClick();
    EXPECT_EQ(f.result(), mrOk);
    EXPECT_EQ(f.Colors, (TColorsDopRec{0, 0, 0, 4}));
    EXPECT_EQ(f.UpltText, "Серый уплотнитель");
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ColorsDopTest, WoodFormIsTallerByTheDripEdgeRows)
{
    // The height is copied as a number because the second shown() destroys this form.
    const int pvc = shown(1).sizeHint().height();
    const int wood = shown(2).sizeHint().height();
    EXPECT_GT(wood, pvc);
}

TEST_F(ColorsDopTest, RalDripEdgeReturnsTheRalCode)
{
    TfmColorsDop &f = shown(2, {83, 0, 83, 3});
    EXPECT_FALSE(f.edWotlRAL->isEnabled()) << "a brown drip edge";
    // Moving from 83 to 84 selects the entry that needs a RAL code, which enables the code field
    // and its label.
    f.edWotl->SetValue(84);
    ASSERT_EQ(f.edWotl->currentText(), "RAL по каталогу");
    EXPECT_TRUE(f.edWotlRAL->isEnabled());
    EXPECT_TRUE(f.lbWotlRAL->isEnabled());
    f.edWotlRAL->SetValue(11);
    f.btOKClick();
    EXPECT_EQ(f.result(), mrOk);
    EXPECT_EQ(f.Colors, (TColorsDopRec{84, 11, 83, 3}));
    EXPECT_EQ(f.WotlText, "8017 RAL");
    EXPECT_EQ(f.ZaglText, "Коричневый");
}

// Each missing colour of a wooden position is refused with the message and the form stays open.
TEST_F(ColorsDopTest, MissingColoursAreRefused)
{
    // Three cases zero one required colour; the last picks 84, which makes the RAL code in the
    // second place required too.
    const struct {
        const char *what;
        TColorsDopRec colors;
    } cases[] = {
        {"no gasket", {83, 0, 83, 0}},
        {"no cap", {83, 0, 0, 3}},
        {"no drip edge", {0, 0, 83, 3}},
        {"a RAL drip edge without its code", {84, 0, 83, 3}},
    };
    create();
    for (const auto &c : cases) {
        ui.answer(vh::ui::IdOk);
        TfmColorsDop &f = shown(2, c.colors);
        f.btOKClick();
        EXPECT_EQ(f.result(), mrNone) << c.what;
    }
    ASSERT_EQ(ui.messages().size(), 4);
    EXPECT_EQ(ui.messages().last().text, "Не заполнены поля ввода.");
    EXPECT_EQ(ui.messages().last().flags, vh::ui::MbIconError);
}

TEST_F(ColorsDopTest, PaintingColoursAreSearchedAsTyped)
{
    TOVBase &ov = create();
    TKrasColorsFrm f(ov);
    EXPECT_FALSE(ov.KrasColors.active());
    // The search ignores case and the hyphen: "ral-9016" finds the record RAL9016.
    f.Edit1->setText("ral-9016");
    ASSERT_TRUE(ov.KrasColors.active());
    EXPECT_EQ(ov.KrasColors.recordCount(), 1);
    EXPECT_EQ(ov.KrasColors.fieldByName("ID").asString(), "RAL9016");
    EXPECT_EQ(f.Grid->model()->headerData(0, Qt::Horizontal).toString(), "Найденные цвета");
    EXPECT_EQ(f.Grid->model()->columnCount(), 1);
    // A text longer than any code finds nothing, and the list stays open.
    f.Edit1->setText(QString(60, u'R'));
    EXPECT_TRUE(ov.KrasColors.active());
    EXPECT_TRUE(ov.KrasColors.isEmpty());
    // Empty text closes the dataset, which tells "no search" from a search that found nothing.
    f.Edit1->setText("");
    EXPECT_FALSE(ov.KrasColors.active());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ColorsDopTest, ChooseKrasColorTakesTheDoubleClickedColour)
{
    TOVBase &ov = create();
    ov.NewKrasColorsFrm = TKrasColorsFrm::Factory(ov);
    ui.answerModal(mrOk, [](QObject *form) {
        auto *f = static_cast<TKrasColorsFrm *>(form);
        f->Edit1->setText("ral");
        const QModelIndex second = f->Grid->model()->index(1, 0);
        f->Grid->setCurrentIndex(second);
        emit f->Grid->doubleClicked(second);
        EXPECT_EQ(f->result(), mrOk);
    });
    const QString chosen = ov.ChooseKrasColor("");
    ASSERT_EQ(ui.forms().size(), 1);
    EXPECT_EQ(ui.forms().first().title, "Цвета покраски");
    // Grid rows count from 0 and records from 1, so row 1 clicked above is record 2.
    ov.KrasColors.setRecNo(2);
    EXPECT_EQ(chosen, ov.KrasColors.fieldByName("DESCR").asString());
}

} // namespace
