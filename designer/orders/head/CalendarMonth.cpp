/*
 * Lays out a month as a grid of day cells, then marks the days the server reports.
 * BuildCalendarMonth has to run before ApplyMonthAnswer, which finds cells by the dates stored in
 * them. AddMonthArguments writes the request for the same month and year.
 */
#include "designer/orders/head/CalendarMonth.h"

#include "designer/orders/sync/SyncXml.h"

#include <QLocale>
#include <tinyxml.h>

namespace {

constexpr int DaysInFiveWeeks = 35;

TCalendarCell *DayCell(TCalendarMonth &month, const QDate &date)
{
    // The validity test keeps a null date from matching the blank cells, whose dates are null as
    // well.
    for (TCalendarCell &cell : month.Cells)
        if (cell.Date.isValid() && cell.Date == date)
            return &cell;
    return nullptr;
}

} // namespace

TCalendarMonth BuildCalendarMonth(int month, int year, const QDate &selected)
{
    TCalendarMonth result;
    result.Month = month;
    result.Year = year;
    const QLocale locale;
    for (int column = 0; column < CalendarColumns; ++column)
        result.Cell(column, 0).Text = locale.dayName(column + 1, QLocale::ShortFormat);
    const QDate first(year, month, 1);
    // A month that does not exist yields the weekday names only, with Rows left at 0.
    if (!first.isValid())
        return result;
    const int weekday = first.dayOfWeek();
    const int days = first.daysInMonth();
    // 31 days from a Saturday need 31 + 6 - 1 = 36 places, hence 7 rows; from a Friday they need
    // 35 and fit in 6.
    result.Rows = days + weekday - 1 > DaysInFiveWeeks ? CalendarMaxRows : CalendarMaxRows - 1;
    for (int day = 1; day <= days; ++day) {
        // Zero-based place in the day grid: with the 1st on a Wednesday, 3 - 2 + 1 = 2, so column
        // 2 of row 1.
        const int position = weekday - 2 + day;
        TCalendarCell &cell = result.Cell(position % CalendarColumns, position / CalendarColumns + 1);
        cell.Text = QString::number(day);
        cell.Date = QDate(year, month, day);
        cell.Open = true;
        cell.Selected = cell.Date == selected;
    }
    return result;
}

QString CalendarCaption(int month, int year)
{
    return QLocale().standaloneMonthName(month, QLocale::LongFormat) + QLatin1Char(' ') + QString::number(year);
}

void StepMonth(int &month, int &year, int delta)
{
    // Starting from the 1st avoids any clipping to a shorter month.
    const QDate moved = QDate(year, month, 1).addMonths(delta);
    month = moved.month();
    year = moved.year();
}

QDate CalendarStartDate(const QString &editorText, const QDate &fallback)
{
    const QDate date = QLocale().toDate(editorText.trimmed(), QLocale::ShortFormat);
    return date.isValid() ? date : fallback;
}

void AddMonthArguments(TiXmlElement *arguments, int month, int year, const std::vector<int32_t> &groups)
{
    AddIntElement(arguments, QStringLiteral("Month"), month);
    AddIntElement(arguments, QStringLiteral("Year"), year);
    auto *list = new TiXmlElement("Groups");
    // The parent element owns the list from here on, so it is not deleted.
    arguments->LinkEndChild(list);
    for (int32_t group : groups)
        AddIntElement(list, QStringLiteral("Group"), group);
}

bool ApplyMonthAnswer(TCalendarMonth &month, const TiXmlElement *results)
{
    for (const TiXmlElement *day = results->FirstChildElement("Day"); day; day = day->NextSiblingElement("Day")) {
        const int32_t number = GetChildInt(day, QStringLiteral("N"));
        const QDate date(month.Year, month.Month, 1);
        if (number < 1 || !date.isValid() || number > date.daysInMonth())
            continue;
        TCalendarCell *cell = DayCell(month, QDate(month.Year, month.Month, number));
        if (!cell)
            continue;
        cell->Open = GetChildInt(day, QStringLiteral("Enable")) != 0;
        cell->Cause = GetChildText(day, QStringLiteral("Cause"));
    }
    return true;
}
