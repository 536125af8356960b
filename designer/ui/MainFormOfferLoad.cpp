// Reading an offer stream into the main window: the whole stream is read and its owner checked
// before anything of the window changes.
#include "designer/core/LocalSettings.h"
#include "designer/core/SystemParams.h"
#include "designer/data/OVBase.h"
#include "designer/data/UnprojRecords.h"
#include "designer/data/UserDM.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/model/stream/SvFrameOps.h"
#include "designer/orders/DilerGUID.h"
#include "designer/orders/forms/MntgFrm.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/orders/money/PackedPercent.h"
#include "designer/orders/offers/OfferStream.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/BufData.h"
#include "designer/util/MessageUtils.h"
#include "platform/binary/BinaryIO.h"
#include "platform/text/DateDouble.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageBox.h"
#include "platform/zip/ZipError.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <cstring>

namespace {

// Asked for only when the offer was saved by a user other than the current one.
constexpr int32_t OtherUsersOffersRight = 43;

void ShowError(const QString &text) { ShowMsg(text, vh::ui::MbOk | vh::ui::MbIconError); }

void ShowDamagedOffer()
{
    ShowError(QStringLiteral("Файл коммерческого предложения поврежден. Предложение не открыто."));
}

} // namespace

// Decides whether this user may open the offer and which dealer it belongs to here. Compare gives
// -1 for an unknown chain and 0 for the user's own level; another value is looked up as a
// customer. An empty result means refused, with the message already shown, so the caller just
// stops.
std::optional<TForm1::TOfferOwner> TForm1::CheckOfferOwner(const TOfferStream &offer)
{
    // Without DilerGUID the result is -2, which is neither of the two special answers, so the
    // customer lookup decides.
    const int32_t compare =
        DilerGUID ? DilerGUID->Compare(offer.Chain.constData(), static_cast<int32_t>(offer.Chain.size())) : -2;
    const bool saver = offer.UserId == CurrentUserId;
    const auto mayOpenOthers = [this] { return UserDM && UserDM->CheckRight(OtherUsersOffersRight, 1); };
    if (compare == -1) {
        ShowError(QStringLiteral("Дилер не опознан."));
        return std::nullopt;
    }
    if (compare == 0) {
        // On the own level another user's offer is announced even to someone who may open it, and
        // only the missing right stops it. In the other branch the message appears only together
        // with the refusal.
        if (!saver) {
            ShowError(QStringLiteral("Данный заказ создан другим пользователем."));
            if (!mayOpenOthers())
                return std::nullopt;
        }
        return TOfferOwner{.DealerId = offer.DealerId, .OwnLevel = true, .Saver = saver};
    }
    // A missing database counts like an unknown customer: both give 0 and refuse the offer.
    const int32_t dealer = OVBase ? OVBase->FindCustomerByGuid(compare) : 0;
    if (dealer == 0) {
        ShowError(QStringLiteral("У вас нет такого дилера."));
        return std::nullopt;
    }
    if (!saver && !mayOpenOthers()) {
        ShowError(QStringLiteral("Данный заказ создан другим пользователем."));
        return std::nullopt;
    }
    return TOfferOwner{.DealerId = dealer, .OwnLevel = false, .Saver = saver};
}

// Unpacks the stored markup and discount codes into State, refreshes the display and decides
// whether the discount command may be used. ApplyOfferStream calls it early for the user's own
// offer and again for a full-information stream.
void TForm1::ApplyOfferPercents(int32_t markupCode, int32_t discountCode)
{
    // Starts from the program's setting and passes through UnpackPercent before SetMarkupOnItems
    // applies it, so the unpacking has to come first.
    bool markupOnItems = NAC_IZD == 0;
    State.Markup = UnpackPercent(markupCode, PercentForm::ModeByte, markupOnItems, NAC_IZD == 0);
    State.Discount = UnpackPlainPercent(discountCode);
    SetMarkupOnItems(markupOnItems, false);
    ShowDiscount();
    // A markup or discount beyond the user's limits is kept, and then cannot be edited.
    const bool editable = State.HasRight7 && State.Discount >= State.MIN_RED && State.Discount <= State.MAX_RED &&
                          State.Markup >= State.MIN_CHRG && State.Markup <= State.MAX_CHRG;
    Command(QStringLiteral("ButtSkidka"))->setWanted(editable);
    State.DiscountEditable = editable;
}

