#pragma once
#include "designer/ui/dialogs/SetAngleRules.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TImpost;

// "Угол между импостами": the angle between two bars, the second turned about the point where it
// meets the first when "Применить" is pressed. Made for one use.
class TSetAngleFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSetAngleFrm(QWidget *parent = nullptr);

    // Takes the pair and shows its angle in degrees; false for a pair the dialog does not turn.
    bool Prepare(TImpost &first, TImpost &second);
    // The typed angle: a number becomes the angle and enables "Применить"; anything else puts the
    // last angle back after a message.
    void Edit1Change();
    // Turns the second bar to the angle and closes with OK.
    void Button1Click();

    TAnglePoints Points;
    double Angle = 0; // radians
    TImpost *FirstBar = nullptr;
    TImpost *SecondBar = nullptr;
    bool Turned = false; // "Применить" turned the bar

    QLineEdit *Edit1;
    QPushButton *Button1; // Применить
    QPushButton *Button2; // назад
};
