#include "platform/text/DateDouble.h"

#include <cmath>

namespace vh::text {
namespace {
// A function, so constants of other files may convert dates during static initialisation.
QDate epoch()
{
    static const QDate value(1899, 12, 30);
    return value;
}
constexpr double kMsPerDay = 86400000.0;
}

QDate dateFromDouble(double value)
{
    if (!(std::fabs(value) < 0x1p63))
        return QDate();
    return epoch().addDays(static_cast<qint64>(std::trunc(value)));
}

double dateToDouble(const QDate &value)
{
    return static_cast<double>(epoch().daysTo(value));
}

// Before the epoch the fraction still counts forward from midnight: -1.25 is 1899-12-29 06:00.
QDateTime dateTimeFromDouble(double value)
{
    QDate date = dateFromDouble(value);
    if (!date.isValid())
        return QDateTime();
    double fraction = std::fabs(value - std::trunc(value));
    qint64 ms = std::llround(fraction * kMsPerDay);
    return QDateTime(date, QTime(0, 0)).addMSecs(ms);
}

double dateTimeToDouble(const QDateTime &value)
{
    double days = dateToDouble(value.date());
    double fraction = value.time().msecsSinceStartOfDay() / kMsPerDay;
    return days >= 0 ? days + fraction : days - fraction;
}

} // namespace vh::text
