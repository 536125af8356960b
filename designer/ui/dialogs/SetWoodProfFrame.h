#pragma once
#include "designer/ui/dialogs/TemplateProf.h"

class TSelectColLink;

// The setting page of wooden and wood-aluminium constructions: profile system, colour, bead
// style and hardware system, with the wood colour set and the aluminium overlay chosen in the
// embedded wood colour picker.
class TSetWoodProfFrame : public TProfPageBase {
    Q_OBJECT
public:
    // Material flags of Setup.
    static constexpr int32_t WoodMaterialFlag = 1;
    static constexpr int32_t OverlaysShownFlag = 2;

    explicit TSetWoodProfFrame(const TProfFrameLinks &links, QWidget *parent = nullptr);

    // The picker that SelCol stands for; without one the page has no colour set and no overlay.
    void SetColorPicker(TSelectColLink *picker) { FPicker = picker; }

    // The paint colours text and flags are not used by wood; materialFlags holds
    // WoodMaterialFlag ("W", else wood-aluminium "V") and OverlaysShownFlag.
    void Setup(int32_t profSys, int32_t color, int32_t sides, int32_t shtap, int32_t furSys, int32_t subKit,
               int32_t addColor, TProfChangeCallback change, const QString &paintColors, int32_t paintFlags,
               const TWoodColors *woodColors, int32_t materialFlags, const QString &overlayText);

    void SetProfSys(int32_t profSys) override;
    void SetColor(int32_t color) override;
    void SetSides(int32_t sides) override { FSides = sides; }
    QString GetPaintDescr() override;
    void SetWoodColors(const TWoodColors &colors) override;
    void GetWoodColors(TWoodColors &colors) override;
    QString GetPaintColors() override;
    void SetOverlaysShown(bool shown) override { FOverlaysShown = shown; }
    bool GetOverlaysShown() override { return FOverlaysShown; }
    void SetWoodMaterial(bool wood) override { FWoodMaterial = wood; }
    bool GetWoodMaterial() override { return FWoodMaterial; }
    QString GetOverlayText() override;
    void SetOverlayText(const QString &text) override;

    QWidget *SelCol; // where the wood colour picker sits

protected:
    QChar MaterialLetter() const override { return FWoodMaterial ? QLatin1Char('W') : QLatin1Char('V'); }

private:
    void ComboBox1Click();
    void ComboBox2Click();
    void Button8Click();

    int32_t FSides = 0; // stored only: wood reports one-colour mode 0
    bool FWoodMaterial = true;
    bool FOverlaysShown = true;
    TSelectColLink *FPicker = nullptr;
};
