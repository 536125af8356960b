#pragma once
#include "catalog/materials/ProfileDialogData.h"
#include "platform/binary/Types.h"
#include "platform/db/Value.h"

#include <utility>
#include <vector>

class TDM;

// What the profile commands of the main window compute, without widgets.

// The add-profile dialog's lists from the main data module: the cost groups, "Нет" and the sale
// coefficient sets, the purposes with their IDs; "Конструктив" clear, "Печатать в накладной" set.
TAddProfRequest AddProfRequest(TDM &dm);

// The PROFILE fields of one new row of the dialog's answer in one colour; texts that are not
// numbers give 0. SYS is profSys when the row is bound to the current system.
std::vector<std::pair<const char *, vh::db::Value>>
NewProfileFields(const TAddProfRequest &request, const TAddProfResult &answer, int32_t colorId, int32_t profSys);

// Appends and posts one PROFILE row per ticked colour of the current system, in the order of the
// module's colours, then commits TrW.
void AppendNewProfiles(TDM &dm, const TAddProfRequest &request, const TAddProfResult &answer);

// The sale price (purchase × k + b) × factor + addend in fixed-point money: k, factor and addend
// rounded to four decimals, each product's remainder dropped.
vh::Currency SalePrice(vh::Currency purchase, double k, vh::Currency b, double factor, double addend);
