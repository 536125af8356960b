/*
 * Turns a date and time into text by walking a pattern from left to right and replacing runs of
 * specifier letters. The entry function rejects invalid values, then hands the pattern to a
 * Formatter made for that one call. Composite specifiers such as c, t and ddddd call run() again
 * with a built-in pattern, and the nested walk appends to the same output. The meaning of m
 * depends on what came before it, which the walk remembers in a flag shared with nested walks.
 */
#include "platform/text/DateFormat.h"

#include <array>

namespace vh::text {

namespace {

constexpr std::array<const char16_t *, 7> ShortDayNames = {u"Вс", u"Пн", u"Вт", u"Ср", u"Чт", u"Пт", u"Сб"};
constexpr std::array<const char16_t *, 7> LongDayNames = {u"воскресенье", u"понедельник", u"вторник", u"среда",
                                                          u"четверг",     u"пятница",     u"суббота"};
constexpr std::array<const char16_t *, 12> ShortMonthNames = {u"янв", u"фев", u"мар", u"апр", u"май", u"июн",
                                                              u"июл", u"авг", u"сен", u"окт", u"ноя", u"дек"};
constexpr std::array<const char16_t *, 12> LongMonthNames = {u"Январь",   u"Февраль", u"Март",   u"Апрель",
                                                             u"Май",      u"Июнь",    u"Июль",   u"Август",
                                                             u"Сентябрь", u"Октябрь", u"Ноябрь", u"Декабрь"};
constexpr char16_t ShortDateFormat[] = u"dd.mm.yyyy";
constexpr char16_t LongDateFormat[] = u"d mmmm yyyy";
constexpr char16_t ShortTimeFormat[] = u"h:nn";
constexpr char16_t LongTimeFormat[] = u"h:nn:ss";

class Formatter {
public:
    explicit Formatter(const QDateTime &value) : m_date(value.date()), m_time(value.time()) {}

