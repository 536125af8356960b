#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "libs/capacitygate/DateQuery.h"

// The comparison of one production-day criterion with the order's quantities.
namespace vh::capacitygate {

// One row of the procedure k_close_capacitygate: a criterion of the day with its load.
struct DayCriterion {
    QString parName;  // matched against the names of the order's rows
    QString parDescr{}; // shown in the reasons
    QString material{}; // "P", "W", "A"; anything else applies to every material
    int hndlClosed = 0;
    std::int64_t factVal = 0;
    std::int64_t planVal = 0;
    std::int64_t maxVal = 0;
    int grpHndlClosed = 0;
    int mtrlHndlClosed = 0;
};

// 'P', 'W' or 'A' for exactly these texts; 0 for any other.
char MaterialCode(const QString &material);
// "ПВХ", "Дерево", "Алюминий"; "0" for any other text.
QString MaterialName(const QString &material);

// A criterion counts only for an order with materials: one of material code 0, or of a
// material among the order's letters.
bool MaterialInList(char code, const char *materials, std::int32_t materialCount);

// The first order row with exactly this name and, unless code is 0, this material letter.
const TOrdDescrRow *FindOrdDescrRow(const TOrdDescr &rec, const QByteArray &name, char code);

// Why the criterion closes the day for the order, or nothing when the order fits. Criteria
// that do not concern the order (other material, no such row, value 0 or -1) never close it.
std::optional<QString> CheckCriterion(const DayCriterion &criterion, const DateQuery &query);

} // namespace vh::capacitygate
