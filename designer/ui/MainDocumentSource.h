/*
 * Adapters through which document code reads the main window's order without touching the form
 * classes: one wraps a single design window, the other wraps the form and owns the window
 * wrappers. A document asks the source for its positions and then questions each of them. Both
 * adapters hold plain references, so the form and its windows must outlive them.
 */
#pragma once
#include "designer/reports/documents/DocDataLookup.h"
#include "designer/reports/documents/DocumentSource.h"

#include <memory>
#include <vector>

class TForm1;
class TForm2;

// A design window as the documents read it.
class TDocPositionWindow final : public TDocumentPosition {
public:
    explicit TDocPositionWindow(TForm2 &window);

    int32_t Number() const override;
    int32_t Copies() const override;
    double Price() const override;
    QString Note() const override;
    bool Unprojected() const override;
    double TypedHeight() const override;
    double TypedWidth() const override;
    TMainFrame *FirstConstruction() const override;
    std::vector<TMainFrame *> Constructions() const override;
    QString ProfileCaption() const override;
    QString FurCaption() const override;
    QString ColorCaption() const override;
    void RefreshColorCaptions() override;
    QString GasketColorCaption() const override;
    QString BeadStyleText() const override;
    int32_t DripRailColorId() const override;
    std::optional<TDocThreshold> DoorThreshold() const override;
    void ReleaseMoveAndRotate() override;
    // Fills the caller's bitmap at the size it already has, and ends the window's active tool
    // modes as a side effect.
    void DrawBlock(QImage &bitmap) override;
    QString ButtonCaption() const override;

private:
    TForm2 &FWindow;
};

// The open order or offer of the main window for one document run: its position windows as
// they stand when the run starts, its state, price block and settings, the additional-items
// window and the data modules.
class TMainDocumentSource final : public TDocumentSource {
public:
    // Collects the windows at once; one opened later does not appear in this source.
    explicit TMainDocumentSource(TForm1 &form);
    ~TMainDocumentSource() override;

    int32_t OrderId() const override;
    bool OfferOpen() const override;
    int32_t OfferId() const override;
    std::optional<QString> UserSetting(const QString &name) const override;
    std::vector<TDocumentPosition *> Positions() override;
    std::vector<TDocumentPosition *> BlockWindows() override;
    void ReturnToActivePosition() override;
    // The ask argument has no effect. False means that a pricing threw and the pass stopped there.
    bool RecalcAll(bool ask) override;
    void CalcOrderPrice() override;
    bool PurchasePrices() const override;
    void SetPurchasePrices(bool on) override;
    TDocPrices Prices() const override;
    double PriceFactor() const override;
    QString CurrencyName() const override;
    double Discount() const override;
    double LaminationRemainder() const override;
    int32_t FloorNumber() const override;
    QString OrderNumber() const override;
    int32_t PositionButtonCopies() const override;
    TDocExtrasCounts CountOrderExtras() const override;
    TDocUser User() const override;
    TDocCustomer OfferCustomer() const override;
    int32_t DealerId() const override;
    std::vector<TDocAdditionalItem> AdditionalItems() override;
    TDocumentMounting *Mounting() override;
    TDocumentLookup &Lookup() override;

private:
    TForm1 &FForm;
    // Each wrapper has its own allocation, so the pointers handed out do not depend on where the
    // vector keeps its elements.
    std::vector<std::unique_ptr<TDocPositionWindow>> FPositions;
    std::vector<std::unique_ptr<TDocPositionWindow>> FBlockWindows;
    TDocDataLookup FLookup;
    // Empty until Mounting first finds what it needs.
    std::unique_ptr<TDocumentMounting> FMounting;
};
