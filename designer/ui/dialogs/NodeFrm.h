#pragma once
#include "designer/model/edit/EditToolDialogs.h"
#include "designer/model/joint/JointEdit.h"

#include <QDialog>
#include <QFrame>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class TOVBase;
class TWoodLookup;

// The joint dialog's drawing panel: the working copy drawn on it, and the direction button at
// its top left corner.
class TDDPanel final : public QFrame {
    Q_OBJECT
public:
    explicit TDDPanel(QWidget *parent);

    TMainFrame *Frame = nullptr; // not owned: the dialog's joint edit keeps the copy
    QToolButton *DirectionButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// "Установка свойств узла": one joint of a construction. For PVC welded or mechanical, which bar
// runs through and the connector; for wood the joint kind with its allowances and milling. The
// choices are tried on a working copy shown in the panel; only OK changes the construction.
class TNodeFrm final : public QDialog {
    Q_OBJECT
public:
    // Without the reference module the connector list stays empty; without the wood module the
    // milling list does.
    TNodeFrm(TOVBase *base, TWoodLookup *wood, QWidget *parent = nullptr);

    // Fills the dialog; false when the joint's end has no joint (the dialog is shown anyway).
    bool Prepare(TMainFrame &frame);
    // After OK: whether the joint changed.
    bool Changed = false;

    void RadioButton1Click();
    void RadioButton2Click();
    void SpeedButton1Click();
    void rbHandClick();
    void rbKontrClick();
    void rbUsClick();
    void rbPinLugClick();
    void cbKbez_obrClick();
    void cxButton1Click();
    void Button2Click();
    // The connectors of the profile ("FERB", then "UFRB"), the first one selected.
    void FillConnectors(int32_t profId);

    QStackedWidget *PageControl1;
    QWidget *tsPVC;
    QWidget *tsWood;
    QLabel *Label1; // "Тип соединителя:"
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QComboBox *ComboBox1;
    QRadioButton *rbHand;
    QRadioButton *rbKontr;
    QRadioButton *rbUs;
    QRadioButton *rbPinLug;
    QStackedWidget *PageControl2;
    QWidget *tsHand;
    QWidget *tsKontr;
    QWidget *tsUs;
    QWidget *tsPinLug;
    QLineEdit *edHand;
    QLineEdit *edDelta;
    QCheckBox *cbKbez_obr;
    QLineEdit *edPrip1;
    QLineEdit *edPrip2;
    QComboBox *cbFrez;
    QPushButton *cxButton1;
    QPushButton *Button2; // "ОК"
    QPushButton *Button3; // "Отмена"
    TDDPanel *Panel = nullptr;
    TJointEdit Joint;

private:
    // A choice applied to the copy (welded or mechanical), the panel switched and repainted.
    void ApplyChoice(QRadioButton *choice, bool mechanical, QWidget *woodPage);
    void ShowWoodPage(QWidget *page);
    TWoodJointInput WoodInput() const;

    TOVBase *Base;
    TWoodLookup *Wood;
    bool Loading = true;
};

// The form behind the model's joint tool.
class TNodeDialogForm final : public TNodeDialog {
public:
    TNodeDialogForm(TOVBase *base, TWoodLookup *wood) : Form_(base, wood) {}
    void Prepare(TMainFrame &frame) override { Form_.Prepare(frame); }
    QObject *Form() override { return &Form_; }
    bool JointChanged() const override { return Form_.Changed; }

private:
    TNodeFrm Form_;
};
