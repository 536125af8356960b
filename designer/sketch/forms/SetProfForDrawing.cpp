/*
 * Shows the profiles that suit a construction type and an element purpose, and notes the sketch
 * element picked for them. The two lists are filled from the reference sets of the base, and their
 * current ids feed the grid through RefillGrid, once on construction and again on each change of
 * choice. PickItem keeps the element and moves from stage 1 to stage 2, after which further picks
 * are ignored. A change in a list or a pick enables the Apply button.
 */
#include "designer/sketch/forms/SetProfForDrawing.h"

#include "designer/data/OVBase.h"
#include "designer/ui/dialogs/CompatGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The entries of a reference list: its descriptions with their ids, in the list's order.
void FillIdList(vh::db::DataSet &Lookup, QComboBox &Box)
{
    // The id travels as the entry's data, which RefillGrid reads back with currentData. The loop
    // moves the dataset's own cursor and leaves it at the end.
    for (Lookup.first(); !Lookup.eof(); Lookup.next())
        Box.addItem(Lookup.fieldByName(QStringLiteral("DESCR")).asString(),
                    Lookup.fieldByName(QStringLiteral("ID")).asInteger());
}

const char *const JointTypes[] = {"На ус", "Ведущий", "Ведомый", "Не связанный"};

} // namespace

TfmSetProfForDrawing::TfmSetProfForDrawing(QWidget *Owner, TOVBase &Base, int32_t ColorId, int32_t ProfSysId)
    : QDialog(Owner, Qt::Tool | Qt::WindowStaysOnTopHint), FBase(Base), FProfSysId(ProfSysId), FColorId(ColorId)
{
    setObjectName(QStringLiteral("fmSetProfForDrawing"));
    setWindowTitle(QStringLiteral("Установка профиля"));
    resize(353, 528);
    auto *layout = new QVBoxLayout(this);
    auto *lists = new QFormLayout;
    cbWinType = new QComboBox(this);
    cbWinType->setObjectName(QStringLiteral("cbWinType"));
    cbProfType = new QComboBox(this);
    cbProfType->setObjectName(QStringLiteral("cbProfType"));
    lists->addRow(QStringLiteral("Тип конструкции"), cbWinType);
    lists->addRow(QStringLiteral("Назначение элемента"), cbProfType);
    layout->addLayout(lists);
    frProfs = new TCompatGrid(Base, this);
    frProfs->setObjectName(QStringLiteral("frProfs"));
    layout->addWidget(frProfs, 1);
    auto *joints = new QGroupBox(QStringLiteral("Конструкция соединений"), this);
    auto *jointRows = new QFormLayout(joints);
    cbTypeSoed1 = new QComboBox(joints);
    cbTypeSoed2 = new QComboBox(joints);
    // Both boxes get the same entries in the same order, so an index means the same joint in
    // either.
    for (QComboBox *box : {cbTypeSoed1, cbTypeSoed2})
        for (const char *joint : JointTypes)
            box->addItem(QString::fromUtf8(joint));
    jointRows->addRow(QStringLiteral("Соединение №1"), cbTypeSoed1);
    jointRows->addRow(QStringLiteral("Соединение №2"), cbTypeSoed2);
    layout->addWidget(joints);
    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        // Keeps a focused button from becoming the one that Enter presses.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    // "...1" has nothing behind it.
    btItem1 = button("btItem1", "...1");
    btItem1->setEnabled(false);
    btApply = button("btApply", "Применить");
    btApply->setEnabled(false);
    btOk = button("btOk", "Да");
    btCancel = button("btCancel", "Отмена");
    layout->addLayout(buttons);
    connect(btApply, &QPushButton::clicked, this, &TfmSetProfForDrawing::ApplyProfile);
    connect(btOk, &QPushButton::clicked, this, [this] {
        ApplyProfile();
        accept();
    });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    FillIdList(Base.LocWinTypes, *cbWinType);
    FillIdList(Base.LocProfTypes, *cbProfType);
    // With an empty list there is no current id, and toInt would hand the grid a 0 as if it were
    // one; the grid then stays unopened.
    if (cbWinType->count() > 0 && cbProfType->count() > 0)
        RefillGrid();
    // Connected after the filling, because adding the first entry to an empty box already changes
    // its index. The grid is thus filled once, by the direct call above.
    for (QComboBox *box : {cbWinType, cbProfType})
        connect(box, &QComboBox::currentIndexChanged, this, &TfmSetProfForDrawing::ListChanged);
    FSetUp = true;
}

void TfmSetProfForDrawing::RefillGrid()
{
    const int32_t profType = cbProfType->currentData().toInt(), winType = cbWinType->currentData().toInt();
    // The parameters go in before Open, so the grid opens for the current pair of ids.
    frProfs->SetParams(FProfSysId, profType, winType, FColorId, -1);
    frProfs->Open(FColorId, false);
}

void TfmSetProfForDrawing::ListChanged()
{
    // A box without a current entry has index -1 and no id to filter by, so the grid keeps what it
    // shows.
    if (!FSetUp || cbWinType->currentIndex() < 0 || cbProfType->currentIndex() < 0)
        return;
    RefillGrid();
    btApply->setEnabled(true);
}

void TfmSetProfForDrawing::SetStage(std::uint8_t Stage) { FStage = Stage; }

void TfmSetProfForDrawing::PickItem(TDrawingItem *Item)
{
    // The stage is the guard: the first pick sets it to 2, and later ones are dropped until
    // SetStage(1) is called.
    if (!Item || FStage != 1)
        return;
    FItem = Item;
    SetStage(2);
    btApply->setEnabled(true);
}

void TfmSetProfForDrawing::ApplyProfile() {}
