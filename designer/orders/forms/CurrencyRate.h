#pragma once
#include "designer/orders/office/CurrencyRates.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QTableView;
class TUserDM;

namespace vh::ui {
class DataSetModel;
}

// "Курсы валют": every stored rate as a table of dates against the visible currencies, and the
// rates of one date or of a period added from the entry table.
class TFCurrencyRate : public QDialog {
    Q_OBJECT
public:
    TFCurrencyRate(QWidget *parent, vh::db::Transaction &read, vh::db::Transaction &write, TUserDM *users);
    ~TFCurrencyRate() override;

    // Builds the overview and the entry table; the caller calls it before showing the form.
    void FormShow();
    void btAddClick();
    void btClearClick();
    void chDateClick();
    void chPeriodClick();
    void dteFromPropertiesCloseUp();
    void dteToPropertiesCloseUp();
    void btCloseClick();

    // A date editor's date; invalid while it is empty.
    static QDate DateOf(const QDateEdit &edit);
    static void ClearDate(QDateEdit &edit);

    TCurrencyRates Data;
    QTableView *gdCurList;
    QTableView *gdCur;
    QCheckBox *chDate;
    QDateEdit *EDate;
    QCheckBox *chPeriod;
    QWidget *pnDate;
    QWidget *pnPeriod;
    QDateEdit *dteFrom;
    QDateEdit *dteTo;
    QPushButton *btAdd;
    QPushButton *btClear;
    QPushButton *btClose;

private:
    void ReopenWhenReversed(QDateEdit &closed);

    std::unique_ptr<vh::ui::DataSetModel> FOverviewModel;
    std::unique_ptr<vh::ui::DataSetModel> FEntryModel;
};
