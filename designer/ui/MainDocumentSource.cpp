/*
 * Feeds a document run with the main window's open order by putting the design windows and the
 * form's state behind the abstract source that the documents read. The constructor collects the
 * position and block windows once, into two lists the source owns, so Positions and BlockWindows
 * hand out the same wrappers for the whole run. The rest is read live: a caption or a state field
 * is fetched at the moment of the call. A position's price is the total left by the last pricing,
 * and RecalcAll is the call that prices the blocks again and then refreshes the order price.
 */
#include "designer/ui/MainDocumentSource.h"

#include "designer/core/LocalSettings.h"
#include "designer/data/UserDM.h"
#include "designer/hardware/FurDM.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/sash/SashConstruction.h"
#include "designer/orders/forms/MntgFrm.h"
#include "designer/orders/money/PriceStruct.h"
#include "designer/ui/InstallationDocumentRows.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SelDopsLink.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/gdi/PaintDeviceContext.h"
#include "platform/text/Numbers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

namespace {

// The part's amount that counts, with its flag.
TDocPricePart Part(const TPriceStruct &prices, TPriceAmount user, TPriceAmount kons, TPriceFlag changed)
{
    // The flag is used twice: Effective gets it together with both amounts, and it is read again
    // for the second member, so the document learns which kind of amount it was given.
    return {prices.Effective({user, kons, changed}), prices.Get(changed)};
}

// Blanks around the text are dropped first. An empty or unreadable entry counts as 0, so a caller
// cannot tell it from a typed 0.
double TypedNumber(const QLineEdit *edit) { return double(vh::text::strToFloatDef(edit->text().trimmed(), 0)); }

// Value is deduced from the getter passed in, so one helper serves integers, strings, floats and
// bytes. A column the dataset does not have gives Value(), which is 0 or an empty value, in place
// of a failure.
template <class Value>
Value FieldValue(const vh::db::DataSet &rows, const char *name, Value (vh::db::Field::*read)() const)
{
    const vh::db::Field *field = rows.findField(QLatin1String(name));
    return field ? (field->*read)() : Value();
}

} // namespace

// ---- TDocPositionWindow

TDocPositionWindow::TDocPositionWindow(TForm2 &window) : FWindow(window) {}

int32_t TDocPositionWindow::Number() const { return FWindow.PosNumber; }

int32_t TDocPositionWindow::Copies() const { return FWindow.GetCopyCount(); }

// The total as the block manager holds it now; nothing is priced here.
double TDocPositionWindow::Price() const { return FWindow.BlockManager->SaleTotal; }

QString TDocPositionWindow::Note() const { return FWindow.Edit2->text(); }

bool TDocPositionWindow::Unprojected() const { return FWindow.Unprojected != 0; }

double TDocPositionWindow::TypedHeight() const { return TypedNumber(FWindow.eHeight); }

double TDocPositionWindow::TypedWidth() const { return TypedNumber(FWindow.eWidth); }

// QList::value gives a null pointer for a window without constructions, where indexing would be
// out of range.
TMainFrame *TDocPositionWindow::FirstConstruction() const { return FWindow.BlockFrames().value(0); }

std::vector<TMainFrame *> TDocPositionWindow::Constructions() const
{
    // The list is held in a local so that begin and end belong to one and the same list.
    const QList<TMainFrame *> frames = FWindow.BlockFrames();
    return {frames.begin(), frames.end()};
}

QString TDocPositionWindow::ProfileCaption() const { return FWindow.Label19->text(); }

QString TDocPositionWindow::FurCaption() const { return FWindow.Label15->text(); }

QString TDocPositionWindow::ColorCaption() const { return FWindow.Label20->text(); }

void TDocPositionWindow::RefreshColorCaptions() { FWindow.UpdateColorLabels(); }

QString TDocPositionWindow::GasketColorCaption() const { return FWindow.lbClUplt->text(); }

