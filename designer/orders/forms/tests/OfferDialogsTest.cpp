/*
 * Drives the small offer dialogs headlessly and checks how they validate, format and return their
 * values. The category tests share a fixture that replaces the category table with a small tree.
 * They build a form over the read transaction, pick a node or type a text, and press OK. A refusal
 * shows up as one more recorded message and a result of 0, an acceptance as mrOk with the contact
 * fields filled. Answers to message boxes must be queued in ui before the click that raises the
 * box.
 */
#include "designer/orders/forms/CustCreate.h"
#include "designer/orders/forms/CustInfoFull.h"
#include "designer/orders/forms/SelVarSaveFrm.h"
#include "designer/orders/forms/tests/CategoryTreeItemNamed.h"
#include "designer/orders/tests/office/OfficeFixture.h"
#include "designer/util/MoneyText.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(SelVarSaveFrm, OnlyItsButtonsAnswer)
{
    // Pointers to members let one loop press a different button on a fresh form in each round. The
    // caption is checked too, so swapped captions or swapped results both fail.
    struct Case {
        QPushButton *TSelVarSaveFrm::*button;
        QString caption;
        int result;
    };
    const Case cases[] = {{&TSelVarSaveFrm::btAsOffer, "Как предложение", vh::ui::mrOk},
                          {&TSelVarSaveFrm::btAsOrder, "Как заказ", vh::ui::mrYes},
                          {&TSelVarSaveFrm::btCancel, "Отмена", vh::ui::mrCancel}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        TSelVarSaveFrm form;
        form.show();
        // The key event is sent straight to the form, so the test needs no keyboard focus. Escape
        // and close() are both tried before the real button, and the form must survive both to be
        // clicked at all.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&form, &escape);
        form.close();
        EXPECT_TRUE(form.isVisible()) << "neither Escape nor closing the window answers";
        EXPECT_TRUE(form.btAsOffer->isDefault());
        EXPECT_EQ((form.*c.button)->text(), c.caption);
        (form.*c.button)->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), c.result);
    }
}

class OfferInfoTest : public vh::test::OfficeFixture {
protected:
    void SetUp() override
    {
        OfficeFixture::SetUp();
        // The second value is the parent's id and the fourth tells whether the category is active:
        // 21 hangs under 20, which is inactive itself. The tests rely on this mix of an active
        // root, an inactive root with a child and an inactive root without one.
        replaceCategories({{10, 0, 1, 1, "Дилеры"},
                           {20, 0, 2, 0, "Архив"},
                           {21, 20, 1, 1, "Старый клиент"},
                           {30, 0, 3, 0, "Пустой"}});
    }
};

TEST_F(OfferInfoTest, ANewOfferTakesOnlyAnActiveCategory)
{
    struct Case {
        const char *node; // null: none selected
        QString message;  // empty: accepted
        int32_t selection;
    };
    // The inactive "Архив" still reports its id 20 through GetSelection although OK refuses it,
    // while the root "Заказчики" reports 0. Selection and acceptance are therefore separate
    // checks.
    const std::vector<Case> cases{{nullptr, "Выберите категорию заказчика.", 0},
                                  {"Заказчики", "Выбрана неактивная категория.", 0},
                                  {"Архив", "Выбрана неактивная категория.", 20},
                                  {"Старый клиент", "", 21},
                                  {"Дилеры", "", 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.node ? c.node : "none");
        TfmCustCreate form(nullptr, base->Tr1, {});
        // An inactive category stays in the tree only as the way to its sub-categories: 30 has
        // none and is left out, 20 has the child 21 and is shown in gray.
        EXPECT_FALSE(itemNamed(*form.tvDealers, "Пустой")) << "inactive without sub-categories";
        ASSERT_TRUE(itemNamed(*form.tvDealers, "Архив"));
        EXPECT_EQ(itemNamed(*form.tvDealers, "Архив")->foreground(0).color(), QColor(Qt::gray));
        if (c.node)
            form.tvDealers->setCurrentItem(itemNamed(*form.tvDealers, c.node));
        // A sentinel value shows that GetSelection leaves the name alone when it returns 0.
        QString name = "unchanged";
        EXPECT_EQ(form.GetSelection(name), c.selection);
        EXPECT_EQ(name, c.selection ? QString(c.node) : "unchanged");
        // The recorded messages pile up over the rounds of the loop, so each round compares with
        // the count it started from.
        const int before = ui.messages().size();
        if (!c.message.isEmpty())
            ui.answer(vh::ui::IdOk);
        form.btOK->click();
        if (c.message.isEmpty()) {
            EXPECT_EQ(form.result(), vh::ui::mrOk);
            // The contact data must come from the selected row itself, since each text carries its
            // id: category 21 gives "Адрес 21".
            EXPECT_EQ(form.Address, QStringLiteral("Адрес %1").arg(c.selection));
            EXPECT_EQ(form.Phone, QStringLiteral("Тел %1").arg(c.selection));
            EXPECT_EQ(form.Person, QStringLiteral("Лицо %1").arg(c.selection));
        } else {
            EXPECT_EQ(form.result(), 0);
            ASSERT_EQ(ui.messages().size(), before + 1);
            EXPECT_EQ(ui.messages().back().text, c.message);
        }
    }
}

