#pragma once
#include <QDialog>
#include <QPixmap>
#include <cstdint>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Выбор размеров порога": a door threshold described by its sizes and by how it meets the frame.
// Only X can be typed; Y and Z come back as they were set, the description, article and price
// empty and 0.
class TSelPrgGbr : public QDialog {
    Q_OBJECT
public:
    explicit TSelPrgGbr(QWidget *owner = nullptr);

    // Placement bit 0 "входит в раму", bit 1 "входит под раму".
    void SetValues(int32_t placement, double x, double y, double z);
    void SetPlacement(int32_t placement);
    int32_t GetPlacement() const;
    void SetX(double value);
    void SetY(double value);
    void SetZ(double value);
    double GetX() const;
    double GetY() const;
    double GetZ() const;
    double GetPrice() const;
    QString GetDescr() const;
    QString GetArticle() const;
    // The description, " x = " and X.
    QString GetText() const;

    QLabel *Image1; // the section of a leaf over a threshold
    QLineEdit *eDscr;
    QLineEdit *eArt;
    QLineEdit *ePrice;
    QLineEdit *eX;
    QLineEdit *eY;
    QLineEdit *eZ;
    QRadioButton *rbInFrame;
    QRadioButton *rbOutFrame;
    QPushButton *cxButton1;
    QPushButton *cxButton2;

private:
    QButtonGroup *FPlacement;
};

// The 240 x 240 section picture: a leaf standing over a threshold set into the base, with its
// sizes X, Y and the overall size marked.
QPixmap ThresholdSectionPicture();
