#pragma once
#include "designer/model/DataModules.h"
#include "designer/model/DescrSoedBlock.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/DesignParams.h"

#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"

#include <QString>
#include <QStringList>

#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// The parameters of a PVC position window.
inline TDesignParams PvcParams(int32_t profSys = 0, int32_t color = 0)
{
    TDesignParams p;
    p.Mat = 1;
    p.IdProfSys = profSys;
    p.IdClr = color;
    return p;
}

// The dimension points of a construction tree; the first is the one a placement refers to in
// the tests.
inline std::vector<TSizeRef> PointsOf(TMainFrame &frame)
{
    std::vector<TSizeRef> refs;
    int32_t count = 0;
    frame.CountElements(refs, count, TMainFrame::TDimPointCollect::Fill);
    return refs;
}


// The main window of a design window's test, installed while it lives: an order is open, the
// defaults and flags are what the test sets, and the close question answers as told.
class DesignMainWindow : public TMainWindowLink {
public:
    DesignMainWindow() { MainWindow = this; }
    ~DesignMainWindow() override { MainWindow = nullptr; }

    bool TakeCalcToken() override { return std::exchange(TokenFree, false); }
    void ReturnCalcToken() override { TokenFree = true; }
    int32_t OrderId() const override { return 1; }
    double Markup() const override { return 0; }
    double Discount() const override { return 0; }
    void AddLogItem(const QString &text, TMainFrame *, int32_t) override { Log << text; }
    bool IsCommPropOpen() const override { return false; }
    void RemoveOrderGlassId(int32_t) override {}
    void StepProgress() override {}
    bool LargePicture() const override { return false; }
    void SetLargePicture(bool) override {}
    bool BulkLoad() const override { return false; }
    bool Closing() const override { return IsClosing; }
    bool WideSizeSpacing() const override { return true; }

    int32_t DefaultProfSys() const override { return ProfSys; }
    int32_t DefaultColor() const override { return Color; }
    int32_t DefaultShtp() const override { return 61; }
    int32_t DefaultShtpRes() const override { return 62; }
    int32_t DefaultSubFur() const override { return 63; }
    bool PlugInTemplate() const override { return PlugIn; }
    QString CurrentMarking() const override { return QStringLiteral("М1"); }
    bool NoOrderOpen() const override { return NoOrder; }
    bool NoFirstFrame() const override { return NoFirst; }
    TDirectDraw *GetDirectDraw() const override { return Draw; }
    bool CheckUnsavedChanges(TDesignWindow *) override
    {
        ++Questions;
        return Answer;
    }
    void HideControlButtons() override { ++ControlButtonsHidden; }
    QObject *ActiveChildWindow() const override { return Active; }
    QString OrderNumberText() const override { return Order; }
    bool DrawingSuppressed() const override { return Suppressed; }
    void SetStatusPanel(int index, const QString &text) override { StatusPanels[index] = text; }
    void RefreshOrderPrice() override { ++OrderPriceRefreshes; }
    void UndoClick() override { ++UndoClicks; }
    void CloseProgress() override { ++ProgressClosed; }
    bool RecalcPrices() override
    {
        ++PriceRecalcs;
        return true;
    }

    QString LastCountText() const override { return CountText; }
    void SetLastCountText(const QString &text) override { CountText = text; }
    // Notes the added PVC and wood items it was asked about and answers as told.
    bool CheckOrderedCounts(int32_t pvc, int32_t wood, int32_t) override
    {
        Checked.push_back({pvc, wood});
        return Allow;
    }

    bool CreatePosition(TDesignWindow *) override
    {
        ++PositionRequests;
        return CreatePositionAnswer && CreatePositionAnswer();
    }

    bool TokenFree = true;
    bool IsClosing = false;
    int32_t ProfSys = 1;
    int32_t Color = 1;
    bool PlugIn = false;
    bool NoOrder = false;
    bool NoFirst = false;
    TDirectDraw *Draw = nullptr; // the shared canvas the test made
    bool Answer = false;
    int Questions = 0;
    int ControlButtonsHidden = 0;
    QObject *Active = nullptr;
    QString Order;
    bool Suppressed = false;
    std::map<int, QString> StatusPanels; // by index, as last written
    int OrderPriceRefreshes = 0;
    int UndoClicks = 0;
    int ProgressClosed = 0;
    int PriceRecalcs = 0;

