/*
 * Shows stored currency rates as a table of dates by currencies and adds new ones. Open must run
 * first: it sets up the columns and rows that adding and clearing work on. AddRates checks the
 * right, the entered rates and the dates, then stores each rate on its own through InsertRate and
 * copies each success into the overview without reading the database again. A failure therefore
 * does not undo the rates stored before it.
 */
#include "designer/orders/office/CurrencyRates.h"

#include "designer/data/UserDM.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/UniqueViolation.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr int32_t RatesRight = 50;

} // namespace

TCurrencyRates::TCurrencyRates(vh::db::Transaction &read, vh::db::Transaction &write, TUserDM *users) : FUsers(users)
{
    Rates.setDatabase(&read.database());
    Rates.setTransaction(&read);
    // Open relies on this order: it joins only neighbouring rows of one date.
    Rates.setSql(QStringLiteral("select * from K_CURRENCY_EXC\norder by K_CURRENCY_EXC.\"DATE\""));
    RatesUpdate.insertSql().setText(
        QStringLiteral("insert into K_CURRENCY_EXC (CURR_ID, \"DATE\", EXC) values (:CURR_ID, :\"DATE\", :EXC)"));
    RatesUpdate.modifySql().setText(QStringLiteral(
        "update K_CURRENCY_EXC set CURR_ID = :CURR_ID, \"DATE\" = :\"DATE\", EXC = :EXC where ID = :OLD_ID"));
    RatesUpdate.deleteSql().setText(QStringLiteral("delete from K_CURRENCY_EXC where ID = :OLD_ID"));
    RatesUpdate.refreshSql().setText(QStringLiteral("select * from K_CURRENCY_EXC where ID = :ID"));
    RatesUpdate.AutoCommit = true;
    RatesUpdate.SetUpdateTransaction(&write);
    Rates.setUpdateObject(&RatesUpdate);
    Currencies.setDatabase(&read.database());
    Currencies.setTransaction(&read);
    Currencies.setSql(QStringLiteral("select * from K_CURRENCY"));
}

void TCurrencyRates::Open()
{
    Rates.close();
    Currencies.close();
    Rates.open();
    Currencies.open();

    FVisible.clear();
    // The columns depend on which currencies are visible now, so the field list is built afresh on
    // each opening.
    Overview.close();
    Overview.clearFieldDefs();
    Overview.addFieldDef(QStringLiteral("DATE"), vh::db::FieldType::Date);
    for (Currencies.first(); !Currencies.eof(); Currencies.next()) {
        if (Currencies.fieldByName(QStringLiteral("VISIBLE")).asInteger() == 0)
            continue;
        // The trimmed id serves as the column name; later lookups trim the currency id too, so
        // that the names match.
        const QString id = Currencies.fieldByName(QStringLiteral("ID")).asString().trimmed();
        FVisible.push_back({id, Currencies.fieldByName(QStringLiteral("NAME")).asString()});
        Overview.addFieldDef(id, vh::db::FieldType::Double);
    }
    Overview.createDataSet();
    for (const TCurrency &currency : FVisible)
        Overview.fieldByName(currency.Id).setDisplayFormat(QStringLiteral("0.0000"));

    Entry.close();
    Entry.clearFieldDefs();
    Entry.addFieldDef(QStringLiteral("CURR_ID"), vh::db::FieldType::Char, 3);
    Entry.addFieldDef(QStringLiteral("EXC"), vh::db::FieldType::Double);
    Entry.createDataSet();
    // The rate starts as null, which AddRates takes as not entered.
    for (const TCurrency &currency : FVisible)
        Entry.appendRecord({vh::db::Value(currency.Id), vh::db::Value()});
    Entry.first();

    QDate current;
    for (Rates.first(); !Rates.eof(); Rates.next()) {
        const QDate date = Rates.fieldByName(QStringLiteral("DATE")).value().asDate();
        // The empty test makes the first row append even if its date is invalid, like the unset
        // current. Rates of 1 May for two currencies and of 2 May for one give two rows.
        if (!Overview.isEmpty() && date == current) {
            Overview.edit();
        } else {
            Overview.append();
            Overview.fieldByName(QStringLiteral("DATE")).setValue(date);
            current = date;
        }
        // A rate of a hidden currency has no column and is passed over, yet its date has a row by
        // now, so AddRates treats that date as taken.
        if (vh::db::Field *field =
                Overview.findField(Rates.fieldByName(QStringLiteral("CURR_ID")).asString().trimmed()))
            field->setValue(Rates.fieldByName(QStringLiteral("EXC")).value());
        Overview.post();
    }
}