    // Appends to m_out, so nested calls continue the same text. The depth rises by one per nested
    // pattern, and composites expand only below 2, which bounds the recursion.
    void run(const QString &pattern, int depth)
    {
        const int n = static_cast<int>(pattern.size());
        int i = 0;
        while (i < n) {
            const QChar c = pattern[i];
            const QChar lower = c.toLower();
            const int length = runLength(pattern, i);
            // Without a closing quote the rest of the pattern is literal: end becomes n and the
            // loop stops. The continue skips the reset at the bottom, so quoted text between an
            // hour and an m leaves the m meaning minutes.
            if (c == u'"' || c == u'\'') {
                const int close = static_cast<int>(pattern.indexOf(c, i + 1));
                const int end = close < 0 ? n : close;
                m_out += pattern.mid(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            // Has to be tested before the switch, where the a would be copied as it is and the m
            // taken for a month or minutes.
            if (startsWith(pattern, i, u"am/pm")) {
                m_out += m_time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
                i += 5;
                continue;
            }
            if (startsWith(pattern, i, u"a/p")) {
                m_out += m_time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
                i += 3;
                continue;
            }
            switch (lower.unicode()) {
            case u'd':
                day(length, depth);
                i += length;
                break;
            case u'm':
                // In "hh:mm" at 9:05 the mm gives 05, while in "dd.mm" it gives the month. The
                // flag is cleared afterwards, so a second m run is a month again unless another
                // hour precedes it.
                if (m_afterHour)
                    m_out += number(m_time.minute(), length >= 2 ? 2 : 1);
                else
                    month(length);
                // At most four letters are taken; a fifth m begins a new specifier.
                i += length >= 4 ? 4 : length;
                m_afterHour = false;
                continue;
            case u'y':
                // Up to two letters give the last two digits, 2005 as 05; three or more give the
                // four-digit year.
                m_out += length <= 2 ? number(m_date.year() % 100, 2) : number(m_date.year(), 4);
                i += length;
                break;
            case u'h':
                m_out += number(m_time.hour(), length >= 2 ? 2 : 1);
                i += length >= 2 ? 2 : 1;
                m_afterHour = true;
                continue;
            case u'n':
                m_out += number(m_time.minute(), length >= 2 ? 2 : 1);
                i += length >= 2 ? 2 : 1;
                break;
            case u's':
                m_out += number(m_time.second(), length >= 2 ? 2 : 1);
                i += length >= 2 ? 2 : 1;
                break;
            case u'z':
                m_out += number(m_time.msec(), length >= 3 ? 3 : 1);
                i += length >= 3 ? 3 : 1;
                break;
            case u't':
                if (depth < 2)
                    length == 1 ? run(QString::fromUtf16(ShortTimeFormat), depth + 1)
                                : run(QString::fromUtf16(LongTimeFormat), depth + 1);
                i += length >= 2 ? 2 : 1;
                break;
            case u'c':
                if (depth < 2) {
                    run(QString::fromUtf16(ShortDateFormat), depth + 1);
                    // Exactly midnight prints the date alone. The comparison includes
                    // milliseconds, so one millisecond past midnight already adds " 0:00:00".
                    if (m_time != QTime(0, 0)) {
                        m_out += u' ';
                        run(QString::fromUtf16(LongTimeFormat), depth + 1);
                    }
                }
                i += 1;
                break;
            case u'/':
                m_out += u'.';
                i += 1;
                break;
            default:
                m_out += c;
                i += 1;
                break;
            }
            // Just spaces and colons keep the flag here: "h:m" prints minutes, "h.m" prints the
            // month.
            if (lower != u'h' && lower != u' ' && lower != u':')
                m_afterHour = false;
        }
    }

    QString result() const { return m_out; }

private:
    // Counts equal letters from the given position regardless of case, so "Dd" is a run of two.
    static int runLength(const QString &pattern, int at)
    {
        const QChar lower = pattern[at].toLower();
        int end = at;
        while (end < pattern.size() && pattern[end].toLower() == lower)
            ++end;
        return end - at;
    }

    static bool startsWith(const QString &pattern, int at, QStringView what)
    {
        return QStringView(pattern).mid(at).startsWith(what, Qt::CaseInsensitive);
    }

    // Pads with zeros but never cuts: 7 at width 2 gives 07, 123 stays 123.
    static QString number(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

    void day(int count, int depth)
    {
        // Qt numbers Monday 1 to Sunday 7, so the remainder moves Sunday to index 0.
        const int weekday = m_date.dayOfWeek() % 7; // Sunday first, as the name tables
        switch (count) {
        case 1:
            m_out += QString::number(m_date.day());
            break;
        case 2:
            m_out += number(m_date.day(), 2);
            break;
        case 3:
            m_out += QString::fromUtf16(ShortDayNames[weekday]);
            break;
        case 4:
            m_out += QString::fromUtf16(LongDayNames[weekday]);
            break;
        case 5:
            if (depth < 2)
                run(QString::fromUtf16(ShortDateFormat), depth + 1);
            break;
        // Six or more letters all give the long date.
        default:
            if (depth < 2)
                run(QString::fromUtf16(LongDateFormat), depth + 1);
            break;
        }
    }

    // The name tables are indexed by month minus one, which relies on formatDateTime having
    // refused invalid dates.
    void month(int count)
    {
        switch (count) {
        case 1:
            m_out += QString::number(m_date.month());
            break;
        case 2:
            m_out += number(m_date.month(), 2);
            break;
        case 3:
            m_out += QString::fromUtf16(ShortMonthNames[m_date.month() - 1]);
            break;
        default:
            m_out += QString::fromUtf16(LongMonthNames[m_date.month() - 1]);
            break;
        }
    }

    QDate m_date;
    QTime m_time;
    QString m_out;
    // True after an hour specifier until something other than a space, colon, quoted text or am/pm
    // mark follows.
    bool m_afterHour = false;
};

} // namespace

QString formatDateTime(const QString &pattern, const QDateTime &value)
{
    // Also protects the name lookups: an invalid QDate reports month 0, which would index before
    // the table.
    if (!value.isValid())
        return QString();
    Formatter formatter(value);
    formatter.run(pattern.isEmpty() ? QStringLiteral("c") : pattern, 0);
    return formatter.result();
}

} // namespace vh::text