// Reads the stream, checks its parts and its owner, and only then lets ApplyOfferStream fill the
// window. True means the offer is open, possibly without its installation part. False leaves the
// positions and State's offer data untouched.
bool TForm1::LoadOfferStream(const QByteArray &stream)
{
    // SaveOfferIntoOrder switches these two entries off once an offer has become an order, so an
    // offer opened later needs them on again.
    for (const char *name : {"ToolButton20", "ToolButton21"})
        vh::ui::setEntryEnabled(Action(QLatin1String(name)), true);
    EnsurePricePeriods();
    TOfferStream offer;
    // A stream that is no offer is left to the caller to report, and a damaged one is reported
    // here. OpenCommPropClick adds its own message to either.
    switch (ReadOfferStream(stream, offer)) {
    case TOfferRead::NotAnOffer:
        return false;
    case TOfferRead::Damaged:
        ShowDamagedOffer();
        return false;
    case TOfferRead::Read:
        break;
    }
    // The installation's packets are read through before the positions load: the window then
    // takes them without failing half-way. Damaged, they are left out and the rest opens.
    bool montageDamaged = false;
    // This is a trial read with a reader of its own; ApplyOfferStream later reads the same bytes
    // again from the start with a new one.
    if (offer.Has(TOfferSection::Montage) && MntgFrm) {
        try {
            vh::bin::BinaryReader in(offer.Montage);
            MntgFrm->ReadStreamBlock(in);
        } catch (const vh::bin::FormatError &) {
            montageDamaged = true;
            // Both the bytes and the presence bit go, because ApplyOfferStream asks Has and not
            // the size. For a section numbered 3 the mask is 1 << 3 = 8, and only that bit is
            // cleared.
            offer.Montage.clear();
            offer.Present &= ~(1u << static_cast<int>(TOfferSection::Montage));
        }
    }
    const std::optional<TOfferOwner> owner = CheckOfferOwner(offer);
    // Nothing of the window has changed yet: a refused owner leaves it as it was.
    if (!owner)
        return false;
    // Waits until the owner is accepted, so a refusal does not empty the form. MntgFrm cannot be
    // null here, since the damage flag is set only inside the check for it.
    if (montageDamaged)
        MntgFrm->ClearMontage();
    ApplyOfferStream(offer, *owner);
    // Set after the offer has been applied, and the warning comes last, when the user already sees
    // the offer it speaks of.
    State.OfferMontageDamaged = montageDamaged;
    if (montageDamaged)
        ShowMsg(QStringLiteral("Блок монтажа в файле коммерческого предложения поврежден и не загружен. "
                               "Предложение открыто без монтажа."),
                vh::ui::MbOk | vh::ui::MbIconWarning);
    return true;
}

