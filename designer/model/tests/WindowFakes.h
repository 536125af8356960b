#pragma once
#include "designer/model/DesignWindow.h"
#include "designer/model/MainWindowLink.h"

#include <QAction>
#include <QObject>
#include <utility>
#include <vector>

class TSizeLine;

// A popup menu of actions built by the test; items are found by their object names.
class FakePopupMenu final : public TPopupMenu {
public:
    // Adds an item under the named parent (top level without one); caption "-" makes a separator.
    QAction *Add(const QString &name, const QString &caption, const QString &parent = {});

    QList<QAction *> Items() const override { return SubItems({}); }
    QList<QAction *> SubItems(const QString &name) const override;
    QAction *Item(const QString &name) const override;
    void Popup(vh::gdi::TPoint screen) override { Popups.push_back(screen); }

    std::vector<vh::gdi::TPoint> Popups;

private:
    struct Entry {
        QString Parent;
        QAction *Action;
    };
    QObject owner_;
    std::vector<Entry> entries_;
};

// An in-place editor that keeps what is set on it and hands typed keys to its line while its
// handlers are attached.
class FakeSizeEdit final : public TSizeEdit {
public:
    explicit FakeSizeEdit(TSizeLine *line) : Line(line) {}

    QString Text() const override { return TextValue; }
    void SetText(const QString &text) override { TextValue = text; }
    bool IsVisible() const override { return Visible; }
    void SetVisible(bool visible) override { Visible = visible; }
    bool IsEnabled() const override { return Enabled; }
    void SetEnabled(bool enabled) override { Enabled = enabled; }
    void SetFont(const QString &name, int height) override
    {
        FontName = name;
        FontHeight = height;
    }
    int Width() const override { return WidthValue; }
    void SetWidth(int width) override { WidthValue = width; }
    int Height() const override { return HeightValue; }
    void SetLeft(int left) override { Left = left; }
    void SetTop(int top) override { Top = top; }
    void SetHandlersAttached(bool attached) override { HandlersAttached = attached; }

    // The key as the edit would take it after the line's key filter.
    QChar Type(QChar key);

    TSizeLine *Line;
    QString TextValue;
    bool Visible = true;
    bool Enabled = false;
    bool HandlersAttached = false;
    QString FontName;
    int FontHeight = 0;
    int WidthValue = 0;
    int HeightValue = 24;
    int Left = 0;
    int Top = 0;
};

// What the model asks of a design window beyond its element list, recorded for the tests. Its
// element menu holds "Удалить" (N3), a separator, "Положение" (N4) with the handle modes, and the
// bar items with "Выровнять" (N21) and its sides.
class FakeWindowBase : public TDesignWindow {
public:
    FakeWindowBase();

    void RedrawConstruction() override { ++Redraws; }
    void FitToWindowAuto() override { ++Fits; }
    void SetModified(bool modified) override { Modified = modified; }
    void SetBlockModified() override { BlockModified = true; }
    TEditMode GetEditMode() const override { return EditMode; }
    TPopupMenu &PopupMenu1() override { return Menu; }
    // The client area starts at (1000, 500) on the screen.
    vh::gdi::TPoint ClientToScreen(vh::gdi::TPoint client) const override { return {client.X + 1000, client.Y + 500}; }
    std::unique_ptr<TSizeEdit> CreateSizeEdit(TSizeLine *line) override;
    void SetActiveControl(TSizeEdit *edit) override { ActiveControl = edit; }
    std::vector<TImpost *> SelectedElements() const override { return Selected; }
    bool HasDecor() const override { return Decor; }
    bool HasMuntins() const override { return Muntins; }
    void RemoveAllDecor() override
    {
        Decor = false;
        ++DecorRemovals;
    }
    void RemoveAllMuntins() override
    {
        Muntins = false;
        ++MuntinRemovals;
    }
    bool IsBlockComponent() const override { return BlockComponent; }
    void SetSizeModeButtonEnabled(bool enabled) override { SizeModeButtonEnabled = enabled; }
    void SetSizeMenuItemsEnabled(bool enabled) override { SizeMenuItemsEnabled = enabled; }
    TPositionParams PositionParams() const override { return Params; }
    TGlassDescr GlassDescription() const override { return Glass; }
    void ClearNewFrameValues() override { ++NewFrameValuesCleared; }
    void SetCurrentFrame(TMainFrame *frame) override { CurrentFrame = frame; }
    void RemoveFrame(TMainFrame *frame) override { RemovedFrames.push_back(frame); }
    QList<TMainFrame *> BlockFrames() const override { return Frames; }
    int32_t PositionNumber() const override { return Position; }
    int32_t Quantity() const override { return Count; }
    uint8_t BlockState() const override { return State; }

    // The editor made for the line, none when there is none.
    FakeSizeEdit *EditOf(const TSizeLine *line) const;

    FakePopupMenu Menu;
    int Redraws = 0;
    int Fits = 0;
    bool Modified = false;
    bool BlockModified = false;
    TEditMode EditMode = TEditMode::Main;
    TSizeEdit *ActiveControl = nullptr;
    std::vector<TImpost *> Selected; // none for a selected element that is no bar
    bool Decor = false;
    bool Muntins = false;
    int DecorRemovals = 0;
    int MuntinRemovals = 0;
    bool BlockComponent = false;
    bool SizeModeButtonEnabled = false;
    bool SizeMenuItemsEnabled = false;
    std::vector<FakeSizeEdit *> Edits; // owned by their lines
    TPositionParams Params;
    TGlassDescr Glass;
    int NewFrameValuesCleared = 0;
    TMainFrame *CurrentFrame = nullptr;
    std::vector<TMainFrame *> RemovedFrames;
    QList<TMainFrame *> Frames; // the block
    int32_t Position = 0;
    int32_t Count = 1;
    uint8_t State = 0; // the block manager's state byte
};

// The main window of a test, installed while it lives: a free calculation token and the flags the
// test sets; the log entries and dropped glass ids as asked.
class FakeMainWindow final : public TMainWindowLink {
public:
    FakeMainWindow() { MainWindow = this; }
    ~FakeMainWindow() override { MainWindow = nullptr; }

    bool TakeCalcToken() override { return std::exchange(TokenFree, false); }
    void ReturnCalcToken() override { TokenFree = true; }
    int32_t OrderId() const override { return Order; }
    double Markup() const override { return MarkupPercent; }
    double Discount() const override { return DiscountPercent; }
    void AddLogItem(const QString &text, TMainFrame *, int32_t) override { Log.append(text); }
    bool IsCommPropOpen() const override { return CommProp; }
    void RemoveOrderGlassId(int32_t glassId) override { RemovedGlassIds.push_back(glassId); }
    void StepProgress() override { ++ProgressSteps; }
    bool LargePicture() const override { return Large; }
    void SetLargePicture(bool large) override { Large = large; }
    bool BulkLoad() const override { return Bulk; }
    bool Closing() const override { return IsClosing; }
    bool WideSizeSpacing() const override { return WideSpacing; }

    bool TokenFree = true;
    int32_t Order = 0;
    double MarkupPercent = 0;
    double DiscountPercent = 0;
    QStringList Log;
    bool CommProp = false;
    std::vector<int32_t> RemovedGlassIds;
    int ProgressSteps = 0;
    bool Large = false;
    bool Bulk = false;
    bool IsClosing = false;
    bool WideSpacing = true;
};
