#pragma once
#include "designer/orders/montage/MntgStore.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// "Добавление позиций монтажа": one installation position to add or edit, a tab per kind of
// position; the tab active at confirmation decides the kind. The caller fills the type lists,
// sets the caption, the confirm button's text and the tabs shown, and reads the result through
// the getters; the dialog touches no dataset. Numbers are read by their leading part in the
// designer's decimal format, in which they are also written.
class TfMntgAdd : public QDialog {
    Q_OBJECT
public:
    explicit TfMntgAdd(QWidget *parent = nullptr);

    QTabWidget *pcTabs = nullptr;
    QWidget *tsPos = nullptr;     // "Изделия"
    QWidget *tsDop = nullptr;     // "Материалы"
    QWidget *tsDopWork = nullptr; // "Доп. работы"
    QWidget *tsOrd = nullptr;     // "Заказ"
    QComboBox *cbWinTp = nullptr;
    QComboBox *cbGeoTp = nullptr;
    QLineEdit *ePL = nullptr;
    QLineEdit *ePW = nullptr;
    QLineEdit *ePCnt = nullptr;
    QDateEdit *edIzd = nullptr;
    QComboBox *cbDType = nullptr;
    QLineEdit *eDL = nullptr;
    QLineEdit *eDW = nullptr;
    QLineEdit *eDCnt = nullptr;
    QDateEdit *edMat = nullptr;
    QComboBox *cbUslugWrk = nullptr;
    QLineEdit *eDopWrk = nullptr;
    QLineEdit *bteCost = nullptr;
    QToolButton *btCostDlg = nullptr; // the ellipsis of bteCost
    QDateEdit *edDop = nullptr;
    QLineEdit *eOCnt = nullptr;
    QLineEdit *eOrdCost = nullptr;
    QDateEdit *edOrd = nullptr;
    QPushButton *btAdd = nullptr;
    QPushButton *btCancel = nullptr;

    int GetGroup() const;
    double GetWidth() const;
    double GetLength() const;
    int GetCount() const;
    int GetWinType() const;
    int GetGeoType() const;
    int GetElemType() const;
    QDate GetDate() const;
    void SetDate(const QDate &date);
    void SetEditable(bool editable);
    QString GetDescr() const;
    void SetWorkDescr(const QString &text);
    double GetCost() const { return FCost; }
    void SetCost(double cost);
    double GetCostZcup() const { return FCostZcup; }
    void SetCostZcup(double cost) { FCostZcup = cost; }
    int GetServiceIndex() const;
    void SetServiceIndex(int index);
    // Everything the getters give, as the installation window writes it.
    TPositionInput Result() const;

    // Shows only the tab of the group and makes it active (0 shows all).
    void ShowOnlyGroup(int group);
    void btAddClick();
    void OpenPrices();

private:
    QDateEdit *ActiveDateEdit() const;
    bool Refuse(const QString &text);

    double FCost = 0;
    double FCostZcup = 0;
};
