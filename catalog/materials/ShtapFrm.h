#pragma once
#include "catalog/materials/ProfileDialogData.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class TDM;

// "Штапик": a glazing-bead name and a seal for the bead table, both chosen from fixed lists.
class TShtapFrm : public QDialog {
    Q_OBJECT
public:
    explicit TShtapFrm(TDM &dm, QWidget *parent = nullptr);

    TShtapResult Result() const;

    QComboBox *edShtp; // the bead names
    QComboBox *edUplt; // the seals, each with its PROFILE ID
    QPushButton *btOK, *btCancel;
};
