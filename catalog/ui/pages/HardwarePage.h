#pragma once
#include <QList>
#include <QObject>
#include <QTableView>
#include <cstdint>

class QMenu;
class QTreeWidgetItem;
class TDM;
class TForm1;
class TFurKitTree;
class TFurSystemsPanel;
class TZonePicture;

namespace vh::ui {
class Command;
class DataSetModel;
} // namespace vh::ui

// A catalogue grid: several components are selected and dragged onto a zone picture.
class TCatalogueView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    // The IDs of the selected components, in the grid's order.
    QList<int32_t> SelectedComponentIds() const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

// One of the two hardware pages, "Фурнитура" (version 1, TabSheet8: the zones of a kit of the kit
// tree) and "Фурнитура V2" (version 2, TabSheet19: the zones of a hardware group): the hardware
// catalogue of the current hardware system, how the focused component shows on the delivery note,
// and the sash drawing cut into zone pictures. Components dragged onto a zone become its side or
// corner rows with the strike plates of each gearbox; double-clicking a zone opens its editor.
class THardwarePage : public QObject {
    Q_OBJECT
public:
    THardwarePage(TForm1 &form, int version);
    void Bind(TDM &dm);

    const int Version;
    TCatalogueView *Catalogue; // cxGrid1DBTableView1, tvFurCatV2
    QTableView *Invoice;       // the delivery-note grid
    QList<TZonePicture *> Pictures;
    TZonePicture *Picture(int zone) const;
    // The kit tree with the first page's systems, or the second page's systems and groups.
    TFurKitTree *KitTree = nullptr;
    TFurSystemsPanel *Systems = nullptr;

    // FurPopup (version 1) or FurPopupV2 (version 2).
    QMenu *FurPopup;
    vh::ui::Command *miStrikers;             // "Ответные планки"
    vh::ui::Command *miHandleParams;         // "Дополнительные параметры"
    vh::ui::Command *miIcon;                 // "Пиктограмма"
    vh::ui::Command *miHandlePict = nullptr; // "Рисунок на чертеже" (version 2)
    vh::ui::Command *miGroups = nullptr;     // "Группы" (version 2)
    vh::ui::Command *miSalePrices;           // "Расчет продажной стоимости"
    QMenu *ZonePopup;
    vh::ui::Command *miZoneCopy;
    vh::ui::Command *miZonePaste;

    // The tag of the picture the zone menu was opened on, and the zone copied from it.
    int ZoneUnderMouse = 0;
    int32_t CopiedZoneKitId = 0;
    int CopiedZoneKitLevel = 0;
    int CopiedZone = 0;

    // Enables the handle items from the focused component, as the menu does when it pops up.
    void UpdateHandleItems();
    // Whether the pictures take a drop now: the first page needs a kit (level 1 or more) selected.
    bool ZoneDragOver() const;
    // The drop of components (by ID) on the picture with tag.
    void ZoneDragDrop(int tag, const QList<int32_t> &ids);
    void ZoneDoubleClick(int tag);
    void ZoneCopyClick();
    void ZonePasteClick();
    void StrikersClick();
    // Handle parameters, or with picture the handle drawing picture.
    void HandleClick(bool picture);
    void IconClick();
    void GroupsClick();
    // The colour mark's button of the focused component: the colour dialog.
    void ColorMarkClick();

private:
    void CreateMenus();
    bool FocusedIsHandle() const;
    // The component the catalogue's menu acts on; false when there is none.
    bool HasComponent() const;

    TForm1 &Form;
    TDM *DM = nullptr;
    vh::ui::DataSetModel *FCatalogue = nullptr;
    vh::ui::DataSetModel *FInvoice = nullptr;
};

// The selected node of the kit tree when it lies at level 1 or deeper; none otherwise.
QTreeWidgetItem *SelectedKit(const TForm1 &form);
// The level of a node of a tree: 0 for a top item.
int NodeLevel(const QTreeWidgetItem *node);
