#pragma once
#include <QDateTime>
#include <QString>

// The Delphi FormatDateTime with the Russian locale's names and separators: d dd ddd dddd ddddd
// dddddd, m mm mmm mmmm (minutes right after an hour), yy yyyy, h hh, n nn, s ss, z zzz, t tt,
// c, am/pm and a/p, "/" and ":" as the locale's separators, quoted literals. An empty pattern is
// "c"; an invalid date gives the empty text.
namespace vh::text {

QString formatDateTime(const QString &pattern, const QDateTime &value);

} // namespace vh::text
