// The sale price calculation of the profile and hardware grids.
#include "catalog/ui/MainForm.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/WaitCursor.h"
#include "catalog/editing/GridTools.h"
#include "catalog/materials/NewProfiles.h"
#include "platform/binary/Types.h"

#include <QAbstractItemView>

void TForm1::CalcSalePrices(QAbstractItemView *view)
{
    vh::db::DataSet *ds = ViewDataSet(view);
    if (!ds || !FDM || !FDialogs.CalcProdCost)
        return;
    TDM &dm = *FDM;
    // Closed up front because the loop sets its ID parameter and opens it afresh for each row.
    dm.CostGroup.close();
    const std::optional<std::pair<double, double>> answer = FDialogs.CalcProdCost();
    // A cancelled dialog leaves every row unchanged.
    if (!answer)
        return;
    TWaitCursor wait;
    std::vector<vh::db::Bookmark> marks;
    // All rows are turned into bookmarks before the first edit, since a post may move records and
    // make row numbers stale. Grid rows count from 0 and record numbers from 1, so row 0 is record
    // 1.
    for (int row : SelectedDataRows(view)) {
        ds->setRecNo(row + 1);
        marks.push_back(ds->bookmark());
    }
    const auto field = [ds](const char *name) -> vh::db::Field & { return ds->fieldByName(QLatin1String(name)); };
    for (const vh::db::Bookmark &mark : marks) {
        // A record that can no longer be found is skipped and the others are still priced.
        if (!ds->gotoBookmark(mark))
            continue;
        dm.CostGroup.setParam(QStringLiteral("ID"), field("COST_GROUP").value());
        dm.CostGroup.open();
        const vh::Currency price = SalePrice(
            field("COST_ZKUP").value().asCurrency(), dm.CostGroup.fieldByName(QStringLiteral("K")).asFloat(),
            dm.CostGroup.fieldByName(QStringLiteral("B")).value().asCurrency(), answer->first, answer->second);
        ds->edit();
        field("COST_PROD").setValue(price);
        ds->post();
        dm.CostGroup.close();
    }
    // One commit after the loop covers all the posted rows.
    dm.TrW.commitIfActive();
    dm.ResetDependencyAnswer();
}
