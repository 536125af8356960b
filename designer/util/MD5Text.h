#pragma once
#include <QString>

// MD5 (RFC 1321) digests as 32 lower-case hex digits. Shared by the designer and the catalog.

// Of the text's Windows-1251 bytes: the form in which dealers' web passwords are stored, so the
// same password always gives the same digest.
QString MD5HexOfText(const QString &text);

// Of size bytes at data; the additional-items window compares such digests of its item list.
QString MD5HexOfData(const void *data, qsizetype size);
