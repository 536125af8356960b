#pragma once
#include "designer/orders/office/Reminders.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QDateEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace vh::ui {
class DataSetModel;
}

// "Напоминания": the reminders of an order or a glass unit, each with an optional date and a
// "seen" mark; changes are written only by "OK".
class TMesMngr : public QDialog {
    Q_OBJECT
public:
    TMesMngr(QWidget *parent, vh::db::Transaction &read, vh::db::Transaction &write);
    ~TMesMngr() override;

    // Shows the reminders of the object modally; the modal result.
    int ShowFor(int32_t linkType, int32_t link);

    void FormShow();
    void cxButton3Click();
    void cxCheckBox1Click();
    void MessagesAfterScroll();
    void cxButton1Click();
    void cxButton2Click();

    TReminders Data;
    QTableView *grid;
    QPlainTextEdit *cxDBMemo1;
    QCheckBox *cxCheckBox1;
    QDateEdit *cxDBDateEdit1;
    QPushButton *cxButton3;
    QPushButton *cxButton1;
    QPushButton *cxButton2;

private:
    void MemoChanged();
    void DateChanged();

    std::unique_ptr<vh::ui::DataSetModel> FModel;
    int32_t FLinkType = 0;
    int32_t FLink = 0;
    bool FShowing = false; // the controls are being filled from the current row
};

// The program's reminder window, made by the start-up loader.
extern TMesMngr *MesMngr;
