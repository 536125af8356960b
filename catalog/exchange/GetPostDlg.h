#pragma once
#include "platform/dataset/DbDataSet.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class TDM;

// "Выбор поставщика": one storage supplier chosen by its short name.
class TGetPostDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TGetPostDlgForm(TDM &dm, QWidget *parent = nullptr);

    // "ОК": an empty box or a name no supplier has keeps the dialog open, saying so.
    void OKButtonClick();
    // The chosen short name; empty unless the dialog closed with "ОК".
    const QString &Result() const { return FResult; }

    QComboBox *CBX;
    QPushButton *OKButton, *CancelButton;
    vh::db::QueryDataSet Storage;

private:
    TDM &FDM;
    QString FResult;
};

// The supplier choice shown modally: the chosen short name, empty when cancelled.
QString ChooseStorageSupplier(TDM &dm, QWidget *parent);
