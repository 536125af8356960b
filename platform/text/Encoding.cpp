/*
 * Converts between QString and CP866 bytes, with UTF-16LE as the intermediate form in both
 * directions. Both directions share one iconv loop that substitutes a question mark and carries on
 * when a character fails. Encoding skips iconv for pure ASCII text.
 */
#include "platform/text/Encoding.h"

#include <algorithm>
#include <iconv.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vh::text {
namespace {

// Converts through glibc's iconv; characters the target cannot hold become '?'.
QByteArray convert(const char *to, const char *from, const QByteArray &in, char replacement, int replacementWidth)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    const auto closer = [](void *handle) { iconv_close(static_cast<iconv_t>(handle)); };
    // Closes the descriptor on every way out, exceptions included.
    const std::unique_ptr<void, decltype(closer)> closeAtEnd(cd, closer);
    QByteArray out;
    out.reserve(in.size() * 2);
    char *inPtr = const_cast<char *>(in.constData());
    size_t inLeft = static_cast<size_t>(in.size());
    std::vector<char> buf(4096);
    while (inLeft > 0) {
        char *outPtr = buf.data();
        size_t outLeft = buf.size();
        size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // Comes before the error check: whatever was converted before the stop must precede the
        // substitute.
        out.append(buf.data(), static_cast<int>(buf.size() - outLeft));
        if (r == static_cast<size_t>(-1)) {
            // The buffer was merely full; iconv has already advanced inPtr and inLeft, so the next
            // round resumes there.
            if (errno == E2BIG)
                continue;
            // Unmappable or invalid input: substitute and skip one unit.
            if (replacementWidth == 1) {
                out.append(replacement);
            } else {
                out.append(replacement);
                out.append('\0');
            }
            // Width 1 means UTF-16 input, skipped by two bytes; otherwise the input is
            // single-byte. The minimum keeps inLeft from wrapping when one odd byte remains.
            size_t skip = std::min<size_t>(inLeft, static_cast<size_t>(replacementWidth == 1 ? 2 : 1));
            inPtr += skip;
            inLeft -= skip;
        }
    }
    return out;
}

QByteArray encode(const QString &s, const char *codePage)
{
    // ASCII is the same in every code page used here, and most stored texts are ASCII or empty:
    // they need no converter.
    if (std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return s.toLatin1();
    QByteArray utf16(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
    return convert(codePage, "UTF-16LE", utf16, '?', 1);
}

QString decode(const QByteArray &bytes, const char *codePage)
{
    // Width 2 makes the substitute a whole UTF-16 unit, keeping the byte count even for the
    // division below.
    QByteArray utf16 = convert("UTF-16LE", codePage, bytes, '?', 2);
    return QString(reinterpret_cast<const QChar *>(utf16.constData()), utf16.size() / 2);
}

} // namespace

QByteArray toCp866(const QString &s) { return encode(s, "CP866"); }
QString fromCp866(const QByteArray &bytes) { return decode(bytes, "CP866"); }

} // namespace vh::text
