// The position's prices: the constructions' prices summed, multiplied by the item count of a
// single construction, kept as the block's totals and shown in the main window's status bar.
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/text/Numbers.h"

#include <QLineEdit>

namespace {

// The status bar's panels the block writes.
constexpr int OrderPricePanel = 3;
constexpr int PositionPricePanel = 5;
constexpr int PositionAreaPanel = 6;
constexpr int ItemPricePanel = 7;
constexpr int ItemAreaPanel = 8;

const QString AreaFormat = QStringLiteral("###0.00");
const QString UnprojPriceFormat = QStringLiteral("0.00");

void ShowPanel(int index, const QString &text)
{
    if (MainWindow)
        MainWindow->SetStatusPanel(index, text);
}

// The area of one item and of all items of the position.
void ShowAreas(const TMainFrame &frame, int32_t count)
{
    const double area = frame.GetArea();
    ShowPanel(ItemAreaPanel, QStringLiteral("S:") + vh::text::formatFloat(AreaFormat, area));
    ShowPanel(PositionAreaPanel, QStringLiteral("S:") + vh::text::formatFloat(AreaFormat, area * count));
}

void ShowNoPrices()
{
    ShowPanel(OrderPricePanel, QStringLiteral("Цена заказа: нет"));
    ShowPanel(ItemPricePanel, QStringLiteral("Цена изделия: нет"));
    ShowPanel(PositionPricePanel, QStringLiteral("Цена позиции: нет"));
}

// The position's items as its position button counts them; the item-count edit multiplies the
// prices.
int32_t CopyCountOf(const TForm2 *window) { return window ? window->GetCopyCount() : 0; }
int32_t QuantityOf(const TForm2 *window) { return window ? window->Quantity() : 1; }

QString PositionPriceText(double price) { return QStringLiteral("Цена позиции: ") + vh::text::floatToStr(price); }

// The sums of the block's constructions: sale, purchase and whether any holds switched-off work
// elements.
struct TPriceSums {
    double Sale = 0;
    double Purchase = 0;
    bool Overrides = false;

    void Add(const TMainFrame &frame, double sale)
    {
        Sale += sale;
        Purchase += frame.PurchaseSum;
        Overrides = Overrides || frame.HasWorkElemOverrides();
    }

    // An unprojected position is priced as typed in its price edit; once work elements are
    // switched off the edit shows the constructions' sum instead.
    void TakeUnprojected(const TForm2 *window, bool roundTyped)
    {
        if (!window || !window->Unprojected)
            return;
        if (Overrides) {
            window->ePrice->setText(vh::text::formatFloat(UnprojPriceFormat, Sale));
            return;
        }
        const double typed = window->UnprojectedPrice();
        Sale = roundTyped ? static_cast<double>(vh::text::roundTo(typed, -2)) : typed;
        Purchase = 0;
    }
};

} // namespace

void TBlockManager::ShowPrices(bool outOfDate)
{
    PricesOutOfDate = outOfDate ? 1 : 0;
    if (!outOfDate)
        return;
    if (m_frames.size() == 1)
        ShowAreas(*m_frames.first(), CopyCountOf(Owner));
    ShowNoPrices();
}

void TBlockManager::UpdatePrices()
{
    if (MainWindow && MainWindow->DrawingSuppressed())
        return;
    TPriceSums sums;
    for (TMainFrame *frame : m_frames)
        sums.Add(*frame, frame->GetPrice());
    sums.TakeUnprojected(Owner, true);
    SaleTotal = sums.Sale;
    PurchaseTotal = sums.Purchase;
    const bool single = m_frames.size() == 1;
    if (single)
        ShowAreas(*m_frames.first(), CopyCountOf(Owner));
    if (PricesOutOfDate) {
        ShowNoPrices();
        return;
    }
    if (single) {
        ShowPanel(ItemPricePanel, QStringLiteral("Цена изделия: ") + vh::text::floatToStr(sums.Sale));
        const int32_t count = QuantityOf(Owner);
        SaleTotal *= count;
        PurchaseTotal *= count;
        ShowPanel(PositionPricePanel, PositionPriceText(SaleTotal));
    } else {
        ShowPanel(PositionPricePanel, PositionPriceText(sums.Sale));
    }
}

void TBlockManager::UpdatePricesAll()
{
    SaleTotal = PurchaseTotal = 0;
    const bool recompute = PricesOutOfDate || (Owner && Owner->ForcedSave);
    TPriceSums sums;
    for (TMainFrame *frame : m_frames)
        sums.Add(*frame, recompute ? frame->CalculateAllPrice(false) : frame->GetPrice());
    sums.TakeUnprojected(Owner, false);
    ShowPrices(false);
    SaleTotal = sums.Sale;
    PurchaseTotal = sums.Purchase;
    if (m_frames.size() == 1) {
        ShowAreas(*m_frames.first(), CopyCountOf(Owner));
        ShowPanel(ItemPricePanel, QStringLiteral("Цена изделия: ") + vh::text::floatToStr(sums.Sale));
        const int32_t count = QuantityOf(Owner);
        SaleTotal *= count;
        PurchaseTotal *= count;
    }
    ShowPanel(PositionPricePanel, PositionPriceText(SaleTotal));
}

TMainFrame *TBlockManager::GetSingleFrame() const
{
    if (m_frames.size() != 1 || (Owner && Owner->EditMode == TEditMode::BlockLayout))
        return nullptr;
    return m_frames.first();
}
