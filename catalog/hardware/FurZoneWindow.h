#pragma once
#include "catalog/hardware/FurZoneFrame.h"

#include <QDialog>

class TCatalogMainLink;

// "Комплект фурнитуры (Зона N)": one zone's frame, shown without blocking, for the kit selected in
// the main window's tree (kit mode) or for the current hardware group (group mode).
class TFurZoneWindow : public QDialog {
    Q_OBJECT
public:
    TFurZoneWindow(TDM &dm, TCatalogMainLink &link, TZoneKind kind, QWidget *parent = nullptr);

    // Loads the zone and shows the window; in kit mode without a selected kit, or for zone 0, the
    // frame stays as it was.
    void ShowZone(int zone, bool groupMode);

    TFurZoneFrame *Frame;

private:
    TDM &FDM;
    TCatalogMainLink &FLink;
};

// The corner window and the side window the catalog makes at start-up.
extern TFurZoneWindow *FurEdgesFrm;
extern TFurZoneWindow *FurSideFrm;
