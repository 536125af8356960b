#pragma once
#include <QDateTime>

// Dates as doubles: whole days since 1899-12-30, the fraction is the time of day.
// NaN, the infinities and day counts beyond any calendar give an invalid (null) date.
namespace vh::text {

QDateTime dateTimeFromDouble(double value);
double dateTimeToDouble(const QDateTime &value);
QDate dateFromDouble(double value);
double dateToDouble(const QDate &value);

} // namespace vh::text
