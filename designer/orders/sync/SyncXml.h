#pragma once
#include <QString>
#include <cstdint>

class TiXmlElement;

// The element routines with which the synchronisation callers fill a request's arguments and read
// an answer's results. Texts cross as Windows-1251.

// A new element; it has a text child only when value is not empty. The caller owns it.
TiXmlElement *NewTextElement(const QString &name, const QString &value);
void AddTextElement(TiXmlElement *parent, const QString &name, const QString &value);
// The value in decimal.
void AddIntElement(TiXmlElement *parent, const QString &name, int32_t value);
// The value with four decimals and a point ("2.5000").
void AddFloatElement(TiXmlElement *parent, const QString &name, double value);
// The trimmed text of the first child element called name; "" when there is none or it has no text.
QString GetChildText(const TiXmlElement *element, const QString &name);
// The leading decimal integer of that text as the C library's atol reads it ("12abc": 12); 0 when
// there is none.
int32_t GetChildInt(const TiXmlElement *element, const QString &name);