// Moves a checked stream into the window. Positions come before whatever looks them up by window
// or number, the price period before repricing, and the block windows after all positions exist.
// It reports no failure, so LoadOfferStream has to check the stream and the owner beforehand.
void TForm1::ApplyOfferStream(const TOfferStream &o, const TOfferOwner &owner)
{
    // Held to the end of the method because LoadOfferPositions processes events, and the user
    // could otherwise close the window in the middle of loading. It needs a name: an unnamed
    // temporary would be released at once.
    const auto heldClose = HoldClosingWhileOpening();
    SetNoDocumentState(false);
    SetOfferOpen(true);
    State.OfferRef = o.OfferRef;
    // A whole-day part of 0 is no date.
    State.CustomerDate = int64_t(o.Date) != 0 ? vh::text::dateTimeFromDouble(o.Date) : QDateTime();
    State.CustomerAddress = o.Address;
    State.CustomerPhone = o.Phone;
    State.CustomerName = o.Contact;
    State.OrderNumber = o.Number;
    State.OfferNumberFromFile = o.Number;
    State.DealerId = owner.DealerId;
    State.CalcDate = o.CalcDate;
    // At this point the percents are taken only from an offer the same user saved on the own
    // level. A full-information stream sets them further down whoever the owner is.
    if (owner.OwnLevel && owner.Saver)
        ApplyOfferPercents(o.MarkupCode, o.DiscountCode);
    ResetMsgLog(false);
    // With hand prices switched on the stored prices stand, and the repricing at the end is
    // skipped.
    const bool recalculate = !(LocalSettings && LocalSettings->GetHandPrice());
    // The stored total counts only on the own level. An offer from another dealer starts from 0.
    State.OrderTotal = owner.OwnLevel ? o.OrderTotal : 0;
    if (owner.DealerId != -1 && DopsDM)
        DopsDM->LoadCustomerDiscounts(owner.DealerId);

    LogStatus(QStringLiteral("Загрузка позиций"));
    TForm2 *first = LoadOfferPositions(o, owner.OwnLevel);

    LogStatus(QStringLiteral("Загрузка допов"));
    {
        // LoadOfferItems takes a binary reader, so the parsed records are written back into one
        // buffer. Items go first and nets second, which is the order in which it gets to read
        // them.
        QByteArray items;
        vh::bin::BinaryWriter out(&items);
        WriteOfferItemRecords(out, o.Items);
        WriteOfferNetRecords(out, o.Nets);
        vh::bin::BinaryReader in(items);
        LoadOfferItems(in);
    }
    CalcDopTotals();

    State.OfferNotes = o.Notes;
    State.OfferReadyDate = o.ReadyDate;
    State.OfferReadyTimeId = o.ReadyTimeId;
    State.OfferDeliveryTime = o.DeliveryTime;
    const bool montage = o.Has(TOfferSection::Montage) && MntgFrm;
    if (montage) {
        LogStatus(QStringLiteral("Загрузка монтажа"));
        vh::bin::BinaryReader in(o.Montage);
        MntgFrm->LoadFromStream(in);
    }
    // The delivery data is taken from every stream, unlike the price block and workshop below,
    // which only a full-information stream sets.
    State.OwnCar = o.OwnCar != 0;
    State.RegionId = o.RegionId;
    State.Charge = o.Charge;
    State.Floor = o.Floor;
    State.Discharge = o.Discharge;
    State.OfferFullInfo = o.FullInfo;
    if (o.FullInfo != 0) {
        State.White = o.White != 0;
        // Copies no more than the smaller of the two sizes. With 40 stored bytes and 64 in State,
        // 40 are replaced and the last 24 keep what they held; a longer stored block is cut.
        std::memcpy(State.PriceBlock.data(), o.PriceBlock.constData(),
                    size_t(std::min(o.PriceBlock.size(), State.PriceBlock.size())));
        ApplyOfferPercents(o.MarkupCode, o.DiscountCode);
        State.WorkshopId = o.WorkshopId;
    }
    // The flag reads 1 for every full-information stream, else the exchange flag.
    if (o.FullInfo == 0)
        State.OfferFullInfo = o.Exchange;
    if (!o.PlugInData.isEmpty() && PlugIn) {
        vh::bin::BinaryReader in(o.PlugInData);
        PlugIn->SetPropData(in);
    }
    if (!o.Unprojected.isEmpty())
        LogStatus(QStringLiteral("Загрузка непроектируемых элементов"));
    // The windows must already be there, because each record finds its position by number.
    for (const TOfferUnprojected &u : o.Unprojected)
        ApplyOfferUnprojected(u);
    if (!o.Files.isEmpty())
        State.OfferFiles = o.Files;

    // The glass was collected while the positions loaded. It is emptied after use so that the next
    // opening does not add to it.
    FillOrderGlassMenu(FOpenedGlass);
    FOpenedGlass.clear();

    LogStatus(QStringLiteral("Проверка ценового периода"));
    // Has to precede the repricing below, which would otherwise run in the period selected before.
    ApplyOfferPricePeriod(o.PricePeriodId);

    LogStatus(QStringLiteral("Загрузка блоков"));
    // Uses the block data LoadOfferPositions kept for each window, which is why it waits until all
    // positions are loaded. The store is keyed by window and is dropped as soon as it has been
    // used.
    TForm2 *blockWindow = RestoreBlockWindows();
    FStoredBlockData.clear();
    // A first position shown as a member of a block is shown in its block window.
    if (first && blockWindow && first->BlockManager->Frames().size() == 1 &&
        blockWindow->BlockManager->Frames().contains(first->BlockManager->Frames().front()))
        first = blockWindow;
    if (first)
        ShowOpenedPosition(first);
    // What the opening set up is no change of the user's.
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next()) {
        window->SetModified(false);
        window->BlockManager->ChangeFlags = 0;
    }
    LogStatus(recalculate ? QStringLiteral("Перерасчет цены заказа") : QStringLiteral("Цены заказа"));
    ShowPositionCounts();
    // The modified marks have just been cleared, so repricing has to go through the variant that
    // keeps them, or opening an offer would count as a change.
    if (recalculate)
        RecalcAllKeepModified();
    // Totalled a second time because the repricing may have changed the prices the first total was
    // made from.
    CalcDopTotals();
    SendPriceToPanel();
    LogStatus(QStringLiteral("Заказ открыт"));
    ShowCloseButton();
    SetDocumentPrinting(true);
}

