/*
 * Shows the base's LocCompat data set in a grid and keeps the current row of both in step.
 * SetParams stores the filter and must come before Open, which runs the query; the check boxes
 * repeat that query with other colour arguments. LocCompat belongs to the base, not to this frame,
 * so whoever uses it there sees the row chosen here.
 */
#include "designer/ui/dialogs/CompatGrid.h"

#include "designer/data/OVBase.h"
#include "platform/ui/DataSetModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

TCompatGrid::TCompatGrid(TOVBase &base, QWidget *parent) : QFrame(parent), FBase(base)
{
    setObjectName(QStringLiteral("CompatGrid"));
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    auto *model = new vh::ui::DataSetModel(&base.LocCompat, this);
    model->setColumns({vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Профиль")),
                       vh::ui::readOnlyColumn(QStringLiteral("COLOR"), QStringLiteral("Цвет")),
                       vh::ui::readOnlyColumn(QStringLiteral("GABAR"), QStringLiteral("Ширина"))});
    Grid->setModel(model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Grid rows count from 0 and records from 1, so row 4 stands for record 5. An invalid index,
    // as when the selection is lost, leaves the record where it is.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &index) {
        if (index.isValid() && FBase.LocCompat.active())
            FBase.LocCompat.setRecNo(index.row() + 1);
    });
    CheckBox1 = new QCheckBox(QStringLiteral("Показать все цвета"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Только основные"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->hide();
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { Requery(); });

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(CheckBox1);
    boxes->addWidget(CheckBox2);
    boxes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Grid);
    layout->addLayout(boxes);
}

void TCompatGrid::SetParams(int32_t profSys, int32_t profType, int32_t winType, int32_t colorId, int32_t locateId)
{
    FProfSys = profSys;
    FProfType = profType;
    FWinType = winType;
    FColorId = colorId;
    FLocateId = locateId;
}

// The colour given here serves this one query and isn't stored; a later click on a check box goes
// back to the colour from SetParams.
bool TCompatGrid::Open(int32_t colorId, bool mainOnly)
{
    const bool found = FBase.OpenCompatProfiles(FProfSys, FProfType, true, mainOnly, FLocateId, colorId, FWinType);
    ShowCurrentRow();
    return found;
}

void TCompatGrid::CheckBox1Click()
{
    // "Только основные" only narrows "all colours", so it is offered (ticked) with it alone.
    const bool all = CheckBox1->isChecked();
    CheckBox2->setVisible(all);
    {
        // Without the blocker, ticking CheckBox2 would run its own Requery and the list would be
        // queried twice for one click.
        const QSignalBlocker quiet(CheckBox2);
        CheckBox2->setChecked(all);
    }
    Requery();
}

void TCompatGrid::Requery()
{
    // -1 stands for all colours. With CheckBox1 off, CheckBox2 has been unticked too, so mainOnly
    // is false.
    Open(CheckBox1->isChecked() ? -1 : FColorId, CheckBox2->isChecked());
}

void TCompatGrid::ShowCurrentRow()
{
    // An empty list has no row to stand on.
    if (FBase.LocCompat.isEmpty())
        return;
    const int row = FBase.LocCompat.recNo() - 1;
    Grid->setCurrentIndex(Grid->model()->index(row, 0));
}
