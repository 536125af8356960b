#pragma once
#include "designer/core/GlassDescr.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace vh::bin {
class BinaryReader;
class BinaryWriter;
} // namespace vh::bin

// An additional item as an offer file stores it: 109 bytes, then Extra. Kind holds, for glass
// units and fillings, the glass description (provider, unit kind, three pane codes, three pane
// thicknesses, two spacer widths, two spacer kinds); for other items its first value is 1 for a
// constructed item and 2 for each of its component rows, which follow it directly.
struct TOfferItemRecord {
    static constexpr int Size = 109;
    int32_t Position = 0;
    int32_t Count = 0;
    int32_t ArticleId = 0;
    int32_t Width = 0;
    int32_t Length = 0;
    QString Purpose; // at most 4 characters
    QString Colors;  // at most 30 characters
    bool Hidden = false;
    std::array<int32_t, 12> Kind = {};
    QByteArray Extra;
    friend bool operator==(const TOfferItemRecord &, const TOfferItemRecord &) = default;
};

// A mosquito net as an offer file stores it: 61 bytes. Opening 0: the net belongs to no opening.
struct TOfferNetRecord {
    static constexpr int Size = 61;
    int32_t Position = 0;
    int32_t Count = 0;
    int32_t Opening = 0;
    int32_t NetType = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    QString Purpose;
    QString Colors;
    bool Hidden = false;
    friend bool operator==(const TOfferNetRecord &, const TOfferNetRecord &) = default;
};

// A block is an int32 record count and the records. The readers take a whole block or throw
// vh::bin::FormatError, having read nothing into the result: a count or an extra length that
// is negative or runs past the data refuses the block.
void WriteOfferItemRecords(vh::bin::BinaryWriter &out, const QList<TOfferItemRecord> &records);
QList<TOfferItemRecord> ReadOfferItemRecords(vh::bin::BinaryReader &in);
void WriteOfferNetRecords(vh::bin::BinaryWriter &out, const QList<TOfferNetRecord> &records);
QList<TOfferNetRecord> ReadOfferNetRecords(vh::bin::BinaryReader &in);

// The extra data of the kinds that have them.
// A drip's characteristic: the text and what follows it (a zero byte and its size) without the
// closing zero byte; empty without extra data.
QString DripCharacteristic(const QByteArray &extra);
QByteArray DripExtra(const QString &characteristic, int32_t size);

// Where a vent valve sits: the bar's index in the frame's bar list, the offset along it and the
// sash reference (0 the frame bar, k >= 2 the sash numbered k - 1). All 0 without extra data.
struct TValvePlacement {
    uint8_t Bar = 0;
    int32_t Offset = 0;
    uint8_t Sash = 0;
    friend bool operator==(const TValvePlacement &, const TValvePlacement &) = default;
};
TValvePlacement ValvePlacementFromExtra(const QByteArray &extra);
QByteArray ValveExtra(const TValvePlacement &placement);

// A component row's hand price flag, hand id flag and hardware id; all 0 without extra data.
struct TPartHandData {
    int32_t HandPrice = 0;
    int32_t HandId = 0;
    int32_t IronId = 0;
    friend bool operator==(const TPartHandData &, const TPartHandData &) = default;
};
TPartHandData PartHandDataFromExtra(const QByteArray &extra);
QByteArray PartHandExtra(const TPartHandData &data);

// A glass unit's or filling's kind data: provider, unit kind, pane codes, pane thicknesses,
// spacer widths, spacer kinds. The reader copies them into the matching fields of descr.
TGlassDescr &GlassDescrFromOfferRecord(TGlassDescr &descr, const std::array<int32_t, 12> &kind);
std::array<int32_t, 12> OfferRecordOfGlass(const TGlassDescr &descr);
