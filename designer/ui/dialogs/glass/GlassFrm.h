#pragma once
#include "designer/core/WoodColors.h"
#include "designer/model/opening/GlassCopy.h"
#include "designer/ui/dialogs/glass/GlassUnitRules.h"

#include <QFrame>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class TColorLookup;
class TFillerFrm;
class TFurDM;
class TGlassProvFrm;
class TGlassTpFrm;
class TOVBase;
namespace vh::db {
class Statement;
}

// What a glass unit frame works with: the reference, hardware and colour modules and the
// program's shared type, spacer and supplier dialogs.
struct TGlassFrmLinks {
    TOVBase *Base = nullptr;
    TFurDM *FurDM = nullptr;
    TColorLookup *Colors = nullptr;
    TGlassTpFrm *TypeDialog = nullptr;
    TFillerFrm *FillerDialog = nullptr;
    TGlassProvFrm *ProvDialog = nullptr;

    // The running designer's instances.
    static TGlassFrmLinks Program();
};

// The glass unit or filling of an opening, as an embeddable frame: the layout ("Без пакета",
// sandwich, single glass, one or two chambers), each pane's type and thickness and each
// chamber's spacer, or the sandwich panel with its colours; the supplier and the comment. The
// caller loads a descriptor (ShowSupplier), gives the construction's context (SetGlassDescr),
// lets the user edit and reads the descriptor back (GetGlassDescr). It writes nothing to the
// database. The hidden selector RadioGroup1 (item = layout + 2) holds the layout; the visible
// radio buttons only set its item.
class TGlassFrm : public QFrame, public TGlassUnitState {
    Q_OBJECT
public:
    explicit TGlassFrm(const TGlassFrmLinks &links, QWidget *parent = nullptr);
    ~TGlassFrm() override;

    // ---- The context of the construction.
    int32_t BeadStyle = 0;
    int32_t BeadColor = 0; // derived from ColorId when beads are checked
    int32_t ColorId = 0;
    int32_t ProfSys = 0;
    bool CheckBeads = true;
    bool SandManual = false; // the sandwich was picked by hand since the last SetGlassDescr
    int32_t Material = 0;    // 1 PVC, 2 wood, 3 wood-aluminium
    QString ColorText;       // the paint colours: outer, inner and rebate joined by "@"
    TWoodColors WoodColors;
    // ---- Working state.
    int32_t CurPane = 0;
    int32_t CurSpacer = 0;
    bool Armed = true; // a layout change applies defaults
    int32_t TotalSize = 0;
    std::function<void()> OnChange; // layout, pane and spacer changes
    std::optional<TShprDescr> ShprDescr;

    // Sets the context and redraws the frame from its state; the spare colour is not used.
    void SetGlassDescr(int32_t beadStyle, int32_t profSys, int32_t spareColor, int32_t material,
                       const QString &colorText, int32_t colorId, const TWoodColors &woodColors);
    // Loads a descriptor into the state and shows its supplier; nothing else is redrawn.
    void ShowSupplier(const TGlassDescr &descr);
    // The state into a descriptor the caller filled before (see StoreGlassState).
    void GetGlassDescr(TGlassDescr &descr) const;
    // A new context: a sandwich shown is chosen again for the profile system and colour first.
    void ApplySandwich(int32_t profSys, int32_t colorId, int32_t beadStyle);
    void SetProfSys(int32_t id);
    int32_t GetProfSys() const { return ProfSys; }
    // The total thickness, its label and the bead warning.
    void UpdateSize();
    // Fills the supplier dialog's list for the configuration and picks a supplier: current when
    // listed, else the first, else 0 with a message.
    int32_t ChooseProvider(int32_t current);
    void SetShprDescr(const TShprDescr *descr);
    // The held description, or an all-zero one.
    void GetShprDescr(TShprDescr &descr) const;

    // ---- Event handlers.
    void RadioGroup1Click();
    void SpeedButton1Click(int tag); // a pane: 0, 1, 2
    void SpeedButton2Click(int tag); // a chamber: 0, 1
    void cxButton1Click();

    QComboBox *RadioGroup1; // hidden: "Без пакета" ... "Двухкамерный стеклопакет"
    QGroupBox *GroupBox1;
    std::array<QRadioButton *, 5> RadioButtons{}; // RadioButton1 ... RadioButton5
    QLabel *Label1;                               // "Н"
    std::array<QToolButton *, 5> SpeedButtons{};  // pane 1, spacer 1, pane 2, spacer 2, pane 3
    QLabel *Label4;                               // "В"
    QLabel *Label2;                               // "Размер = "
    QLabel *Label3;                               // "Нет штапика под размер"
    QPushButton *cxButton1;                       // the supplier

private:
    QToolButton *PaneButton(int pane) const { return SpeedButtons[size_t(pane * 2)]; }
    QToolButton *SpacerButton(int chamber) const { return SpeedButtons[size_t(chamber * 2 + 1)]; }
    void ShowCaptions();
    void ShowLayoutButtons(int32_t packType);
    void Changed();
    // The sandwich of the system and colour into the state, its message shown.
    void ChooseSandwich(int32_t profSys, int32_t colorId);
    void SandwichButtonClick();
    void ProviderCaption(const QString &name);

    TGlassFrmLinks FLinks;
    std::unique_ptr<vh::db::Statement> Prov;
};
