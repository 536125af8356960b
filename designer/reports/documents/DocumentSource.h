#pragma once
#include "designer/core/GlassDescr.h"

#include <QByteArray>
#include <QChar>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class TReport;
class TMainFrame;

// What a document reads of the open order or offer: the main window's state behind the
// interfaces of this file, which the main window implements and tests fake.

// A price part of the order: the amount that counts (the one entered by hand when the part was
// changed by hand) and that flag.
struct TDocPricePart {
    double Value = 0;
    bool ByHand = false;
};

// The price record of the open document as the price panel last reported it.
struct TDocPrices {
    // With its flag the amount entered by hand, otherwise the main window's total of the windows.
    TDocPricePart Windows;
    TDocPricePart Sills, Drips, Glass, Nets, ExtraProfiles, Montage, Delivery, Finishing, Dismantling, Slopes,
        FloorLift, Unloading, Loading;
    double Total = 0;
    // The money sheet's amounts.
    double Profit = 0;
    double Otkat = 0;
};

// The counts of the order's extras in use, by kind.
struct TDocExtrasCounts {
    int32_t Drips = 0;         // kind 3
    int32_t Sills = 0;         // kind 2
    int32_t Nets = 0;          // kind 4
    int32_t ExtraProfiles = 0; // kinds 1 and 5
    int32_t SillCaps = 0;      // kind 10
};

// The logged-in user's row.
struct TDocUser {
    QString Dept, Post, FirstName, MiddleName, LastName;
};

// The customer of the document: of the order's stage, or the open offer's texts.
struct TDocCustomer {
    QString Address, Contact, Name, Note;
    QDateTime Date;    // the customer's date: the stage's unload date, the offer's date
    QDateTime Created; // the stage's or the offer's creation
    int32_t StagePos = 0;
};

struct TDocDealer {
    QString Name, Address, Phone;
};

// What the database holds of an order beside its stage.
struct TDocOrderDetails {
    int32_t DealerId = -1; // ORDERS.DEALER, -1 without the order
    QString DealerNumber;  // ORDERS.D_NUMBER
    QDateTime Upload, Make, Ordered;
    std::array<QString, 3> Notes;
};

// An additional item of the order, as the additional-items window lists it.
struct TDocAdditionalItem {
    int32_t LocId = 0;
    int32_t Id = 0;
    int32_t Pos = 0; // 0 for the whole order
    QString Purpose, Charact, Descr, DescrFull, Kras;
    int32_t Width = 0;
    int32_t Length = 0;
    int32_t Count = 0;
    double SalePrice = 0;
    int32_t PictureSelector = 0; // 0 none, -1 by the item's profile, otherwise a drip picture id
    QByteArray PictureStream;
};

// A door threshold of a construction: drawn as a line only, or a profile.
struct TDocThreshold {
    bool LineOnly = false;
    int32_t ProfileId = -1;
};

// A drip picture with its description.
struct TDocPicture {
    QByteArray Picture;
    QString Descr;
};

// A design window of the order: a position or a block window.
class TDocumentPosition {
public:
    virtual ~TDocumentPosition() = default;

    virtual int32_t Number() const = 0;
    virtual int32_t Copies() const = 0;
    // The position's price as its block holds it.
    virtual double Price() const = 0;
    virtual QString Note() const = 0;
    virtual bool Unprojected() const = 0;
    // The H and W fields of an unprojected position, mm.
    virtual double TypedHeight() const = 0;
    virtual double TypedWidth() const = 0;
    // The first construction of the block; none.
    virtual TMainFrame *FirstConstruction() const = 0;
    // Every construction of the block, in block order.
    virtual std::vector<TMainFrame *> Constructions() const = 0;
    // The captions of the profile system, the hardware and the colour.
    virtual QString ProfileCaption() const = 0;
    virtual QString FurCaption() const = 0;
    virtual QString ColorCaption() const = 0;
    // Refreshes the colour captions; the gasket colour's caption after it.
    virtual void RefreshColorCaptions() = 0;
    virtual QString GasketColorCaption() const = 0;
    virtual QString BeadStyleText() const = 0;
    // The wooden drip rail's colour.
    virtual int32_t DripRailColorId() const = 0;
    // The door threshold of the first construction; none.
    virtual std::optional<TDocThreshold> DoorThreshold() const = 0;
    // Releases the move and rotate tools, so that nothing stays in a move or rotate mode.
    virtual void ReleaseMoveAndRotate() = 0;
    // Ends the active tool, then draws the block into the bitmap at its size.
    virtual void DrawBlock(QImage &bitmap) = 0;
    virtual QString ButtonCaption() const = 0;
};

// The installation of the order, as the installation window holds it.
struct TDocMountingOperation {
    bool Used = false;
    int32_t ServiceId = 0;
    QString Group, Descr;
    double Cost = 0;
    double PurchaseCost = 0;
    int32_t Unit = 0;
};
struct TDocMountingGroup {
    int32_t PosId = 0;
    QString Descr;
    double Cost = 0;
};
struct TDocMountingPosition {
    int32_t Number = 0;
    QString Descr;
    int32_t WindowCount = 0;
    double Cost = 0;
    std::array<double, 5> Params = {};
    std::vector<TDocMountingGroup> Groups;
    std::vector<TDocMountingOperation> Operations;
};
class TDocumentMounting {
public:
    virtual ~TDocumentMounting() = default;
    virtual QString HouseType() = 0;
    virtual std::vector<TDocMountingPosition> Positions() = 0;
    // MON_USLUGI.DESCR of a service and MON_OPER_TYPE.DESCR of a unit; empty when unknown.
    virtual QString ServiceDescr(int32_t id) = 0;
    virtual QString UnitDescr(int32_t id) = 0;
};

