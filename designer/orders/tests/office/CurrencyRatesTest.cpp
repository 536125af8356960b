/*
 * Tests the currency rate editor against a demo database. A test opens the editor, types rates
 * into its Entry rows and calls AddRates with a list of dates. It then compares three results: the
 * message shown, the rows stored in K_CURRENCY_EXC and the Overview table. Rights and the answer
 * to the message box have to be set up before AddRates, because it uses both during the call.
 */
#include "designer/orders/office/CurrencyRates.h"

#include "designer/orders/tests/office/OfficeFixture.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// The demo currencies RUB, USD and EUR are visible, UAH is not; rates are stored for USD and EUR
// on 9 January 2024, for USD and UAH on 10 January.
class CurrencyRatesTest : public vh::test::OfficeFixture {
protected:
    TCurrencyRates &open()
    {
        rates = std::make_unique<TCurrencyRates>(base->Tr1, base->TrW, users.get());
        rates->Open();
        return *rates;
    }
    // Each currency must already have a row in Entry, so UAH, which is not visible, cannot be
    // entered here. Currencies left out of the map keep an empty rate.
    void enter(const std::map<QString, double> &values)
    {
        for (const auto &[currency, rate] : values) {
            ASSERT_TRUE(rates->Entry.locate(QStringLiteral("CURR_ID"), vh::db::Value(currency)));
            rates->Entry.edit();
            rates->Entry.fieldByName(QStringLiteral("EXC")).setAsFloat(rate);
            rates->Entry.post();
        }
    }
    // "date: currency=rate ..." per overview row.
    QStringList overview()
    {
        QStringList lines;
        for (rates->Overview.first(); !rates->Overview.eof(); rates->Overview.next()) {
            QString line = TCurrencyRates::DateText(rates->Overview.fieldByName("DATE").value().asDate()) + ":";
            // Field 0 is the date, so the currencies start at 1. Empty rates are skipped, which
            // lets the expected strings show that a date has no rate for a currency.
            for (int i = 1; i < rates->Overview.fieldCount(); ++i)
                if (!rates->Overview.field(i).isNull())
                    line += QStringLiteral(" %1=%2")
                                .arg(rates->Overview.field(i).fieldName())
                                .arg(rates->Overview.field(i).asFloat());
            lines << line;
        }
        return lines;
    }
    // Counts all currencies, including UAH, which the overview leaves out; the demo data give 4.
    int storedRates() { return rows("select count(*) from K_CURRENCY_EXC").value(0).toInt(); }

    std::unique_ptr<TCurrencyRates> rates;
};

TEST_F(CurrencyRatesTest, OverviewHasAFieldPerVisibleCurrencyAndARowPerDate)
{
    open();
    QStringList fields;
    for (int i = 0; i < rates->Overview.fieldCount(); ++i)
        fields << rates->Overview.field(i).fieldName();
    EXPECT_EQ(fields, QStringList({"DATE", "RUB", "USD", "EUR"}));
    // The UAH rate of 10 January has no field and is never shown.
    EXPECT_EQ(overview(), QStringList({"09.01.2024: USD=89.6883 EUR=98.2236", "10.01.2024: USD=90.4138"}));
    // One entry row per visible currency, with the rate still empty.
    EXPECT_EQ(rates->Entry.recordCount(), 3);
    EXPECT_TRUE(rates->Entry.fieldByName("EXC").isNull());
}

TEST_F(CurrencyRatesTest, AddsTheEnteredRatesOfAPeriodAndReportsEachDateAndCurrency)
{
    grantRight(50);
    open();
    enter({{"USD", 91.25}, {"EUR", 99.5}}); // RUB left empty: no row for it
    ui.answer(vh::ui::IdOk);
    // Both ends of the period count, so 1 to 3 March gives three dates.
    rates->AddRates(TCurrencyRates::PeriodDates(QDate(2024, 3, 1), QDate(2024, 3, 3)));

    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Information);
    const QStringList report = ui.messages()[0].text.split('\n');
    // Three dates with two entered currencies each make three date lines and six result lines.
    EXPECT_EQ(report.filter("Дата: ").size(), 3);
    EXPECT_EQ(report.filter(" курс добавлен.").size(), 6);
    // Under its date, the currencies follow the order of the overview fields, USD before EUR, not
    // the alphabet.
    EXPECT_EQ(report.mid(0, 3),
              QStringList({"Дата: 01.03.2024", "Для валюты USD курс добавлен.", "Для валюты EUR курс добавлен."}));
    EXPECT_EQ(rows("select CURR_ID, cast(EXC as varchar(20)) from K_CURRENCY_EXC where \"DATE\" = date '2024-03-02' "
                   "order by CURR_ID"),
              QStringList({"EUR 99.5000", "USD 91.2500"}));
    EXPECT_EQ(storedRates(), 4 + 6);
    // Skips the two demo dates. The new rows appear without opening the editor again.
    EXPECT_EQ(overview().mid(2), QStringList({"01.03.2024: USD=91.25 EUR=99.5", "02.03.2024: USD=91.25 EUR=99.5",
                                              "03.03.2024: USD=91.25 EUR=99.5"}));
}

