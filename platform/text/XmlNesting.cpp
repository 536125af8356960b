/*
 * Checks in a single pass, without recursion or a tree, how deeply the elements of an XML text are
 * nested. Walk moves one pointer forward through the text: within looks at what each '<' begins,
 * the helpers step over that piece, and a counter goes up at an opening tag and down at a closing
 * one. The walk ends with false at a malformed tag or declaration or when the limit is passed, and
 * with true at the end of the text or at text outside the elements. Closing tags are not matched
 * by name, and elements still open at the end are accepted.
 */
#include "platform/text/XmlNesting.h"

#include <QByteArrayView>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The character classes TinyXML uses, with the same functions, so the current locale gives
// the same answers to both.
bool space(char c)
{
    // The cast is needed because the <cctype> functions are undefined for negative values, which a
    // plain char may hold.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool nameStart(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 127 up count as letters, which lets in each byte of a multi-byte UTF-8 character.
    return byte >= 127 || std::isalpha(byte) || c == '_';
}

bool nameChar(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 127 || std::isalnum(byte) || c == '_' || c == '-' || c == '.' || c == ':';
}

class Walk {
public:
    Walk(const char *begin, const char *end) : p(begin), end(end) {}

    bool within(int maxDepth)
    {
        int depth = 0;
        while (p < end) {
            if (*p != '<') {
                // Outside the elements TinyXML stops at the first text; inside one the text
                // runs to the next '<'.
                if (depth == 0) {
                    skipSpace();
                    if (p < end && *p != '<')
                        return true;
                } else {
                    p = std::find(p, end, '<');
                }
                continue;
            }
            if (at("</")) {
                // A stray closing tag must not take the depth below zero, or later elements could
                // nest deeper than maxDepth unnoticed.
                depth = std::max(depth - 1, 0);
                skipPast(">");
            } else if (at("<?xml", true)) {
                if (!declaration())
                    return false;
            } else if (at("<!--")) {
                // The search starts after the opening marker, so the dashes of "<!-->" do not
                // count as the end of the comment too.
                p += 4;
                skipPast("-->");
            } else if (at("<![CDATA[")) {
                p += 9;
                skipPast("]]>");
            } else if (p + 1 < end && nameStart(p[1])) {
                switch (elementTag()) {
                case Tag::Open:
                    if (++depth > maxDepth)
                        return false;
                    break;
                case Tag::Empty:
                    // The depth itself does not change, as nothing can lie inside: with maxDepth
                    // 1, "<a/>" passes and "<a><b/></a>" does not.
                    if (depth + 1 > maxDepth) // an empty element is a level of its own
                        return false;
                    break;
                case Tag::Bad:
                    return false;
                }
            } else {
                ++p; // anything else after '<' is skipped up to '>'
                skipPast(">");
            }
        }
        return true;
    }

private:
    enum class Tag { Open, Empty, Bad };

    bool at(const char *text, bool anyCase = false) const
    {
        const auto length = static_cast<qsizetype>(std::strlen(text));
        // The length is compared first, so nothing is read beyond end. The position does not move;
        // the caller steps over the match.
        return end - p >= length
            && QByteArrayView(p, length).compare(QByteArrayView(text, length),
                                                 anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive)
            == 0;
    }

    void skipSpace()
    {
        while (p < end && space(*p))
            ++p;
    }

    // Past the marker, or at the end without it.
    void skipPast(const char *marker)
    {
        const qsizetype at = QByteArrayView(p, end - p).indexOf(QByteArrayView(marker));
        p = at < 0 ? end : p + at + std::strlen(marker);
    }

    void name()
    {
        while (p < end && nameChar(*p))
            ++p;
    }

    // name = "value", 'value' or an unquoted value; false where TinyXML fails.
    bool attribute()
    {
        skipSpace();
        if (p == end || !nameStart(*p))
            return false;
        name();
        skipSpace();
        if (p == end || *p != '=')
            return false;
        ++p;
        skipSpace();
        if (p == end)
            return false;
        if (*p == '"' || *p == '\'') {
            // Looks for the same kind of quote that opened the value, so '>' and '/' inside it do
            // not end the tag.
            p = std::find(p + 1, end, *p);
            if (p == end)
                return false;
            ++p;
        } else {
            for (; p < end && !space(*p) && *p != '/' && *p != '>'; ++p)
                if (*p == '"' || *p == '\'')
                    return false;
        }
        // A value that runs up to the end fails, since the tag can no longer be closed.
        return p < end;
    }

    // "<?xml": only version, encoding and standalone are read as attributes, anything else is
    // passed over up to a space or '>'.
    bool declaration()
    {
        p += 5;
        while (p < end) {
            if (*p == '>') {
                ++p;
                return true;
            }
            skipSpace();
            // Matches only the beginning of the word; attribute then reads the whole name from the
            // same place.
            if (at("version", true) || at("encoding", true) || at("standalone", true)) {
                if (!attribute())
                    return false;
            } else {
                while (p < end && *p != '>' && !space(*p))
                    ++p;
            }
        }
        return false;
    }

    // Expects p on a '<' followed by a name start. After Open or Empty, p is just past the '>';
    // after Bad, the walk is over.
    Tag elementTag()
    {
        ++p;
        name();
        for (;;) {
            skipSpace();
            if (p == end)
                return Tag::Bad;
            if (*p == '/') {
                // The slash must stand directly before '>': "<a/>" is an empty element and "<a /
                // >" is refused.
                if (p + 1 == end || p[1] != '>')
                    return Tag::Bad;
                p += 2;
                return Tag::Empty;
            }
            if (*p == '>') {
                ++p;
                return Tag::Open;
            }
            if (!attribute())
                return Tag::Bad;
        }
    }

    // Both pointers refer to the caller's bytes, which have to outlive the walk.
    const char *p;
    const char *const end;
};

} // namespace

bool xmlNestingWithin(const QByteArray &text, int maxDepth)
{
    const char *begin = text.constData();
    return Walk(begin, begin + qstrnlen(begin, static_cast<size_t>(text.size()))).within(maxDepth);
}

bool utf8XmlNestingWithin(const QByteArray &text, int maxDepth)
{
    const char *begin = text.constData();
    // Both checks get the same range, so bytes after the first zero byte affect neither.
    const QByteArrayView read(begin, qsizetype(qstrnlen(begin, static_cast<size_t>(text.size()))));
    return read.isValidUtf8() && Walk(read.begin(), read.end()).within(maxDepth);
}
