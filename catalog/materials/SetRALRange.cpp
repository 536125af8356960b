/*
 * Lets the user pick RAL colours for one paint variant by moving them between a full list read
 * from the database and an in-memory list. LoadRanges must come first: it remembers the variant,
 * refreshes the full list and fills Chosen with the stored range. The two arrow buttons change
 * Chosen alone, so cancelling writes nothing. Only btOkClick touches the table, replacing the
 * variant's rows with the contents of Chosen.
 */
#include "catalog/materials/SetRALRange.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/CatalogWrite.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/Statement.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

using vh::db::Value;

namespace {

// The grid is created without a parent and gets one when the dialog's layout takes it in; the
// model belongs to owner from the start.
QTableView *RalGrid(const char *name, vh::db::DataSet &ds, const char *field, QObject *owner)
{
    QTableView *grid = RowGrid(name, QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *model = new vh::ui::DataSetModel(&ds, owner);
    model->setColumns({GridColumn(field, "RAL")});
    grid->setModel(model);
    return grid;
}

} // namespace

TfmSetRALRange::TfmSetRALRange(TDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("fmSetRALRange"));
    setWindowTitle(QStringLiteral("Назначение диапазона RAL"));
    SetUpQuery(RalList, dm.TrR,
               QStringLiteral("select ID, DESCR from STANDART_COLORS where SYST = 'RAL' order by DESCR, ID"));
    // The order of these two definitions matters, since appendRecord is given its values by
    // position: the text first, then the ID.
    Chosen.addFieldDef(QStringLiteral("RAL"), vh::db::FieldType::VarChar, 7);
    Chosen.addFieldDef(QStringLiteral("ID_RAL"), vh::db::FieldType::Integer);
    Chosen.createDataSet();
    tvAll = RalGrid("tvAll", RalList, "DESCR", this);
    tvChosen = RalGrid("tvChosen", Chosen, "RAL", this);
    // The names run against the arrows: btToLeft shows ">>" and adds to the chosen list on the
    // right, btToRight shows "<<" and removes from it.
    btToLeft = new QPushButton(QStringLiteral(">>"), this);
    btToRight = new QPushButton(QStringLiteral("<<"), this);
    btOk = new QPushButton(QStringLiteral("Да"), this);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    connect(btToLeft, &QPushButton::clicked, this, &TfmSetRALRange::btToLeftClick);
    connect(btToRight, &QPushButton::clicked, this, &TfmSetRALRange::btToRightClick);
    connect(btOk, &QPushButton::clicked, this, &TfmSetRALRange::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Полный список RAL"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Выбранные RAL"), this), 0, 2);
    // Both grids span two rows, which lets the two arrow buttons stack in the column between them.
    layout->addWidget(tvAll, 1, 0, 2, 1);
    layout->addWidget(btToLeft, 1, 1);
    layout->addWidget(btToRight, 2, 1);
    layout->addWidget(tvChosen, 1, 2, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons, 3, 0, 1, 3);
}

// The grids go before the datasets they show.
TfmSetRALRange::~TfmSetRALRange()
{
    delete tvAll;
    delete tvChosen;
}

void TfmSetRALRange::LoadRanges(int32_t variantId)
{
    // Kept for btOkClick, which deletes and inserts under this ID.
    FVariantId = variantId;
    Chosen.emptyDataSet();
    Reopen(RalList);
    // The columns are selected in the field order of Chosen. A stored ID without a STANDART_COLORS
    // row falls out through the inner join and so does not show up in the list.
    vh::db::Statement st(FDM.TrR, QStringLiteral("select S.DESCR, U.ID_RAL from WD_CL_USED_RAL U\n"
                                                 "join STANDART_COLORS S on S.ID = U.ID_RAL\n"
                                                 "where U.ID_WD_COLORS = :ID order by S.DESCR"));
    st.setParam(QStringLiteral("ID"), variantId);
    st.execute();
    while (st.fetch())
        Chosen.appendRecord({st.value(0), st.value(1)});
}

void TfmSetRALRange::btToLeftClick()
{
    const int descr = RalList.fieldByName(QStringLiteral("DESCR")).index();
    const int id = RalList.fieldByName(QStringLiteral("ID")).index();
    for (int row : SelectedDataRows(tvAll)) {
        const Value ral = RalList.valueAt(row, descr);
        // Duplicates are recognised by the RAL text, not by the ID. If Chosen holds 1013 and the
        // selection is 1013 and 1015, only 1015 is added.
        if (Chosen.lookup(QStringLiteral("RAL"), {ral}, QStringLiteral("RAL")).isNull())
            Chosen.appendRecord({ral, RalList.valueAt(row, id)});
    }
}

void TfmSetRALRange::btToRightClick()
{
    std::vector<int> rows = SelectedDataRows(tvChosen);
    // Deletes from the bottom up so that the remaining row numbers stay valid. For rows 1 and 4,
    // row 4 goes first and row 1 keeps its place; the other way round, the old row 5 would be
    // deleted in place of 4.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows) {
        // Record numbers start at 1, grid rows at 0.
        Chosen.setRecNo(row + 1);
        Chosen.deleteRecord();
    }
}

void TfmSetRALRange::btOkClick()
{
    RunCatalogWrite(FDM, [this] {
        // The old rows go before the new ones are inserted, so an empty Chosen leaves the variant
        // without a range.
        vh::db::Statement clear(FDM.TrW, QStringLiteral("delete from WD_CL_USED_RAL where ID_WD_COLORS = :ID"));
        clear.setParam(QStringLiteral("ID"), FVariantId);
        clear.execute();
        // One statement serves all the rows; both parameters are set anew before each execution.
        vh::db::Statement add(
            FDM.TrW, QStringLiteral("insert into WD_CL_USED_RAL (ID_WD_COLORS, ID_RAL) values (:ID, :ID_RAL)"));
        const int ral = Chosen.fieldByName(QStringLiteral("ID_RAL")).index();
        for (int row = 0; row < Chosen.recordCount(); ++row) {
            add.setParam(QStringLiteral("ID"), FVariantId);
            add.setParam(QStringLiteral("ID_RAL"), Chosen.valueAt(row, ral));
            add.execute();
        }
    });
    accept();
}
