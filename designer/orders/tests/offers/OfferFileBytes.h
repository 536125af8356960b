#pragma once
// Offer file heads as the designer writes them, for the tests of the offer file search.
#include "platform/binary/BinaryIO.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <initializer_list>

namespace vh::test {

// A chain of GUIDs as a file carries it.
inline QByteArray Chain(std::initializer_list<int32_t> guids)
{
    vh::bin::BinaryWriter chain;
    for (int32_t guid : guids)
        chain.i32(guid);
    return chain.take();
}

struct Head {
    QByteArray Chain;
    int32_t UserId = 7;
    int32_t ChainLength = -2; // -2: the chain's own length
    bool Magic = true;
    double Date = 40000.5;
};

inline QByteArray HeadBytes(const Head &h)
{
    vh::bin::BinaryWriter w;
    w.bytes(h.Magic ? QByteArray("KSPF") : QByteArray("XSPF"));
    w.i32(3);
    w.i32(501);
    w.f64(h.Date);
    w.fixedText(QStringLiteral("ул. Лесная, 5"), 256);
    w.fixedText(QStringLiteral("+7 000"), 100);
    w.fixedText(QStringLiteral("Петров"), 100);
    w.fixedText(QStringLiteral("A-17"), 20);
    w.i32(h.ChainLength == -2 ? static_cast<int32_t>(h.Chain.size()) : h.ChainLength);
    w.bytes(h.Chain);
    w.i32(12);
    w.i32(21);
    w.i32(h.UserId);
    w.bytes(QByteArray(64, 'x')); // the offer itself follows
    return w.take();
}

} // namespace vh::test
