#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/core/WoodColors.h"

#include <QFrame>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class THardwareLookup;
class TProfileLookup;
class TSetGlassFrm;

// The lower filling of a door leaf or fixed opening as an embeddable frame: switched on or off,
// its height (800 mm by default) and its kind: "Сэндвич" (the sandwich chosen for the profile
// system and colour), "Основное" (the opening's main glass unit) or "Другое" (a unit chosen in
// the program's glass dialog). It writes nothing to the database.
class TSelZapolnFram : public QFrame {
    Q_OBJECT
public:
    // glassDialog: the program's glass dialog, which "Другое" runs; without one it does nothing.
    TSelZapolnFram(TProfileLookup &lookup, THardwareLookup &hardware, TSetGlassFrm *glassDialog,
                   QWidget *parent = nullptr);

    bool FillOn = false;
    int32_t BeadStyle = 0;
    int32_t ProfSys = 0;
    int32_t ColorId = 0;
    bool IsWood = false;
    QString ColorText;
    TGlassDescr SandFill;
    TGlassDescr MainFill;
    TGlassDescr OtherFill;
    TGlassDescr CurFill; // the filling in force
    TWoodColors WoodColors;

    // Prepares the frame for one opening: the three kinds start anew, the sandwich chosen for the
    // system and colour (its message shown) with its bead, "Сэндвич" checked.
    void Setup(const TGlassDescr &main, int32_t beadStyle, int32_t profSys, int32_t colorId, bool isWood,
               const QString &colorText, const TWoodColors &woodColors);
    // Setup again with the main unit and context kept and another colour.
    void ChangeColor(int32_t colorId);
    // The height typed, mm; 800 when it is no number.
    long double GetFillHeight() const;

    void SpeedButton1Click(); // off
    void SpeedButton3Click(); // on
    void cxRadioButton1Click();
    void cxRadioButton2Click();
    void cxRadioButton3Click();

    QFrame *Panel2;
    QButtonGroup *Toggles;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton3;
    QRadioButton *RadioButton1; // Сэндвич
    QRadioButton *RadioButton2; // Основное
    QRadioButton *RadioButton3; // Другое
    QLabel *Label2;
    QLabel *Label3;   // Высота заполнения
    QLineEdit *Edit2; // digits only
    QLabel *Label4;   // мм

private:
    void ShowFill(const TGlassDescr &fill);
    void EnableHeight(bool on);

    TProfileLookup &FLookup;
    THardwareLookup &FHardware;
    TSetGlassFrm *FGlassDialog;
};
