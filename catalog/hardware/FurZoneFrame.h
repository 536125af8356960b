#pragma once
#include "catalog/hardware/ZoneFile.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QWidget>

class QMenu;
class QToolButton;
class QTreeView;
class TDM;

namespace vh::ui {
class Command;
class DataSetGroupModel;
} // namespace vh::ui

// The rows of one hardware zone of a kit (group 0) or of a hardware group (kit 0), grouped by their
// purpose and edited in place: each post or delete is applied into the main module's write
// transaction at once. Its menu copies the selected rows to the clipboard file, pastes, saves and
// loads zone files and moves the selected rows into a hardware group.
class TFurZoneFrame : public QWidget {
    Q_OBJECT
public:
    TFurZoneFrame(TDM &dm, TZoneKind kind, QWidget *parent = nullptr);

    // Shows the zone of the kit or group: the component list and the rows read again.
    void LoadZone(const vh::db::Value &kit, const vh::db::Value &group, int zone);

    // The selected rows into the clipboard file (none selected: no file).
    void CopyClick();
    // The clipboard file's rows appended to the zone; a failure undoes them silently.
    void PasteClick();
    // The selected rows into a zone file the user names; rows of a file the user chooses pasted.
    void SaveClick();
    void LoadClick();
    // The selected rows join the group the group chooser leaves current; they keep their kit.
    void ToGroupClick();
    // "Вставить" is offered while the clipboard file exists.
    void UpdateMenu();
    // Rows are drawn grey when unknown and, for sides, red when they overlap, unless switched off.
    void SetRowColours(bool on) { FRowColours = on; }
    // The background of a row of the rows' dataset; invalid for the grid's own.
    QVariant RowBackground(int row) const;

    const TZoneKind Kind;
    vh::db::QueryDataSet Rows, Components;
    TvhIBUpdateSQL RowsU;
    QTreeView *grZone;
    QMenu *pmZone;
    vh::ui::Command *miCopy, *miPaste, *miSave, *miLoad, *miToGroup;
    QToolButton *btUp = nullptr, *btDown = nullptr; // corners only

private:
    QList<int> SelectedRows() const;
    void WriteSelected(const QString &path);
    void PasteFile(const QString &path);

    TDM &FDM;
    vh::ui::DataSetGroupModel *FGroups;
    TZoneTarget FTarget;
    bool FRowColours = true;
};

// One corner zone (or the strip) in FUR_EDGES, one side zone in FUR_COMPL.
class TFurEdgeF : public TFurZoneFrame {
public:
    explicit TFurEdgeF(TDM &dm, QWidget *parent = nullptr) : TFurZoneFrame(dm, TZoneKind::Corners, parent) {}
};
class TFurSideF : public TFurZoneFrame {
public:
    explicit TFurSideF(TDM &dm, QWidget *parent = nullptr) : TFurZoneFrame(dm, TZoneKind::Sides, parent) {}
};
