#pragma once
#include <QDialog>
#include <cstdint>

class QCheckBox;
class QPushButton;
class QTableWidget;
class TDM;

// "Зависимости": before a profile or a hardware component is changed or deleted, shows what refers
// to it and asks whether to go on. An answer given with "Применить для всех" ticked stands for
// every later check of the process until ResetAnswer (the end of a sale-price recalculation).
class TDependFrm : public QDialog {
    Q_OBJECT
public:
    explicit TDependFrm(TDM &dm, QWidget *parent = nullptr);

    // True when the change of the record (kind 0 a profile, 1 a component) may go on.
    bool CheckDependencies(int32_t id, int kind);
    static void ResetAnswer();

    QTableWidget *grDepend;
    QCheckBox *cbAll;
    QPushButton *btContinue, *btCancel;

private:
    enum class TAnswer { None, Continue, Cancel };
    static TAnswer Remembered;
    TDM &FDM;
};
