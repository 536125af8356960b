/*
 * Shows the delivery regions in a grid and sends each posted or deleted row to K_REGION. The
 * constructor ties the dataset, its write statements, the model and the grid together but opens
 * nothing; RefreshData does that. Rows are read through TrR and changes are cached, and
 * RegionsAfterPost then applies them through RegionsU in TrW.
 */
#include "catalog/business/RegionFrame.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

#include <QDoubleSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using vh::db::DataSet;
using vh::db::Value;

namespace {

// Ends before where and order, so that the list and the refresh of one row can each add their own.
const char RegionColumns[] = "select ID, DESCR, DELIVERY_COST, CURR_ID, DRIVER_PAY, ENABLED from K_REGION";

// The place of DELIVERY_COST in the model's columns; it has to follow when they are moved.
constexpr int PriceColumn = 1;

// The price: four decimals, up to 100000.
class TRegionPriceDelegate : public TColumnChoiceDelegate {
public:
    using TColumnChoiceDelegate::TColumnChoiceDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != PriceColumn)
            return TColumnChoiceDelegate::createEditor(parent, option, index);
        auto *box = new QDoubleSpinBox(parent);
        // As many decimals as the column's format shows, so opening the editor does not round the
        // price seen in the cell.
        box->setDecimals(4);
        box->setRange(0, 100000);
        return box;
    }
};

} // namespace

Tfr_Region::Tfr_Region(TDM &dm, QWidget *parent) : QWidget(parent), FDM(dm)
{
    setObjectName(QStringLiteral("fr_Region"));
    SetUpQuery(Regions, dm.TrR, QStringLiteral("%1 order by DESCR").arg(QLatin1String(RegionColumns)));
    Regions.setCachedUpdates(true);
    Regions.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_K_REGION_ID"));
    // The currency is a constant here and in the update, so saving a region sets CURR_ID to 'STU'
    // whatever it held. DRIVER_PAY is read but written by neither statement, so an edit leaves it
    // alone.
    RegionsU.insertSql().setText(QStringLiteral("insert into K_REGION (ID, DESCR, DELIVERY_COST, ENABLED, CURR_ID)\n"
                                                "values (:ID, :DESCR, :DELIVERY_COST, :ENABLED, 'STU')"));
    RegionsU.modifySql().setText(
        QStringLiteral("update K_REGION set DESCR = :DESCR, DELIVERY_COST = :DELIVERY_COST, ENABLED = :ENABLED,\n"
                       "  CURR_ID = 'STU'\n"
                       "where ID = :OLD_ID"));
    RegionsU.deleteSql().setText(QStringLiteral("delete from K_REGION where ID = :OLD_ID"));
    RegionsU.refreshSql().setText(QStringLiteral("%1 where ID = :ID").arg(QLatin1String(RegionColumns)));
    RegionsU.AutoCommit = true;
    RegionsU.SetUpdateTransaction(&dm.TrW);
    Regions.setUpdateObject(&RegionsU);
    // A region for which only the name is typed is thus stored as active with a price of 0, not
    // with nulls.
    Regions.onNewRecord = [](DataSet &ds) {
        ds.fieldByName(QStringLiteral("ENABLED")).setValue(1);
        ds.fieldByName(QStringLiteral("DELIVERY_COST")).setValue(0.0);
    };
    Regions.afterPost = [this](DataSet &) { RegionsAfterPost(); };
    Regions.afterDelete = [this](DataSet &) { RegionsAfterPost(); };

    tvRegions = RowGrid("tvRegions", QAbstractItemView::SingleSelection);
    tvRegions->setParent(this);
    tvRegions->setItemDelegate(new TRegionPriceDelegate(tvRegions));
    auto *model = new vh::ui::DataSetModel(&Regions, this);
    model->setColumns({GridColumn("DESCR", "Название"), FormattedColumn("DELIVERY_COST", "Цена за доставку", ",0.0000"),
                       CheckColumn("ENABLED", "Активность", Value(1), Value(0))});
    tvRegions->setModel(model);
    FollowFocusedRow(tvRegions, Regions);
    (new QVBoxLayout(this))->addWidget(GridWithNavigator(this, tvRegions, Regions, true));
}

// The grid goes before the list it shows.
Tfr_Region::~Tfr_Region() { delete tvRegions; }

void Tfr_Region::RefreshData() { Reopen(Regions); }

// A failed write drops every unsaved change: the list is read again.
void Tfr_Region::RegionsAfterPost()
{
    try {
        RegionsU.ApplyUpdates();
    } catch (const vh::db::DbError &error) {
        // Rolled back before the message, so the write transaction does not stay open while the
        // user reads it. The cached change goes before the list is reopened. The error ends here,
        // so the post returns normally to its caller.
        FDM.TrW.rollbackIfActive();
        AppMessageBox(error.message(), vh::ui::MbIconError);
        Regions.cancelUpdates();
        RefreshData();
    }
}
