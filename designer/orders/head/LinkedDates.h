#pragma once
#include <cstdint>
#include <optional>

// The make and unload dates of a stage, linked by the factory's production time counted in day
// periods (the READYTIME ids 1 to 3). Dates are whole day numbers.

// A date with its day period; Period 0 is none.
struct TDatedPeriod {
    int32_t Day = 0;
    int32_t Period = 0;
    bool operator==(const TDatedPeriod &) const = default;
};

// The unload date and period that lie fabPeriod periods after the make date and its ready period
// (no period or one outside 1 to 3 counts as 3).
TDatedPeriod UnloadAfter(const TDatedPeriod &make, int32_t fabPeriod);
// The make date and period that lie fabPeriod periods before the unload date and its period (no
// period or one outside 1 to 3 counts as 1).
TDatedPeriod MakeBefore(const TDatedPeriod &unload, int32_t fabPeriod);

// The stage's dates as the order form shows them, with what decides how they may move.
struct TStageDates {
    std::optional<int32_t> MakeDay;
    int32_t ReadyPeriod = 0;
    std::optional<int32_t> UnloadDay;
    int32_t UnloadPeriod = 0;
    int32_t StateId = 0;
    bool IsReady = false;
    bool operator==(const TStageDates &) const = default;
};

// The side the user changed: its date (a drop-down closed) or its period.
enum class TDateEvent { MakeDate, UnloadDate, ReadyPeriod, UnloadPeriod };

// Derives the other side from the changed one (a stage that is neither producing nor ready).
// Returns whether the dates changed.
bool DeriveOtherDate(TStageDates &dates, TDateEvent event, int32_t fabPeriod);
// Keeps the changed side the production time away from the other, which stays (both dates set):
// a make date too late or an unload date too early moves back. Returns whether the dates changed.
bool KeepDateGap(TStageDates &dates, TDateEvent event, int32_t fabPeriod);
// The order form's handler of an event: nothing unless the dates are linked and the changed side
// has a date; otherwise DeriveOtherDate for a free stage, KeepDateGap for one in production or
// ready. Returns whether the dates changed.
bool ApplyDateEvent(TStageDates &dates, TDateEvent event, int32_t fabPeriod, bool datesLinked);
