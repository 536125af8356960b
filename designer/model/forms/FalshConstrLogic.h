#pragma once
// What the false-bar dialog shows and does, kept free of widgets: the overlay profiles, colours,
// width and side of the decorative bars of an opening under decor editing. The dialog copies
// the view into its controls and hands the user's choices back to the handlers.
#include "designer/model/muntin/DImpost.h"
#include "platform/gdi/Types.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class TDesignWindow;

// A fixed-list combo box: descriptions with their profile ids, the chosen item (-1 none).
struct TProfileCombo {
    QStringList Items;
    QList<int32_t> Ids;
    int Index = -1;
    bool Enabled = true;
};

// The state of the dialog's controls.
struct TFalshConstrView {
    TProfileCombo In, Out; // ProfTpIn, ProfTpOut
    QString LblIn = QStringLiteral("Внутри");
    QString LblOut = QStringLiteral("Снаружи");
    // The colour rows: Label1, InCol, InKrs and Label2, OutCol, OutKrs.
    bool InRowVisible = true;
    bool OutRowVisible = true;
    QString InCol, InKrs, OutCol, OutKrs;
    bool UseWidthEnabled = true; // chUseWidth
    bool UseWidthChecked = false;
    QString WidthText; // eWidth
    bool WidthEnabled = false;
    int SdsIndex = -1; // 0 both faces, 1 outside, 2 inside
    // Where the dialog's bottom-right corner goes on the screen: at the left edge of the design
    // window's properties panel, 20 pixels above its bottom; none without a window.
    std::optional<vh::gdi::TPoint> BottomRight;
};

// The colour text (outside colour, "@", inside colour, "@") and paint flags the colour dialog
// gives.
struct TOverlayColors {
    QString Text;
    int32_t PaintFlags = 0;
};

class TFalshConstrLogic {
public:
    // The side code of a radio item, and the item of a side code (-1 for none).
    static TDecorSide SideOfItem(int index);
    static int ItemOfSide(TDecorSide side);

    // Fills the view from the bar; bars is the opening's list of decorative bars. The radio
    // handler runs as filling sets the side, changing no bar.
    void Init(TDImpost *bar, QList<TImpost *> *bars);
    void ShowBarColours(const TDImpost &bar);
    // The decorative bars selected in the active design window; the opening's bars when none
    // are (or there is no window).
    QList<TDImpost *> TargetBars();

    // The handlers, run after the view holds the user's choice.
    void SdsClick();
    void ProfTpInClick();
    void ProfTpOutClick();
    void ApplyColors(const TOverlayColors &colors);
    void UseWidthClick();
    void WidthExit();

    TFalshConstrView View;
    uint8_t Ready = 0;                       // handlers change bars only when set; cleared while filling
    QList<TImpost *> *OpeningBars = nullptr; // not owned
    QList<TDImpost *> SelectedBars;
    uint8_t WoodMode = 0; // the bar is on a wooden frame: the width controls are shown
    TDImpost *CurrentBar = nullptr;

private:
    TDesignWindow *Window() const;
    QList<TDImpost *> OpeningDecorBars() const;
    // The bars the profile and colour handlers change: the opening's in wood mode, else the targets.
    QList<TDImpost *> EditedBars();
    TProfileCombo CompatCombo(const TDImpost &bar, int32_t profType, int32_t colorId) const;
    void ResetAxesAndRepaint();
    // The design changed: the first bar's frame and the window are marked, the block redrawn.
    void Finish(const QList<TDImpost *> &bars);
};
