#pragma once
#include "designer/orders/offers/OfferItemRecords.h"
#include "libs/designreader/SvFrame.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The offer stream: the one binary layout of a commercial offer, in the PROPOSAL table, in offer
// files and in exchange files. Everything is kept as data here; the main window fills it before
// writing and applies it after reading. The embedded blocks of other owners (the installation,
// the module plug-ins' data, the unprojected archives, the attached files) are kept as their bytes.

// What the writer's caller supplies besides the main window's state.
struct TDeliveryInfo {
    QString Number; // not written
    double ReadyDate = 0;
    double ShipDate = 0;
    QString Phone;
    QString Address;
    QString Contact;
    int16_t ReadyTimeId = 0;
    QString DeliveryTime;
};

// One position: its item count and number, its block's frames in block order (none for a
// position without a construction), its price and its marking text.
struct TOfferPosition {
    int32_t ItemCount = 0;
    int32_t Number = 0;
    std::vector<TSaveFrame> Frames;
    float Price = 0;
    QString Marking;
};

// An unprojected position's description archive; empty when the window has no description.
struct TOfferUnprojected {
    int32_t Number = 0;
    QByteArray Archive;
    friend bool operator==(const TOfferUnprojected &, const TOfferUnprojected &) = default;
};

// The sections after the additional items. A reader takes each only when the stream still holds
// bytes at its start; the writer writes them all (the attached files only when there are any).
enum class TOfferSection {
    Notes,
    ReadyDate,
    ReadyTime,
    Montage,
    Delivery,
    FullInfo,
    Exchange,
    WorkshopAndPeriod,
    PlugIns,
    Unprojected,
    Files,
    Count
};

struct TOfferStream {
    static constexpr int PriceBlockSize = 147;

    int32_t Version = 1;
    int32_t OfferRef = 0;
    double Date = 0; // the header date: the delivery's shipping date
    QString Address; // at most 255 characters
    QString Phone;   // at most 99
    QString Contact; // at most 99
    QString Number;  // at most 19
    QByteArray Chain; // the writer's dealer GUID chain, int32 values, top level first
    int32_t ItemTotal = 0;
    int32_t DealerId = 0;
    int32_t UserId = 0;
    int32_t MarkupCode = 0;   // packed with the mode byte
    int32_t DiscountCode = 0; // packed plain
    double OrderTotal = 0;
    double ItemsTotal = 0;
    double CalcDate = 0;
    QList<TOfferPosition> Positions;
    QList<TOfferItemRecord> Items;
    QList<TOfferNetRecord> Nets;

    std::array<QString, 4> Notes; // order notes 1-3 and the stage note
    double ReadyDate = 0;
    int16_t ReadyTimeId = 0;
    QString DeliveryTime;
    QByteArray Montage; // the installation block; empty writes "no provider"
    uint8_t OwnCar = 0;
    int32_t RegionId = 0;
    int32_t Charge = 0;
    int32_t Floor = 0;
    int32_t Discharge = 0;
    int32_t FullInfo = 0; // F: 1 carries the white flag, the price block and the workshop
    uint8_t White = 0;
    QByteArray PriceBlock; // at most PriceBlockSize bytes are kept
    int32_t Exchange = 0;
    int32_t WorkshopId = 0;
    int32_t PricePeriodId = -1;
    QByteArray PlugInData; // the modules' property stream; empty writes "no module"
    QList<TOfferUnprojected> Unprojected;
    QByteArray Files; // the attached-files archive

    // The optional sections a reader found; the writer ignores it.
    uint32_t Present = 0;
    bool Has(TOfferSection s) const { return (Present >> static_cast<int>(s)) & 1u; }

    // Takes the delivery record into the header, the ready date and the delivery time.
    void SetDelivery(const TDeliveryInfo &delivery);
};

QByteArray WriteOfferStream(const TOfferStream &offer);

enum class TOfferRead { Read, NotAnOffer, Damaged };
// Reads the whole stream into offer. NotAnOffer: no magic at the start; Damaged: a count or a
// length that the remaining bytes cannot hold, a section that ends inside itself, or positions
// that do not match the position count. offer is changed only when the result is Read.
TOfferRead ReadOfferStream(const QByteArray &data, TOfferStream &offer);
