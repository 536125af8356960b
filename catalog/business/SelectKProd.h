#pragma once
#include <QDialog>
#include <cstdint>

class QPushButton;
class QTableView;
class TDM;

// "Коэф-ты прод. цен": picks a sale-price coefficient set from the main data module's list of them,
// which must be open. The caller sets SelectedID to the set chosen so far; after OK SelectedID and
// SelectedDescr hold the choice (0 and empty for none).
class TfmSelectKProd : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelectKProd(TDM &dm, QWidget *parent = nullptr);

    // Moves the list to SelectedID, when one is set.
    void FormShow();
    void btOKClick();
    void btClearClick();

    int32_t SelectedID = 0;
    QString SelectedDescr;

    QTableView *tvKP;
    QPushButton *btOK, *btClear, *btCancel;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDM &FDM;
};
