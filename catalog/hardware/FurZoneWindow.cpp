#include "catalog/hardware/FurZoneWindow.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/CatalogMainLink.h"

#include <QVBoxLayout>

TFurZoneWindow *FurEdgesFrm = nullptr;
TFurZoneWindow *FurSideFrm = nullptr;

TFurZoneWindow::TFurZoneWindow(TDM &dm, TCatalogMainLink &link, TZoneKind kind, QWidget *parent)
    : QDialog(parent), FDM(dm), FLink(link)
{
    const bool corners = kind == TZoneKind::Corners;
    setObjectName(corners ? QStringLiteral("FurEdgesFrm") : QStringLiteral("FurSideFrm"));
    Frame = corners ? static_cast<TFurZoneFrame *>(new TFurEdgeF(dm, this)) : new TFurSideF(dm, this);
    // The side window draws its rows plainly; the window of all zones colours them.
    Frame->SetRowColours(corners);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame);
    resize(760, 420);
}

void TFurZoneWindow::ShowZone(int zone, bool groupMode)
{
    setWindowTitle(QStringLiteral("Комплект фурнитуры (Зона %1)").arg(zone));
    const int32_t kit = FLink.SelectedKitId();
    // The key of the other mode stays empty, as the zone pictures' drop stores it.
    if (zone != 0 && (groupMode || kit != 0))
        Frame->LoadZone(groupMode ? vh::db::Value() : vh::db::Value(kit),
                        groupMode ? vh::db::Value(CurrentId(FDM.FurGroups)) : vh::db::Value(), zone);
    show();
    raise();
}
