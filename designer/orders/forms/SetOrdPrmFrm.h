#pragma once
#include "designer/orders/days/DCL_DM.h"

#include <QDialog>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Параметры заказа": edits the production-day module's stage parameter list in place, one row
// per parameter under its group and material headings. "OK" keeps the edits; "Отмена" (and Esc)
// puts back the list as it was when the dialog was filled.
class TSetOrdPrmFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSetOrdPrmFrm(QWidget *parent = nullptr);

    // Keeps a copy of the list and builds the rows; the list must outlive the dialog. Returns the
    // number of rows; an empty list builds none.
    int Fill(std::vector<TStageParam> &list);
    // The typed text, read as a number and truncated toward zero, becomes the entry's value.
    void InspEdited(QTreeWidgetItem *item);
    void cxButton1Click();
    void cxButton2Click();

    QTreeWidget *Insp;
    QPushButton *cxButton1;
    QPushButton *cxButton2;

    void reject() override;

private:
    QTreeWidgetItem *AddRow(QTreeWidgetItem *parent, const TStageParam &entry, int index);

    std::vector<TStageParam> *FList = nullptr;
    std::vector<TStageParam> FCopy;
};
