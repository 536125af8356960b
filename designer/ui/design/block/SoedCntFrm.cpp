/*
 * Builds the dialog and keeps the count in step with the input last changed. The spin box sets the
 * count directly, the size field derives it by whole division from the element's size, and both
 * paths end in ShowCount, which displays the count and its total length. Prepare must supply the
 * element's size before the dialog is used, because until then the size is 0 and the size field
 * has no effect.
 */
#include "designer/ui/design/block/SoedCntFrm.h"

#include "platform/ui/MessageBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

TSoedCntFrm::TSoedCntFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SoedCntFrm"));
    setWindowTitle(QStringLiteral("Количество элементов"));
    Numbed = new QRadioButton(QStringLiteral("Количество"), this);
    Numbed->setObjectName(QStringLiteral("Numbed"));
    Numbed->setChecked(true);
    Sized = new QRadioButton(QStringLiteral("В размер"), this);
    Sized->setObjectName(QStringLiteral("Sized"));
    Numb = new QSpinBox(this);
    Numb->setObjectName(QStringLiteral("Numb"));
    Numb->setRange(1, 100);
    Numb->setValue(1);

    auto *panel = new QFrame(this);
    Sz = new QLineEdit(QStringLiteral("0"), panel);
    Sz->setObjectName(QStringLiteral("Sz"));
    // Nine digits always fit the count's arithmetic; the validator refuses pasted text too.
    Sz->setMaxLength(9);
    Sz->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Sz));
    lbMm = new QLabel(QStringLiteral("мм"), panel);
    // The size's pair is exclusive of its own, apart from Numbed and Sized.
    auto *sizeSide = new QWidget(panel);
    Less = new QRadioButton(QStringLiteral("меньше"), sizeSide);
    Less->setObjectName(QStringLiteral("Less"));
    Less->setChecked(true);
    High = new QRadioButton(QStringLiteral("больше"), sizeSide);
    High->setObjectName(QStringLiteral("High"));
    auto *sideLayout = new QHBoxLayout(sizeSide);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(Less);
    sideLayout->addWidget(High);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(Sz);
    panelLayout->addWidget(lbMm);
    panelLayout->addWidget(sizeSide);

    OutSize = new QLabel(this);
    OutSize->setObjectName(QStringLiteral("OutSize"));
    OutCnt = new QLabel(this);
    OutCnt->setObjectName(QStringLiteral("OutCnt"));
    btOK = new QPushButton(QStringLiteral("ОК"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));

    // Connected after the starting values are set, so filling in the controls above runs no
    // handler. The radio buttons use clicked, which setChecked does not emit.
    connect(Numbed, &QRadioButton::clicked, this, [this] { NumbedClick(); });
    connect(Sized, &QRadioButton::clicked, this, [this] { NumbedClick(); });
    connect(Numb, &QSpinBox::valueChanged, this, [this] { NumbPropertiesChange(); });
    connect(Sz, &QLineEdit::textChanged, this, [this] { SzPropertiesChange(); });
    connect(Less, &QRadioButton::clicked, this, [this] { SzPropertiesChange(); });
    connect(High, &QRadioButton::clicked, this, [this] { SzPropertiesChange(); });
    // done closes the dialog with this code as the result of exec; the count itself stays in
    // FCount for the caller to read.
    connect(btOK, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });

    auto *layout = new QGridLayout(this);
    layout->addWidget(Numbed, 0, 0);
    layout->addWidget(Numb, 0, 1);
    layout->addWidget(Sized, 1, 0);
    layout->addWidget(panel, 1, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Размер, мм:"), this), 2, 0);
    layout->addWidget(OutSize, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Кол-во:"), this), 3, 0);
    layout->addWidget(OutCnt, 3, 1);
    layout->addWidget(btOK, 4, 2);
    layout->addWidget(btCancel, 4, 3);
    // Numbed starts checked, so this call disables the size inputs from the start.
    NumbedClick();
}

void TSoedCntFrm::Prepare(int32_t size)
{
    FSize = size;
    // Agrees with the 1 the spin box starts with, so an untouched dialog shows and returns the
    // same count.
    FCount = 1;
    OutSize->setText(QString::number(size));
    OutCnt->setText(QStringLiteral("1"));
}

void TSoedCntFrm::NumbedClick()
{
    // Numbed and Sized share a parent and exclude each other, so one of them is enough to tell the
    // mode. The call changes which inputs are enabled, not the count.
    const bool byCount = Numbed->isChecked();
    Numb->setEnabled(byCount);
    Sz->setEnabled(!byCount);
    Less->setEnabled(!byCount);
    High->setEnabled(!byCount);
    lbMm->setEnabled(!byCount);
}

void TSoedCntFrm::NumbPropertiesChange()
{
    FCount = Numb->value();
    ShowCount();
}

void TSoedCntFrm::SzPropertiesChange()
{
    // Before Prepare there is no size to divide by.
    if (FSize == 0)
        return;
    bool ok = false;
    const int32_t s = Sz->text().toInt(&ok);
    if (!ok) // the field is empty
        return;
    // For elements of 400 mm and a size of 1000, 1000 / 400 gives 2 ("меньше", 800 mm in all) and
    // one more gives 3 ("больше", 1200 mm). An exact multiple such as 800 gives 2 and 3 as well,
    // and a size below one element gives 0 and 1.
    FCount = s / FSize + (High->isChecked() ? 1 : 0);
    ShowCount();
}

void TSoedCntFrm::ShowCount()
{
    // Widened before the multiplication, so that a large size times the count does not overflow 32
    // bits.
    OutSize->setText(QString::number(static_cast<int64_t>(FCount) * FSize));
    OutCnt->setText(QString::number(FCount));
}
