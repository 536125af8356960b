#pragma once
#include <QString>

// MD5 (RFC 1321) of the text's Windows-1251 bytes as 32 lower-case hex digits: the form in which
// dealers' web passwords are stored, so the same password always gives the same digest.
QString MD5HexOfText(const QString &text);
