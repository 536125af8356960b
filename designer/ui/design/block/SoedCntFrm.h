#pragma once
#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Количество элементов": how many elements of one connector profile, typed as a count or
// derived from a size to fill, just under ("меньше") or just over ("больше") it.
class TSoedCntFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSoedCntFrm(QWidget *parent = nullptr);

    // The element's size in whole millimetres; the count starts at 1.
    void Prepare(int32_t size);
    // The count after OK.
    int32_t Count() const { return FCount; }

    QRadioButton *Numbed; // Количество
    QRadioButton *Sized;  // В размер
    QSpinBox *Numb;
    QLineEdit *Sz; // the size to fill, digits only
    QLabel *lbMm;
    QRadioButton *Less; // меньше
    QRadioButton *High; // больше
    QLabel *OutSize;
    QLabel *OutCnt;
    QPushButton *btOK;
    QPushButton *btCancel;

private:
    void NumbedClick();
    void NumbPropertiesChange();
    void SzPropertiesChange();
    void ShowCount();

    int32_t FSize = 0;
    int32_t FCount = 0;
};
