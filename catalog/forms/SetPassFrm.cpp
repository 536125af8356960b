/*
 * Takes a password in two masked fields and lets the dialog be accepted only when they agree. A
 * change in either field runs the same check, which switches the save button, and accept() is
 * wired to that button alone. Nothing is stored here.
 */
#include "catalog/forms/SetPassFrm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TSetPassFrm::TSetPassFrm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SetPassFrm"));
    setWindowTitle(QStringLiteral("Установка пароля"));
    edPass1 = new QLineEdit(this);
    edPass1->setObjectName(QStringLiteral("edPass1"));
    edPass2 = new QLineEdit(this);
    edPass2->setObjectName(QStringLiteral("edPass2"));
    for (QLineEdit *edit : {edPass1, edPass2}) {
        edit->setEchoMode(QLineEdit::Password);
        connect(edit, &QLineEdit::textChanged, this, &TSetPassFrm::edPass1Change);
    }
    btSave = new QPushButton(QStringLiteral("Сохранить"), this);
    btSave->setObjectName(QStringLiteral("btSave"));
    btSave->setDefault(true);
    // No textChanged has fired yet at this point, so the state for two empty fields has to be set
    // by hand.
    btSave->setEnabled(false);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Пароль"), edPass1);
    form->addRow(QStringLiteral("Повтор"), edPass2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btSave);
    buttons->addWidget(btCancel);
    form->addRow(buttons);
}

// The comparison is exact, so "abc" against "ABC" keeps the button off. Two empty texts are equal
// too, hence the separate test for emptiness.
void TSetPassFrm::edPass1Change()
{
    btSave->setEnabled(!edPass1->text().isEmpty() && edPass1->text() == edPass2->text());
}
