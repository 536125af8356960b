#pragma once
#include "designer/hardware/ColorChoice.h"

#include <QDialog>
#include <QPoint>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class TFurDM;
class TRAL_REN_Fram;

// The colour dialog: an outside and an inside picker, each painted (RAL) or laminated (REN). It
// gives the chosen finishes as a colour string, as colour flags and as a readable caption. One
// instance lives with the additional-items window; its extra-profile page and the decorative
// bars' colour command open it.
class TSelRALFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSelRALFrm(TFurDM &furDM, QWidget *parent = nullptr);

    // Empty: both pickers cleared and every box unticked. Otherwise the outside colour, "@" and
    // the inside colour: each code shown and its box ticked by its length; each picker shown
    // exactly when its side has a box ticked.
    void SetColors(const QString &text);
    QString GetColorString() const { return Choice().ColorString(); }
    int32_t GetColorFlags() const { return Choice().Flags(); }
    // Placed with its top-left corner at the screen point and run modally; the colour string and
    // flags after OK, none after "Отмена".
    std::optional<std::pair<QString, int32_t>> ChooseAt(QPoint topLeft);

    // The check boxes' handlers.
    void ChOutKrasClick();
    void ChOutLaminClick();
    void ChInKrasClick();
    void ChInLaminClick();
    // "Ок": composes the caption and closes with OK.
    void cxButton1Click();

    QString ColorCaption;
    bool FUpdating = false;

    QLabel *Label8;
    TRAL_REN_Fram *OutColor;
    QCheckBox *ChOutKras;
    QCheckBox *ChOutLamin;
    QLabel *Label9;
    TRAL_REN_Fram *InColor;
    QCheckBox *ChInKras;
    QCheckBox *ChInLamin;
    QPushButton *cxButton1;
    QPushButton *cxButton2;

private:
    TColorChoice Choice() const;
    // A box ticked shows its picker, unticks the side's other box and opens the list of its system
    // at the code; unticked with the other box unticked too, it hides the picker and clears it.
    void BoxClicked(QCheckBox *box, QCheckBox *other, TRAL_REN_Fram *picker, const QString &system,
                    const QString &code);
};
