#pragma once
#include "platform/dataset/DbDataSet.h"

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;
class TDM;

// "Дополнительные цвета": the gasket colour and, in drip-edge mode, the drip edge's colour (or its
// RAL number, for a drip-edge colour whose name begins with "RAL") and its end caps' colour. The
// caller sets the mode and the four values before showing it and reads them and the texts after OK.
class TfmColorsDop : public QDialog {
    Q_OBJECT
public:
    explicit TfmColorsDop(TDM &dm, QWidget *parent = nullptr);

    // Selects the current values; without drip-edge mode its fields are disabled.
    void FormShow();
    // The RAL field is offered for a drip-edge colour whose name begins with "RAL".
    void edWotlPropertiesChange();
    // Takes the chosen values; a RAL field offered without a RAL number keeps the dialog open.
    void btOKClick();

    bool WotlMode = false;
    int32_t Uplt = 0, Wotl = 0, WotlRal = 0, WotlZagl = 0;
    QString UpltText, WotlText, ZaglText;

    vh::db::QueryDataSet UpltColors, WotlColors, ZaglColors, RalColors;
    QComboBox *edUplt, *edWotl, *edRal, *edZagl;
    QLabel *lbWotl, *lbRal, *lbZagl;
    QPushButton *btOK, *btCancel;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