    QStringList Log; // the order-state log's texts
    QString CountText = QStringLiteral("3");
    bool Allow = true;
    std::vector<std::pair<int32_t, int32_t>> Checked;

    int PositionRequests = 0;
    std::function<bool()> CreatePositionAnswer; // the new-position dialog; cancelled while unset

    // The deletion of a window's position from the order: noted, and answered as told.
    bool DeletePosition(TDesignWindow *window) override
    {
        PositionsDeleted.push_back(window);
        return DeleteAnswer;
    }
    std::vector<TDesignWindow *> PositionsDeleted;
    bool DeleteAnswer = false;

    // The login for a right: the rights asked, answered as told.
    bool CheckUserRight(int32_t right) override
    {
        RightsAsked.push_back(right);
        return GrantRight;
    }
    std::vector<int32_t> RightsAsked;
    bool GrantRight = false;
    // The order's windows in position-number order, as the test lists them.
    QList<TDesignWindow *> PositionWindowsByNumber() override { return ByNumber; }
    QList<TDesignWindow *> ByNumber;
};

// A position button with its number and count; it notes when its window lets go of it.
class FakeSpeedPos final : public TSpeedPos {
public:
    FakeSpeedPos(int32_t number, int32_t count, bool *released)
        : TSpeedPos(nullptr, 0, false, number, count, -1, nullptr), Number(number), Count(count), Released(released)
    {
    }

    int32_t PositionNumber() const override { return Number; }
    int32_t ItemCount() const override { return Count; }
    void SetItemCount(int32_t count) override { Count = count; }
    void ClearWindowLink() override { *Released = true; }
    void GoToPosition() override { ++Presses; }

    int32_t Number;
    int32_t Count;
    bool *Released;
    int Presses = 0;
};

// The centre of a list's row, in its viewport: where a menu opens on that row.
inline QPoint RowPoint(const QTreeWidget *list, int row)
{
    return list->visualItemRect(list->topLevelItem(row)).center();
}

// A 1000 × 800 rectangle construction of the window, profile system and colour 1.
inline std::unique_ptr<TMainFrame> FrameOf(TForm2 &window)
{
    return TMainFrame::CreateFromContour(1000, 800, -1.0, 100, 100, 1, &window, 1, 1, TGlassDescr{}, 1);
}

// The global reference-data and hardware modules point at the fakes given while it lives; a
// fixture declares it after the fakes and before its window.
class GlobalModules {
public:
    GlobalModules(TProfileLookup &lookup, THardwareLookup &hardware)
    {
        GlobalDataModules.OVBase = &lookup;
        GlobalDataModules.FurDM = &hardware;
    }
    ~GlobalModules()
    {
        GlobalDataModules.OVBase = nullptr;
        GlobalDataModules.FurDM = nullptr;
    }
    GlobalModules(const GlobalModules &) = delete;
    GlobalModules &operator=(const GlobalModules &) = delete;
};

// A rectangle construction of the window's block at (x, y), 1 mm per drawing unit, profile system
// and colour 1.
inline TMainFrame *AddRectangle(TForm2 &window, double width = 1000, double height = 800, Extended x = 0,
                                Extended y = 0)
{
    window.BlockManager->AddFrame(
        TMainFrame::CreateFromContour(width, height, 1, x, y, 1, &window, 1, 1, TGlassDescr{}, 1));
    return window.BlockFrames().back();
}

// The texts of a list's row, one per column.
inline QStringList RowTexts(const QTreeWidgetItem *row)
{
    QStringList texts;
    for (int i = 0; i < row->treeWidget()->columnCount(); ++i)
        texts.append(row->text(i));
    return texts;
}

// Every row of the list, its texts joined by '|'.
inline QStringList ListTexts(const QTreeWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.append(RowTexts(list->topLevelItem(i)).join(u'|'));
    return rows;
}

// A piece of a joint block.
inline TDescrSoedBlock SoedPiece(const QString &name, int32_t id, double width, int32_t count, uint8_t construct = 0)
{
    TDescrSoedBlock piece;
    piece.Descr = name;
    piece.ProfId = id;
    piece.Width = width;
    piece.Count = count;
    piece.ConstrFlag = construct;
    return piece;
}
