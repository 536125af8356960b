#include "platform/gdi/Metafile.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cstdlib>

namespace vh::gdi {

namespace {

// The largest picture drawn from a metafile, either side.
constexpr int MaxSide = 4096;

QImage DrawSvg(const QByteArray &svg)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QSize size = renderer.defaultSize();
    if (size.isEmpty())
        return {};
    size = size.boundedTo(QSize(MaxSide, MaxSide));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

quint32 Dword(const QByteArray &bytes, int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }
quint16 Word(const QByteArray &bytes, int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }

// The header of a metafile, after the placeable header when there is one: type 1 or 2, a header of
// nine words, version 0x0100 or 0x0300, and a largest record (in words) that fits in the file: the
// reader reserves a buffer of that size up front.
bool LooksLikeWindowsMetafile(const QByteArray &bytes)
{
    int at = 0;
    if (bytes.size() >= 22 && Dword(bytes, 0) == 0x9AC6CDD7u)
        at = 22;
    if (bytes.size() < at + 18)
        return false;
    const quint16 type = Word(bytes, at), headerWords = Word(bytes, at + 2), version = Word(bytes, at + 4);
    const quint64 largestRecord = quint64(Dword(bytes, at + 12)) * 2;
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300) &&
           largestRecord <= quint64(bytes.size() - at);
}

// The first record of an enhanced metafile is its header (type 1) with the signature " EMF".
bool LooksLikeEnhancedMetafile(const QByteArray &bytes)
{
    return bytes.size() >= 88 && Dword(bytes, 0) == 1 && Dword(bytes, 4) >= 88 &&
           Dword(bytes, 4) <= quint32(bytes.size()) && Dword(bytes, 40) == 0x464D4520u;
}

} // namespace

QImage decodeWindowsMetafile(const QByteArray &bytes)
{
    if (!LooksLikeWindowsMetafile(bytes))
        return {};
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI *api = nullptr;
    if (wmf_api_create(&api, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG,
                       &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    QByteArray input = bytes; // the reader takes a writable buffer
    QByteArray svg;
    wmfD_Rect bounds{};
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(input.data()), input.size()) == wmf_E_None &&
        wmf_scan(api, 0, &bounds) == wmf_E_None) {
        unsigned int width = 0, height = 0;
        wmf_display_size(api, &width, &height, 72, 72);
        wmf_svg_t *device = WMF_SVG_GetData(api);
        device->out = wmf_stream_create(api, nullptr);
        device->Description = const_cast<char *>("picture");
        device->bbox = bounds;
        device->width = width;
        device->height = height;
        const bool played = wmf_play(api, 0, &bounds) == wmf_E_None;
        char *text = nullptr;
        unsigned long length = 0;
        wmf_stream_destroy(api, device->out, &text, &length);
        // The text belongs to the reader, which frees it with itself.
        if (played && text)
            svg = QByteArray(text, qsizetype(length));
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return svg.isEmpty() ? QImage() : DrawSvg(svg);
}

QImage decodeEnhancedMetafile(const QByteArray &bytes)
{
    if (!LooksLikeEnhancedMetafile(bytes))
        return {};
    // No name space: the library keeps the prefix it makes of one allocated.
    generatorOptions options{};
    options.svgDelimiter = true;
    QByteArray input = bytes;
    char *out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(input.data(), size_t(input.size()), &out, &length, &options);
    const QByteArray svg = ok && out ? QByteArray(out, qsizetype(length)) : QByteArray();
    std::free(out);
    return svg.isEmpty() ? QImage() : DrawSvg(svg);
}

} // namespace vh::gdi
