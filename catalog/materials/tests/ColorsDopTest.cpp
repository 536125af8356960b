#include "catalog/materials/ColorsDop.h"

#include "testsupport/CatalogTest.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

// Drip-edge colours (one painted to RAL), an end-cap colour and RAL codes, one of them no number.
class ColorsDopTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        prepare({"insert into COLORS (ID, DESCR, SIDES) values (901, 'Коричневый бортик', 14)",
                 "insert into COLORS (ID, DESCR, SIDES) values (902, '  RAL по заказу', 14)",
                 "insert into COLORS (ID, DESCR, SIDES) values (903, 'Коричневая заглушка', 15)",
                 "insert into STANDART_COLORS (ID, DESCR, NAME, SYST) values (901, 'ABC', 'Без номера', 'RAL')",
                 "insert into STANDART_COLORS (ID, DESCR, NAME, SYST) values (902, '12x', null, 'RAL')"});
        start();
    }

    TfmColorsDop &dialog(bool wotl, int32_t uplt, int32_t color, int32_t ral, int32_t zagl)
    {
        d = std::make_unique<TfmColorsDop>(*dm);
        d->WotlMode = wotl;
        d->Uplt = uplt;
        d->Wotl = color;
        d->WotlRal = ral;
        d->WotlZagl = zagl;
        d->show();
        return *d;
    }

    static void choose(QComboBox *box, const QString &text) { box->setCurrentIndex(box->findText(text)); }

    std::unique_ptr<TfmColorsDop> d;
};

} // namespace

// OK without changes gives back what was given, with the texts of the chosen colours.
TEST_F(ColorsDopTest, OkWithoutChangesKeepsTheValues)
{
    TfmColorsDop &f = dialog(true, 3, 901, 0, 903);
    EXPECT_FALSE(f.edRal->isEnabled());
    f.btOK->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(QStringList({QString::number(f.Uplt), QString::number(f.Wotl), QString::number(f.WotlRal),
                           QString::number(f.WotlZagl), f.UpltText, f.WotlText, f.ZaglText}),
              QStringList({"3", "901", "0", "903", "Чёрный уплотнитель", "Коричневый бортик", "Коричневая заглушка"}));
}

// A drip-edge colour named "RAL…" asks for a RAL number: the code's leading digits; a code
// without any, or none chosen, is refused and the dialog stays open.
TEST_F(ColorsDopTest, ARalDripEdgeNeedsARalNumber)
{
    struct Case {
        const char *Ral; // the entry chosen, none for nothing
        int32_t Number;
        const char *Text;
    } cases[] = {
        {"9016 (Белый транспортный)", 9016, "9016 (Белый транспортный) RAL"},
        {"12x", 12, "12x RAL"},
        {"ABC (Без номера)", 0, nullptr},
        {nullptr, 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Ral ? c.Ral : "none");
        TfmColorsDop &f = dialog(true, 0, 0, 0, 0);
        choose(f.edWotl, "  RAL по заказу");
        ASSERT_TRUE(f.edRal->isEnabled());
        if (c.Ral)
            choose(f.edRal, QString::fromUtf8(c.Ral));
        const qsizetype before = ui.messages().size();
        if (!c.Text)
            ui.answer(vh::ui::IdOk);
        f.btOK->click();
        if (c.Text) {
            EXPECT_EQ(f.result(), QDialog::Accepted);
            EXPECT_EQ(f.WotlRal, c.Number);
            EXPECT_EQ(f.WotlText, QString::fromUtf8(c.Text));
        } else {
            ASSERT_EQ(ui.messages().size(), before + 1);
            EXPECT_EQ(ui.messages().back().text, "Не заполнены поля ввода.");
            EXPECT_EQ(ui.messages().back().icon(), vh::ui::Icon::Error);
            EXPECT_TRUE(f.isVisible()) << "the dialog stays open";
        }
    }
}

// Without drip-edge mode only the gasket is offered and taken; Alt+Backspace clears a field.
TEST_F(ColorsDopTest, WithoutDripEdgeModeOnlyTheGasketCounts)
{
    TfmColorsDop &f = dialog(false, 4, 901, 9016, 903);
    EXPECT_FALSE(f.edWotl->isEnabled());
    EXPECT_FALSE(f.edZagl->isEnabled());
    EXPECT_FALSE(f.edRal->isEnabled());
    f.btOK->click();
    EXPECT_EQ(QList<int32_t>({f.Uplt, f.Wotl, f.WotlRal, f.WotlZagl}), QList<int32_t>({4, 0, 0, 0}));

    TfmColorsDop &g = dialog(false, 4, 0, 0, 0);
    QTest::keyClick(g.edUplt, Qt::Key_Backspace, Qt::AltModifier);
    g.btOK->click();
    EXPECT_EQ(g.Uplt, 0);
}
