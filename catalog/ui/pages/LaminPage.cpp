/*
 * Shows the KrasLamin dataset in a grid and offers two menu commands that rewrite the prices of
 * its current record. The constructor builds the table, the menu and the commands, and Bind later
 * supplies the data module and the columns. Both commands pass a small per-field function to
 * ChangePrices, which walks PriceFields, applies it and posts the record once. Before Bind, DM is
 * null and the commands return without doing anything.
 */
#include "catalog/ui/pages/LaminPage.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/ui/MainForm.h"
#include "platform/ui/Command.h"

#include <QLayout>
#include <QMenu>
#include <QTableView>

const QStringList TLaminPage::PriceFields{
    QStringLiteral("KRAS_NARUZ_ZKUP"), QStringLiteral("KRAS_NARUZ_PROD"), QStringLiteral("KRAS_VNUT_ZKUP"),
    QStringLiteral("KRAS_VNUT_PROD"),  QStringLiteral("KRAS_FALC_ZKUP"),  QStringLiteral("KRAS_FALC_PROD"),
    QStringLiteral("KRAS_RAZN"),       QStringLiteral("LAMIN_ZKUP"),      QStringLiteral("LAMIN_PROD"),
    QStringLiteral("LAMIN_VNUT_ZKUP"), QStringLiteral("LAMIN_VNUT_PROD")};

TLaminPage::TLaminPage(TForm1 &form) : QObject(&form), Form(form)
{
    setObjectName(QStringLiteral("LaminPage"));
    tvLamin = new QTableView;
    tvLamin->setObjectName(QStringLiteral("tvLamin"));
    tvLamin->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvLamin->setSelectionMode(QAbstractItemView::SingleSelection);
    tvLamin->setContextMenuPolicy(Qt::CustomContextMenu);
    // The table owns the menu, while the two commands in it belong to the page object.
    pmLamin = new QMenu(tvLamin);
    pmLamin->setObjectName(QStringLiteral("pmLamin"));
    miLaminZero = new vh::ui::Command(QStringLiteral("Заменить ненастроенные цены на 0.00"), this);
    miLaminZero->setObjectName(QStringLiteral("miLaminZero"));
    miLaminZero->handle(this, [this] { ZeroUnsetPricesClick(); });
    miLaminClear = new vh::ui::Command(QStringLiteral("Очистить все цены"), this);
    miLaminClear->setObjectName(QStringLiteral("miLaminClear"));
    miLaminClear->handle(this, [this] { ClearPricesClick(); });
    pmLamin->addAction(miLaminZero);
    pmLamin->addAction(miLaminClear);
    // For a scroll area the requested point is in viewport coordinates, so it is mapped through
    // the viewport. Mapping through the table itself would shift the menu by the size of the
    // headers.
    connect(tvLamin, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmLamin->popup(tvLamin->viewport()->mapToGlobal(at)); });
    // The table was created without a parent; adding it to the page's layout gives it one.
    Form.Page(QStringLiteral("TabSheet15"))->layout()->addWidget(tvLamin);
}

void TLaminPage::Bind(TDM &dm)
{
    DM = &dm;
    FModel = new vh::ui::DataSetModel(&dm.KrasLamin, this);
    // This format serves the ten purchase and sale price columns. KRAS_RAZN and KRAS_SAMPLE are
    // plain columns without it, although KRAS_RAZN is among the fields the commands change.
    const char *money = ",0.00;-,0.00";
    FModel->setColumns({vh::ui::readOnlyColumn(QStringLiteral("ART"), QStringLiteral("Артикул")),
                        vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Наименование")),
                        vh::ui::readOnlyColumn(QStringLiteral("PURP_DESCR"), QStringLiteral("Тип")),
                        FormattedColumn("KRAS_NARUZ_ZKUP", "Покр. наруж (закуп.)", money),
                        FormattedColumn("KRAS_NARUZ_PROD", "Покр. наруж (прод.)", money),
                        FormattedColumn("KRAS_VNUT_ZKUP", "Покр. внут (закуп.)", money),
                        FormattedColumn("KRAS_VNUT_PROD", "Покр. внут (прод)", money),
                        FormattedColumn("KRAS_FALC_ZKUP", "Покр. фальц (закуп.)", money),
                        FormattedColumn("KRAS_FALC_PROD", "Покр. фальц (прод)", money),
                        GridColumn("KRAS_RAZN", "Наценка на разн. цвета"),
                        FormattedColumn("LAMIN_ZKUP", "Ламин наруж. (закуп)", money),
                        FormattedColumn("LAMIN_PROD", "Ламин наруж. (прод)", money),
                        FormattedColumn("LAMIN_VNUT_ZKUP", "Ламин внут. (закуп.)", money),
                        FormattedColumn("LAMIN_VNUT_PROD", "Ламин внут. (прод.)", money),
                        GridColumn("KRAS_SAMPLE", "Наценка на один. цвета")});
    tvLamin->setModel(FModel);
    // ChangePrices works on the dataset's current record, not on a row of the table, so the grid's
    // focus and that record have to agree. This comes after setModel because setting a model gives
    // the view a new selection model.
    FollowFocusedRow(tvLamin, dm.KrasLamin);
    Form.PageFilled(QStringLiteral("TabSheet15"));
}

// Calls set once for each price field the dataset has, with the record already in edit mode, then
// sends all changes out in one post. The callback must only assign the field and leave editing and
// posting to this method.
void TLaminPage::ChangePrices(const std::function<void(const QString &field)> &set)
{
    if (!DM || !DM->KrasLamin.active() || DM->KrasLamin.isEmpty())
        return;
    vh::db::DataSet &ds = DM->KrasLamin;
    try {
        EditIfBrowsing(ds);
        // A name absent from the dataset is skipped, so the callbacks can use fieldByName without
        // checking.
        for (const QString &name : PriceFields)
            if (ds.findField(name))
                set(name);
        ds.post();
    } catch (...) {
        // Nothing is shown; the row goes back to what it was.
        if (ds.state() == vh::db::DataSetState::Edit || ds.state() == vh::db::DataSetState::Insert)
            ds.cancel();
        // cancel ends only an edit that is still open. Changes already posted but still pending
        // are dropped here, after that edit has been closed.
        if (ds.updatesPending())
            ds.cancelUpdates();
    }
}

void TLaminPage::ZeroUnsetPricesClick()
{
    ChangePrices([this](const QString &name) {
        vh::db::Field &field = DM->KrasLamin.fieldByName(name);
        // Only null counts as unset, so a stored 0 or any other price is kept. With KRAS_RAZN and
        // LAMIN_ZKUP null and LAMIN_PROD at 12.5, the result is 1.0, 0.0 and 12.5.
        if (field.isNull())
            field.setAsFloat(name == QLatin1String("KRAS_RAZN") ? 1.0 : 0.0);
    });
}

void TLaminPage::ClearPricesClick()
{
    // An empty Value makes the field null, which is the state ZeroUnsetPricesClick looks for.
    // KRAS_SAMPLE keeps its value because it is not in PriceFields.
    ChangePrices([this](const QString &name) { DM->KrasLamin.fieldByName(name).setValue(vh::db::Value()); });
}
