/*
 * Builds and reads simple XML elements that hold one text, converting names and values between
 * QString and Windows-1251. The integer and float forms go through the text forms, so conversion
 * happens in one place.
 */
#include "designer/orders/sync/SyncXml.h"

#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"

#include <tinyxml.h>

namespace {

std::string Bytes(const QString &text) { return vh::text::toCp1251(text).toStdString(); }

} // namespace

TiXmlElement *NewTextElement(const QString &name, const QString &value)
{
    auto *element = new TiXmlElement(Bytes(name));
    // GetChildText reads an element without a text child back as an empty string.
    if (!value.isEmpty())
        element->LinkEndChild(new TiXmlText(Bytes(value)));
    return element;
}

void AddTextElement(TiXmlElement *parent, const QString &name, const QString &value)
{
    parent->LinkEndChild(NewTextElement(name, value));
}

void AddIntElement(TiXmlElement *parent, const QString &name, int32_t value)
{
    AddTextElement(parent, name, QString::number(value));
}

// Rounds to four decimals: 0.00004 becomes "0.0000".
void AddFloatElement(TiXmlElement *parent, const QString &name, double value)
{
    // QString::asprintf writes a point whatever the process locale says.
    AddTextElement(parent, name, QString::asprintf("%0.4f", value));
}

QString GetChildText(const TiXmlElement *element, const QString &name)
{
    const TiXmlElement *child = element->FirstChildElement(Bytes(name));
    const char *text = child ? child->GetText() : nullptr;
    // GetText gives null for an empty element, hence the check.
    return text ? vh::text::fromCp1251(QByteArray(text)).trimmed() : QString();
}

int32_t GetChildInt(const TiXmlElement *element, const QString &name)
{
    return static_cast<int32_t>(vh::text::leadingInt(GetChildText(element, name)));
}