QString TDocPositionWindow::BeadStyleText() const { return FWindow.Label18->text(); }

int32_t TDocPositionWindow::DripRailColorId() const { return FWindow.ColDopWOTL; }

std::optional<TDocThreshold> TDocPositionWindow::DoorThreshold() const
{
    TThresholdState state;
    // Only the first construction is searched. The state object serves this one call and is
    // dropped; a null bar means there is no threshold to report.
    const TImpost *bar = FindDoorThreshold(FirstConstruction(), state);
    if (!bar)
        return std::nullopt;
    return TDocThreshold{bar->DrawAsLineOnly(), bar->ProfId};
}

// setChecked does not emit a click, so each click handler is called by hand, and only after its
// button is released so that it finds the button unchecked.
void TDocPositionWindow::ReleaseMoveAndRotate()
{
    FWindow.btMove->setChecked(false);
    FWindow.btMoveClick();
    FWindow.btRotate->setChecked(false);
    FWindow.btRotateClick();
}

void TDocPositionWindow::DrawBlock(QImage &bitmap)
{
    // Tool modes end before the drawing starts. The bitmap's own width and height are passed on,
    // so the caller chooses the picture size through the image.
    FWindow.CancelToolModes();
    vh::gdi::PaintDeviceContext dc(&bitmap);
    FWindow.BlockManager->DrawBlock(&dc, bitmap.width(), bitmap.height());
}

QString TDocPositionWindow::ButtonCaption() const
{
    // The number on the position button wins; PosNumber serves only when the window has no button.
    return QString::number(FWindow.PositionButton ? FWindow.PositionButton->PositionNumber() : FWindow.PosNumber);
}

// ---- TMainDocumentSource

TMainDocumentSource::TMainDocumentSource(TForm1 &form) : FForm(form)
{
    // FirstByNumber and NextByNumber share one cursor in ListFrm, so nothing in this loop may
    // start another numbered pass. The windows arrive by ascending number, which fixes the order
    // that Positions returns.
    for (TForm2 *window = form.ListFrm->FirstByNumber(); window; window = form.ListFrm->NextByNumber())
        FPositions.push_back(std::make_unique<TDocPositionWindow>(*window));
    // The numbered pass leaves block windows out, so they are collected separately.
    for (TForm2 *window : form.ListFrm->BlockWindows())
        FBlockWindows.push_back(std::make_unique<TDocPositionWindow>(*window));
}

TMainDocumentSource::~TMainDocumentSource() = default;

int32_t TMainDocumentSource::OrderId() const { return FForm.State.OrderId; }

bool TMainDocumentSource::OfferOpen() const { return FForm.State.OfferOpen; }

int32_t TMainDocumentSource::OfferId() const { return FForm.State.OfferId; }

std::optional<QString> TMainDocumentSource::UserSetting(const QString &name) const
{
    QString value;
    // An absent settings store and a name it does not report both end as nullopt, which lets the
    // caller apply its own default.
    if (!LocalSettings || !LocalSettings->GetPropValue(name, value))
        return std::nullopt;
    return value;
}

std::vector<TDocumentPosition *> TMainDocumentSource::Positions()
{
    // The wrappers stay owned by FPositions and are valid as long as this source lives. The caller
    // gets a fresh vector it may reorder freely.
    std::vector<TDocumentPosition *> positions;
    for (const auto &position : FPositions)
        positions.push_back(position.get());
    return positions;
}

std::vector<TDocumentPosition *> TMainDocumentSource::BlockWindows()
{
    std::vector<TDocumentPosition *> windows;
    for (const auto &window : FBlockWindows)
        windows.push_back(window.get());
    return windows;
}

void TMainDocumentSource::ReturnToActivePosition()
{
    TForm2 *active = TForm2::GetActiveDesignWindow(false);
    // Acts only for a block component that is not itself flagged BlockPosition and has a button to
    // go through. In other cases, no active window included, nothing happens.
    if (active && active->IsBlockComponent() && !active->BlockPosition && active->PositionButton)
        active->PositionButton->GoToPosition();
}

