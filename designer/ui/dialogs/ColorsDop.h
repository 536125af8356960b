#pragma once
#include <QDialog>
#include <cstdint>

#include "platform/dataset/DbDataSet.h"

class QFrame;
class QLabel;
class QPushButton;
class TLookupEdit;
class TOVBase;

// The additional colours of a position, in this order: drip edge, its RAL colour, the drip
// edge's caps, gasket; 0 where none is chosen.
struct TColorsDopRec {
    int32_t Wotl = 0;
    int32_t WotlRAL = 0;
    int32_t WotlZagl = 0;
    int32_t Uplt = 0;

    bool operator==(const TColorsDopRec &) const = default;
};

// "Дополнительные цвета": the gasket colour of a position and, for wood (material 2), the drip
// edge's colour, its RAL code and the colour of its caps. The caller sets the material, the
// profile system and the colours, shows it and on OK reads the colours and the three texts.
class TfmColorsDop : public QDialog {
    Q_OBJECT
public:
    explicit TfmColorsDop(TOVBase &base, QWidget *parent = nullptr);

    int32_t Material = 1; // 1 PVC, 2 wood, 3 wood-aluminium
    int32_t ProfSys = 0;
    TColorsDopRec Colors;
    QString WotlText;
    QString ZaglText;
    QString UpltText;

    // Opens the lists of the profile system and shows the chosen colours; the drip-edge rows
    // only for wood, the form shrinking without them.
    void FormShow();
    // Takes the chosen colours and closes with OK; refuses a missing one with a message.
    void btOKClick();

    vh::db::QueryDataSet qrUplt;
    vh::db::QueryDataSet qrWotl;
    vh::db::QueryDataSet qrWotlRAL;
    vh::db::QueryDataSet qrWotlZagl;

    QLabel *lbWotl;
    TLookupEdit *edWotl;
    QLabel *lbWotlRAL;
    TLookupEdit *edWotlRAL;
    QLabel *lbWotlZagl;
    TLookupEdit *edWotlZagl;
    QFrame *Bevel1;
    QLabel *lbUplt;
    TLookupEdit *edUplt;
    QPushButton *btOK;
    QPushButton *btCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void edWotlPropertiesChange();
};
