/*
 * Lays eight zone frames round a kit tree in a grid of three by three and loads them together. A
 * click in the tree first hands the selection to the catalog link and then reloads the zones.
 * ShowZones sets the mode before loading, because LoadZones decides by it whether the kit or the
 * current group is the key.
 */
#include "catalog/hardware/FurZoneFrm.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/CatalogMainLink.h"
#include "catalog/hardware/FurZoneFrame.h"

#include <QGridLayout>
#include <QTreeWidget>

TFurZoneFrm *FurZoneFrm = nullptr;

TFurZoneFrm::TFurZoneFrm(TDM &dm, TCatalogMainLink &link, QWidget *parent) : QDialog(parent), FDM(dm), FLink(link)
{
    setObjectName(QStringLiteral("FurZoneFrm"));
    setWindowTitle(QStringLiteral("Настройка комплекта фурнитуры"));
    tvKits = new QTreeWidget;
    tvKits->setObjectName(QStringLiteral("tvKits"));
    tvKits->setHeaderHidden(true);
    auto *grid = new QGridLayout(this);
    // As the sash: the handle side on the left, the hinge side on the right, the top in the middle
    // column above the tree and the bottom below it.
    struct Place {
        int zone, row, column;
    };
    for (const Place p : {Place{3, 0, 0}, Place{2, 1, 0}, Place{1, 2, 0}, Place{5, 0, 2}, Place{6, 1, 2},
                          Place{7, 2, 2}, Place{4, 0, 1}, Place{8, 2, 1}}) {
        // Odd zones are corners and even ones sides: zone 3 gets a corner frame, zone 2 below it a
        // side frame. FFrames is indexed from 0, so zone 3 lies at index 2.
        TFurZoneFrame *frame =
            p.zone % 2 ? static_cast<TFurZoneFrame *>(new TFurEdgeF(dm, this)) : new TFurSideF(dm, this);
        frame->setObjectName(frame->objectName() + QString::number(p.zone));
        FFrames[size_t(p.zone - 1)] = frame;
        grid->addWidget(frame, p.row, p.column);
    }
    grid->addWidget(tvKits, 1, 1);
    connect(tvKits, &QTreeWidget::itemClicked, this, [this] {
        FLink.SelectKitAs(*tvKits);
        LoadZones();
    });
}

void TFurZoneFrm::ShowZones(bool groupMode)
{
    FGroupMode = groupMode;
    LoadZones();
    showMaximized();
    raise();
}

void TFurZoneFrm::LoadZones()
{
    const QTreeWidgetItem *node = tvKits->currentItem();
    // No current node, or one whose data is not a number, gives 0, which stands for no kit.
    const int32_t kit = node ? node->data(0, Qt::UserRole).toInt() : 0;
    if (!FGroupMode && kit == 0)
        return;
    const vh::db::Value kitKey = FGroupMode ? vh::db::Value() : vh::db::Value(kit);
    const vh::db::Value groupKey = FGroupMode ? vh::db::Value(CurrentId(FDM.FurGroups)) : vh::db::Value();
    for (int zone = 1; zone <= 8; ++zone)
        Frame(zone)->LoadZone(kitKey, groupKey, zone);
}
