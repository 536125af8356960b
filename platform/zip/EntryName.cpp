/*
 * Converts entry names between QString and the archive's code page, and reduces a name to its last
 * path component for use as a file name.
 */
#include "platform/zip/EntryName.h"

#include "platform/text/Encoding.h"

#include <algorithm>

namespace vh::zip {

QByteArray encodeEntryName(const QString &name, NameCodePage codePage)
{
    switch (codePage) {
    case NameCodePage::Cp866: return text::toCp866(name);
    case NameCodePage::Cp1251: return text::toCp1251(name);
    case NameCodePage::Utf8: return name.toUtf8();
    }
    return {};
}

QString decodeEntryName(const QByteArray &raw, NameCodePage codePage)
{
    switch (codePage) {
    case NameCodePage::Cp866: return text::fromCp866(raw);
    case NameCodePage::Cp1251: return text::fromCp1251(raw);
    case NameCodePage::Utf8: return QString::fromUtf8(raw);
    }
    return {};
}

std::optional<QString> safeFileName(const QString &entryName)
{
    // With no separator both searches give -1, so the whole name is kept; "a/b\c.txt" gives
    // "c.txt".
    QString name = entryName.mid(std::max(entryName.lastIndexOf(u'/'), entryName.lastIndexOf(u'\\')) + 1);
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter())
        name = name.mid(2);
    // A name ending in a separator, such as "dir/", is empty by now.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(QChar(u'\0')))
        return std::nullopt;
    return name;
}

} // namespace vh::zip
