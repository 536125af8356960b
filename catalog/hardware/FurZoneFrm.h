#pragma once
#include <QDialog>
#include <array>

class QTreeWidget;
class TCatalogMainLink;
class TDM;
class TFurZoneFrame;

// "Настройка комплекта фурнитуры": the eight zones of a sash laid out round a copy of the main
// window's kit tree, for the kit selected in that copy (kit mode) or for the current hardware group.
class TFurZoneFrm : public QDialog {
    Q_OBJECT
public:
    TFurZoneFrm(TDM &dm, TCatalogMainLink &link, QWidget *parent = nullptr);

    // Shows the window maximized with every zone loaded (the main window fills tvKits first).
    void ShowZones(bool groupMode);
    // Loads every zone for the current mode; in kit mode without a selected kit they stay as they were.
    void LoadZones();
    // The frame of zone 1..8.
    TFurZoneFrame *Frame(int zone) const { return FFrames.at(size_t(zone - 1)); }

    QTreeWidget *tvKits;

private:
    TDM &FDM;
    TCatalogMainLink &FLink;
    std::array<TFurZoneFrame *, 8> FFrames{};
    bool FGroupMode = false;
};

extern TFurZoneFrm *FurZoneFrm;
