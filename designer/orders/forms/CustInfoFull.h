#pragma once
#include "designer/orders/office/CustomerCategories.h"

#include <QDate>
#include <QDialog>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;

// "Информация о предложении": the offer's number, customer data, storage limit and hand-over flag,
// asked before the offer is stored in the database. The caller fills and reads the fields.
class TfmCustInfoFull : public QDialog {
    Q_OBJECT
public:
    TfmCustInfoFull(QWidget *parent, vh::db::Transaction &read);

    // Shows the category's name; an unknown category shows nothing.
    void ShowCategory(int32_t id);
    // The storage limit, none while the field is empty.
    std::optional<QDate> StorageDate() const;
    void SetStorageDate(const std::optional<QDate> &date);

    void edSetPeriodClick();

    QLineEdit *edNumber;
    QLineEdit *edDealerName;
    QLineEdit *edFIO;
    QLineEdit *edPhone;
    QLineEdit *edAddr;
    QDateEdit *edDate;
    QPushButton *edSetPeriod;
    QMenu *mnPeriod;
    QCheckBox *cbPrint;
    QPushButton *btOK;
    QPushButton *btCancel;

private:
    TCustomerCategories FCategories;
};
