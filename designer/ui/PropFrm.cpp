#include "designer/ui/PropFrm.h"

#include "designer/data/OVBase.h"
#include "designer/data/UserDM.h"

TPropFrm *PropFrm = nullptr;

TPropFrm::TPropFrm(QWidget *parent) : QDialog(parent), Settings(CurrentLogin)
{
    setObjectName(QStringLiteral("PropFrm"));
    setWindowTitle(QStringLiteral("Настройки"));
    LocalSettings = &Settings;
    Settings.LoadSettings();
    Settings.OpenSettings();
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
