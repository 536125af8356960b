#pragma once
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class TiXmlElement;

// The production calendar's month: a grid of 7 columns (Monday first) by 7 rows, the weekday
// names in row 0 and the days in rows 1 to 6, with the days the server reports as closed.

struct TCalendarCell {
    QString Text;
    QDate Date; // null outside the month and in the weekday row
    bool Open = false;
    QString Cause;
    bool Selected = false;
};

inline constexpr int CalendarColumns = 7;
inline constexpr int CalendarMaxRows = 7;

struct TCalendarMonth {
    int Month = 0;
    int Year = 0;
    int Rows = 0; // 6 or 7, the weekday row included
    std::array<TCalendarCell, CalendarColumns * CalendarMaxRows> Cells;

    TCalendarCell &Cell(int column, int row) { return Cells[row * CalendarColumns + column]; }
    const TCalendarCell &Cell(int column, int row) const { return Cells[row * CalendarColumns + column]; }
};

// The month with every day open and the selected date marked; the weekday row holds the locale's
// short day names.
TCalendarMonth BuildCalendarMonth(int month, int year, const QDate &selected);
// The locale's long month name, a blank and the year.
QString CalendarCaption(int month, int year);
// One month back (delta -1) or on (+1), crossing the year.
void StepMonth(int &month, int &year, int delta);
// The date the calendar starts at: the editor's text read as a short-format date, or the default.
QDate CalendarStartDate(const QString &editorText, const QDate &fallback);

// Appends Month, Year and Groups (one Group per id) to the arguments of "ShowMonth".
void AddMonthArguments(TiXmlElement *arguments, int month, int year, const std::vector<int32_t> &groups);
// Takes the answer's Day elements (N, Enable, Cause); a day that is no date of the month is
// skipped. Always true: days the answer does not name stay open.
bool ApplyMonthAnswer(TCalendarMonth &month, const TiXmlElement *results);
