#pragma once
#include "designer/orders/office/CustomerCategories.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QTreeWidget;

// What the main window allows of the mark-up of a new offer.
struct TMarkupChoice {
    bool Changeable = false;
    double Current = 0;
    int32_t Minimum = 0;
    int32_t Maximum = 0;
};

// "Создание коммерческого предложения": the customer category of a new offer, chosen from the
// category tree, and its mark-up.
class TfmCustCreate : public QDialog {
    Q_OBJECT
public:
    TfmCustCreate(QWidget *parent, vh::db::Transaction &read, const TMarkupChoice &markup);

    // Selects the first node of that category, if any.
    void SelectCategory(int32_t id);
    // The selected category and its name; 0 (name untouched) with nothing or the top selected.
    int32_t GetSelection(QString &name) const;

    void tvDealersChange();
    void btOKClick();
    void edNacenPropertiesChange();

    // The chosen category's texts; the number is the caller's to fill.
    QString Address, Person, Phone, Number;

    QLineEdit *edDealerName;
    QTreeWidget *tvDealers;
    QLineEdit *edNacen;
    QPushButton *btOK;
    QPushButton *btCancel;

private:
    TCustomerCategories FCategories;
    TMarkupChoice FMarkup;
    std::unique_ptr<TCategoryNode> FTree;
    int32_t FSelected = -1;
    bool FActive = false;
};
