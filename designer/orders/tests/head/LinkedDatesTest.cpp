/*
 * Checks the arithmetic that links a make date to an unload date, counted in three periods a day,
 * and the events that apply it. The first test takes the two directions by themselves, UnloadAfter
 * going forward and MakeBefore going back. The second feeds whole sets of stage dates through
 * ApplyDateEvent, where an edit of one side normally derives the other, but in production may
 * correct the edited side itself.
 */
#include "designer/orders/head/LinkedDates.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t D = 45000;
constexpr int32_t InProduction = 1100;

} // namespace

TEST(LinkedDates, PeriodsAreCountedAcrossDays)
{
    struct Case {
        const char *what;
        TDatedPeriod from;
        // The number of periods between making and unloading. From {D, 3} seven periods forward
        // end at {D + 3, 1}. Seven back end at {D - 2, 2}, because the count must round down
        // across the day boundary and not towards zero.
        int32_t fab;
        // A missing or out-of-range period counts as 3 going forward, so one period later is
        // already the next day.
        TDatedPeriod unload; // UnloadAfter(from)
        // Going back, the same missing period counts as 1, so one period earlier is period 3 of
        // the day before.
        TDatedPeriod make;   // MakeBefore(from)
    } cases[] = {
        {"period 1, one period", {D, 1}, 1, {D, 2}, {D - 1, 3}},
        {"period 2, one period", {D, 2}, 1, {D, 3}, {D, 1}},
        {"period 3, one period", {D, 3}, 1, {D + 1, 1}, {D, 2}},
        {"period 1, three periods", {D, 1}, 3, {D + 1, 1}, {D - 1, 1}},
        {"period 2, two periods", {D, 2}, 2, {D + 1, 1}, {D - 1, 3}},
        {"period 3, seven periods", {D, 3}, 7, {D + 3, 1}, {D - 2, 2}},
        {"no period", {D, 0}, 1, {D + 1, 1}, {D - 1, 3}},
        {"period out of range", {D, 9}, 1, {D + 1, 1}, {D - 1, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UnloadAfter(c.from, c.fab), c.unload);
        EXPECT_EQ(MakeBefore(c.from, c.fab), c.make);
    }
}

TEST(LinkedDates, EventsMoveTheOtherSide)
{
    struct Case {
        const char *what;
        // The members run as make date, ready period, unload date, unload period, state and a
        // ready flag. An empty date is {}, an empty period 0.
        TStageDates dates;
        TDateEvent event;
        int32_t fab;
        bool linked;
        // A derived side gets both date and period, while an empty period on the edited side stays
        // 0. In production a date that leaves enough room is kept: {D + 4, 2} stands, but {D, 1}
        // against a make date of {D, 3} moves to {D + 1, 1}.
        TStageDates expected;
    } cases[] = {
        {"ready 3 and one period", {D, 3, {}, 0, 0, false}, TDateEvent::MakeDate, 1, true, {D, 3, D + 1, 1, 0, false}},
        {"ready 1 and three periods",
         {D, 1, {}, 0, 0, false},
         TDateEvent::ReadyPeriod,
         3,
         true,
         {D, 1, D + 1, 1, 0, false}},
        {"ready 2 and two periods", {D, 2, {}, 0, 0, false}, TDateEvent::MakeDate, 2, true, {D, 2, D + 1, 1, 0, false}},
        {"unload 1 back one period",
         {{}, 0, D, 1, 0, false},
         TDateEvent::UnloadDate,
         1,
         true,
         {D - 1, 3, D, 1, 0, false}},
        {"unload 2 back one period",
         {{}, 0, D, 2, 0, false},
         TDateEvent::UnloadPeriod,
         1,
         true,
         {D, 1, D, 2, 0, false}},
        {"empty ready period counts as 3",
         {D, 0, {}, 0, 0, false},
         TDateEvent::MakeDate,
         1,
         true,
         {D, 0, D + 1, 1, 0, false}},
        {"empty unload period counts as 1",
         {{}, 0, D, 0, 0, false},
         TDateEvent::UnloadDate,
         1,
         true,
         {D - 1, 3, D, 0, 0, false}},
        {"dates not linked", {D, 3, {}, 0, 0, false}, TDateEvent::MakeDate, 1, false, {D, 3, {}, 0, 0, false}},
        {"a make date event without a make date",
         {{}, 3, D, 2, 0, false},
         TDateEvent::MakeDate,
         1,
         true,
         {{}, 3, D, 2, 0, false}},
        {"producing: an unload date too early is pushed back",
         {D, 3, D, 1, InProduction, false},
         TDateEvent::UnloadDate,
         1,
         true,
         {D, 3, D + 1, 1, InProduction, false}},
        {"producing: a later unload date stays",
         {D, 3, D + 4, 2, InProduction, false},
         TDateEvent::UnloadDate,
         1,
         true,
         {D, 3, D + 4, 2, InProduction, false}},
        {"producing: a make date too late for the unload date is pulled back",
         {D, 2, D, 2, InProduction, false},
         TDateEvent::MakeDate,
         1,
         true,
         {D, 1, D, 2, InProduction, false}},
        {"ready: the gap is kept, nothing derived",
         {D, 1, D + 5, 1, 0, true},
         TDateEvent::MakeDate,
         1,
         true,
         {D, 1, D + 5, 1, 0, true}},
        {"producing without a make date: nothing derived",
         {{}, 0, D, 1, InProduction, false},
         TDateEvent::UnloadDate,
         1,
         true,
         {{}, 0, D, 1, InProduction, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TStageDates dates = c.dates;
        // The return value must tell whether anything moved. The call works on a copy, so the case
        // still holds the dates from before the event.
        EXPECT_EQ(ApplyDateEvent(dates, c.event, c.fab, c.linked), !(c.dates == c.expected));
        EXPECT_EQ(dates, c.expected);
    }
}
