/*
 * Lets the user pick a numbered button and keeps its slot in Chosen until OK or cancel closes the
 * dialog. The frame reports each click to ButtonPressed, and OK only checks the stored value, so
 * the result is meaningful after mrOk alone.
 */
#include "designer/ui/dialogs/buttons/SetWindButtonFrm.h"

#include "designer/ui/dialogs/buttons/GmtrFrame.h"
#include "platform/ui/UiHandler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TSetWindButtonFrm::TSetWindButtonFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetWindButtonFrm"));
    setWindowTitle(QStringLiteral("Назначение номера кнопки"));
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Выберите кнопку для сохранения"), this);
    Butts = new TGmtrFrame(this);
    Butts->setObjectName(QStringLiteral("Butts"));
    auto *buttons = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addWidget(Label1);
    layout->addWidget(Butts);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TSetWindButtonFrm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    // The shape page carries no slot to store into.
    Butts->PageControl1->setTabVisible(1, false);
    // Must precede LoadButtons, which fixes the click kind of each button as it loads.
    Butts->AllClickable = true;
    Butts->LoadButtons([this](QToolButton *sender) { ButtonPressed(sender); });
}

void TSetWindButtonFrm::ButtonPressed(QToolButton *sender)
{
    // A second click on the same button raises it and brings Chosen back to -1: slot 7 pressed
    // twice leaves nothing chosen.
    Chosen = sender->isChecked() ? TGmtrFrame::SlotOf(sender) : -1;
}

void TSetWindButtonFrm::Button1Click()
{
    if (Chosen == -1) {
        vh::ui::messageBox(QStringLiteral("Не выбрано ни одной кнопки!!!"), windowTitle(), vh::ui::MbOk);
        // The dialog stays open, so the user can still pick a button.
        return;
    }
    done(vh::ui::mrOk);
}
