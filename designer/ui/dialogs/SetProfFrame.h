#pragma once
#include "designer/ui/dialogs/PaintColorsText.h"
#include "designer/ui/dialogs/TemplateProf.h"

class QCheckBox;
class QFrame;
class QRadioButton;
class TRAL_REN_Fram;

// The PVC setting page: profile system, colour sides mode and colour, painting and lamination
// side by side with their RAL/REN colours, bead style with gasket colour, and hardware system.
class TSetProfFrame : public TProfPageBase {
    Q_OBJECT
public:
    explicit TSetProfFrame(const TProfFrameLinks &links, QWidget *parent = nullptr);

    void Setup(int32_t profSys, int32_t color, int32_t sides, int32_t shtap, int32_t furSys, int32_t subKit,
               int32_t addColor, TProfChangeCallback change, const QString &paintColors, int32_t paintFlags,
               int32_t seal, bool sealDefault);

    void SetProfSys(int32_t profSys) override;
    void SetColor(int32_t color) override;
    void SetSides(int32_t sides) override;
    int32_t GetSides() override { return FSides; }
    void SetOutColor(const QString &code) override;
    QString GetOutColor() override;
    void SetInColor(const QString &code) override;
    QString GetInColor() override;
    void SetPaintFlags(int32_t flags) override;
    int32_t GetPaintFlags() override;
    void SetFalcColor(const QString &code) override;
    QString GetFalcColor() override;
    QString GetPaintDescr() override;
    QString GetPaintColors() override { return FPaintColors; }
    void SetSeal(int32_t seal) override { FSeal = seal; }
    int32_t GetSeal() override { return FSeal; }
    void SetPaintColorsText(const QString &text, int32_t flags) override;
    // Whether the gasket follows the bead style's default.
    bool GetSealDefault() const { return FSealDefault; }

    QRadioButton *rbWhite;
    QRadioButton *rbOne;
    QRadioButton *rbTwo;
    QRadioButton *rbNstd;
    QLabel *Label4; // sides mode text
    QLabel *Label5; // colour name
    QFrame *pnKrasLamin;
    QLabel *lbOut;
    QLabel *lbIn;
    QCheckBox *ChOutKras;
    QCheckBox *ChOutLamin;
    QCheckBox *ChInKras;
    QCheckBox *ChInLamin;
    QCheckBox *ChFalc;
    TRAL_REN_Fram *OutColor;
    TRAL_REN_Fram *InColor;
    TRAL_REN_Fram *FalcKras;

protected:
    QChar MaterialLetter() const override { return QLatin1Char('P'); }

private:
    void CreateColorGroup();
    void ClearProfSys();
    void CheckModeButton(int32_t sides);
    void ApplyLaminRule();
    void ClearBoxes();
    void ShowSideBoxes(bool inner);
    TPaintBoxes Boxes() const;
    // Painting or lamination ticked or unticked on one side.
    void SideBoxToggled(QCheckBox *box, QCheckBox *other, TRAL_REN_Fram *picker, TPaintSide side,
                        const QString &system);
    void ChFalcToggled(bool checked);
    void rbWhiteClick();
    // The one-sided and two-sided buttons alike.
    void rbOneTwoClick(int32_t sides, const QRadioButton *button);
    void rbNstdClick();
    void ComboBox1Click();
    void ComboBox2Click();
    void Button8Click();

    int32_t FSides = -1;
    int32_t FSeal = 0;
    bool FSealDefault = false;
    QString FPaintColors = QStringLiteral("@@");
    int32_t FWhiteColor = 0;
    QString FWhiteName;
    bool FSilent = false; // the check boxes are being set from flags
};
