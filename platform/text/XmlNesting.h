#pragma once
#include <QByteArray>

// True when TinyXML can read the text without nesting elements deeper than maxDepth. The text
// is walked once, up to its first zero byte, the way TinyXML walks it, and is refused where
// TinyXML would stop with an error; so a hostile document never reaches TinyXML's recursive
// parser, which has no depth limit of its own.
bool xmlNestingWithin(const QByteArray &text, int maxDepth);

// As xmlNestingWithin, for a text TinyXML is to read as UTF-8: the text must be valid UTF-8 too up
// to its first zero byte. TinyXML steps over a character by the length its first byte announces,
// so a text cut inside a character is read past its end.
bool utf8XmlNestingWithin(const QByteArray &text, int maxDepth);
