// The currency of the shown prices and the rate editor in the running designer.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/data/OVBase.h"
#include "designer/orders/forms/CurrencyRate.h"
#include "designer/orders/forms/SelCurr.h"
#include "platform/db/Statement.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

// Drives the main window's currency label and rate editor command through scripted dialogs against
// the demo database. Dialog and message answers are queued before the click or trigger that uses
// them, and the lambda run inside the designer copies what it sees into locals of the test. Those
// locals are compared with the expected values after the run has ended.
class CurrencyCommandsTest : public RunningDesigner {};

// A chooser answer that picks the currency of that id.
ScriptedUi::FormFill choose(const QString &id, QStringList *offered = nullptr)
{
    // The id is captured by value because the fill runs later, when the dialog opens; the list
    // behind `offered` must still exist then.
    return [id, offered](QObject *dialog) {
        auto *choice = qobject_cast<TfmSelCurr *>(dialog);
        // A failed assertion leaves only this lambda, not the test.
        ASSERT_TRUE(choice);
        if (offered)
            for (int i = 0; i < choice->cbCurr->count(); ++i)
                *offered << choice->cbCurr->itemText(i);
        // An id that is not offered gives index -1, which clears the selection.
        choice->cbCurr->setCurrentIndex(choice->cbCurr->findData(id));
    };
}

TEST_F(CurrencyCommandsTest, TheLabelTakesAChosenCurrencyWithTodaysRateAndTheMenuOpensTheRateEditor)
{
    ScriptedUi ui;
    QStringList offered, labels, names;
    QList<double> factors;
    QString editor;
    int editorDates = 0;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      labels << form.lbCurrency->text();
                      // A rate the rate editor's user set; this user holds no right 50.
                      prepare({"insert into K_CURRENCY_EXC (CURR_ID, \"DATE\", EXC) values ('USD', current_date, 92.5)"});
                      // USD has a rate today; EUR has none and falls back with a message.
                      for (const char *id : {"USD", "EUR"}) {
                          // Only the first pass collects the offered names, so the second does not
                          // append them again.
                          ui.answerModal(vh::ui::mrOk, choose(id, offered.isEmpty() ? &offered : nullptr));
                          if (QString(id) == "EUR")
                              ui.answer(vh::ui::IdOk);
                          form.lbCurrency->click();
                          labels << form.lbCurrency->text();
                          names << form.State.CurrencyName;
                          factors << form.State.PriceFactor;
                      }
                      // Cancelled: nothing changes.
                      ui.answerModal(vh::ui::mrCancel, choose("USD"));
                      // The label already reads STU after the EUR fallback, so a USD choice
                      // wrongly applied would show.
                      form.lbCurrency->click();
                      labels << form.lbCurrency->text();

                      ui.answerModal(vh::ui::mrCancel, [&](QObject *dialog) {
                          editor = dialog->metaObject()->className();
                          editorDates = qobject_cast<TFCurrencyRate *>(dialog)->Data.Overview.recordCount();
                      });
                      form.Action(QStringLiteral("miCurrency"))->trigger();
                  }),
              0);
    EXPECT_EQ(offered, QStringList({"Рубль", "Доллар США", "Евро", "Гривна", "Условная единица"}));
    // In order: at start, after USD, after EUR, after the cancelled choice.
    EXPECT_EQ(labels, QStringList({"STU", "USD", "STU", "STU"}));
    EXPECT_EQ(names, QStringList({"$", "у.е."}));
    // 92.5 is the rate inserted above; 1.0 goes with the fallback from EUR.
    EXPECT_EQ(factors, QList<double>({92.5, 1.0}));
    // Fatal, since the next line reads the first message.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Для валюты EUR курс не установлен!");
    EXPECT_EQ(editor, "TFCurrencyRate");
    EXPECT_EQ(editorDates, 3);
}

} // namespace
