/*
 * Fills the colour tab with a grouped tree over dm.Colors above a flat table over dm.ColSimple.
 * The constructor only creates and sets up the two views; Bind places them on the page, puts
 * models on the datasets and ties each view to its dataset's current row. The tree reads through
 * two layers, a DataSetModel that defines the columns and a DataSetGroupModel that groups its
 * rows. ColSimple has two uses, as it also backs the tree's three colour lookups.
 */
#include "catalog/ui/pages/ColorsPage.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/ui/MainForm.h"
#include "platform/ui/DataSetGroupModel.h"

#include <QLayout>
#include <QSplitter>
#include <QTableView>
#include <QTreeView>

using vh::db::Value;

TColorsPage::TColorsPage(TForm1 &form) : QObject(&form), Form(form)
{
    setObjectName(QStringLiteral("ColorsPage"));
    // Neither view has a parent yet, so FUnplaced holds them until Bind puts them into the
    // splitter.
    tvColors = FUnplaced.keep(new QTreeView);
    tvColors->setObjectName(QStringLiteral("tvColors"));
    tvColSimple = FUnplaced.keep(new QTableView);
    tvColSimple->setObjectName(QStringLiteral("tvColSimple"));
    for (QAbstractItemView *grid : std::initializer_list<QAbstractItemView *>{tvColors, tvColSimple}) {
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setItemDelegate(new TColumnChoiceDelegate(grid));
    }
}

void TColorsPage::Bind(TDM &dm)
{
    QWidget *page = Form.Page(QStringLiteral("TabSheet5"));
    auto *splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QStringLiteral("spColors"));
    splitter->addWidget(GridWithNavigator(splitter, tvColors, dm.Colors, true));
    splitter->addWidget(GridWithNavigator(splitter, tvColSimple, dm.ColSimple, true));
    page->layout()->addWidget(splitter);

    const Value yes("Y"), no("N");
    FColors = new vh::ui::DataSetModel(&dm.Colors, this);
    FColors->setColumns(
        {CheckColumn("USED", "Исп.", yes, no), CheckColumn("MAIN", "Осн.", yes, no), GridColumn("DESCR", "Описание"),
         GridColumn("ART", "Артикул"), LookupColumn("INTR", "Внутренний", dm.ColSimple),
         LookupColumn("EXTR", "Наружный", dm.ColSimple), LookupColumn("BODY", "В массе", dm.ColSimple)});
    FColorGroups = new vh::ui::DataSetGroupModel(this);
    FColorGroups->setSourceModel(FColors);
    FColorGroups->setEditable(true);
    // Rows are grouped by SIDES, highest value first. The caption comes from qrColSides by ID;
    // while that query is closed, the raw SIDES value is shown instead.
    FColorGroups->setGroupLevels(
        {{QStringLiteral("SIDES"), Qt::DescendingOrder,
          [&dm](const Value &sides) {
              return dm.qrColSides.active()
                         ? dm.qrColSides.lookup(QStringLiteral("ID"), {sides}, QStringLiteral("DESCR")).asString()
                         : sides.asString();
          }}},
        QString());
    tvColors->setModel(FColorGroups);
    // A model reset makes the tree view forget which nodes were open, so they are all expanded
    // again. Connecting after setModel lets the view handle the reset before expandAll runs.
    connect(FColorGroups, &QAbstractItemModel::modelReset, tvColors, &QTreeView::expandAll);
    FollowFocusedRow(tvColors, dm.Colors);

    FColSimple = new vh::ui::DataSetModel(&dm.ColSimple, this);
    FColSimple->setColumns({GridColumn("DESCR", "Описание"),
                            LookupColumn("DEF_DOP_COLOR", "Цвет доп. элем. по умолчанию", dm.DopColLookup)});
    tvColSimple->setModel(FColSimple);
    FollowFocusedRow(tvColSimple, dm.ColSimple);
    Form.PageFilled(QStringLiteral("TabSheet5"));
}
