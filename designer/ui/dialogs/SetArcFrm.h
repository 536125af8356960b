#pragma once
#include "designer/model/edit/ArcParams.h"
#include "designer/model/edit/EditToolDialogs.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Установка параметров арки": the height or radius of an arched bar, or a straight bar turned
// into an arc. The arithmetic is TArcParams'; the form shows it. Made for one use.
class TSetArcFrm final : public QDialog {
    Q_OBJECT
public:
    explicit TSetArcFrm(QWidget *parent = nullptr);

    void Prepare(TImpost &bar);
    TGeoPoint MiddlePoint() const { return Params.Middle; }
    bool IsByHeight() const;
    bool IsByRadius() const;
    bool GetKeepSize() const;

    void Edit1Change();
    void Edit2Change();
    // OK: the arc, or the message "Неправильные параметры арки" and the dialog stays open.
    void Button1Click();

    QRadioButton *RadioButton1; // "Высота"
    QLineEdit *Edit1;
    QRadioButton *RadioButton2; // "Радиус"
    QLineEdit *Edit2;
    QCheckBox *CheckBox1; // "Сохранить габариты"
    QPushButton *Button1;
    QPushButton *Button2;

private:
    void ChoiceChanged();

    TArcParams Params;
};

// The form behind the model's arc tool and the design window's "Параметры арки".
class TSetArcDialogForm final : public TSetArcDialog {
public:
    void Prepare(TImpost &bar) override { Form_.Prepare(bar); }
    QObject *Form() override { return &Form_; }
    TGeoPoint ArcPoint() const override { return Form_.MiddlePoint(); }
    bool ByHeight() const override { return Form_.IsByHeight(); }
    bool ByRadius() const override { return Form_.IsByRadius(); }
    bool KeepSizes() const override { return Form_.GetKeepSize(); }

private:
    TSetArcFrm Form_;
};
