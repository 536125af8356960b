/*
 * Appends to both parallel arrays together, so one index serves both.
 */
#include "designer/util/PosList.h"

void PosListAdd(TPosList *list, double value, int32_t ptr)
{
    if (!list)
        return;
    list->Values.append(value);
    list->Ptrs.append(ptr);
}