// The reference data a document reads. A lookup that finds nothing answers an empty text;
// database errors pass to the caller.
class TDocumentLookup {
public:
    virtual ~TDocumentLookup() = default;

    // ---- The order, its stage and dealer.
    virtual TDocCustomer StageCustomer(int32_t orderId) = 0;
    virtual QDateTime OfferCreateTime(int32_t offerId) = 0;
    virtual TDocDealer Dealer(int32_t companyId) = 0;
    virtual TDocOrderDetails OrderDetails(int32_t orderId) = 0;

    // ---- Glass units and fillings.
    // The short or full text of a glass unit.
    virtual QString GlassText(const TGlassDescr &glass, bool full) = 0;
    // The text of a sandwich panel with its four parts: profile, colour, outer and inner facing.
    virtual QString SandwichText(const TGlassDescr &glass, std::array<QString, 4> *parts = nullptr) = 0;
    virtual QString BeadColorName(int32_t beadId) = 0;

    // ---- Hardware, materials and colours.
    virtual QString ColorName(int32_t colorId) = 0;
    virtual QString DopKitName(const QString &kitId) = 0;
    virtual QString FurSystemDescr(int32_t furSystem) = 0;
    virtual QString FurDescr(int32_t componentId) = 0;
    virtual QString FurArt(int32_t componentId) = 0;
    virtual QString ProfDescr(int32_t profileId) = 0;
    virtual QString ProfArticle(int32_t profileId) = 0;
    virtual QString ProfColorName(int32_t profileId) = 0;
    // '1' pieces, 'M' metres, 'S' square metres; a null character for none.
    virtual QChar PurposeUnit(const QString &purpose) = 0;
    virtual QString PurposeDescr(const QString &purpose) = 0;
    // The muntin profile's name and its system's description; false when not found.
    virtual bool ShprosNames(int32_t profileId, QString &name, QString &system) = 0;
    virtual void ReopenShprosQueries() = 0;
    // The first drip group whose items use a profile like this one, and a drip picture by id.
    virtual std::optional<TDocPicture> DripGroupPicture(int32_t profileId) = 0;
    virtual std::optional<TDocPicture> DripPicture(int32_t pictureId) = 0;
    virtual QString WoodColorDescr(int32_t colorId) = 0;
    virtual QString PaintComponentName(int32_t componentId) = 0;

    // ---- The system parameters the lists follow.
    virtual bool PrintGlassItems() const = 0; // PRN_AL_GLS
    virtual bool DripPictures() const = 0;    // VDTV_SET
};

// The open order or offer in the main window.
class TDocumentSource {
public:
    virtual ~TDocumentSource() = default;

    virtual int32_t OrderId() const = 0; // -1 none
    virtual bool OfferOpen() const = 0;
    virtual int32_t OfferId() const = 0;
    // An attribute of the user's "usrs" settings; none when it does not exist.
    virtual std::optional<QString> UserSetting(const QString &name) const = 0;

    // The position windows in position-number order, and the windows that show a block, hidden
    // ones first; owned by the source.
    virtual std::vector<TDocumentPosition *> Positions() = 0;
    virtual std::vector<TDocumentPosition *> BlockWindows() = 0;
    // The editor goes back to the active window's position when it belongs to a block.
    virtual void ReturnToActivePosition() = 0;

    // Recalculates every block and the order price, first asking the checks before a price
    // calculation; false on refusal or error.
    virtual bool RecalcAll(bool ask) = 0;
    // Recalculates the order price and has the price panel report its values again.
    virtual void CalcOrderPrice() = 0;
    virtual bool PurchasePrices() const = 0;
    virtual void SetPurchasePrices(bool on) = 0;
    virtual TDocPrices Prices() const = 0;
    virtual double PriceFactor() const = 0;
    virtual QString CurrencyName() const = 0;
    virtual double Discount() const = 0;
    virtual double LaminationRemainder() const = 0;
    virtual int32_t FloorNumber() const = 0;

    virtual QString OrderNumber() const = 0;
    // The sum of the item counts of the position buttons.
    virtual int32_t PositionButtonCopies() const = 0;
    virtual TDocExtrasCounts CountOrderExtras() const = 0;
    virtual TDocUser User() const = 0;
    // The open offer's customer texts and date.
    virtual TDocCustomer OfferCustomer() const = 0;
    // The dealer the main window holds.
    virtual int32_t DealerId() const = 0;

    virtual std::vector<TDocAdditionalItem> AdditionalItems() = 0;
    // The installation window; none while there is none.
    virtual TDocumentMounting *Mounting() = 0;
    virtual TDocumentLookup &Lookup() = 0;
};

// Where the document goes: the preview window.
class TDocumentOutput {
public:
    virtual ~TDocumentOutput() = default;
    // Binds the report and loads the template when its file exists.
    virtual void LoadTemplate(TReport &report, const QString &caption, const QString &templateFile) = 0;
    // The pixel size of the template's object "Picture1" (resp. "BlkPicture"); false, the
    // outputs untouched, without it.
    virtual bool PictureSize(TReport &report, const QString &templateFile, int &height, int &width) = 0;
    virtual bool BlockPictureSize(TReport &report, const QString &templateFile, int &height, int &width) = 0;
    virtual void ShowPreview(TReport &report, const QString &caption, const QString &templateFile) = 0;
    virtual void PrintDirect(TReport &report, const QString &caption, const QString &templateFile) = 0;
};
