#pragma once
#include "designer/core/LocalSettings.h"
#include "designer/hardware/AccessoryDefaults.h"

#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <array>
#include <cstdint>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QAction;
class QFormLayout;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QToolButton;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TGlassFrm;
class TSetProfFrame;
class TfrSelectCol;

// The settings dialog "Настройки": one for the life of the program, owner of the user's local
// settings (Settings), which the rest of the designer reaches through LocalSettings. Every fill
// (ReadSettings) ends in an apply (ApplySettings), which saves the user's file; "Отмена" keeps
// the edits out of the file until the next fill replaces them.
class TPropFrm : public QDialog {
    Q_OBJECT
public:
    // The creation steps, ending with the start-up check of the settings file and the first fill.
    explicit TPropFrm(QWidget *parent = nullptr);
    ~TPropFrm() override;

    TLocalSettings Settings;

    // Reloads the file into every page, then applies.
    void ReadSettings();
    // Writes every page into the document and saves the user's file.
    void ApplySettings();

    // The currencies of K_CURRENCY in the order the query gives them: their names and their ids,
    // read at creation; empty without the reference data module.
    QStringList CurrencyNames;
    QStringList CurrencyIds;
    // The id of the chosen currency, "STU" (the conventional unit) when none is chosen.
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

    // The main window's quick-calculation buttons (btCalc1 to btCalc3 of its start panel), which
    // show the default customers; none until the main window hands them over.
    std::array<QAbstractButton *, 3> CalcButtons{};
    // Takes the buttons over and captions them with the default customers now shown.
    void SetCalcButtons(const std::array<QAbstractButton *, 3> &buttons);

    // ---- The page "Горячие кнопки": shortcuts of the main menu's commands, kept in "hkeys". Menu
    // entries tagged 1 are categories (nested ones become categories of their own), tagged 2
    // commands; only visible entries count.
    struct THKCommandInfo {
        QString Category; // the category's element name
        QString Caption;
        QKeySequence ShortCut;
    };
    // The main window's menu bar: its hot keys are synchronised and the page filled again.
    void SetMainMenu(QMenuBar *menu);
    void SyncHotKeyMenu(const QString &category, QMenu *menu);
    // The stored shortcuts onto the direct commands of the visible categories.
    void ApplyHotKeysToMenu();
    void CategClick();
    void CmndClick();
    void SetSCClick();
    void DelSCClick();
    // FormShow and TabSheet6Show: both boxes empty, both buttons off, no category chosen.
    void ResetHotKeyPage();
    QListWidget *Categ = nullptr;
    QListWidget *Cmnd = nullptr;
    QLineEdit *NewSC = nullptr;
    QLineEdit *CurrSC = nullptr;
    QPushButton *SetSC = nullptr;
    QPushButton *DelSC = nullptr;

    // ---- The page "Печать": the documents of the main window's print buttons.
    // The documents menu whose items the print manager lists; none until the main window hands it
    // over.
    QMenu *DocumentsMenu = nullptr;
    // Mode 0 replaces list's content by the set; 1 and 2 append the drawings or the offer
    // document, whatever the label shows. Nothing without a list.
    void GetPrintList(int mode, QStringList *list) const;
    void sbPrintClick();
    void sbAllWinClick() { ChooseSingleDocument(lbAllWin); }
    void sbCommPropClick() { ChooseSingleDocument(lbCommPr); }
    QListWidget *lbRep = nullptr;
    QLabel *lbAllWin = nullptr;
    QLabel *lbCommPr = nullptr;
    QToolButton *sbPrint = nullptr;
    QToolButton *sbAllWin = nullptr;
    QToolButton *sbCommProp = nullptr;

    // ---- Handlers, as the controls call them.
    void cxButton2Click(); // "OK"
    void cxButton4Click(); // "Применить"
    // A default customer (0 to 2) chosen with the customer dialog.
    void PickCustomer(int index);
    void cxButtonEdit1PropertiesButtonClick(); // the logo picker
    void cbShSysPropertiesChange();
    void ColorFrameChanged(int32_t profSys, int32_t color, int32_t shtap, int32_t sides);
    void GlassFrameChanged();
    void EnableApply();

    // ---- Controls.
    QTabWidget *PageControl1;
    QPushButton *cxButton2; // "OK"
    QPushButton *cxButton3; // "Отмена"
    QPushButton *cxButton4; // "Применить"
    // "Общее"
    QLineEdit *Firm, *Adr, *Phone, *Family, *LogoPath;
    QPushButton *btLogo;
    QLabel *imLogo;
    QComboBox *Currency;
    QCheckBox *BlackWhite, *chBoxViewStvor, *chBoxGrouping, *HandPrice;
    std::array<QLabel *, 3> lbDil{};
    std::array<QPushButton *, 3> btDil{};
    // The customer id each of lbDil keeps, 0 for none.
    std::array<int32_t, 3> DilIds{};
    // "Печать": the glass tone of drawings.
    QComboBox *cxComboBox7;
    // "Цвета", "Стеклопакеты", "Покраска дер.": none without the modules they show.
    TSetProfFrame *PInf = nullptr;
    QLabel *lbColorState;
    TGlassFrm *GInf = nullptr;
    QLabel *lbGlassState;
    TfrSelectCol *frSelectCol1 = nullptr;
    // "Шпрос", "Доп. компл."
    QComboBox *cbShSys, *cbShpros, *cbWShop;
    // "Москитные сетки", "Водоотливы", "Подоконники": type and colour lists, label of the default.
    std::array<QTableView *, 3> grTypes{};
    std::array<QTableView *, 3> grColors{};
    std::array<QLabel *, 3> lbAccessory{};

private:
    void BuildGeneralPage(QWidget *page);
    void BuildPrintPage(QWidget *page);
    void BuildHotKeyPage(QWidget *page);
    void ReadHotKeys();
    THKCommandInfo *ChosenCommand();
    void BuildPrintLists(QFormLayout *form, QWidget *page);
    void ReadPrintLists();
    void SavePrintLists();
    QList<QAction *> DocumentItems() const;
    void ChooseSingleDocument(QLabel *label);
    void BuildColorPages();
    void BuildWoodPage(QWidget *page);
    void BuildMuntinPage(QWidget *page);
    void BuildWorkshopPage(QWidget *page);
    void BuildAccessoryPages();
    void FillCurrencies();
    void FillWorkshops();

    // The general page from "usrs" (steps of the fill that need a file read).
    void ReadGeneralPage();
    void ReadCustomers();
    void StoreGeneralPage();
    void ShowLogo(bool reportFailure);
    void SetCustomerButton(int index, const QString &caption);

    // The default-value pages: fill and store.
    void ReadWoodColors();
    void SetMuntinDefault(int32_t profile);
    void ChooseShprosSystem(int32_t system);
    void ReadWorkshop();
    void ReadGlassDefault();
    void ReadColorDefault();
    void StoreDefaultPages();
    void ShowAccessoryLabels();
    void ShowState(QLabel *label, bool stored);

    QWidget *Page(const QString &caption);

    QMenuBar *FMainMenu = nullptr;                // not owned
    QList<QList<THKCommandInfo>> FHotKeyCommands; // per item of Categ
};

extern TPropFrm *PropFrm;
