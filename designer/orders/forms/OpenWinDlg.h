#pragma once
#include "platform/dataset/DbDataSet.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>

class QCheckBox;
class QPushButton;
class QTableView;
class TOrderHost;
class TOVBase;
namespace vh::ui {
class DataSetModel;
}

// "Выбор заказа": the user picks an order of the list or asks for a new one. The dialog leaves
// the reference module's order list (LocOrders) on the chosen row for the caller.
class TOpenWinDlg : public QDialog {
    Q_OBJECT
public:
    TOpenWinDlg(TOVBase &base, TOrderHost &host, QWidget *parent = nullptr);
    ~TOpenWinDlg() override;

    QCheckBox *cxCheckBox1 = nullptr; // "Показать все"
    QCheckBox *CreateNew = nullptr;
    QTableView *tvOpenOrder = nullptr;
    QPushButton *cxButton1 = nullptr; // "Открыть"
    QPushButton *cxButton2 = nullptr; // "Отмена"

    // The main window's order creation: the new order's number into number, from the open
    // commercial offer when fromOffer; false when no order was made. The stage it made follows.
    std::function<bool(QString &number, bool fromOffer)> CreateOrderRecord;
    std::function<int32_t()> CreatedStageId;
    bool CommPropOpen = false; // the main window's commercial offer is open

    // Fills the list and shows the dialog modally; true when an order was chosen. In automation
    // mode and for the order of the command line, true at once: the caller chose it.
    bool OpenOrders();

    void FormShow();
    void FormClose();
    void cxButton1Click();
    void cxCheckBox1Click();
    void CreateNewClick();
    // Enter or a double click on a row: that order is chosen.
    void ChooseCurrent();

    // The comment as the list shows it: carriage returns as blanks.
    static QString CommentText(QString text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OpenList(const QString &orderBy);

    TOVBase &FBase;
    TOrderHost &FHost;
    vh::db::QueryDataSet OrdersProj; // the projected orders, open while the dialog is shown
    vh::ui::DataSetModel *FModel = nullptr;
    bool FSuppress = false;
};
