/*
 * Checks the month grid of the calendar: placing days under their weekdays, stepping between
 * months, choosing the start date from a text, and exchanging open days with the server as XML. A
 * grid is built first with all its days open; the server's answer is then applied to it and closes
 * some. Row 0 holds the weekday names, so weeks start at row 1, with Monday in column 0.
 */
#include "designer/orders/head/CalendarMonth.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <tinyxml.h>

namespace {

// The day numbers of a grid row, "" for empty cells.
std::vector<QString> RowTexts(const TCalendarMonth &month, int row)
{
    std::vector<QString> texts;
    for (int column = 0; column < CalendarColumns; ++column)
        texts.push_back(month.Cell(column, row).Text);
    return texts;
}

} // namespace

TEST(CalendarMonth, DaysLieInTheirWeekdayColumns)
{
    struct Case {
        const char *what;
        int month, year;
        // Includes the heading row and never falls below six in these cases. March 2031 starts in
        // column 5, and 5 + 31 = 36 cells need six weeks, so seven rows; its last day is cell 35,
        // which is column 0 of row 6.
        int rows;
        int firstColumn;
        int lastColumn, lastRow;
    } cases[] = {
        {"28 days from a Monday still has six rows", 2, 2027, 6, 0, 6, 4},
        {"March 2031 from a Saturday needs seven", 3, 2031, 7, 5, 0, 6},
        {"31 days from a Friday fit in five weeks", 1, 2027, 6, 4, 6, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TCalendarMonth month = BuildCalendarMonth(c.month, c.year, QDate(c.year, c.month, 3));
        EXPECT_EQ(month.Rows, c.rows);
        EXPECT_EQ(month.Cell(c.firstColumn, 1).Text, "1");
        EXPECT_EQ(month.Cell(c.firstColumn, 1).Date, QDate(c.year, c.month, 1));
        const int days = QDate(c.year, c.month, 1).daysInMonth();
        EXPECT_EQ(month.Cell(c.lastColumn, c.lastRow).Text, QString::number(days));
        EXPECT_EQ(month.Cell(c.lastColumn, c.lastRow).Date, QDate(c.year, c.month, days));
        // Summed over the whole grid, so an empty cell marked open or selected would also show.
        int open = 0, selected = 0;
        for (const TCalendarCell &cell : month.Cells) {
            open += cell.Open;
            selected += cell.Selected;
        }
        EXPECT_EQ(open, days);
        EXPECT_EQ(selected, 1);
        EXPECT_EQ(month.Cell(0, 0).Text, QLocale().dayName(1, QLocale::ShortFormat));
    }
    const TCalendarMonth february = BuildCalendarMonth(2, 2027, QDate());
    // 28 days from a Monday fill only rows 1 to 4.
    EXPECT_EQ(RowTexts(february, 5), std::vector<QString>(7)) << "the fifth week row stays empty";
}

TEST(CalendarMonth, MonthsStepAcrossTheYear)
{
    struct Case {
        int month, year, delta, expectedMonth, expectedYear;
    } cases[] = {{1, 2025, -1, 12, 2024}, {12, 2025, 1, 1, 2026}, {6, 2025, 1, 7, 2025}};
    for (const Case &c : cases) {
        int month = c.month, year = c.year;
        // Changes month and year in place: 1/2025 with -1 becomes 12/2024.
        StepMonth(month, year, c.delta);
        EXPECT_EQ(std::pair(month, year), std::pair(c.expectedMonth, c.expectedYear));
    }
}

TEST(CalendarMonth, TheStartDateFallsBackOnABadText)
{
    const QDate fallback(2026, 12, 24);
    // Written in the current locale's short format, so the test does not depend on the date order
    // of the machine.
    const QString shown = QLocale().toString(QDate(2026, 3, 5), QLocale::ShortFormat);
    for (const QString &text : {QString(), QStringLiteral("31.02.x"), QStringLiteral("  ")})
        EXPECT_EQ(CalendarStartDate(text, fallback), fallback) << text.toStdString();
    EXPECT_EQ(CalendarStartDate(shown, fallback), QDate(2026, 3, 5));
}

TEST(CalendarMonth, TheServerClosesDaysWithTheirCauses)
{
    TCalendarMonth month = BuildCalendarMonth(3, 2031, QDate());
    TiXmlDocument answer;
    // Only day 4 is to be closed. Day 5 is enabled, 32 lies outside the month and "x" is no
    // number; such entries are skipped without failing the whole answer.
    answer.Parse("<Results><Day><N>4</N><Enable>0</Enable><Cause>full</Cause></Day>"
                 "<Day><N>5</N><Enable>1</Enable></Day><Day><N>32</N><Enable>0</Enable></Day>"
                 "<Day><N>x</N><Enable>0</Enable></Day></Results>");
    ASSERT_TRUE(ApplyMonthAnswer(month, answer.RootElement()));
    int closed = 0;
    // Empty cells are not open either, so the valid date keeps them out of the count.
    for (const TCalendarCell &cell : month.Cells)
        closed += cell.Date.isValid() && !cell.Open;
    EXPECT_EQ(closed, 1);
    // Day 4 is cell 5 + 3 = 8, hence column 1 of the second week.
    const TCalendarCell &fourth = month.Cell(1, 2); // 1 March 2031 is a Saturday
    EXPECT_EQ(fourth.Date, QDate(2031, 3, 4));
    EXPECT_FALSE(fourth.Open);
    EXPECT_EQ(fourth.Cause, "full");

    TiXmlElement arguments("Arguments");
    AddMonthArguments(&arguments, 3, 2031, {2, 3});
    TiXmlPrinter printer;
    // Stream printing leaves out line breaks and indents, so the text can be compared as one
    // string.
    printer.SetStreamPrinting();
    arguments.Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              "<Arguments><Month>3</Month><Year>2031</Year><Groups><Group>2</Group><Group>3</Group></Groups>"
              "</Arguments>");
}
