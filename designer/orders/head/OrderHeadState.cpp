/*
 * Flattens the form's values into a plain snapshot of numbers and texts, and compares two
 * snapshots field by field. TakeHeadState writes into a state it is given, so what the form leaves
 * out survives from the earlier contents.
 */
#include "designer/orders/head/OrderHeadState.h"

void TakeHeadState(const TOrderHeadValues &values, TOrderHeadState &state)
{
    // A state that starts as a copy of an older snapshot shows no difference when a date is merely
    // missing from the form.
    if (values.MakeDay)
        state.MakeDay = *values.MakeDay;
    if (values.UnloadDay)
        state.UnloadDay = *values.UnloadDay;
    state.ReadyPeriod = values.ReadyPeriod;
    state.FIO = values.FIO;
    state.KontaktData = values.KontaktData;
    state.KontaktNote = values.KontaktNote;
    state.OwnCar = values.OwnCar ? 1 : 0;
    state.Address = values.Address;
    state.DeliveryTime = values.DeliveryTime;
    state.UnloadPeriod = values.UnloadPeriod;
    state.District = values.RegionId;
    state.Loading = values.Loading ? 1 : 0;
    state.Unloading = values.Unloading ? 1 : 0;
    state.Floor = values.FloorNumber();
    state.ProvDeal = values.ProvDeal;
    state.Note1 = values.Note1;
    state.Note2 = values.Note2;
    state.Note3 = values.Note3;
    state.IsWhite = values.IsWhite ? 1 : 0;
    // The last row of a material wins and other letters are skipped. A single row P with 3
    // windows, 1 of them non-standard, sets PTotal 3 and PNonStandard 1 and leaves the W and A
    // pairs alone.
    for (const TStageWinNum &row : values.WinNums) {
        if (row.Material == 'P') {
            state.PTotal = row.Count;
            state.PNonStandard = row.NonStandard;
        } else if (row.Material == 'W') {
            state.WTotal = row.Count;
            state.WNonStandard = row.NonStandard;
        } else if (row.Material == 'A') {
            state.ATotal = row.Count;
            state.ANonStandard = row.NonStandard;
        }
    }
}

bool HeadStateDiffers(const TOrderHeadState &a, const TOrderHeadState &b) { return !(a == b); }
