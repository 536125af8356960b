#pragma once
#include <QDate>
#include <QDialog>

class QDateEdit;
class QPushButton;

// "Информация по заказу": the readiness date, which the caller sets and reads back after OK.
class TCommOrdInfoFrm : public QDialog {
    Q_OBJECT
public:
    explicit TCommOrdInfoFrm(QWidget *parent = nullptr);

    void SetMakeDate(const QDate &date);
    QDate GetMakeDate() const;

    QDateEdit *eMakeDate; // "Дата готовности"
    QPushButton *cxButton1;
    QPushButton *cxButton2;
};
