#pragma once
#include "catalog/data/CatalogWindow.h"
#include "catalog/editing/CatalogMainLink.h"
#include "catalog/ui/CatalogDialogs.h"
#include "catalog/ui/FrameFactory.h"

#include <QMainWindow>
#include <QMap>
#include <QSet>

class QAbstractItemView;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TCatalogFrame;
class TDM;
class TPanel;
class TProfilesPage;
class TColorsPage;
class TCompatPage;
class TBeadsPage;
class THardwarePage;
class TLaminPage;
class TGlassPricesPage;
class TGlassPage;
class TWoodCutterPage;
class TStrikerPage;
class TProfSysPage;

namespace vh::ui {
class Command;
class DataSetModel;
} // namespace vh::ui

// What a node of the window's trees carries besides its text.
enum TTreeRole { TreeDataRole = Qt::UserRole, TreeImageRole, TreeStateRole };

// The catalog's main window: the navigation bar nvRef on the left, the profile-system panel and the
// page control pgMain (36 pages, headers hidden) filling the rest, the status bar and the main menu.
// Each navigation item brings its page forward, and showing a page refreshes its data. Pages host
// the editors' frames (placed once the main data module exists) or the window's own content; the
// item of a page with neither is disabled. It is the main data module's TCatalogWindow and the editors'
// TCatalogMainLink.
class TForm1 : public QMainWindow, public TCatalogWindow, public TCatalogMainLink {
    Q_OBJECT
public:
    TForm1(TFrameFactories frames, TCatalogDialogs dialogs, QWidget *parent = nullptr);
    ~TForm1() override;

    // Binds the grids to the module's datasets and places the registered frames on their pages.
    void BindDataModule(TDM &dm);

    // Brings a page forward (by component name); its show handler runs even when it is in front.
    void ShowPage(const QString &name);
    // A page whose content the window itself holds: its navigation items are enabled.
    void PageFilled(const QString &name);
    QWidget *Page(const QString &name) const;
    // The frame of an instance name, or none.
    QWidget *FindFrame(const QString &instance) const;
    // Makes the registered frame of an instance name in host (a place on a page), over the module;
    // none when no frame is registered under that name.
    QWidget *PlaceFrame(const QString &instance, QWidget *host);
    // Places the frame of a module made after the main data module (not placed when the data
    // module was bound) and enables its page.
    void PlaceModuleFrame(const QString &instance);
    const TCatalogDialogs &Dialogs() const { return FDialogs; }
    TDM *DataModule() const { return FDM; }

    // The sale prices of the selected rows of a grid over a dataset with COST_GROUP, COST_ZKUP and
    // COST_PROD: from the purchase price, the cost group's K and B, a factor and an addend that
    // the sale price dialog asks for, in money arithmetic; then TrW is committed.
    void CalcSalePrices(QAbstractItemView *view);

    // The navigation item of that name ("niColors").
    QTreeWidgetItem *NavItem(const QString &name) const;
    void ClickNavItem(const QString &name);

    bool SillsEditorEnabled = false;
    bool BeadTableModified = false;

