/*
 * Shows two editable strike-plate tables on tab TabSheet13, one for profile systems and one for
 * passive sashes. The constructor only creates the tables; SetData later gives each a model over
 * its data set, ties the focused row to the current record and puts the table with its navigator
 * on the tab. Bind must come before SetData, because the profile system column takes its choices
 * from the bound TDM.
 */
#include "catalog/ui/pages/StrikerPage.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/ui/MainForm.h"

#include <QGroupBox>
#include <QLayout>
#include <QTableView>

TStrikerPage::TStrikerPage(TForm1 &form) : QObject(&form), Form(form)
{
    setObjectName(QStringLiteral("StrikerPage"));
    tvGrpNotShtp = FUnplaced.keep(RowGrid("tvGrpNotShtp", QAbstractItemView::SingleSelection));
    tvGrpShtp = FUnplaced.keep(RowGrid("tvGrpShtp", QAbstractItemView::SingleSelection));
}

void TStrikerPage::Bind(TDM &dm) { DM = &dm; }

void TStrikerPage::SetData(const TStrikerData &data)
{
    // Without a bound TDM the call does nothing and the data is not kept, so SetData has to be
    // called again after Bind. Past this test all seven lists are dereferenced and must be set.
    if (!DM)
        return;
    auto *notShtp = new vh::ui::DataSetModel(data.GrpNotShtp, this);
    notShtp->setColumns({GridColumn("DESCR", "Группа отв. планок"),
                         LookupColumn("OP_L_ID", "Отв. планка левая", *data.OpsForNShtpL),
                         LookupColumn("OP_R_ID", "Отв. планка правая", *data.OpsForNShtpR),
                         LookupColumn("PROF_SYS", "Система профилей", DM->PSysLookup)});
    tvGrpNotShtp->setModel(notShtp);
    FollowFocusedRow(tvGrpNotShtp, *data.GrpNotShtp);

    auto *shtp = new vh::ui::DataSetModel(data.GrpShtp, this);
    shtp->setColumns({LookupColumn("GETR", "Гетриба", *data.ShtGetr, "ID", "ART_DESCR"),
                      GridColumn("DESCR", "Группа отв. планок"),
                      LookupColumn("OP_L_ID", "Отв. планка левая", *data.OpsForShtpL),
                      LookupColumn("OP_R_ID", "Отв. планка правая", *data.OpsForShtpR)});
    tvGrpShtp->setModel(shtp);
    FollowFocusedRow(tvGrpShtp, *data.GrpShtp);

    QLayout *page = Form.Page(QStringLiteral("TabSheet13"))->layout();
    page->addWidget(TitledBox("Ответные планки для систем профилей",
                              GridWithNavigator(nullptr, tvGrpNotShtp, *data.GrpNotShtp, true)));
    page->addWidget(
        TitledBox("Штульповые ответные планки", GridWithNavigator(nullptr, tvGrpShtp, *data.GrpShtp, true)));
    Form.PageFilled(QStringLiteral("TabSheet13"));
}
