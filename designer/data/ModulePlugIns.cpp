/*
 * Merges price items by supplier, so repeated amounts add up in one entry.
 */
#include "designer/data/ModulePlugIns.h"

void AddPriceItem(int32_t id, QVector<TPriceItem> &list, double amount)
{
    for (TPriceItem &item : list)
        if (item.id == id) {
            item.amount += amount;
            return;
        }
    list.append(TPriceItem{amount, id});
}
