#pragma once
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"
#include "platform/dataset/MemDataSet.h"

#include <QDate>
#include <QString>
#include <vector>

class TUserDM;

// The currency rates as the rate editor shows and adds them: the stored rates, written through an
// update object that commits each row in the write transaction; the currencies; the overview, one
// row per date with a field per visible currency; and the entry table, one rate per visible
// currency.
class TCurrencyRates {
public:
    // Rates are added only for users holding right 50 in users.
    TCurrencyRates(vh::db::Transaction &read, vh::db::Transaction &write, TUserDM *users);

    struct TCurrency {
        QString Id;
        QString Name;
    };

    // Reopens the stored rates and the currencies and builds the overview and the entry table.
    void Open();
    const std::vector<TCurrency> &VisibleCurrencies() const { return FVisible; }
    // Empties every rate of the entry table.
    void ClearEntry();
    // Adds the entered rates for every date (in order) and reports the outcome in a message box.
    // Stops silently without dates or without an entered rate; refuses when the user lacks the
    // right, and adds nothing when any date already has rates.
    void AddRates(const std::vector<QDate> &dates);

    // Every day from from to to, both included; none when either is missing or from is after to.
    static std::vector<QDate> PeriodDates(const QDate &from, const QDate &to);
    static QString DateText(const QDate &date);

    vh::db::QueryDataSet Rates;
    vh::db::QueryDataSet Currencies;
    TvhIBUpdateSQL RatesUpdate;
    vh::db::MemDataSet Overview;
    vh::db::MemDataSet Entry;

private:
    // Writes one rate; empty on success, else the report line of the failure.
    QString InsertRate(const QDate &date, const QString &currency, const vh::db::Value &rate);
    void ShowInOverview(const QDate &date, const QString &currency, const vh::db::Value &rate);

    TUserDM *FUsers;
    std::vector<TCurrency> FVisible;
};
