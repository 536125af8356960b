#pragma once
#include "designer/ui/dialogs/TemplateProf.h"

#include <QDialog>

class QPushButton;
class TMainFrame;
class TSetProfFrame;
class TSetWoodProfFrame;

// "Настройка профиля": the setting page of the construction's material (PVC, wood or
// wood-aluminium) in one dialog; after OK the callers read the choice through the getters, which
// the shown page answers. Opened for a construction, OK first applies the chosen system and
// colour to it and stays open when the construction refuses them.
class TSetProf : public QDialog {
    Q_OBJECT
public:
    // Materials of Setup.
    static constexpr int32_t PvcMaterial = 1;
    static constexpr int32_t WoodMaterial = 2;
    static constexpr int32_t WoodAluMaterial = 3;

    explicit TSetProf(const TProfFrameLinks &links, QWidget *parent = nullptr);

    // construction may be null; material is one of the three above. The paint colours, their
    // flags, the gasket and its default flag are for PVC; the wood colour set and the overlay
    // text for the wood pages.
    void Setup(TMainFrame *construction, int32_t material, int32_t profSys, int32_t color, int32_t sides,
               int32_t shtap, int32_t furSys, int32_t subKit, int32_t addColor, const QString &paintColors,
               int32_t paintFlags, const TWoodColors *woodColors, int32_t seal, bool sealDefault,
               const QString &overlayText);

    QString GetProfSysDescr() { return Page()->ProfSysDescr(); }
    QString GetPaintDescr() { return Page()->GetPaintDescr(); }
    QString GetFurSysDescr() { return Page()->FurSysDescr(); }
    QString GetShtapDescr() { return Page()->ShtapDescr(); }
    int32_t GetSides() { return Page()->GetSides(); }
    int32_t GetProfSys() { return Page()->GetProfSys(); }
    int32_t GetColor() { return Page()->GetColor(); }
    int32_t GetShtap() { return Page()->GetShtap(); }
    int32_t GetFurSys() { return Page()->GetFurSys(); }
    int32_t GetPaintFlags() { return Page()->GetPaintFlags(); }
    int32_t GetReservedParam() { return Page()->GetReservedParam(); }
    int32_t GetAddColor() { return Page()->GetAddColor(); }
    int32_t GetShtapColor() { return Page()->ShtapColor(); }
    void GetWoodColors(TWoodColors &colors) { Page()->GetWoodColors(colors); }
    int32_t GetSeal() { return Page()->GetSeal(); }
    QString GetWoodColorText() { return Page()->GetOverlayText(); }
    // The PVC page's paint colours text; on the wood pages the text of their colour set.
    QString GetPaintColors() { return Page()->GetPaintColors(); }
    // The PVC page's default-gasket flag; 1 on the wood pages.
    int32_t GetDefaultSealFlag();

    TSetProfFrame *PInf;
    TSetWoodProfFrame *PWInf;
    TSetWoodProfFrame *PWAInf;
    QPushButton *cxButton1; // OK
    QPushButton *cxButton2; // Отмена

private:
    TfrTemplateProf *Page() const;
    void cxButton1Click();

    TMainFrame *FConstruction = nullptr;
    int32_t FMaterial = PvcMaterial;
};
