/*
 * Checks the nesting counters that guard TinyXML against deep documents. The first test gives each
 * text to the counter with a limit and, where the counter accepts it, lets TinyXML parse the same
 * bytes and measures the tree that results. The second test runs the UTF-8 variant and looks at
 * its verdict alone.
 */
#include "platform/text/XmlNesting.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>

namespace {

// The closing tag stays "</a>" when a case passes its own opening tag, so such an opening tag must
// still name the element a. nested(2) gives "<a><a></a></a>".
QByteArray nested(int depth, const QByteArray &open = "<a>", const QByteArray &close = "</a>")
{
    return open.repeated(depth) + close.repeated(depth);
}

// The depth of the elements TinyXML really built, whether or not it reported an error.
int builtDepth(const TiXmlNode *node)
{
    // The node passed in does not count itself: a document without elements gives 0, and one
    // holding nested(4) gives 4.
    int deepest = 0;
    for (const TiXmlElement *child = node->FirstChildElement(); child; child = child->NextSiblingElement())
        deepest = std::max(deepest, 1 + builtDepth(child));
    return deepest;
}

TEST(XmlNesting, CountsTheElementsTinyXmlWouldNest)
{
    constexpr int Limit = 4;
    struct Case {
        const char *what;
        QByteArray text;
        bool within;
    };
    // A text is refused for a malformed tag as well as for depth: "<a x>" is one level deep and
    // still expected to fail. The quoted cases go one over the limit on purpose, since a counter
    // that took the quoted "/>" for the tag's end would see no nesting there and accept.
    const Case cases[] = {
        {"at the limit", nested(4), true},
        {"one deeper", nested(5), false},
        {"a hundred thousand deep, never closed", QByteArray("<a>").repeated(100000), false},
        {"siblings add no depth", QByteArray("<r>") + QByteArray("<f x=\"1\"/><g></g>").repeated(1000) + "</r>", true},
        {"the description as written",
         "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<Varnholt.UnProjDescr>\n  <Files>\n"
         "    <File IsBase=\"Y\" FileName=\"a.pdf\" />\n  </Files>\n  <WinValues IdProfSys=\"12\" />\n"
         "</Varnholt.UnProjDescr>\n",
         true},
        {"an empty tag in quotes opens an element", nested(5, "<a x=\"/>\">"), false},
        {"'>' in quotes does not end the tag", nested(5, "<a x='>' y=\"a>b\">"), false},
        {"unquoted values", nested(5, "<a x=1 y=z>"), false},
        {"tags in comments, CDATA and text count for nothing",
         "<r><!-- <a><a><a><a><a> --><![CDATA[<a><a><a><a><a>]]>1 > 0 &amp; <b/></r>", true},
        {"a declaration's quoted version hides its tags", "<?xml version='><a>'?>" + nested(4), true},
        {"an unknown declaration part ends at '>'", "<?xml foo='>" + nested(5) + "'?>", false},
        {"other markup ends at '>'", "<!DOCTYPE r><?pi x?>" + nested(5), false},
        {"text after the root at the top ends the document", nested(4) + " text <a><a><a><a><a>", true},
        {"a zero byte ends the text", nested(4) + QByteArray(1, '\0') + QByteArray("<a>").repeated(10), true},
        {"a tag cut short", "<a x=\"1", false},
        {"a quote in an unquoted value", "<a x=1\"2\">", false},
        {"a slash without '>'", "<a / >", false},
        {"an attribute without a value", "<a x>", false},
        {"no XML at all", "no xml here", true},
        {"nothing", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(xmlNestingWithin(c.text, Limit), c.within);
        // Refused texts are not parsed. TinyXML descends by recursion, so the hundred thousand
        // open tags could exhaust the stack.
        if (c.within) {
            TiXmlDocument doc;
            doc.Parse(c.text.constData(), nullptr, TIXML_ENCODING_LEGACY);
            // The bound is one-sided: the counter may count more levels than TinyXML builds, but
            // never fewer than would keep the tree within the limit.
            EXPECT_LE(builtDepth(&doc), Limit) << "TinyXML nests deeper than counted";
        }
    }
}

// A text read as UTF-8 is refused when TinyXML would step past its end over a character cut short.
TEST(XmlNesting, AUtf8TextMustBeValidUpToItsFirstZeroByte)
{
    struct Case {
        const char *what;
        QByteArray text;
        bool within;
    };
    // Texts with a zero byte inside need an explicit length, or the conversion from a literal
    // would stop at that byte. "<a>", the lead byte, the zero and "</a>" make 3 + 1 + 1 + 4 = 9.
    const Case cases[] = {
        {"Russian text", "<a t=\"Окно\">Рама</a>", true},
        {"ends in a lead byte", "<report>x\xD0", false},
        {"ends inside a three-byte character", "<a>\xE2\x82", false},
        {"a lead byte before a zero byte", QByteArray("<a>\xD0\0</a>", 9), false},
        {"a Windows-1251 text", "<a>\xCE\xEA\xED\xEE</a>", false},
        {"bad bytes after a zero byte are never read", QByteArray("<a/>\0\xD0", 6), true},
        {"too deep for all its valid text", nested(5), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8XmlNestingWithin(c.text, 4), c.within);
    }
}

} // namespace
