/*
 * Lets the user pick a bead colour and allows OK according to whether a matching bead is found.
 * Setup loads the list and stores the search keys, then runs the same check that a later change in
 * the list runs. That check asks the hardware module for the bead and sets the button, the warning
 * label and the stored colour together.
 */
#include "designer/ui/dialogs/SetShtpClrFrm.h"

#include "designer/data/ColorDM.h"
#include "designer/hardware/FurDM.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TSetShtpClrFrm::TSetShtpClrFrm(TColorDM &colorDM, TFurDM &furDM, QWidget *parent)
    : QDialog(parent), FColorDM(colorDM), FFurDM(furDM)
{
    setObjectName(QStringLiteral("SetShtpClrFrm"));
    setWindowTitle(QStringLiteral("Выбор цвета штапика"));
    Label1 = new QLabel(QStringLiteral("Цвет штапика"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Label2 = new QLabel(QStringLiteral("Нет штапика выбранного цвета"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: red"));
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLoading)
            ComboBox1Click();
    });

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(ComboBox1, 1, 0, 1, 2);
    grid->addWidget(Label2, 2, 0, 1, 2);
    grid->addWidget(Button1, 3, 0);
    grid->addWidget(Button2, 3, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void TSetShtpClrFrm::Setup(int32_t color, int32_t profSys, int32_t /*sidesMode*/, int32_t style, int32_t size,
                           int32_t material)
{
    // Clearing and refilling the box changes its index, and the signal would start a lookup with
    // the keys of the previous Setup.
    FLoading = true;
    ComboBox1->clear();
    TIdTextList colors;
    FColorDM.FillShtapColors(profSys, style, size, colors);
    for (const TIdText &item : colors)
        ComboBox1->addItem(item.Text, item.Id);
    const int current = ComboBox1->findData(color);
    // With colours 3 and 5 listed, a request for 5 selects index 1 and a request for 9 falls back
    // to index 0; an empty list gives -1.
    ComboBox1->setCurrentIndex(current >= 0 ? current : (ComboBox1->count() > 0 ? 0 : -1));
    FLoading = false;
    FColor = color;
    FProfSys = profSys;
    FStyle = style;
    FSize = size;
    FMaterial = material;
    // The signal was muted above, so the check is run by hand, after the fields it reads are set.
    ComboBox1Click();
}

void TSetShtpClrFrm::ComboBox1Click()
{
    bool found = false;
    if (ComboBox1->currentIndex() >= 0) {
        const int32_t color = ComboBox1->currentData().toInt();
        found = FFurDM.SelectShtapik(FSize, FStyle, color, FProfSys, FMaterial == 1);
        // After a failed lookup FColor keeps the last colour found, or the one passed to Setup.
        if (found)
            FColor = color;
    }
    Button1->setEnabled(found);
    Label2->setVisible(!found);
}
