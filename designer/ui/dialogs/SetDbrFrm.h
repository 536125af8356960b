#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TImpost;

// "Установка доборника": how extension bars go along the side of an opening: a number of pieces
// of a given height, or enough pieces to fill a height inside the opening or one measured from
// the frame's overall size. The caller reads the mode and the values after OK. Made for one use.
class TSetDbrFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSetDbrFrm(QWidget *owner = nullptr);

    // The frame-size mode is open only to a frame, sash or extension bar whose side facing the
    // opening (side 1 when side1, else side 2) carries the milling the profile system of its
    // outermost frame gives extension bars.
    void SetFromBar(TImpost *bar, bool side1);
    // The piece height and the total height; a text that is no number throws
    // std::invalid_argument.
    double GetHeight() const;
    double GetTotalHeight() const;
    // Whether a piece height other than 0 is typed.
    bool IsHeightSet() const;

    void E_IsDbrClick();
    void E_IsDbrProsvetClick();
    void E_IsDbrFrameClick();

    QRadioButton *E_IsDbr;        // "один доборник"
    QRadioButton *E_IsDbrProsvet; // "по высоте внутри просвета"
    QRadioButton *E_IsDbrFrame;   // "по высоте от габаритного размера рамы"
    QLabel *Label1;
    QLineEdit *E_DbrH; // the piece height, mm
    QLabel *Label3;
    QLabel *Label2;
    QSpinBox *E_NumDbr; // the number of pieces
    QLabel *Label5;
    QLineEdit *E_DbrsH; // the total height, mm
    QLabel *Label4;
    QPushButton *cxButton1; // "OK"
    QPushButton *cxButton2; // "Отмена"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The piece fields for the first mode, the total-height fields for the others.
    void ShowPieceFields(bool pieces);
};
