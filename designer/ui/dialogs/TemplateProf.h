#pragma once
#include "designer/core/WoodColors.h"

#include <QFrame>
#include <QString>
#include <cstdint>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TColorLookup;
class TFurDM;
class TOVBase;
class TSetDopParFrm;
class TWoodDM;
class TfmSetShtpRez;

// Called with (profile system, colour, bead style, sides mode) whenever one of them changes and
// at the end of a setting page's Setup.
using TProfChangeCallback = std::function<void(int32_t profSys, int32_t color, int32_t shtap, int32_t sides)>;

// The modules and shared dialogs a setting page works with.
struct TProfFrameLinks {
    TOVBase *Base = nullptr;
    TColorLookup *Colors = nullptr;
    TFurDM *FurDM = nullptr;
    TfmSetShtpRez *ShtpRez = nullptr;
    TSetDopParFrm *FurDialog = nullptr;
    TWoodDM *Wood = nullptr; // the wood pages' colour catalogue; none: no colour picker

    // The running designer's instances.
    static TProfFrameLinks Program();
};

// The design parameters of a construction as one embeddable frame: every operation a virtual
// set/get pair whose base does nothing and answers a neutral value. It keeps the descriptions of
// the profile system, hardware system and bead style, and the bead colour of the chosen colour.
class TfrTemplateProf : public QFrame {
    Q_OBJECT
public:
    explicit TfrTemplateProf(QWidget *parent = nullptr);

    virtual void SetProfSys(int32_t) {}
    virtual int32_t GetProfSys() { return 0; }
    virtual void SetColor(int32_t) {}
    virtual int32_t GetColor() { return 0; }
    virtual void SetSides(int32_t) {}
    virtual int32_t GetSides() { return 0; }
    virtual void SetShtap(int32_t) {}
    virtual int32_t GetShtap() { return 0; }
    virtual void SetFurSys(int32_t) {}
    virtual int32_t GetFurSys() { return 0; }
    virtual void SetReservedParam(int32_t) {}
    virtual int32_t GetReservedParam() { return 0; }
    virtual void SetAddColor(int32_t) {}
    virtual int32_t GetAddColor() { return 0; }
    virtual void SetOutColor(const QString &) {}
    virtual QString GetOutColor() { return {}; }
    virtual void SetInColor(const QString &) {}
    virtual QString GetInColor() { return {}; }
    virtual void SetPaintFlags(int32_t) {}
    virtual int32_t GetPaintFlags() { return 0; }
    virtual void SetFalcColor(const QString &) {}
    virtual QString GetFalcColor() { return {}; }
    virtual QString GetPaintDescr() { return {}; }
    virtual void SetWoodColors(const TWoodColors &) {}
    virtual void GetWoodColors(TWoodColors &colors) { colors = TWoodColors(); }
    virtual QString GetPaintColors() { return {}; }
    virtual void SetOverlaysShown(bool) {}
    virtual bool GetOverlaysShown() { return true; }
    virtual void SetWoodMaterial(bool) {}
    virtual bool GetWoodMaterial() { return true; }
    virtual void SetSeal(int32_t) {}
    virtual int32_t GetSeal() { return 0; }
    virtual QString GetOverlayText() { return QStringLiteral("@@"); }
    virtual void SetOverlayText(const QString &) {}
    virtual void SetPaintColorsText(const QString &, int32_t) {}

    QString ProfSysDescr() const { return FProfSysDescr; }
    QString FurSysDescr() const { return FFurSysDescr; }
    QString ShtapDescr() const { return FShtapDescr; }
    // The two-sided colour whose both sides are the inner part of the chosen colour.
    int32_t ShtapColor() const { return FShtapColor; }

protected:
    QString FProfSysDescr;
    QString FFurSysDescr;
    QString FShtapDescr;
    int32_t FShtapColor = 0;
};

// What the PVC and the wood pages share: the profile system and colour lists, the hardware and
// bead buttons with their labels, the values kept for the hosts and the change callback.
class TProfPageBase : public TfrTemplateProf {
    Q_OBJECT
public:
    // beadCaption: the caption of the bead row, which differs between PVC and wood.
    TProfPageBase(const TProfFrameLinks &links, const QString &beadCaption, QWidget *parent);

    int32_t GetProfSys() override { return FProfSys; }
    int32_t GetColor() override { return FColor; }
    void SetShtap(int32_t shtap) override;
    int32_t GetShtap() override { return FShtap; }
    void SetFurSys(int32_t furSys) override;
    int32_t GetFurSys() override { return FFurSys; }
    void SetReservedParam(int32_t value) override { FReserved = value; }
    int32_t GetReservedParam() override { return FReserved; }
    void SetAddColor(int32_t color) override { FAddColor = color; }
    int32_t GetAddColor() override { return FAddColor; }
    // The hardware sub-kit: kept with the hardware system for the hosts.
    int32_t GetSubKit() const { return FSubKit; }

    QComboBox *ComboBox1; // profile systems, data the id
    QComboBox *ComboBox2; // colours, data the id
    QPushButton *Button7; // hardware system
    QPushButton *Button8; // bead style (and gasket)
    QLabel *Label6;       // hardware system name
    QLabel *Label7;       // bead style name
    QGroupBox *GroupBox1; // the colour choice

protected:
    // The material letter of the hardware systems: 'P', 'W' or 'V'.
    virtual QChar MaterialLetter() const = 0;
    // Asks, then lets the user choose among the hardware systems the profile system allows.
    void Button7Click();
    void CallChange();
    // The steps both Setups share: the callback, then system, mode, colour, bead style, sub-kit,
    // hardware system and additional colour, in this order.
    void SetupDesign(TProfChangeCallback change, int32_t profSys, int32_t color, int32_t sides, int32_t shtap,
                     int32_t furSys, int32_t subKit, int32_t addColor);
    static QLabel *MakeLabel(const QString &name, const QString &text, QWidget *parent);
    // The bead colour of a colour: the two-sided colour of its inner part.
    void UpdateShtapColor();
    // Selects the entry of the id in a list; none when absent.
    static void SelectId(QComboBox *box, int32_t id);
    // The user's default colour of a profile system and sides mode.
    static bool FindColorDefault(int32_t profSys, int32_t sides, int32_t &color);

    TProfFrameLinks FLinks;
    int32_t FProfSys = 0;
    int32_t FColor = 0;
    int32_t FShtap = 0;
    int32_t FFurSys = 0;
    int32_t FSubKit = 0;
    int32_t FReserved = 0;
    int32_t FAddColor = 0;
    TProfChangeCallback FChange;
};
