/*
 * Checks the dialog that enters one montage position: its start values, the checks made on
 * confirming, the description it composes, and the two prices edited through a nested dialog. Most
 * getters depend on the active tab, so tests select a tab first, then fill its fields and read the
 * result. No database is involved; the fixture fills the choice boxes itself. Messages and the
 * nested prices dialog are answered by a ScriptedUi prepared before the click.
 */
#include "designer/orders/forms/MntgAdd.h"
#include "designer/orders/forms/SetDopWrkCosts.h"
#include "designer/util/MoneyText.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so the dialog member starts fresh and
// nothing has to be torn down.
class MntgAddTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The number is the item's data, not its index: the single geometry has data 2 but is
        // selected with index 0.
        dialog.cbWinTp->addItem(QStringLiteral("Окно"), 1);
        dialog.cbGeoTp->addItem(QStringLiteral("Арка"), 2);
        dialog.cbDType->addItem(QStringLiteral("Подоконники"), 1);
        // Qt selects the first item added to an empty box. Going back to -1 restores "nothing
        // chosen", which the missing-type checks rely on.
        for (QComboBox *box : {dialog.cbWinTp, dialog.cbGeoTp, dialog.cbDType})
            box->setCurrentIndex(-1);
    }
    // Confirms, answering the message when one is expected; the texts shown, and whether the
    // dialog closed confirmed.
    QStringList confirm(bool expectMessage, bool &accepted)
    {
        // Lives for one confirmation, so the returned texts belong to this click alone.
        vh::ui::ScriptedUi ui;
        if (expectMessage)
            ui.answer(vh::ui::IdOk);
        // A refused click leaves the result untouched, so an Accepted from the previous case would
        // otherwise be taken for this one's.
        dialog.setResult(QDialog::Rejected);
        dialog.btAdd->click();
        accepted = dialog.result() == QDialog::Accepted;
        QStringList texts;
        for (const auto &m : ui.messages())
            texts << m.text;
        return texts;
    }
    TfMntgAdd dialog;
};

} // namespace

// As designed the order tab is active, with its read-only count and price; every tab's start values.
TEST_F(MntgAddTest, StartValues)
{
    EXPECT_EQ(dialog.GetGroup(), 1);
    EXPECT_EQ(dialog.GetDescr(), QStringLiteral("Заказ"));
    EXPECT_TRUE(dialog.eOCnt->isReadOnly());
    EXPECT_TRUE(dialog.eOrdCost->isReadOnly());
    // Making the dialog editable must not unlock the order tab's count.
    dialog.SetEditable(true);
    EXPECT_TRUE(dialog.eOCnt->isReadOnly());
    EXPECT_EQ(dialog.ePCnt->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.GetServiceIndex(), 0);
    dialog.SetServiceIndex(2);
    EXPECT_EQ(dialog.GetServiceIndex(), 2);
    // Going back to 0 shows that the first service can be set, not merely that it is the start
    // value.
    dialog.SetServiceIndex(0);
    EXPECT_EQ(dialog.GetServiceIndex(), 0);
    dialog.SetDate(QDate(2026, 8, 3));
    // The date was set once, with the order tab active, and has to be read back on each of the
    // four tabs.
    for (QWidget *tab : {dialog.tsPos, dialog.tsDop, dialog.tsDopWork, dialog.tsOrd}) {
        dialog.pcTabs->setCurrentWidget(tab);
        EXPECT_EQ(dialog.GetDate(), QDate(2026, 8, 3));
    }
}

// Confirming a construction: the type, then the geometry, then the count are checked; the count
// is read by its leading number.
TEST_F(MntgAddTest, ConfirmingAConstructionChecksItsInput)
{
    dialog.pcTabs->setCurrentWidget(dialog.tsPos);
    struct Case {
        // Combo box indexes, with -1 for nothing chosen.
        int WinTp, GeoTp;
        const char *Count;
        QStringList Messages;
        int ReadCount;
    };
    // Each refused row has a single wrong input, so exactly one message is expected. "abc" has no
    // leading number and reads as 0, the same as a typed zero, while "3abc" reads as 3 and passes.
    const Case cases[] = {
        {-1, 0, "1", {QStringLiteral("Установите тип конструкции!")}, 1},
        {0, -1, "1", {QStringLiteral("Установите тип геометрии!")}, 1},
        {0, 0, "0", {QStringLiteral("Установите количество!")}, 0},
        {0, 0, "abc", {QStringLiteral("Установите количество!")}, 0},
        {0, 0, "3abc", {}, 3},
        {0, 0, "-2", {}, -2},
    };
    for (const Case &c : cases) {
        dialog.cbWinTp->setCurrentIndex(c.WinTp);
        dialog.cbGeoTp->setCurrentIndex(c.GeoTp);
        dialog.ePCnt->setText(QLatin1String(c.Count));
        bool accepted = false;
        // The call fills accepted, which the next check reads, so the two lines must stay in this
        // order.
        EXPECT_EQ(confirm(!c.Messages.isEmpty(), accepted), c.Messages) << c.Count;
        EXPECT_EQ(accepted, c.Messages.isEmpty()) << c.Count;
        // The count is read after refused cases too; the dialog keeps what was typed.
        EXPECT_EQ(dialog.GetCount(), c.ReadCount) << c.Count;
    }

    dialog.pcTabs->setCurrentWidget(dialog.tsDop);
    // The construction's type and geometry are still chosen from the last case. The message shows
    // that the check looks at the active tab's own box.
    dialog.cbDType->setCurrentIndex(-1);
    // Starts as true so that the false below can only come from confirm().
    bool accepted = true;
    EXPECT_EQ(confirm(true, accepted), QStringList{QStringLiteral("Установите тип элемента!")});
    EXPECT_FALSE(accepted);
}

