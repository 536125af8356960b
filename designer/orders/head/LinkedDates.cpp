#include "designer/orders/head/LinkedDates.h"

namespace {

constexpr int32_t PeriodsPerDay = 3;
// Stages from this state on are in production.
constexpr int32_t FirstProducingState = 1100;

int32_t PeriodOr(int32_t period, int32_t fallback)
{
    return period >= 1 && period <= PeriodsPerDay ? period : fallback;
}

// Periods counted from the first period of day 0, back to a date and a period; floor division
// keeps a count before day 0 on the day before.
TDatedPeriod FromPeriodCount(int32_t day, int32_t count)
{
    int32_t days = count / PeriodsPerDay;
    int32_t rest = count % PeriodsPerDay;
    if (rest < 0) {
        rest += PeriodsPerDay;
        --days;
    }
    return {day + days, rest + 1};
}

bool IsMakeSide(TDateEvent event) { return event == TDateEvent::MakeDate || event == TDateEvent::ReadyPeriod; }

bool IsFree(const TStageDates &dates) { return dates.StateId < FirstProducingState && !dates.IsReady; }

} // namespace

TDatedPeriod UnloadAfter(const TDatedPeriod &make, int32_t fabPeriod)
{
    return FromPeriodCount(make.Day, PeriodOr(make.Period, PeriodsPerDay) - 1 + fabPeriod);
}

TDatedPeriod MakeBefore(const TDatedPeriod &unload, int32_t fabPeriod)
{
    return FromPeriodCount(unload.Day, PeriodOr(unload.Period, 1) - 1 - fabPeriod);
}

bool DeriveOtherDate(TStageDates &dates, TDateEvent event, int32_t fabPeriod)
{
    if (!IsFree(dates))
        return false;
    const TStageDates before = dates;
    if (IsMakeSide(event)) {
        if (!dates.MakeDay)
            return false;
        const TDatedPeriod unload = UnloadAfter({*dates.MakeDay, dates.ReadyPeriod}, fabPeriod);
        dates.UnloadDay = unload.Day;
        dates.UnloadPeriod = unload.Period;
    } else {
        if (!dates.UnloadDay)
            return false;
        const TDatedPeriod make = MakeBefore({*dates.UnloadDay, dates.UnloadPeriod}, fabPeriod);
        dates.MakeDay = make.Day;
        dates.ReadyPeriod = make.Period;
    }
    return !(dates == before);
}

bool KeepDateGap(TStageDates &dates, TDateEvent event, int32_t fabPeriod)
{
    if (!dates.MakeDay || !dates.UnloadDay)
        return false;
    const TDatedPeriod make{*dates.MakeDay, PeriodOr(dates.ReadyPeriod, PeriodsPerDay)};
    const TDatedPeriod unload{*dates.UnloadDay, PeriodOr(dates.UnloadPeriod, 1)};
    if (IsMakeSide(event)) {
        // The make side was changed: it may not come too late for the unload date.
        const TDatedPeriod latest = MakeBefore(unload, fabPeriod);
        if (latest.Day < make.Day || (latest.Day == make.Day && latest.Period < make.Period)) {
            dates.MakeDay = latest.Day;
            dates.ReadyPeriod = latest.Period;
            return true;
        }
    } else {
        // The unload side was changed: it may not come too early after the make date.
        const TDatedPeriod earliest = UnloadAfter(make, fabPeriod);
        if (earliest.Day > unload.Day || (earliest.Day == unload.Day && unload.Period < earliest.Period)) {
            dates.UnloadDay = earliest.Day;
            dates.UnloadPeriod = earliest.Period;
            return true;
        }
    }
    return false;
}

bool ApplyDateEvent(TStageDates &dates, TDateEvent event, int32_t fabPeriod, bool datesLinked)
{
    if (!datesLinked)
        return false;
    if (event == TDateEvent::MakeDate && !dates.MakeDay)
        return false;
    if (event == TDateEvent::UnloadDate && !dates.UnloadDay)
        return false;
    // A missing make side is derived rather than kept apart (DeriveOtherDate still leaves a
    // producing stage alone).
    const bool makeSideMissing = (event == TDateEvent::UnloadDate && !dates.MakeDay) ||
                                 (event == TDateEvent::UnloadPeriod && dates.ReadyPeriod == 0);
    if ((makeSideMissing || dates.StateId < FirstProducingState) && !dates.IsReady)
        return DeriveOtherDate(dates, event, fabPeriod);
    return KeepDateGap(dates, event, fabPeriod);
}
