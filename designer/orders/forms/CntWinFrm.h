#pragma once
#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Количество окон": the window count and the number of a new position. The offered numbers come
// from the captions of the position buttons and the position count. In position-only mode there
// is no count (it is 1). After "Да" the caller hands WinCount and PosNumber to the main window.
class TCntWinFrm : public QDialog {
    Q_OBJECT
public:
    TCntWinFrm(const QStringList &positionCaptions, int32_t positionCount, bool positionOnly,
               QWidget *parent = nullptr);

    // A digit replaces a "0" and is appended to anything else.
    void DigitClick(int digit);
    // "<-": drops the last digit; "0" once fewer than two are left.
    void Button12Click();
    // "Да": refuses a count of 0 and one beyond the integer range, else closes with OK.
    void Button11Click();
    void ComboBox1Click();

    QLabel *Label1;
    QComboBox *ComboBox1;
    QLineEdit *Edit1;
    std::array<QPushButton *, 10> Digits{}; // Button1 .. Button9, Button10 ("0") last
    QPushButton *Button11;
    QPushButton *Button12;
    QPushButton *Button13;
    QPushButton *Button14;

    // The results of "Да".
    int32_t WinCount = 0;
    int32_t PosNumber = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate(const QStringList &positionCaptions, int32_t positionCount);
    // Nothing keeps the focus after a button.
    void DropFocus();

    bool FPositionOnly;
};