// Replaces the listed windows with a hidden design window and a button for each stored position.
// Returns the first position's window, or null for an offer without positions. The glass and block
// data gathered on the way are left in members for ApplyOfferStream to use and clear.
TForm2 *TForm1::LoadOfferPositions(const TOfferStream &o, bool ownLevel)
{
    ListFrm->Clear();
    FOpenedGlass.clear();
    FStoredBlockData.clear();
    State.BlockButtonCount = 0;
    State.DesignedWindows = 0;
    State.PlannedWindows = 1000;
    if (!o.Positions.isEmpty())
        CreateProgress(int(o.Positions.size()));
    // The earlier value is kept and restored by the guard, so the flag and the progress display
    // are also put right when a position throws.
    const bool bulk = State.BulkLoad;
    State.BulkLoad = true;
    const auto restore = qScopeGuard([this, bulk] {
        State.BulkLoad = bulk;
        CloseProgress();
    });
    TForm2 *first = nullptr;
    for (const TOfferPosition &p : o.Positions) {
        // Lets the window repaint between positions. User input gets through as well, which is why
        // the caller holds closing back.
        QCoreApplication::processEvents();
        // Starting values only; a first construction with a nonzero Scale puts its saved
        // parameters over them.
        TDesignParams params;
        params.Mat = 0;
        params.ParamsFlag = 1;
        params.Sides = 1;
        params.IdClrDop = 1;
        params.IdClr2 = 1;
        auto *window = new TForm2(this, params);
        window->hide();
        ListFrm->Add(window);
        window->SetModified(false);
        window->SetArcToolsEnabled(true);
        window->IdFurSys = State.DefaultFurSystem;
        window->PosNumber = p.Number;
        auto *button = new TSpeedPos(Panel1, 0, p.Frames.size() < 2, p.Number, p.ItemCount, -1, window);
        // The window owns its button from here on, and the two go together.
        window->PositionButton.reset(button);
        if (!first)
            first = window;
        State.CurrentPosition = p.Number;
        // Counts items, not positions: two positions of 2 and 3 pieces add up to 5.
        State.DesignedWindows += p.ItemCount;
        // More than one construction makes the position a block; one or none is edited in the
        // ordinary mode.
        window->SetEditMode(p.Frames.size() > 1 ? TEditMode::BlockLayout : TEditMode::Main);
        // The first construction carries the position's block data: its block number and what
        // the block window is rebuilt from.
        if (!p.Frames.empty()) {
            const QByteArray &extras = p.Frames.front().Extras;
            FStoredBlockData.insert(window, extras);
            int32_t blockNumber = 0;
            // Set only when the key is found in the block data. Otherwise the window keeps the
            // number it was created with.
            if (TBufData(extras).GetInt(KeyBlockValue2, blockNumber))
                window->BlockNumber = blockNumber;
        }
        // The stored price is the whole position's; the first frame carries it.
        double price = p.Price;
        // A position priced 500 with three frames passes 500, 0 and 0 to AddFrame, so the sum
        // stays 500. Passing the price to each frame would triple it.
        for (size_t i = 0; i < p.Frames.size(); ++i) {
            // A copy, so that the calls below cannot alter the stream's own frame.
            TSaveFrame record = p.Frames[i];
            window->BlockManager->AddFrame(record, p.Number, p.ItemCount, price, ownLevel, nullptr);
            price = 0;
            // A frame with Scale 0 is still added but supplies neither parameters nor glass. If it
            // is the first, the window keeps its starting values, as later frames are not asked.
            if (record.Scale == 0)
                continue;
            // The window's parameters are its first construction's.
            if (i == 0)
                window->ApplySavedFrameParams(&record, nullptr);
            GetGlassFromSvFrame(record, FOpenedGlass, nullptr, nullptr);
        }
        window->HideOutAxesSizeButton();
        window->Loading = 1;
        window->Edit2->setText(p.Marking);
        window->Loading = 0;
        // Repeated after the frames and the marking are in, since filling the window must not
        // leave it marked as changed.
        window->SetModified(false);
        window->BlockManager->ChangeFlags = 0;
        StepProgress(1);
    }
    TSpeedPos::Refresh();
    if (first && first->PositionButton)
        first->PositionButton->SetPressed(true);
    return first;
}