    // Components.
    QTreeWidget *nvRef;
    QWidget *ngButtons;
    TPanel *pnMain;
    TPanel *pnProfSys;
    QTableView *tvProfSys;
    QFrame *sp4;
    QStackedWidget *pgMain;
    QStackedWidget *PageControl2; // TabSheet11 "Ценовые группы", TabSheet10 "Стеклопакеты"
    QLabel *StatusPanel0;
    QLabel *StatusPanel1;
    QMenu *miFile;
    vh::ui::Command *miSave;
    vh::ui::Command *miClose;
    vh::ui::Command *miSQL;
    QMenu *N12;
    vh::ui::Command *N23;
    // What the main data module fills: the trees, the bead table, the welding menu and the base-glass
    // lists; the page issues place them on their pages.
    QTreeWidget *CmpTree;
    QTreeWidget *GlTree;
    QTreeWidget *FurTree;
    QTableWidget *ShtGrid;
    QMenu *miDWSet;
    QComboBox *ComboBox1; // glass types
    QComboBox *ComboBox2; // glass sizes
    QComboBox *ComboBox3; // fillers
    QComboBox *ComboBox4; // frame sizes
    QAction *miPinSystem; // "Закрепить систему"
    QCheckBox *cbShowAll; // "Показать все записи" of the profiles page
    // The pages whose content the window holds.
    TProfilesPage *ProfilesPage;
    TColorsPage *ColorsPage;
    TCompatPage *CompatPage;
    TBeadsPage *BeadsPage;
    THardwarePage *HardwarePage;   // "Фурнитура"
    THardwarePage *HardwarePageV2; // "Фурнитура V2"
    TLaminPage *LaminPage;
    TGlassPricesPage *GlassPricesPage;
    TGlassPage *GlassPage;
    TWoodCutterPage *WoodCutterPage;
    TStrikerPage *StrikerPage;
    TProfSysPage *ProfSysPage;

    // Selects in target the node at the position of source's selected node: the same index among
    // its siblings at every level below the top one, from the top item of target down.
    static void SelectSameTreePath(const QTreeWidget *source, QTreeWidget *target);

    // TCatalogWindow
    QString ActivePageName() const override;
    void SetStatusText(int panel, const QString &text) override;
    void StepSplash() override;
    void SetCompatTree(const std::vector<TCatalogTreeNode> &nodes) override;
    void SetGlassTree(const std::vector<TCatalogTreeNode> &nodes) override;
    void SetFurTree(const TCatalogTreeNode &root) override;
    void SetBeadTable(const TBeadTable &table) override;
    int BeadTextWidth(const QString &text) const override;
    void SetDeltaWeldMenu(const TIdTextList &items) override;
    QString GlassSizeText() const override;
    int32_t GlassTypeId() const override;
    QString FrameSizeText() const override;
    int32_t FillerId() const override;
    void SetFrameSizeList(const QStringList &sizes) override;
    void SetFillerList(const TIdTextList &fillers) override;
    bool FurSystemPinned() const override;
    void SetShowAllRecords(bool on) override;
    void ComboBox2Change() override;
    void ComboBox4Change() override;
    void ComboBox3Change() override;
    void FillWoodCutterGrid() override;
    void ShowSillConstruction() override;
    void RefreshFrame(const QString &instance) override;

    // TCatalogMainLink
    int32_t SelectedKitId() const override;
    TCatalogTreeNode KitTreeCopy() const override;
    void SelectSameTreePath(const QTreeWidget &source, QTreeWidget &target) override;
    void SelectKitAs(const QTreeWidget &source) override;
    void ShowTab(const QString &page) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void CreatePages();
    void CreateNavigation();
    void CreateMenu();
    void CreateStatusBar();
    void CreateDataModuleViews();
    void nvRefItemClick(QTreeWidgetItem *item);
    void pgMainTabShow(const QString &page);
    void RefreshFrameAtStep(const QString &page, int step);
    void miSaveClick();
    void miSQLClick();
    void N23Click();
    void nvWShopsClick();
    void DecideSillsEditor();
    void UpdateNavigation();
    TCatalogFrame *FrameOf(const QString &instance) const;

    TFrameFactories FFrames;
    TCatalogDialogs FDialogs;
    TDM *FDM = nullptr;
    vh::ui::DataSetModel *FProfSysModel = nullptr;
    QMap<QString, QWidget *> FPages;
    QMap<QString, QWidget *> FFramesPlaced; // by instance name
    QSet<QString> FFilled;
    QString FShownCaption;
    bool FShown = false;
    bool FLostAtClose = false; // a close kept the window for changes the lost connection holds
};

// The catalog's main window while it exists.
extern TForm1 *Form1;
