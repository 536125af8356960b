#pragma once
#include "designer/core/IdTextList.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <vector>

// A node of one of the main window's trees as the data module builds it.
struct TCatalogTreeNode {
    TCatalogTreeNode(QString text = {}, int32_t data = 0, int image = -1, int state = -1)
        : Text(std::move(text)), Data(data), ImageIndex(image), StateIndex(state)
    {}

    QString Text;
    int32_t Data = 0;
    int ImageIndex = -1;
    int StateIndex = -1; // -1: no state image
    std::vector<TCatalogTreeNode> Children;
};

// The bead size table of the page "Штапик": row 0 holds the gasket names, column 0 the bead
// names; a band of rows per bead lists its sizes under each gasket.
struct TBeadTable {
    QVector<QStringList> Cells;   // [row][column]
    QVector<int32_t> ColumnRezId; // the gasket of each column; 0 for column 0
    QVector<int> ColumnWidths;    // pixels
    bool FixedRow = false;
    bool FixedColumn = false;

    int RowCount() const { return static_cast<int>(Cells.size()); }
    int ColumnCount() const { return static_cast<int>(ColumnRezId.size()); }
};

// What the main data module reaches of the catalog's main window: the page in front, the status
// panels, the trees, table, menu and lists its fillers fill, the switches its cascades read and
// the window's handlers they run. The main window implements it; tests fake it.
class TCatalogWindow {
public:
    virtual ~TCatalogWindow() = default;

    // The component name of the page of pgMain in front ("tbProf", "TabSheet7", ...).
    virtual QString ActivePageName() const = 0;
    // Panel 0 "Не сохранено"/"Сохранено", panel 1 "Автосохранение" or empty.
    virtual void SetStatusText(int panel, const QString &text) = 0;
    // Advances the splash window by one step.
    virtual void StepSplash() = 0;

    // The compatibility tree (CmpTree), the glass tree (GlTree) and the hardware kit tree (FurTree).
    virtual void SetCompatTree(const std::vector<TCatalogTreeNode> &nodes) = 0;
    virtual void SetGlassTree(const std::vector<TCatalogTreeNode> &nodes) = 0;
    virtual void SetFurTree(const TCatalogTreeNode &root) = 0;
    // The bead table (ShtGrid) and the pixel width of a text in it.
    virtual void SetBeadTable(const TBeadTable &table) = 0;
    virtual int BeadTextWidth(const QString &text) const = 0;
    // The items of the welding-allowance menu (miDWSet) after its first item "Очистить": Tag and
    // caption; a click runs TForm1::miDWNullClick.
    virtual void SetDeltaWeldMenu(const TIdTextList &items) = 0;

    // The base-glass lists of the glass pricing page: sizes (ComboBox2), types (ComboBox1), frame
    // sizes (ComboBox4, filled here) and fillers (ComboBox3, filled here).
    virtual QString GlassSizeText() const = 0;
    virtual int32_t GlassTypeId() const = 0;
    virtual QString FrameSizeText() const = 0;
    virtual int32_t FillerId() const = 0;
    virtual void SetFrameSizeList(const QStringList &sizes) = 0;
    virtual void SetFillerList(const TIdTextList &fillers) = 0;

    // "Закрепить систему" of the hardware groups.
    virtual bool FurSystemPinned() const = 0;
    // The check box "Показать все записи" of the profiles page.
    virtual void SetShowAllRecords(bool on) = 0;

    // Handlers of the window that the cascades run, with no sender.
    virtual void ComboBox2Change() = 0;
    virtual void ComboBox4Change() = 0;
    virtual void ComboBox3Change() = 0;
    virtual void FillWoodCutterGrid() = 0;
    virtual void ShowSillConstruction() = 0;
    // Refreshes the hosted frame of that instance name ("frmProfSysPrms1").
    virtual void RefreshFrame(const QString &instance) = 0;
};

// Component names of the pages the data module looks at.
namespace CatalogPage {
inline constexpr char Colors[] = "TabSheet5";
inline constexpr char Profiles[] = "tbProf";
inline constexpr char Compatibility[] = "TabSheet2";
inline constexpr char Beads[] = "TabSheet7";
inline constexpr char Hardware[] = "TabSheet8";
inline constexpr char ProfileSystems[] = "tbProfSys";
} // namespace CatalogPage
