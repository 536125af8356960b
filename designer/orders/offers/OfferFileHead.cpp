#include "designer/orders/offers/OfferFileHead.h"

#include "platform/binary/BinaryIO.h"

#include <QIODevice>
#include <cstring>

namespace {

// The fields before the chain: magic, version, id, date, four texts and the chain length.
constexpr int HeadBeforeChain = 4 + 4 + 4 + 8 + 256 + 100 + 100 + 20 + 4;
// The fields after the chain: window count, dealer id, user id.
constexpr int HeadAfterChain = 3 * 4;

} // namespace

std::optional<TOfferFileHead> ReadOfferFileHead(QIODevice &file)
{
    const QByteArray start = file.read(HeadBeforeChain);
    if (start.size() < HeadBeforeChain || std::memcmp(start.constData(), OfferFileMagic, 4) != 0)
        return std::nullopt;
    try {
        vh::bin::BinaryReader head(start);
        head.skip(4);
        TOfferFileHead result;
        result.Version = head.i32();
        result.Id = head.i32();
        result.Date = head.f64();
        result.Address = head.fixedText(256);
        result.Phone = head.fixedText(100);
        result.ContactName = head.fixedText(100);
        result.Number = head.fixedText(20);
        // The chain's length is the file's word: it must fit in what the file still holds.
        const qint64 left = file.size() - file.pos() - HeadAfterChain;
        const int32_t length = head.i32();
        if (length < 0 || length > left)
            return std::nullopt;
        const QByteArray rest = file.read(qint64{length} + HeadAfterChain);
        vh::bin::BinaryReader tail(rest);
        result.Chain = tail.bytes(length);
        result.WindowCount = tail.i32();
        result.DealerId = tail.i32();
        result.UserId = tail.i32();
        return result;
    } catch (const vh::bin::FormatError &) {
        return std::nullopt;
    }
}
