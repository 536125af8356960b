#pragma once
#include "designer/core/LocalSettings.h"
#include "designer/hardware/AccessoryDefaults.h"

#include <QDialog>
#include <QStringList>
#include <cstdint>

// The settings form "Настройки": one for the life of the program, owner of the user's local
// settings (Settings), which the rest of the designer reaches through LocalSettings. Its pages
// arrive with the settings dialog.
class TPropFrm : public QDialog {
    Q_OBJECT
public:
    // Runs the start-up check of the settings file, then reads it for use.
    explicit TPropFrm(QWidget *parent = nullptr);
    ~TPropFrm() override;

    TLocalSettings Settings;

    // The currencies of K_CURRENCY in the order the query gives them: their names and their ids,
    // read at creation; empty without the reference data module.
    QStringList CurrencyNames;
    QStringList CurrencyIds;
    // The id of the settings' currency when K_CURRENCY lists it, else "STU" (no currency).
    QString GetCurrencyId() const;
    // Today's rate of the currency and its short name; false without one, said unless the id is
    // "STU", and the outputs untouched.
    bool GetCurrencyRate(const QString &id, QString &shortName, double &rate) const;

    // The default muntin profile ("shpross_profile" of "defs") and its system from the
    // reference data; both 0 when none is set.
    void GetDefaultMuntin(int32_t &system, int32_t &profile) const;

    // The accessory pages' fill: the hardware module's net, drip-cap and sill lists put on the
    // stored defaults, and the pages' label texts.
    void ShowAccessoryDefaults();
    TAccessoryLabels AccessoryLabels;
};

extern TPropFrm *PropFrm;
