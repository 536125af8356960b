/*
 * Replaces the main window in tests of the data module. Data goes both ways through public fields:
 * what the module sets is stored for the test to read, and what the module asks for is returned
 * from fields the test fills in beforehand. Requests that carry no data to keep are noted by name
 * in Calls. Nothing is drawn, and no method calls back into the module.
 */
#pragma once
#include "catalog/data/CatalogWindow.h"

#include <QMap>

// The main window as the data module sees it, recording what the module does to it.
class FakeCatalogWindow : public TCatalogWindow {
public:
    QString ActivePageName() const override { return Page; }
    // Keeps the latest text of each panel; one that was never written reads as an empty string.
    void SetStatusText(int panel, const QString &text) override { Status[panel] = text; }
    void StepSplash() override { ++SplashSteps; }
    void SetCompatTree(const std::vector<TCatalogTreeNode> &nodes) override { CompatTree = nodes; }
    void SetGlassTree(const std::vector<TCatalogTreeNode> &nodes) override { GlassTree = nodes; }
    void SetFurTree(const TCatalogTreeNode &root) override { FurTree = root; }
    void SetBeadTable(const TBeadTable &table) override
    {
        Beads = table;
        // Filling the table again with equal contents leaves Beads the same, so only the counter
        // shows it.
        ++BeadTableFills;
    }
    // Seven pixels a character.
    int BeadTextWidth(const QString &text) const override { return 7 * static_cast<int>(text.size()); }
    void SetDeltaWeldMenu(const TIdTextList &items) override
    {
        DeltaWeldMenu = items;
        ++DeltaWeldMenuFills;
    }
    QString GlassSizeText() const override { return GlassSize; }
    int32_t GlassTypeId() const override { return GlassType; }
    QString FrameSizeText() const override { return FrameSize; }
    int32_t FillerId() const override { return Filler; }
    void SetFrameSizeList(const QStringList &sizes) override { FrameSizes = sizes; }
    void SetFillerList(const TIdTextList &fillers) override { Fillers = fillers; }
    bool FurSystemPinned() const override { return Pinned; }
    void SetShowAllRecords(bool on) override { ShowAllRecords = on; }
    // The names are appended in order, repeats included, so a test can check both the sequence and
    // the number of calls.
    void ComboBox2Change() override { Calls << QStringLiteral("ComboBox2Change"); }
    void ComboBox4Change() override { Calls << QStringLiteral("ComboBox4Change"); }
    void ComboBox3Change() override { Calls << QStringLiteral("ComboBox3Change"); }
    void FillWoodCutterGrid() override { Calls << QStringLiteral("FillWoodCutterGrid"); }
    void ShowSillConstruction() override { Calls << QStringLiteral("ShowSillConstruction"); }
    // The instance follows the name after a space, so "A" is noted as "RefreshFrame A".
    void RefreshFrame(const QString &instance) override { Calls << QStringLiteral("RefreshFrame ") + instance; }

    QString Page = QStringLiteral("tbStart");
    QMap<int, QString> Status;
    int SplashSteps = 0;
    std::vector<TCatalogTreeNode> CompatTree, GlassTree;
    TCatalogTreeNode FurTree;
    TBeadTable Beads;
    int BeadTableFills = 0, DeltaWeldMenuFills = 0;
    TIdTextList DeltaWeldMenu, Fillers;
    QString GlassSize, FrameSize;
    int32_t GlassType = 0, Filler = 0;
    QStringList FrameSizes;
    bool Pinned = false;
    // Starts as true, so a call that switches it off can be seen.
    bool ShowAllRecords = true;
    QStringList Calls;
};