bool TMainDocumentSource::RecalcAll(bool /*ask*/)
{
    // Every block priced again, the active window's last so that its prices are the ones shown.
    try {
        TForm2 *active = TForm2::GetActiveDesignWindow(true);
        for (const auto &position : FPositions) {
            // The window is looked up again by number, and a number no longer listed gives null
            // and is passed over. With positions 1, 2 and 3 and number 2 active, the pricing order
            // is 1, 3, 2.
            TForm2 *window = FForm.ListFrm->FindByNumber(position->Number());
            if (window && window != active)
                window->BlockManager->UpdatePricesAll();
        }
        if (active && !active->BlockPosition)
            active->BlockManager->UpdatePricesAll();
    } catch (const std::exception &) {
        // One failing block ends the whole pass: the blocks after it keep their old prices and the
        // order price is not refreshed.
        return false;
    }
    FForm.RefreshOrderPrice();
    return true;
}

void TMainDocumentSource::CalcOrderPrice() { FForm.RefreshOrderPrice(); }

bool TMainDocumentSource::PurchasePrices() const { return FForm.State.PurchasePrices; }

// Written into the form's own state, so the choice outlasts this source until something sets it
// back.
void TMainDocumentSource::SetPurchasePrices(bool on) { FForm.State.PurchasePrices = on; }

TDocPrices TMainDocumentSource::Prices() const
{
    // One price structure is fetched for the whole method, so the parts and the total belong to
    // the same state of the order.
    const TPriceStruct prices = FForm.GetPriceStruct();
    using A = TPriceAmount;
    using F = TPriceFlag;
    TDocPrices result;
    // The window amount is chosen by its flag right here, without Effective. With the flag set,
    // winprice 900 against winprice_kons 1000 gives 900 and true; with it clear, 1000 and false.
    result.Windows = {prices.Get(F::is_change_win_price) ? prices.Get(A::winprice) : prices.Get(A::winprice_kons),
                      prices.Get(F::is_change_win_price)};
    result.Sills = Part(prices, A::podok, A::podok_kons, F::is_change_podok_price);
    result.Drips = Part(prices, A::otliv, A::otliv_kons, F::is_change_otliv_price);
    result.Glass = Part(prices, A::package, A::pack_kons, F::is_change_pack);
    result.Nets = Part(prices, A::setki, A::setki_kons, F::is_change_setki_price);
    result.ExtraProfiles = Part(prices, A::dop, A::dop_kons, F::is_change_dop_price);
    result.Montage = Part(prices, A::montage, A::mont_kons, F::is_change_mont);
    result.Delivery = Part(prices, A::delivery, A::delivery_kons, F::is_change_delivery);
    result.Finishing = Part(prices, A::otdelka, A::otdelka_kons, F::is_change_otdelka);
    result.Dismantling = Part(prices, A::demontage, A::demont_kons, F::is_change_demont);
    result.Slopes = Part(prices, A::otkos, A::otkos_kons, F::is_change_otkos);
    result.FloorLift = Part(prices, A::floor, A::floor_kons, F::is_change_floor);
    result.Unloading = Part(prices, A::discharge, A::discharge_kons, F::is_change_discharge);
    result.Loading = Part(prices, A::charge, A::charge_kons, F::is_change_charge);
    // These three carry no flag, so a single amount is read for each.
    result.Total = prices.Get(A::total);
    result.Profit = prices.Get(A::profit);
    result.Otkat = prices.Get(A::otkat);
    return result;
}

double TMainDocumentSource::PriceFactor() const { return FForm.State.PriceFactor; }

QString TMainDocumentSource::CurrencyName() const { return FForm.State.CurrencyName; }

double TMainDocumentSource::Discount() const { return FForm.State.Discount; }

double TMainDocumentSource::LaminationRemainder() const { return FForm.State.LaminationRemainder; }

