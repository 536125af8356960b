/*
 * Builds the settings window and moves values between its pages, the settings object it owns and
 * the database. Construction has a fixed order: publish the settings, build the pages, fill the
 * lists from the database, load the stored settings and only then show them in the controls.
 * Applying goes the other way, from the controls into the settings and on to the file. Other code
 * can also ask this window for the chosen currency, today's rate and the default muntin.
 */
#include "designer/ui/PropFrm.h"

#include "designer/data/OVBase.h"
#include "designer/data/UserDM.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TPropFrm *PropFrm = nullptr;

TPropFrm::TPropFrm(QWidget *parent) : QDialog(parent), Settings(CurrentLogin)
{
    setObjectName(QStringLiteral("PropFrm"));
    setWindowTitle(QStringLiteral("Настройки"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Publishes the member for code that reads settings through the global; the glass report takes
    // its firm name that way. It is done before the pages are built.
    LocalSettings = &Settings;

    auto *layout = new QVBoxLayout(this);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    // The pages in their order; the default-value pages fill their own.
    BuildColorPages();
    BuildGeneralPage(Page(QStringLiteral("Общее")));
    Page(QStringLiteral("Горячие кнопки"));
    BuildAccessoryPages();
    BuildWoodPage(Page(QStringLiteral("Покраска дер.")));
    BuildMuntinPage(Page(QStringLiteral("Шпрос")));
    BuildWorkshopPage(Page(QStringLiteral("Доп. компл.")));
    BuildPrintPage(Page(QStringLiteral("Печать")));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    cxButton2 = button("cxButton2", QStringLiteral("OK"));
    cxButton3 = button("cxButton3", QStringLiteral("Отмена"));
    cxButton4 = button("cxButton4", QStringLiteral("Применить"));
    cxButton4->setEnabled(false);
    layout->addLayout(buttons);
    connect(cxButton2, &QPushButton::clicked, this, &TPropFrm::cxButton2Click);
    connect(cxButton3, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    connect(cxButton4, &QPushButton::clicked, this, &TPropFrm::cxButton4Click);

    // Reopens the reference queries before the stored choices are read, so the choices meet fresh
    // lists. Without the database module the window still opens.
    if (OVBase) {
        OVBase->ReopenShprosQueries();
        OVBase->ReopenSeals();
    }
    FillCurrencies();
    FillWorkshops();
    // Must follow the filling of the lists: a stored value can only be selected once its entry is
    // there.
    Settings.LoadSettings();
    ReadSettings();
    PageControl1->setCurrentIndex(0);
}

TPropFrm::~TPropFrm()
{
    // Clears the global only if it points at this window, so destroying another instance does not
    // disturb it.
    if (PropFrm == this)
        PropFrm = nullptr;
}

QWidget *TPropFrm::Page(const QString &caption)
{
    auto *page = new QWidget(PageControl1);
    PageControl1->addTab(page, caption);
    return page;
}

void TPropFrm::FillCurrencies()
{
    if (OVBase) {
        vh::db::Statement currencies(OVBase->Tr1, QStringLiteral("SELECT * FROM K_CURRENCY"));
        currencies.execute();
        while (currencies.fetch()) {
            CurrencyNames << currencies.value(QStringLiteral("NAME")).asString();
            // Ids are trimmed because padding blanks would keep them from matching codes such as
            // "STU".
            CurrencyIds << currencies.value(QStringLiteral("ID")).asString().trimmed();
        }
    }
    for (int i = 0; i < CurrencyIds.size(); ++i)
        Currency->addItem(CurrencyNames[i], CurrencyIds[i]);
    // Qt selects the first item added to an empty combo box. Undoing that keeps "nothing chosen"
    // distinct, and GetCurrencyId relies on it.
    Currency->setCurrentIndex(-1);
}

// Shows the stored values and then applies them at once, so opening the window already writes the
// settings back. The general page is read only if the settings open; the other pages are read
// either way.
void TPropFrm::ReadSettings()
{
    if (Settings.OpenSettings()) {
        ReadGeneralPage();
        // Filling the controls must not leave Apply enabled as if the user had changed something.
        cxButton4->setEnabled(false);
    }
    ReadWoodColors();
    int32_t muntin = 0;
    Settings.GetDefsInt(QStringLiteral("shpross_profile"), muntin);
    SetMuntinDefault(muntin);
    ReadWorkshop();
    ReadGlassDefault();
    ReadColorDefault();
    ReadPrintLists();
    ShowAccessoryDefaults();
    ApplySettings();
}

void TPropFrm::ApplySettings()
{
    StoreGeneralPage();
    StoreDefaultPages();
    SavePrintLists();
    // The pages were stored into the settings just above, and this writes them to the file. Apply
    // is switched off only when the guarded save reports success.
    if (vh::ui::runGuarded([this] { Settings.SaveSettingsFile(); }))
        cxButton4->setEnabled(false);
}

void TPropFrm::cxButton2Click()
{
    ApplySettings();
    done(vh::ui::mrOk);
}

void TPropFrm::cxButton4Click() { ApplySettings(); }

void TPropFrm::EnableApply() { cxButton4->setEnabled(true); }

// Falls back to "STU" when no currency is selected.
QString TPropFrm::GetCurrencyId() const
{
    return Currency->currentIndex() < 0 ? QStringLiteral("STU") : Currency->currentData().toString();
}

// Looks for a rate dated today; one from yesterday does not count. When none is found it returns
// false and leaves shortName and rate untouched. The user is told, except for "STU", which may
// lack a rate without a message.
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
            // Columns are read by position: 0 is the rate and 1 the short name, as in the select
            // list.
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

// Both outputs start at 0, which stands for no muntin. The system is not stored but derived from
// the profile, so it stays 0 without a profile or without the database module.
void TPropFrm::GetDefaultMuntin(int32_t &system, int32_t &profile) const
{
    system = 0;
    profile = 0;
    Settings.GetDefsInt(QStringLiteral("shpross_profile"), profile);
    if (profile != 0 && OVBase)
        system = OVBase->GetShprosSystem(profile);
}
