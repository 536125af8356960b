#pragma once
#include "designer/orders/office/ProductPresets.h"
#include "designer/ui/dialogs/TemplateProf.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"

#include <QDialog>
#include <array>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TSetProfFrame;
class TSetWoodProfFrame;

// What the presets window works with: the setting pages' and glass frames' modules, the hardware
// module for the glazing bead, the user whose presets it keeps, and the values the editor starts
// from per material (the main window's defaults for a new window).
struct TProductsLinks {
    TProfFrameLinks Prof;
    TGlassFrmLinks Glass;
    QString Login;
    std::array<TProduct, 3> Defaults; // PVC, wood, wood-aluminium
};

// The product presets: in settings mode ("Настройка продуктов") they are added, changed, deleted
// and saved; in choose mode ("Выбор продукта") one preset of the target's material is copied into
// the target record.
class TfrmProducts : public QDialog {
    Q_OBJECT
public:
    TfrmProducts(const TProductsLinks &links, QWidget *owner);
    // Choose mode for target, on the page of its material.
    TfrmProducts(const TProductsLinks &links, QWidget *owner, TProduct &target);
    ~TfrmProducts() override;

    void SetMode(bool choose);
    void FormShow();
    // Rebuilds the tree and selects the node of the first preset equal to select.
    void FillTree(const TProduct *select);
    void tvProductsChange();
    void btAddClick();
    // Reads the editor into the selected preset; fromButton rebuilds the tree after it.
    void btSaveEditClick(bool fromButton = true);
    void btCancelEditClick();
    // Whether the material page may change to index (0 PVC, 1 wood, 2 wood-aluminium).
    bool MaterialSelectChanging(int index);
    void miDeleteClick();
    void miDeleteAllClick();
    void btSaveClick();
    void btCancelClick();

    // The preset of the selected node, or none.
    TProduct *SelectedPreset() const;
    // The editor's values as a preset.
    TProduct ReadForm();
    bool Modified() const { return FModified; }

    TProductPresets Presets;
    QTreeWidget *tvProducts;
    QLineEdit *edName;
    QTabWidget *MaterialSelect;
    TSetProfFrame *PInf;
    TSetWoodProfFrame *PWInf;
    TSetWoodProfFrame *PWAInf;
    std::array<TGlassFrm *, 3> GlassFrms{};
    QPushButton *btAdd;
    QPushButton *btSaveEdit;
    QPushButton *btCancelEdit;
    QPushButton *btSave;
    QPushButton *btCancel;
    QMenu *pmProducts;
    QAction *miDelete;
    QAction *miDeleteAll;
    QAction *miExpand;
    QAction *miCollapse;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Build();
    void ShowPreset(const TProduct &preset);
    TfrTemplateProf *Page(int material) const;
    void SetPage(int material);

    TProductsLinks FLinks;
    TProduct *FTarget = nullptr; // choose mode: the caller's record
    int32_t FMaterial = ProductMaterial::Pvc;
    int32_t FSubFur = 0;
    bool FModified = false;
    bool FChoose = false;
    bool FTurning = false; // the editor turns the page itself
};
