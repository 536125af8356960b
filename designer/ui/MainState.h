#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/orders/money/PriceStruct.h"
#include "designer/ui/WindowDefaults.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

// An entry of the order trace: what happened, when, to which position and sash, with a value.
struct TOrderLogItem {
    QString Text;
    double Time = 0;      // time of day, fraction of a day
    int32_t Position = 0; // 0 without a construction
    int32_t Value = 0;
    int32_t Order = -1; // the order open at the time
    int32_t Sash = 100; // index among the root's sashes; 100 for a root or no construction
};

// A priced extra record of the open order: its kind (1 and 5 extension profiles, 2 sills, 3 drips,
// 4 nets, 10 sill end caps), its count, whether it is in use, what the money sheet prices it by
// (its kind is Kind) and its price.
struct TPricedExtra {
    int32_t Kind = 0;
    int32_t Count = 0;
    bool Enabled = false;
    TDopPriceEntry Entry;
    double Price = 0;
};

// The main window's state that the command parts share, by meaning; initial values as the main
// window's creation leaves them.
struct TMainState {
    // Document state.
    int32_t OrderId = -1;        // the open order, -1 none
    int32_t PositionToShow = -1; // when an order opens; -1 the first
    int32_t CurrentPosition = 0;
    bool NoDocument = true; // no order or offer open
    bool Exiting = false;   // "Выход" or a close request is ending the program
    bool OrderPlugInsEnabled = false;
    bool CreatingBlocks = false;
    int32_t BlockButtonCount = 0; // the block windows' buttons made for the open order
    int32_t DefaultCopyCount = 1; // the item count new positions start with
    bool DefaultParamsSet = false;
    TGlassDescr RememberedGlass; // the glass of new windows once the parameters are set
    TWindowDefaults WindowDefaults; // what new positions start from
    // What new constructions start with: the bead style and the gasket colour that the bead and
    // gasket dialog hands over at its creation; 0 none.
    int32_t DefaultShtapStyle = 0;
    int32_t DefaultUpltColor = 0;
    // The hardware system of new designs, which the hardware options dialog hands over at its
    // creation; 0 none.
    int32_t DefaultFurSystem = 0;
    // The muntin system and profile of new muntin layouts, as the muntin properties last chose
    // them; 0 none.
    int32_t DefaultMuntinSystem = 0;
    int32_t DefaultMuntinProfile = 0;

    // The open order or offer.
    int32_t StageId = -1;
    int32_t WinOrderId = -1;
    int32_t WinOrderDealerId = -1;
    int32_t OfferId = -1;
    int32_t OfferGroupId = -1;
    QString OrderNumber;
    QString DealerOrderNumber;
    QString CustomerName;
    QString CustomerPhone;
    QString CustomerAddress;
    int32_t WorkshopId = 0;
    int32_t PlannedWindows = 0;
    int32_t DesignedWindows = 0;
    bool Ready = false;
    bool Saved = false;
    bool OfferOpen = false;
    // The open offer's installation block was damaged and left out: a store asks first.
    bool OfferMontageDamaged = false;
    bool MarkupOnItems = false;
    bool OrderDataChanged = false;
    bool MontageChanged = false;
    bool ItemsChanged = false;
    // The discount or markup changed since the order or offer was stored.
    bool PercentsChanged = false;
    bool DealerNumberEdited = false;

    // Customer and pricing.
    int32_t DealerId = -1;
    int32_t MIN_RED = 0;
    int32_t MAX_RED = 0;
    int32_t MIN_CHRG = 0;
    int32_t MAX_CHRG = 0;
    double Markup = 0;
    double Discount = 0;
    bool HasRight7 = false;
    bool DiscountEditable = true;
    int32_t PricePeriod = -1;
    bool UseAllPricePeriods = false;
    QString CurrencyFormat;
    // The currency of the shown prices ("STU": none), its rate (the documents' money factor) and
    // its short name.
    QString CurrencyId = QStringLiteral("STU");
    double PriceFactor = 1;
    QString CurrencyName = QStringLiteral("у.е.");
    // Prices are purchase prices ("Использовать закупочные цены").
    bool PurchasePrices = false;
    // The order totals: the lamination remnants' sale cost and purchase cost, the additional items'
    // purchase total, and the order's sale and second (purchase) total of its positions.
    double LaminationRemainder = 0;
    double RemnantsPurchase = 0;
    double ItemsPurchase = 0;
    double OrderTotal = 0;
    double OrderSecondTotal = 0;
    int32_t Floor = 0;              // the order's floor
    // The open stage's delivery values that pricing reads (LoadStageData).
    bool OwnCar = false;
    int32_t RegionId = 0;
    int32_t Charge = 0;
    int32_t Discharge = 0;
    bool White = false;
    QDateTime CustomerDate;         // the open offer's date
    QList<TPricedExtra> PricedExtras;

    // The calculation token: free (true) unless a design window recalculates.
    bool CalcToken = true;
    QList<TOrderLogItem> OrderLog;
    QList<int32_t> OrderGlassIds; // the stored glass units of the open order
    bool LargePicture = false;
    bool BulkLoad = false;       // an offer file is read or an order changed in bulk
    bool WideSizeSpacing = true; // dimension lines are laid out with the wide spacing

    // The shared price block of the open document: the order money record (TPriceStruct), which
    // module plug-ins read by address.
    QByteArray PriceBlock;
    // The attached files of the open offer.
    QByteArray OfferFiles;
    // What the offer stream keeps besides: the offer reference (-1 once an offer is created, 0
    // before), the order notes 1-3 and the stage note, the date of the last state reset, the
    // offer's ready date, ready time and delivery time, the number it was read with, and whether
    // it was read with the full information or as an exchange file.
    int32_t OfferRef = 0;
    std::array<QString, 4> OfferNotes;
    double CalcDate = 0;
    double OfferReadyDate = 0;
    int16_t OfferReadyTimeId = 0;
    QString OfferDeliveryTime;
    QString OfferNumberFromFile;
    int32_t OfferFullInfo = 0;
    QList<int32_t> DeletedPositions;
    // Position numbering: the number and item count of the next new position (the count dialog
    // sets them), the highest number used and the block counter.
    int32_t NewPositionNumber = 1;
    int32_t NewItemCount = 1;
    int32_t HighestPosition = 0;
    int32_t BlockCounter = 0;
    // What new positions take over of the last one: its marking and item count text; set while
    // positions are built or the marking is reset.
    QString LastMarking;
    QString LastCountText;
    bool BuildingPositions = false;
    bool ResettingMarking = false;
    bool OpeningForBlock = false; // an order is opened for the block command
    bool CopyingPosition = false; // a copy's window is being made
    bool BuildingProduct = false; // an offer product's window is being made

    // Interface texts and numbers.
    QString ReportsFolder;       // empty while the installation folder is unknown
    bool OutputPreview = true;   // documents are previewed; cleared while they print directly
    int DocumentsFixedItems = 0; // the fixed items of "Документы", below the templates
    QDate Today;
};

inline constexpr int PriceBlockSize = TPriceStruct::Size;