TEST_F(CurrencyRatesTest, RefusalsAndSilentStopsWriteNothing)
{
    struct Case {
        const char *name;
        bool right;
        std::map<QString, double> entered;
        std::vector<QDate> dates;
        QString message; // empty: no message at all
    };
    // In the second case the period runs from 8 to 11 January and only the 9th and 10th have
    // rates, yet nothing is stored for the 8th or 11th either. The last three cases have nothing
    // to add and end without a message.
    const std::vector<Case> cases{
        {"no right 50", false, {{"USD", 90}}, {QDate(2024, 3, 1)}, "Нет прав для установки курсов валют."},
        {"a date with rates blocks every date and each is named",
         true,
         {{"USD", 90}},
         TCurrencyRates::PeriodDates(QDate(2024, 1, 8), QDate(2024, 1, 11)),
         "Курс для 09.01.2024 уже существует!\nКурс для 10.01.2024 уже существует!"},
        {"no rate entered", true, {}, {QDate(2024, 3, 1)}, ""},
        {"no date", true, {{"USD", 90}}, {}, ""},
        {"a start after the end gives no dates",
         true,
         {{"USD", 90}},
         TCurrencyRates::PeriodDates(QDate(2024, 3, 2), QDate(2024, 3, 1)),
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        if (c.right)
            grantRight(50);
        open();
        enter(c.entered);
        if (!c.message.isEmpty())
            ui.answer(vh::ui::IdOk);
        // Messages are counted from here, so any left by an earlier case do not matter.
        const int before = ui.messages().size();
        rates->AddRates(c.dates);
        EXPECT_EQ(storedRates(), 4);
        if (c.message.isEmpty()) {
            EXPECT_EQ(ui.messages().size(), before);
        } else {
            ASSERT_EQ(ui.messages().size(), before + 1);
            EXPECT_EQ(ui.messages().back().text, c.message);
            EXPECT_EQ(ui.messages().back().icon(), vh::ui::Icon::Error);
        }
        // Drops the editor built on this case's transactions and users before startAgain runs for
        // the next case.
        rates.reset();
    }
}

TEST_F(CurrencyRatesTest, AFailedInsertIsReportedForItsCurrencyAndTheOthersGoOn)
{
    grantRight(50);
    // Has to come before the insert below: a date the editor already knows to have rates would
    // stop the whole call, and no single insert would be tried.
    open();
    // Stored by someone else after the editor opened: the unique key refuses the second USD rate.
    execute("insert into K_CURRENCY_EXC (CURR_ID, \"DATE\", EXC) values ('USD', date '2024-03-01', 1)");
    // A rule of the database refuses the RUB rate for another reason, which the report names.
    execute("alter table K_CURRENCY_EXC add constraint CHK_RATE_LIMIT check (EXC < 1000000)");
    // 1e12 is above the limit of 1000000, so RUB breaks the new constraint, USD meets the existing
    // row and only EUR can be stored.
    enter({{"RUB", 1e12}, {"USD", 91}, {"EUR", 99}});
    ui.answer(vh::ui::IdOk);
    rates->AddRates({QDate(2024, 3, 1)});

    ASSERT_EQ(ui.messages().size(), 1);
    // One refused currency is enough for the error icon, although EUR was added.
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    const QStringList report = ui.messages()[0].text.split('\n');
    ASSERT_EQ(report.size(), 4);
    EXPECT_TRUE(report[1].startsWith("Для валюты RUB курс не добавлен: ")) << report[1].toStdString();
    // The line must be longer than its fixed beginning, meaning that a reason follows; its wording
    // is left open.
    EXPECT_GT(report[1].size(), QString("Для валюты RUB курс не добавлен: ").size());
    EXPECT_EQ(report[2], "Для валюты USD курс уже существует.");
    EXPECT_EQ(report[3], "Для валюты EUR курс добавлен.");
    // The USD rate stored by the other user stays 1 and is not overwritten with 91, and RUB has no
    // row.
    EXPECT_EQ(rows("select CURR_ID, cast(EXC as varchar(20)) from K_CURRENCY_EXC where \"DATE\" = date '2024-03-01' "
                   "order by CURR_ID"),
              QStringList({"EUR 99.0000", "USD 1.0000"}));
    // The new overview row shows the EUR rate added by this call, without the USD rate stored
    // meanwhile.
    EXPECT_EQ(overview().last(), "01.03.2024: EUR=99");
}

} // namespace
