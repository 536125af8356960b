/*
 * Builds a small dialog that asks for a count and a variant text and hands both back through
 * Result(). Label1 is created empty, so its text has to be set from outside before the dialog is
 * shown. ShowVariant changes only what is visible, not what Result() returns.
 */
#include "catalog/materials/AddIrnFrm.h"

#include "catalog/editing/DialogParts.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

TAddIrnFrm::TAddIrnFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AddIrnFrm"));
    setWindowTitle(QStringLiteral("Добавить связанные элементы"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    CSpinEdit1 = new QSpinBox(this);
    CSpinEdit1->setObjectName(QStringLiteral("CSpinEdit1"));
    // The spin box keeps its value within 1 to 100, so the count in Result() is never zero or
    // negative.
    CSpinEdit1->setRange(1, 100);
    CSpinEdit1->setValue(1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    lbVariant = new QLabel(QStringLiteral("Вариант"), this);
    // The purpose of the element exists on the form but nobody reads it.
    auto *purpose = new QGroupBox(QStringLiteral("Назначение доп. элемента"), this);
    auto *purposeBox = new QVBoxLayout(purpose);
    for (const char *text :
         {"Армирование", "Соединитель", "Соединитель универсальный", "Уплотнение", "Прочее", "Нащельник", "Шуруп"})
        purposeBox->addWidget(new QRadioButton(QString::fromUtf8(text), purpose));
    // The group stays in the layout but takes no room while hidden; the explicit hide also keeps
    // it from appearing when the dialog is shown.
    purpose->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Количество"), CSpinEdit1);
    form->addRow(lbVariant, Edit1);
    layout->addLayout(form);
    layout->addWidget(purpose);
    layout->addWidget(OkCancelButtons(this, btOK, btCancel));
}

// The variant is returned as it stands in Edit1, even while the field is hidden.
TAddIrnResult TAddIrnFrm::Result() const { return {CSpinEdit1->value(), Edit1->text()}; }

void TAddIrnFrm::ShowVariant(bool shown)
{
    lbVariant->setVisible(shown);
    Edit1->setVisible(shown);
}

TAddIrnFrm *AddIrnFrm = nullptr;