// Descriptions by the active tab with the sizes read from its fields.
TEST_F(MntgAddTest, DescriptionsOfTheTabs)
{
    dialog.pcTabs->setCurrentWidget(dialog.tsPos);
    dialog.cbWinTp->setCurrentIndex(0);
    dialog.ePW->setText(QStringLiteral("1200"));
    dialog.ePL->setText(QStringLiteral("1500"));
    // The missing geometry drops out together with its space, leaving a single space before the
    // sizes.
    EXPECT_EQ(dialog.GetDescr(), QStringLiteral("ПВрт Окно 1200x1500")) << "no geometry chosen";
    dialog.cbGeoTp->setCurrentIndex(0);
    EXPECT_EQ(dialog.GetDescr(), QStringLiteral("ПВрт Окно Арка 1200x1500"));

    dialog.pcTabs->setCurrentWidget(dialog.tsDop);
    dialog.cbDType->setCurrentIndex(0);
    dialog.eDW->setText(QStringLiteral("250"));
    // The separator is taken from the running system, so the test works with a comma or a point.
    // The unit after the number is dropped: "1200,5 мм" gives 1200,5 in the description.
    dialog.eDL->setText(QStringLiteral("1200") + vh::text::decimalSeparator() + QStringLiteral("5 мм"));
    EXPECT_EQ(dialog.GetDescr(),
              QStringLiteral("ДопВрт Подоконники 250x1200") + vh::text::decimalSeparator() + QStringLiteral("5"));

    dialog.pcTabs->setCurrentWidget(dialog.tsDopWork);
    // The prefix "ДопРабота " is cut off for the field and put back by GetDescr().
    dialog.SetWorkDescr(QStringLiteral("ДопРабота Демонтаж окон"));
    EXPECT_EQ(dialog.eDopWrk->text(), QStringLiteral("Демонтаж окон"));
    EXPECT_EQ(dialog.GetDescr(), QStringLiteral("ДопРабота Демонтаж окон"));
    dialog.pcTabs->setCurrentWidget(dialog.tsPos);
    dialog.SetWorkDescr(QStringLiteral("другое"));
    EXPECT_EQ(dialog.eDopWrk->text(), QStringLiteral("Демонтаж окон")) << "only on the extra-work tab";
}

// Prices through the prices dialog: confirmed unchanged they stay, fractions included; changed
// they are read back; the field's text is the sale price.
TEST_F(MntgAddTest, PricesRoundTrip)
{
    // 1/3 and 19.999 have more than two decimals, so rounding to kopecks anywhere on the way would
    // fail the exact comparisons below.
    const double prices[][2] = {{1234.56, 987.65}, {0.1, 1.0 / 3}, {19.999, 0}};
    for (const auto &p : prices) {
        dialog.SetCost(p[0]);
        dialog.SetCostZcup(p[1]);
        vh::ui::ScriptedUi ui;
        // The answer must be waiting before the click, since the click opens the prices dialog
        // modally and returns only when it is closed.
        ui.answerModal(vh::ui::mrOk);
        dialog.btCostDlg->click();
        EXPECT_EQ(dialog.GetCost(), p[0]);
        EXPECT_EQ(dialog.GetCostZcup(), p[1]);
        // The field's text must carry the full value as well, so that parsing it gives back the
        // very same number.
        EXPECT_EQ(ParseFloat(dialog.bteCost->text()), p[0]);
    }

    vh::ui::ScriptedUi ui;
    // Runs on the open prices dialog and types into it before it is closed with OK.
    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        auto *prices = qobject_cast<TfmSetDopWrkCosts *>(form);
        prices->eCost->setText(QStringLiteral("150") + vh::text::decimalSeparator() + QStringLiteral("25"));
        prices->eCostZc->setText(QStringLiteral("100"));
    });
    dialog.btCostDlg->click();
    EXPECT_EQ(dialog.GetCost(), 150.25);
    EXPECT_EQ(dialog.GetCostZcup(), 100);
    EXPECT_EQ(dialog.bteCost->text(), QStringLiteral("150") + vh::text::decimalSeparator() + QStringLiteral("25"));

    // The typed 1 is discarded on cancel, so the price stays 150.25.
    ui.answerModal(vh::ui::mrCancel,
                   [](QObject *form) { qobject_cast<TfmSetDopWrkCosts *>(form)->eCost->setText(QStringLiteral("1")); });
    dialog.btCostDlg->click();
    EXPECT_EQ(dialog.GetCost(), 150.25);

    // Typing straight into the field, without the prices dialog, changes the sale price too.
    dialog.bteCost->setText(QStringLiteral("77"));
    EXPECT_EQ(dialog.GetCost(), 77);
}
