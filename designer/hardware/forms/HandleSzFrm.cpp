/*
 * Asks for a handle height and closes with OK only when the text reads as a number; the number
 * itself is dropped, and the text in Edit1 is the result.
 */
#include "designer/hardware/forms/HandleSzFrm.h"

#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

THandleSzFrm::THandleSzFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HandleSzFrm"));
    setWindowTitle(QStringLiteral("Установка высоты ручки"));
    Edit1 = new QLineEdit(this);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    // Enter in the edit field acts as a click on OK.
    Button1->setDefault(true);
    auto *row = new QHBoxLayout(this);
    row->addWidget(Edit1);
    row->addWidget(Button1);
    setFocusProxy(Edit1);
    Edit1->setFocus();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void THandleSzFrm::Button1Click()
{
    long double height = 0;
    // On failure the dialog stays open with the text as typed, so it can be corrected. Only the
    // number format is tested, not a range.
    if (vh::text::tryStrToFloat(Edit1->text(), height))
        done(vh::ui::mrOk);
    else
        vh::ui::messageBox(QStringLiteral("Введите правильный размер!!!"), vh::ui::applicationTitle(), vh::ui::MbOk);
}
