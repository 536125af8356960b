#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class QIODevice;

// The head of a commercial-offer file (".vhobp"): what the offer file search lists without
// reading the offer itself.
struct TOfferFileHead {
    int32_t Version = 0;
    int32_t Id = 0;
    double Date = 0; // days since 1899-12-30, the time as the fraction
    QString Address, Phone, ContactName, Number;
    QByteArray Chain; // the dealer GUID chain, little-endian int32 values
    int32_t WindowCount = 0;
    int32_t DealerId = 0;
    int32_t UserId = 0;
};

inline constexpr char OfferFileMagic[] = "KSPF";
inline const QString OfferFileSuffix = QStringLiteral(".vhobp");

// Reads the head from the start of file, whose size bounds the chain. None for a file without the
// magic, one shorter than its head, or one whose chain length is negative or beyond the file.
std::optional<TOfferFileHead> ReadOfferFileHead(QIODevice &file);