TEST_F(OfferInfoTest, ANewOfferSelectsAGivenCategory)
{
    TfmCustCreate form(nullptr, base->Tr1, {});
    // Selecting by id alone must be enough for OK to accept, without a click in the tree. 21 also
    // lies below an inactive parent, so the nested row has to be found.
    form.SelectCategory(21);
    EXPECT_EQ(form.edDealerName->text(), "Старый клиент");
    form.btOK->click();
    EXPECT_EQ(form.result(), vh::ui::mrOk);
}

TEST_F(OfferInfoTest, TheMarkupStaysWithinTheLimits)
{
    {
        // The braces hold whether the markup is shown, its starting value, and the lower and upper
        // limits. With false the field stays hidden even though the form is visible.
        TfmCustCreate hidden(nullptr, base->Tr1, {false, 12.5, 0, 30});
        hidden.show();
        EXPECT_FALSE(hidden.edNacen->isVisible());
    }
    TfmCustCreate form(nullptr, base->Tr1, {true, 12.5, 5, 30});
    form.show();
    EXPECT_TRUE(form.edNacen->isVisible());
    EXPECT_EQ(form.edNacen->text(), FormatMoney(12.5));
    struct Case {
        QString typed;
        QString shown;
    };
    // With limits 5 and 30, "3" is raised to 5, "31" is lowered to 30, and an empty text counts as
    // below the minimum and becomes 5. "17" lies inside and keeps its typed form, without money
    // formatting.
    for (const Case &c :
         {Case{"3", FormatMoney(5)}, Case{"31", FormatMoney(30)}, Case{"17", "17"}, Case{"", FormatMoney(5)}}) {
        SCOPED_TRACE(c.typed.toStdString());
        form.edNacen->setText(c.typed);
        EXPECT_EQ(form.edNacen->text(), c.shown);
    }

    // Real key presses are needed here because setText does not pass through the validator. After
    // "12.34" the keys "5" and "x" are both refused. The limits 0 to 100 keep the intermediate
    // texts "1" and "12" from being corrected.
    TfmCustCreate typing(nullptr, base->Tr1, {true, 0, 0, 100});
    typing.show();
    typing.edNacen->clear();
    QTest::keyClicks(typing.edNacen, "12.345x");
    EXPECT_EQ(typing.edNacen->text(), "12.34") << "digits and at most two decimals";
}

TEST_F(OfferInfoTest, ShowsTheCategoryByNameAndKeepsTheNumberShort)
{
    TfmCustInfoFull form(nullptr, base->Tr1);
    EXPECT_TRUE(form.edDealerName->isReadOnly());
    // The unknown id 999 comes last on purpose: the field then still holds "Дилеры", so an empty
    // text proves that the old name is cleared.
    for (const auto &[id, name] : std::vector<std::pair<int32_t, QString>>{{20, "Архив"}, {10, "Дилеры"}, {999, ""}}) {
        form.ShowCategory(id);
        EXPECT_EQ(form.edDealerName->text(), name) << id;
    }
    // 19 digits go in and the first 15 remain.
    form.edNumber->setText("1234567890123456789");
    EXPECT_EQ(form.edNumber->text(), "123456789012345");
    EXPECT_EQ(form.cbPrint->text(), "Предложение отдано заказчику");
    EXPECT_FALSE(form.cbPrint->isChecked());
}

TEST_F(OfferInfoTest, TheStorageDateMayStayEmptyOrComeFromAPeriod)
{
    TfmCustInfoFull form(nullptr, base->Tr1);
    EXPECT_FALSE(form.StorageDate()) << "empty at first";
    form.SetStorageDate(QDate(2030, 5, 6));
    EXPECT_EQ(form.StorageDate(), QDate(2030, 5, 6));
    // nullopt empties the date again, so a storage date once set can be withdrawn.
    form.SetStorageDate(std::nullopt);
    EXPECT_FALSE(form.StorageDate());

    struct Case {
        QString item;
        int days;
    };
    const QList<QAction *> items = form.mnPeriod->actions();
    ASSERT_EQ(items.size(), 6);
    // The periods are fixed numbers of days, not calendar months: one month is 30 days and three
    // months are 91, whatever the current date.
    for (const Case &c : {Case{"1 неделя", 7}, Case{"1 месяц", 30}, Case{"3 месяца", 91}, Case{"1 год", 365}}) {
        SCOPED_TRACE(c.item.toStdString());
        const auto item = std::find_if(items.begin(), items.end(), [&](QAction *a) { return a->text() == c.item; });
        ASSERT_NE(item, items.end());
        (*item)->trigger();
        EXPECT_EQ(form.StorageDate(), QDate::currentDate().addDays(c.days));
    }
}

TEST_F(OfferInfoTest, OkAndCancelCloseWithTheirResults)
{
    // The same form is checked for both buttons; it has to be hidden as well as carry the right
    // result.
    for (const auto &[ok, result] : {std::pair{true, int(vh::ui::mrOk)}, std::pair{false, int(QDialog::Rejected)}}) {
        TfmCustInfoFull form(nullptr, base->Tr1);
        form.show();
        (ok ? form.btOK : form.btCancel)->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), result);
    }
}

} // namespace
