/*
 * Deflates a whole buffer in one call, through zlib streams kept per thread and per level.
 * rawDeflate checks its arguments, then finds or builds the stream for the level; DeflateStream
 * resets it and runs it. As no stream is shared between threads, no lock is needed.
 */
#include "platform/zip/RawDeflate.h"

#include "platform/zip/LibzipText.h"
#include "platform/zip/ZipError.h"

#include <zlib.h>

#include <QString>

#include <array>
#include <memory>

namespace vh::zip {
namespace {

// The window and memory of libzip's own deflate, so an entry gives the bytes it gave there.
class DeflateStream {
public:
    explicit DeflateStream(int level)
    {
        // Negative window bits make zlib leave out its header and checksum.
        if (deflateInit2(&m_stream, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
            throw Error(QStringLiteral("Сжатие файла архива не начинается").toStdString());
    }
    ~DeflateStream() { deflateEnd(&m_stream); }
    DeflateStream(const DeflateStream &) = delete;
    DeflateStream &operator=(const DeflateStream &) = delete;

    QByteArray deflate(const QByteArray &data)
    {
        // Clears what the previous entry left, even one that failed, and sets total_out back to 0,
        // which the final resize relies on.
        if (deflateReset(&m_stream) != Z_OK)
            throw Error(QStringLiteral("Сжатие файла архива не начинается").toStdString());
        QByteArray out(static_cast<qsizetype>(deflateBound(&m_stream, static_cast<uLong>(data.size()))),
                       Qt::Uninitialized);
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
        m_stream.avail_in = static_cast<uInt>(data.size());
        m_stream.next_out = reinterpret_cast<Bytef *>(out.data());
        m_stream.avail_out = static_cast<uInt>(out.size());
        // The bound holds the whole output, so one call finishes.
        if (const int result = ::deflate(&m_stream, Z_FINISH); result != Z_STREAM_END)
            throw Error((QStringLiteral("Файл архива не сжимается: ") + zlibText(result == Z_OK ? Z_BUF_ERROR : result))
                            .toStdString());
        out.resize(static_cast<qsizetype>(m_stream.total_out));
        return out;
    }

private:
    z_stream m_stream{};
};

} // namespace

QByteArray rawDeflate(const QByteArray &data, int level)
{
    // Must come before the array is indexed. It also keeps the size within zlib's 32-bit counters.
    if (level < Z_BEST_SPEED || level > Z_BEST_COMPRESSION || data.size() > MaxOwnDeflate)
        throw Error(QStringLiteral("%1 байт не сжимаются со степенью %2").arg(data.size()).arg(level).toStdString());
    // Ten slots let the level be the index; slot 0 stays empty.
    thread_local std::array<std::unique_ptr<DeflateStream>, Z_BEST_COMPRESSION + 1> streams;
    std::unique_ptr<DeflateStream> &stream = streams[static_cast<size_t>(level)];
    if (!stream)
        stream = std::make_unique<DeflateStream>(level);
    return stream->deflate(data);
}

} // namespace vh::zip
