#include "designer/ui/PropFrm.h"

#include "designer/data/OVBase.h"
#include "designer/data/UserDM.h"
#include "designer/hardware/FurDM.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <QDate>

TPropFrm *PropFrm = nullptr;

TPropFrm::TPropFrm(QWidget *parent) : QDialog(parent), Settings(CurrentLogin)
{
    setObjectName(QStringLiteral("PropFrm"));
    setWindowTitle(QStringLiteral("Настройки"));
    LocalSettings = &Settings;
    Settings.LoadSettings();
    Settings.OpenSettings();
    if (OVBase) {
        vh::db::Statement currencies(OVBase->Tr1, QStringLiteral("SELECT * FROM K_CURRENCY"));
        currencies.execute();
        while (currencies.fetch()) {
            CurrencyNames << currencies.value(QStringLiteral("NAME")).asString();
            CurrencyIds << currencies.value(QStringLiteral("ID")).asString().trimmed();
        }
    }
}

QString TPropFrm::GetCurrencyId() const
{
    QString id;
    Settings.GetPropValue(QStringLiteral("Currency"), id);
    return CurrencyIds.contains(id) ? id : QStringLiteral("STU");
}

bool TPropFrm::GetCurrencyRate(const QString &id, QString &shortName, double &rate) const
{
    if (OVBase) {
        vh::db::Statement query(OVBase->Tr1,
                                QStringLiteral("select K_CURRENCY_EXC.EXC, K_CURRENCY.SHORT_NAME from K_CURRENCY_EXC\n"
                                               "inner join K_CURRENCY on K_CURRENCY_EXC.CURR_ID = K_CURRENCY.ID\n"
                                               "where K_CURRENCY.ID = :CURR_ID and K_CURRENCY_EXC.\"DATE\" = :DT"));
        query.setParam(QStringLiteral("CURR_ID"), id);
        query.setParam(QStringLiteral("DT"), QDate::currentDate());
        query.execute();
        if (query.fetch()) {
            shortName = query.value(1).asString();
            rate = query.value(0).asCurrency().toDouble();
            return true;
        }
    }
    if (id != QLatin1String("STU"))
        vh::ui::messageBox(QStringLiteral("Для валюты ") + id + QStringLiteral(" курс не установлен!"),
                           vh::ui::applicationTitle(), vh::ui::MbOk);
    return false;
}

TPropFrm::~TPropFrm()
{
    if (PropFrm == this)
        PropFrm = nullptr;
}

void TPropFrm::GetDefaultMuntin(int32_t &system, int32_t &profile) const
{
    system = 0;
    profile = 0;
    Settings.GetDefsInt(QStringLiteral("shpross_profile"), profile);
    if (profile != 0 && OVBase)
        system = OVBase->GetShprosSystem(profile);
}

void TPropFrm::ShowAccessoryDefaults()
{
    if (FurDM)
        AccessoryLabels = SelectAccessoryDefaults(Settings, *FurDM);
}
