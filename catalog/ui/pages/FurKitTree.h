#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

class QMenu;
class QTableView;
class QTreeWidget;
class TDM;
class TForm1;

namespace vh::ui {
class Command;
class DataSetModel;
} // namespace vh::ui

// The first hardware page's kit tree FurTree of the current hardware system (structure levels,
// kits at level 4, additional-element kits at level 6) with its menu, and the hardware systems
// above it.
class TFurKitTree : public QObject {
    Q_OBJECT
public:
    explicit TFurKitTree(TForm1 &form);
    void Bind(TDM &dm);

    QTreeWidget *FurTree;
    QTableView *tvFurSysV1;
    QMenu *FurTreePopup;
    vh::ui::Command *miAddKit;   // "Добавить"
    vh::ui::Command *miDelKit;   // "Удалить"
    vh::ui::Command *miCopyKit;  // "Копировать"
    vh::ui::Command *miPasteKit; // "Вставить"

    int32_t CopiedKitId = 0;
    int CopiedKitLevel = 0;
    QString CopiedKitText;

    // Enables and captions the items for the selected node, as the menu does when it pops up.
    void UpdateMenu();
    // Fills a copy of the tree (the all-zones window's) with its nodes, the same node selected,
    // and gives the copy this menu: a right click there acts on the same node here, and a command
    // that builds the tree again fills the copy again.
    void FillCopy(QTreeWidget *copy);
    void AddClick();
    void DeleteClick();
    void CopyClick();
    void PasteClick();

private:
    // Runs a write of the tree between a savepoint of TrW and commits; a failure undoes it
    // silently.
    void WriteTree(const std::function<void()> &work, bool rebuild);

    TForm1 &Form;
    TDM *DM = nullptr;
    vh::ui::DataSetModel *FSystems = nullptr;
    QPointer<QTreeWidget> FCopy;
};
