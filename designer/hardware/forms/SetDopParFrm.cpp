/*
 * Offers the hardware systems of a material in one combo box. The systems are read once at
 * creation into a list per material letter, and later calls only reload the box from these lists.
 * PrepareList and GetFurSystemName share the box, so each of them replaces the rows the other left
 * there.
 */
#include "designer/hardware/forms/SetDopParFrm.h"

#include "designer/hardware/forms/FurSystemList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TSetDopParFrm *SetDopParFrm = nullptr;

TSetDopParFrm::TSetDopParFrm(TFurDM &furDM, TFurSysDefaults *defaults, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Фурнитура"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto *grid = new QGridLayout(this);
    Label2 = new QLabel(QStringLiteral("Система фурнитуры"), this);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setEditable(false);
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    grid->addLayout(buttons, 1, 0, 1, 2);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last, since it fills ComboBox2.
    FormCreate(furDM, defaults);
}

void TSetDopParFrm::FormCreate(TFurDM &furDM, TFurSysDefaults *defaults)
{
    FListP = ListFurSystems(furDM, 'P', {});
    FListW = ListFurSystems(furDM, 'W', {});
    // 'V' gets a copy of the 'W' systems, without a query of its own.
    FListV = FListW;
    LoadList(FListP);
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    // The default of new designs is the first 'P' system; with no such system the receiver is not
    // called.
    if (defaults && ComboBox2->count() > 0)
        defaults->SetDefaultFurSystem(ComboBox2->itemData(0).toInt());
}

// The pointer leads into this dialog's own list. A letter outside Latin-1 turns into 0 and so
// takes the default branch.
const std::vector<TFurChoiceItem> *TSetDopParFrm::ListOf(QChar materialLetter) const
{
    switch (materialLetter.toLatin1()) {
    case 'P':
        return &FListP;
    case 'W':
        return &FListW;
    case 'V':
        return &FListV;
    default:
        return nullptr;
    }
}

void TSetDopParFrm::LoadList(const std::vector<TFurChoiceItem> &list)
{
    ComboBox2->clear();
    for (const TFurChoiceItem &item : list)
        ComboBox2->addItem(item.Text, item.Id.toInt());
}

void TSetDopParFrm::PrepareList(QChar materialLetter, int32_t profSys, int32_t &systemId)
{
    ComboBox2->setCurrentIndex(-1);
    if (const std::vector<TFurChoiceItem> *list = ListOf(materialLetter))
        LoadList(*list);
    const QVector<int32_t> allowed = AllowedFurSystems(profSys);
    // Runs from the end because removing a row moves the later ones up; going forward would skip
    // the row after each removed one.
    for (int i = ComboBox2->count() - 1; i >= 0; --i)
        if (!FurSystemAllowed(allowed, ComboBox2->itemData(i).toInt()))
            ComboBox2->removeItem(i);
    const int listed = ComboBox2->findData(systemId);
    // With systems 3 and 5 left, a systemId of 7 becomes 3, while 5 stays. When nothing is left
    // the caller's value is kept.
    if (listed < 0 && ComboBox2->count() > 0)
        systemId = ComboBox2->itemData(0).toInt();
    // The box is left without a selection; the result travels in systemId.
    ComboBox2->setCurrentIndex(-1);
}

QString TSetDopParFrm::GetFurSystemName(int32_t selector, int32_t systemId, QChar materialLetter)
{
    if (selector != 1)
        return {};
    // Loads the full list, undoing the narrowing of PrepareList, so a system the profile does not
    // allow still gets its name.
    if (const std::vector<TFurChoiceItem> *list = ListOf(materialLetter))
        LoadList(*list);
    const int index = ComboBox2->findData(systemId);
    return index < 0 ? QStringLiteral("не выбран") : ComboBox2->itemText(index);
}