void TCurrencyRates::ClearEntry()
{
    for (Entry.first(); !Entry.eof(); Entry.next()) {
        Entry.edit();
        // Null rather than zero: a zero would count as an entered rate and be stored.
        Entry.fieldByName(QStringLiteral("EXC")).clear();
        Entry.post();
    }
    Entry.first();
}

std::vector<QDate> TCurrencyRates::PeriodDates(const QDate &from, const QDate &to)
{
    std::vector<QDate> dates;
    // An invalid day stays invalid under addDays, so without this test the loop could fail to
    // advance.
    if (!from.isValid() || !to.isValid())
        return dates;
    for (QDate day = from; day <= to; day = day.addDays(1))
        dates.push_back(day);
    return dates;
}

QString TCurrencyRates::DateText(const QDate &date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

void TCurrencyRates::AddRates(const std::vector<QDate> &dates)
{
    if (!FUsers || !FUsers->HasRight(RatesRight)) {
        ShowMsg(QStringLiteral("Нет прав для установки курсов валют."), vh::ui::MbIconError);
        return;
    }
    bool anyRate = false;
    for (Entry.first(); !Entry.eof(); Entry.next())
        anyRate = anyRate || !Entry.fieldByName(QStringLiteral("EXC")).isNull();
    if (dates.empty() || !anyRate)
        return;

    // All dates are checked before the first insert, so one taken date stops the whole period. The
    // check sees the overview, not the database: a rate stored elsewhere since the last opening is
    // met only as a unique violation in InsertRate.
    QStringList taken;
    for (const QDate &date : dates)
        if (Overview.locate(QStringLiteral("DATE"), vh::db::Value(date)))
            taken << QStringLiteral("Курс для ") + DateText(date) + QStringLiteral(" уже существует!");
    if (!taken.isEmpty()) {
        ShowMsg(taken.join(QLatin1Char('\n')), vh::ui::MbIconError);
        return;
    }

    QStringList report;
    bool failed = false;
    // A failed rate does not stop the rest. Two dates with two entered rates each and one failure
    // store three rates, and the report has 2 + 4 = 6 lines under the error icon.
    for (const QDate &date : dates) {
        report << QStringLiteral("Дата: ") + DateText(date);
        for (Entry.first(); !Entry.eof(); Entry.next()) {
            const vh::db::Value rate = Entry.fieldByName(QStringLiteral("EXC")).value();
            if (rate.isNull())
                continue;
            const QString currency = Entry.fieldByName(QStringLiteral("CURR_ID")).asString().trimmed();
            const QString failure = InsertRate(date, currency, rate);
            if (failure.isEmpty()) {
                ShowInOverview(date, currency, rate);
                report << QStringLiteral("Для валюты ") + currency + QStringLiteral(" курс добавлен.");
            } else {
                failed = true;
                report << failure;
            }
        }
    }
    Entry.first();
    ShowMsg(report.join(QLatin1Char('\n')), failed ? vh::ui::MbIconError : vh::ui::MbIconInformation);
}

QString TCurrencyRates::InsertRate(const QDate &date, const QString &currency, const vh::db::Value &rate)
{
    try {
        Rates.append();
        Rates.fieldByName(QStringLiteral("DATE")).setValue(date);
        Rates.fieldByName(QStringLiteral("CURR_ID")).setAsString(currency);
        Rates.fieldByName(QStringLiteral("EXC")).setValue(vh::db::Value(vh::Currency::fromDouble(rate.asDouble())));
        Rates.post();
        return QString();
    } catch (const vh::db::DbError &error) {
        // Drops the row that could not be posted, so that it is not still pending when the next
        // rate is appended.
        Rates.cancel();
        if (vh::db::isUniqueViolation(error))
            return QStringLiteral("Для валюты ") + currency + QStringLiteral(" курс уже существует.");
        // One report line: the first line of the server's reason.
        return QStringLiteral("Для валюты ") + currency + QStringLiteral(" курс не добавлен: ") +
               error.message().section(QLatin1Char('\n'), 0, 0).trimmed();
    }
}

void TCurrencyRates::ShowInOverview(const QDate &date, const QString &currency, const vh::db::Value &rate)
{
    // The first rate stored for a new date makes its row; the other currencies of that date then
    // edit the same row.
    if (Overview.locate(QStringLiteral("DATE"), vh::db::Value(date))) {
        Overview.edit();
    } else {
        Overview.append();
        Overview.fieldByName(QStringLiteral("DATE")).setValue(date);
    }
    if (vh::db::Field *field = Overview.findField(currency))
        field->setValue(rate);
    Overview.post();
}
