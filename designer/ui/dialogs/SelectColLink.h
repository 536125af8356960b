#pragma once
#include "designer/core/WoodColors.h"

#include <QString>

// What the wood setting page asks of its wood colour picker (colour set and aluminium overlay).
class TSelectColLink {
public:
    virtual ~TSelectColLink() = default;
    // Shows or hides the overlay label "Накладки" and its list.
    virtual void ShowOverlays(bool shown) = 0;
    // Selects the overlay named by the part of the text before '@'; an empty text selects none.
    virtual void SelectOverlay(const QString &text) = 0;
    // The chosen overlay's text; "@@" when none.
    virtual QString GetOverlayText() = 0;
    virtual void GetColors(TWoodColors &colors) = 0;
    virtual void SetColors(TWoodColors colors) = 0;
    // The description text of the picker's colour set.
    virtual QString GetDescr() = 0;
};
