/*
 * Turns the parameter document into a drawing call and measures the bold dimension text that
 * supplies a default for it. ReadDrawParams checks the text, the root and the parameter element in
 * turn, each refusal with its own code, then fills a local call through ReadInt and hands it over
 * at the end. Some defaults derive from attributes read earlier, so the order of the reads
 * matters.
 */
#include "designer/automation/DrawParamsXml.h"

#include "designer/automation/ExportDocuments.h"
#include "platform/gdi/PaintDeviceContext.h"
#include "platform/text/Encoding.h"

#include <QImage>
#include <QRegularExpression>
#include <tinyxml.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// A whole attribute as a decimal int32; anything else keeps the value and answers false.
bool ReadInt(const TiXmlElement &element, const char *name, int32_t &value)
{
    const char *text = element.Attribute(name);
    if (!text)
        return false;
    const char *end = text + std::strlen(text);
    int32_t parsed = 0;
    // The number must span the whole text: "12px" stops before the end, " 12" and "+5" do not
    // start as numbers, and 3000000000 is out of range, so all four are refused; "-5" is accepted.
    const auto [at, error] = std::from_chars(text, end, parsed);
    if (error != std::errc() || at != end || at == text)
        return false;
    value = parsed;
    return true;
}

// A declaration, processing instructions or comments, and nothing else.
bool HasPrologOnly(const QByteArray &text)
{
    // At least one declaration, instruction or comment is required, so blank text does not match;
    // the dot option lets a comment span lines.
    static const QRegularExpression prolog(QStringLiteral(R"(^(\s*(<\?.*?\?>|<!--.*?-->))+\s*$)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    return prolog.match(QString::fromLatin1(text)).hasMatch();
}

} // namespace

int32_t BoldTextHeight(const TDrawParams &params)
{
    // Measured on an image, so that the picture is the same with and without a screen.
    QImage screen(1, 1, QImage::Format_RGB32);
    vh::gdi::PaintDeviceContext dc(&screen);
    dc.SelectFont({.name = params.FontName, .height = params.FontSize, .weight = 700});
    return dc.GetTextExtent(QStringLiteral("189")).cy;
}

int32_t ReadDrawParams(const QByteArray &inData, TDrawCall &call)
{
    const QByteArray text(inData.constData(), static_cast<qsizetype>(qstrnlen(inData.constData(), inData.size())));
    TiXmlDocument document;
    // The legacy encoding makes the parser ignore a declared UTF-8, so the font name's bytes
    // arrive unchanged for the code page 1251 conversion below.
    document.Parse(text.constData(), nullptr, TIXML_ENCODING_LEGACY);
    // The parser takes a lone "<" for an empty document: only a real prolog counts as one.
    const bool prologOnly = HasPrologOnly(text);
    // A bare prolog passes despite a parse error, to be reported below as lacking a root.
    if (text.isEmpty() || (document.Error() && !prologOnly))
        return DrawParamsNotXml;
    const TiXmlElement *root = document.RootElement();
    if (!root)
        return prologOnly ? DrawParamsNoRoot : DrawParamsNotXml;
    if (root->ValueStr() != AutomationRootName)
        return DrawParamsWrongRoot;
    const TiXmlElement *element = root->FirstChildElement("COMDrawParams");
    if (!element)
        return DrawParamsNoElement;

    TDrawCall read;
    TDrawParams &p = read.Params;
    p = TDrawParams{};
    ReadInt(*element, "X", read.X);
    ReadInt(*element, "Y", read.Y);
    ReadInt(*element, "Mode", p.Mode);
    ReadInt(*element, "Flags", p.Flags);
    ReadInt(*element, "LineWidth", p.LineWidth);
    if (const char *font = element->Attribute("FontName"); font && *font)
        p.FontName = vh::text::fromCp1251(QByteArray(font)).left(31);
    ReadInt(*element, "FontSize", p.FontSize);
    // Must follow the reading of FontSize: a document with FontSize 20 and no FontSizeNum gets 20
    // for both.
    p.FontSizeNum = p.FontSize;
    ReadInt(*element, "FontSizeNum", p.FontSizeNum);
    ReadInt(*element, "SizeMode", p.SizeMode);
    // Keeps bits 0 and 16 alone: a given 3 becomes 1.
    p.SizeMode &= 0x10001;
    // Measured only now, because the height depends on the font name and size read above.
    if (!ReadInt(*element, "SizeWidth", p.SizeWidth))
        p.SizeWidth = BoldTextHeight(p);
    ReadInt(*element, "ImpostWidth", p.ImpostWidth);
    ReadInt(*element, "Num", p.Num);
    ReadInt(*element, "HiliteElem", p.HiliteElem);
    int32_t blackWhite = 0;
    ReadInt(*element, "BlackWhite", blackWhite);
    p.BlackWhite = blackWhite != 0 ? 1 : 0;
    ReadInt(*element, "OrderID", read.OrderID);
    ReadInt(*element, "OrderPos", read.OrderPos);
    ReadInt(*element, "OutMode", read.OutMode);
    ReadInt(*element, "ElemID", p.ElemID);
    ReadInt(*element, "ProfReplaceID", read.ProfReplaceID);
    call = read;
    return 0;
}
