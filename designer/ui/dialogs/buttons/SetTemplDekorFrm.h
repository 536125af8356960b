#pragma once
#include "designer/ui/dialogs/buttons/GmtrFrame.h"

#include <QDialog>
#include <cstdint>

// The choice of a decor or glazing-bar template: the loaded decor plug-ins of one type as buttons.
class TSetTemplDekorFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSetTemplDekorFrm(QWidget *parent = nullptr);

    TGmtrFrame *GmtrFrame1;

    // Shows the plug-ins of the type (1 decor, 2 glazing bars) with the handler behind their
    // buttons, none down; the caption names the kind, an unknown type has none.
    void Prepare(TGmtrFrame::THandler handler, int32_t type);
};
