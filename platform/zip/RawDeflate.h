#pragma once
#include <QByteArray>

namespace vh::zip {

// Entries up to this size are deflated by rawDeflate; building a deflate stream costs more
// than deflating the few kilobytes of a window's design, and larger entries are rare.
inline constexpr qsizetype MaxOwnDeflate = 16 * 1024 * 1024;

// Raw deflate data (no zlib header or checksum), as a ZIP entry holds it, at level 1..9 and
// for at most MaxOwnDeflate bytes. Each thread keeps one stream per level and resets it for the
// next entry. Throws vh::zip::Error.
QByteArray rawDeflate(const QByteArray &data, int level);

} // namespace vh::zip
