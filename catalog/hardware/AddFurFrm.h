#pragma once
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TDM;

namespace vh::db {
class DataSet;
}
namespace vh::ui {
class TCurrencyEdit;
}

// "Новый элемент фурнитуры": fills in the component row the main module has just inserted, shown
// without blocking. Each control writes its column of the current row as it changes; "Сохранить"
// posts the row and appends the next one, so the dialog stays open for the next component. Closing
// the dialog drops the row still being inserted.
class TAddFurFrm : public QDialog {
    Q_OBJECT
public:
    explicit TAddFurFrm(TDM &dm, QWidget *parent = nullptr);

    // Shows the dialog over the current row (the main module's hook after an insert).
    void ShowForNewRow();
    // "Сохранить": the passive-sash mark and the purpose's description into the row, posted, and
    // a new row appended.
    void SaveClick();

    QComboBox *cbPurp, *cbHand, *cbLR, *cbColor, *cbCostGroup;
    QLineEdit *edDescr, *edArt, *edL1, *edL2, *edH1, *edH2, *edOpCnt;
    vh::ui::TCurrencyEdit *edCostZkup, *edCostProd;
    QCheckBox *cbShtulp;
    QPushButton *btSave, *btClose;

protected:
    void done(int result) override;

private:
    // The controls show the current row.
    void LoadRow();
    // Writes a column of the current row, unless the controls are being loaded.
    void SetColumn(const char *field, const QVariant &value);
    // The list of a lookup's records: the key field's value with the text of each record.
    static void FillList(QComboBox *list, vh::db::DataSet &lookup, const char *key,
                         const std::function<QString(vh::db::DataSet &)> &text);

    TDM &FDM;
    bool FLoading = false;
};

extern TAddFurFrm *AddFurFrm;
