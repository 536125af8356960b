#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/core/WoodColors.h"
#include "designer/ui/dialogs/TemplateProf.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TGmtrFrame;
class TSetProfFrame;
class TSetWoodProfFrame;
struct TMainState;

// "Предварительные параметры окна": the material, profile system, colours, glass unit and shape
// of a new position, chosen before its design window exists. It writes the main window's
// defaults record itself (stored defaults found, a confirmation, "По умолчанию") and the caller
// reads the rest through the getters. Template mode confirms with a template button or "Не
// проектируемое" and asks the item count; plain mode (block windows) confirms with its OK.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    // What the dialog asks of the main window besides its state.
    struct THost {
        std::function<void(bool)> SetMarkupOnItems; // without recalculating
        std::function<QStringList()> PositionCaptions;
        std::function<int32_t()> PositionCount;
    };

    TForm3(TMainState &state, THost host, bool fresh, bool askCount, const TProfFrameLinks &profLinks,
           const TGlassFrmLinks &glassLinks, QWidget *parent = nullptr);
    ~TForm3() override;

    // Template mode shows the shape frame and hides the second OK; plain mode the reverse.
    void SetTemplateMode(bool templates);
    // Fills the pages and frames from the defaults; after the mode, before the modal run.
    void Prepare();
    void SetMaterial(int32_t material);

    int32_t GetMaterial() const { return FMaterial; }
    bool IsWood() const;
    int32_t GetProfSys() const;
    int32_t GetColor() const;
    int32_t GetColor2() const;
    int32_t GetColDop() const;
    int32_t GetShtpStyle() const;
    int32_t GetShtpColor() const;
    int32_t GetFurSys() const;
    int32_t GetSubFur() const;
    int32_t GetSides() const;
    int32_t GetPaintFlags() const;
    QString GetKrasColors() const;
    QString GetOverlayColors() const;
    QString GetProfSysDescr() const;
    QString GetColorDescr() const;
    QString GetShtpStyleDescr() const;
    QString GetFurSysDescr() const;
    TWoodColors GetWoodColors() const;
    int32_t GetSealColor() const;
    bool GetDefaultSeal() const;
    int32_t GetPackSize() const;
    TGlassDescr GetGlassDescr() const;
    TfrTemplateProf *GetProfFrame() const;
    TGlassFrm *GetGlassFrame() const;

    // ---- Handlers.
    // The page at index is being entered.
    void MaterialSelectChanging(int index);
    // The template-mode confirmation, from a template button, "Не проектируемое" or Button2.
    void Button2Click(QObject *sender);
    void Button5Click();
    void Button3Click();
    void edNacenPropertiesChange();
    void Button6Click();

    QTabWidget *MaterialSelect;
    QWidget *PVX;
    QWidget *Wood;
    QWidget *WoodAlum;
    TGlassFrm *GlassFrm1;
    TGlassFrm *GlassFrm2;
    TGlassFrm *GlassFrm3;
    TSetProfFrame *PInf;
    TSetWoodProfFrame *PWInf;
    TSetWoodProfFrame *PWAInf;
    QCheckBox *UsePodstav;
    TGmtrFrame *GmtrFrame1;
    QPushButton *Button1; // "Отмена"
    QPushButton *Button2; // hidden template-mode OK
    QPushButton *Button3; // "По умолчанию"
    QPushButton *Button4; // "Справка"
    QPushButton *Button5; // plain-mode OK
    QPushButton *Button6; // markup mode
    QPushButton *bUnpr;
    QLineEdit *edNacen;

private:
    void FormCreate();
    // The index of the page of a material 1..3.
    static int PageOf(int32_t material) { return material - 1; }
    TGlassFrm *GlassFrameOf(int index) const;
    TfrTemplateProf *ProfFrameOf(int index) const;
    int CurrentIndex() const;
    // Shows the page without preparing the dialog again.
    void ShowPage(int index);
    void PrepareFromMainDefaults();
    void PrepareFromStored();
    // Sets the profile frame in the order the frames need: hardware, system, bead style,
    // colour, additional colour, sides, colour again.
    static void SetProfile(TfrTemplateProf &frame, int32_t furSys, int32_t profSys, int32_t shtp, int32_t color,
                           int32_t colDop, int32_t sides);
    // A profile frame's change: its page's sandwich again; the PVC system's geometry limits hide
    // the shape plug-ins' tab.
    void ProfileChanged(int index, int32_t profSys, int32_t color, int32_t shtap);
    // The bead of the current choice; none when no bead fits (said in a message).
    bool TakeBead();

    TMainState &FState;
    THost FHost;
    bool FFresh;
    bool FAskCount;
    bool FLoading = false;
    int32_t FMaterial = 0;
    int FEntering = -1; // the page being entered
    bool FMarkupOnItems = false;
    static bool Switching; // the dialog changes the page itself
};
