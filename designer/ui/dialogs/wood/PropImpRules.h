#pragma once
#include "designer/core/IdTextList.h"

#include <QString>
#include <cstdint>

class TWAImpost;
class TWImpost;

// The rows of a wooden bar's "Свойства": each side's operation and its milling among those the
// operation offers, the outer and inner width and, for a wood-aluminium bar, its overlay among
// those that fit. A choice is written into the bar at once and the construction recalculated; a
// choice the recalculation does not keep is refused and the previous one put back.
class TPropImpRules {
public:
    struct TSide {
        int32_t Oper = 0;      // the operation set the side's milling serves
        QString Description;   // of the operation
        TIdTextList Items;     // its millings, the default first
        bool Choice = false;   // more than one milling to choose from
        QString Milling;       // the row's text
    };

    explicit TPropImpRules(TWImpost &bar);
    // The operations, their millings and descriptions, the sizes.
    void Load();
    // A side's milling chosen by its text: false refuses it, the row keeping its previous text.
    bool ChooseMilling(bool side1, const QString &text);
    // The overlay chosen by its text: false refuses it, the row keeping its previous text.
    bool ChooseOverlay(const QString &text);
    // Only a wood-aluminium bar has the overlay row.
    bool HasOverlayRow() const { return WoodAlu != nullptr; }

    TSide Side1, Side2;
    QString Outer, Inner;
    TIdTextList Overlays; // the overlays that fit the bar
    QString Overlay;      // the overlay row's text; empty when the bar's overlay is not listed
    TWImpost &Bar;

private:
    void LoadSide(TSide &side, bool side1);
    void LoadOverlays();
    void LoadSizes();
    // Writes the rows' millings (Kept unless the default) and overlay into the bar and
    // recalculates; an overlay the bar does not accept is replaced, and the user told so.
    void Apply();

    TWAImpost *WoodAlu = nullptr;
};