int32_t TMainDocumentSource::FloorNumber() const { return FForm.State.Floor; }

QString TMainDocumentSource::OrderNumber() const { return FForm.State.OrderNumber; }

int32_t TMainDocumentSource::PositionButtonCopies() const
{
    int32_t copies = 0;
    // Hidden windows and MDI children are both walked, which moves ListFrm's shared cursors
    // although this method is const, so it must not be called inside another First and Next pass.
    // Buttons with 2 and 3 items give 5; a block window adds nothing.
    for (TForm2 *window = FForm.ListFrm->First(); window; window = FForm.ListFrm->Next())
        if (window->PositionButton && TListFrm::IsCounted(window))
            copies += window->PositionButton->ItemCount();
    return copies;
}

TDocExtrasCounts TMainDocumentSource::CountOrderExtras() const
{
    return FForm.CountExtraRowsByKind();
}

TDocUser TMainDocumentSource::User() const
{
    const TUserDM *user = FForm.UserDM.get();
    // Without a user module the document gets an empty user, not an error.
    return user ? TDocUser{user->DEPT, user->POST, user->FNAME, user->MNAME, user->LNAME} : TDocUser{};
}

TDocCustomer TMainDocumentSource::OfferCustomer() const
{
    TDocCustomer customer;
    customer.Address = FForm.State.CustomerAddress;
    customer.Contact = FForm.State.CustomerPhone;
    customer.Name = FForm.State.CustomerName;
    customer.Date = FForm.State.CustomerDate;
    return customer;
}

int32_t TMainDocumentSource::DealerId() const { return FForm.State.DealerId; }

std::vector<TDocAdditionalItem> TMainDocumentSource::AdditionalItems()
{
    std::vector<TDocAdditionalItem> items;
    // No window, no dataset and a closed dataset all give an empty list.
    vh::db::DataSet *rows = SelDopsFrm ? SelDopsFrm->ItemRows() : nullptr;
    if (!rows || !rows->active())
        return items;
    using F = vh::db::Field;
    // The walk uses the dataset's own cursor and leaves it past the last row.
    for (rows->first(); !rows->eof(); rows->next()) {
        TDocAdditionalItem item;
        item.LocId = FieldValue(*rows, "LOC_ID", &F::asInteger);
        item.Id = FieldValue(*rows, "ID", &F::asInteger);
        item.Pos = FieldValue(*rows, "POS", &F::asInteger);
        item.Purpose = FieldValue(*rows, "PURP", &F::asString);
        item.Charact = FieldValue(*rows, "CHARACT", &F::asString);
        item.Descr = FieldValue(*rows, "DESCR", &F::asString);
        item.DescrFull = FieldValue(*rows, "DESCR_FULL", &F::asString);
        item.Kras = FieldValue(*rows, "KRAS", &F::asString);
        item.Width = FieldValue(*rows, "W", &F::asInteger);
        item.Length = FieldValue(*rows, "L", &F::asInteger);
        item.Count = FieldValue(*rows, "CNT", &F::asInteger);
        item.SalePrice = FieldValue(*rows, "COST_PROD", &F::asFloat);
        item.PictureSelector = FieldValue(*rows, "IS_SIZE_OTLV", &F::asInteger);
        item.PictureStream = FieldValue(*rows, "PIC_STM", &F::asBytes);
        items.push_back(item);
    }
    return items;
}

TDocumentMounting *TMainDocumentSource::Mounting()
{
    // Built once, as soon as both the mounting window and the hardware module exist. Until then
    // the result is null and the next call tries again. OldCostTr is handed over at that moment,
    // and the rows are kept for the life of the source.
    if (!FMounting && MntgFrm && FurDM)
        FMounting = std::make_unique<TInstallationDocumentRows>(*MntgFrm, FurDM->OldCostTr);
    return FMounting.get();
}

TDocumentLookup &TMainDocumentSource::Lookup() { return FLookup; }
