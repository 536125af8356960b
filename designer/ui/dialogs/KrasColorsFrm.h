#pragma once
#include <QDialog>

#include "designer/data/DataModuleLinks.h"

class QLineEdit;
class QPushButton;
class QTableView;
class TOVBase;

// "Цвета покраски": searches the painting colours while the user types into Edit1; OK (or a
// double click on a found colour) ends it, the found colours' current row being the choice.
class TKrasColorsFrm : public QDialog {
    Q_OBJECT
public:
    explicit TKrasColorsFrm(TOVBase &base, QWidget *parent = nullptr);

    // What the reference data module's ChooseKrasColor makes the dialog with.
    static TKrasColorsFrmFactory Factory(TOVBase &base);

    QLineEdit *Edit1;
    QTableView *Grid; // the found colours: one column "Найденные цвета"
    QPushButton *btOK;
    QPushButton *btCancel;

private:
    void Edit1Change(const QString &text);

    TOVBase &FBase;
};