// Turns a position that LoadOfferPositions has already created into an unprojected one, with its
// picture and stored parameters from the archive. A record whose number matches no window is
// skipped.
void TForm1::ApplyOfferUnprojected(const TOfferUnprojected &u)
{
    TForm2 *window = ListFrm->FindByNumber(u.Number);
    if (!window)
        return;
    window->SetUnprojected(true);
    if (!u.Archive.isEmpty()) {
        try {
            std::optional<TUnprojWinValues> settings;
            // The package is read in full before AddPictureItems is called, so a read that throws
            // adds no picture. The settings stay empty when the package has none, and the window's
            // parameters are then left alone.
            window->AddPictureItems(TOVBase::ReadUnprojPackage(u.Archive, settings));
            if (settings)
                window->ApplyStoredWinParams(&*settings);
        } catch (const vh::zip::Error &) {
            // An archive that cannot be read leaves the position without its description.
        }
    }
    // Also runs without an archive and after one that could not be read, so the position still
    // gets its constructor picture.
    window->SetEditMode(TEditMode::Main);
    window->AddConstructorPicture();
}

// Selects the period the offer is priced in and tells the user when it is not simply the current
// one. A stored -1 takes the current period silently, and an id that is not found falls back to it
// with a message. A period found but inactive is still selected. For example, a stored 7 passes 7
// while that period is not current and -1 when it is.
void TForm1::ApplyOfferPricePeriod(int32_t periodId)
{
    std::optional<TPricePeriodItem> period;
    if (periodId == -1) {
        period = GetCurrentPricePeriod();
    } else if (!(period = FindPricePeriod(periodId))) {
        ShowError(QStringLiteral("Сохраненный ценовой период недоступен.\nРасчет цен будет производиться в текущем "
                                 "ценовом периоде."));
        period = GetCurrentPricePeriod();
    } else if (!period->active) {
        ShowError(QStringLiteral("Расчеты цен в выбранном ценовом периоде не доступны."));
    } else if (!period->current) {
        ShowError(QStringLiteral("Расчеты цен будут производиться в не текущем ценовом периоде."));
    }
    if (!period)
        ShowError(QStringLiteral("Не установлен текущий ценовой период.\nРасчет цен невозможен."));
    // The current period is the offer's as -1, as streams store it: it prices with the current
    // price base, whichever period is current then.
    SelectPricePeriod(period && !period->current ? period->id : -1);
}

// Lists only product design windows. For another kind of design window the cast gives null and
// nothing is added.
void TForm1::AddProductWindow(TDesignWindow *window)
{
    if (auto *product = dynamic_cast<TForm2 *>(window))
        ListFrm->Add(product);
}
