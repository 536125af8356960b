#pragma once
#include "designer/orders/montage/MntgStore.h"

#include <vector>

namespace vh::db {
class DataSet;
}

// The installable additional items of the order as element records (group 3) of the
// installation: one per article and size, its count summed over the lines. Glass lines never
// count; a line counts when the installation has an operation for its article (table 2 for nets,
// 1 for any other item). New records go to the end; the items' current line is kept.
void CollectInstallationItems(vh::db::DataSet &items, TMntgStore &montage, std::vector<MontageInputRec> &records);
