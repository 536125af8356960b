#pragma once
#include "designer/orders/office/CustomerCategories.h"

#include <QDate>
#include <QDialog>
#include <memory>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TModulePlugIns;

// "Информация о заказчике": the customer data of the open offer with its category, chosen from the
// category tree with a search that dims what does not match.
class TCustInfoFrm : public QDialog {
    Q_OBJECT
public:
    // plugIns may be null: then no module is bound to pnAddress.
    TCustInfoFrm(QWidget *parent, vh::db::Transaction &read, TModulePlugIns *plugIns);
    ~TCustInfoFrm() override;

    void SetCustomer(int32_t id);
    int32_t GetCustomer() const { return FCustomer; }
    bool IsCustomerActive() const { return FActive; }
    void SetMakeDate(const QDate &date) { FMakeDate = date; }
    QDate GetMakeDate() const { return FMakeDate; }

    void tvDealersChange();
    void edDealerNamePropertiesChange();
    void btOtherInfClick();
    void btOKClick();

    // The tree as it is built now (its items carry their nodes).
    const TCategoryNode &Tree() const { return *FTree; }
    static const QColor NoMatchColor;

    QLineEdit *edNumber;
    QLineEdit *edDealerName;
    QTreeWidget *tvDealers;
    QLineEdit *edKont;
    QLineEdit *edPhone;
    QLineEdit *edAddress;
    QDateEdit *edDate;
    QWidget *pnAddress;
    QPushButton *btOtherInf;
    QPushButton *btOK;
    QPushButton *btCancel;

private:
    void FillTree(const QString &search);
    void ShowCategory(const TCategoryNode &node);
    void SetDealerNameQuietly(const QString &text);

    TCustomerCategories FCategories;
    TModulePlugIns *FPlugIns;
    std::unique_ptr<TCategoryNode> FTree;
    int32_t FCustomer = -1;
    bool FActive = false;
    QDate FMakeDate;
    bool FQuiet = false;
};
