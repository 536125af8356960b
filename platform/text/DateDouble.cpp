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
    return epoch().addDays(static_cast<qint64>(std::trunc(value)));
}

double dateToDouble(const QDate &value)
{
    return static_cast<double>(epoch().daysTo(value));
}

// Before the epoch the fraction still counts forward from midnight: -1.25 is 1899-12-29 06:00.
QDateTime dateTimeFromDouble(double value)
{
    double days = std::trunc(value);
    double fraction = std::fabs(value - days);
    qint64 ms = std::llround(fraction * kMsPerDay);
    QDateTime dt(dateFromDouble(days), QTime(0, 0));
    return dt.addMSecs(ms);
}

double dateTimeToDouble(const QDateTime &value)
{
    double days = dateToDouble(value.date());
    double fraction = value.time().msecsSinceStartOfDay() / kMsPerDay;
    return days >= 0 ? days + fraction : days - fraction;
}

} // namespace vh::text
