/*
 * Decides whether one criterion closes the day for an order. CheckCriterion first drops criteria
 * that do not concern the order, by material and then by matching row, next looks at closings by
 * hand, and last compares the load with the maximum. The helpers share material code 0, which
 * stands for a criterion not tied to one material.
 */
#include "libs/capacitygate/DayCriteria.h"

#include "platform/binary/Types.h"

namespace vh::capacitygate {

char MaterialCode(const QString &material)
{
    if (material == u"P")
        return 'P';
    if (material == u"W")
        return 'W';
    if (material == u"A")
        return 'A';
    return 0;
}

QString MaterialName(const QString &material)
{
    switch (MaterialCode(material)) {
    case 'P':
        return QStringLiteral("ПВХ");
    case 'W':
        return QStringLiteral("Дерево");
    case 'A':
        return QStringLiteral("Алюминий");
    default:
        return QStringLiteral("0");
    }
}

bool MaterialInList(char code, const char *materials, std::int32_t materialCount)
{
    if (materialCount <= 0)
        return false;
    // Code 0 matches any order that has at least one material; an order without materials was
    // turned away above.
    if (code == 0)
        return true;
    if (!materials)
        return false;
    for (std::int32_t i = 0; i < materialCount; ++i)
        if (materials[i] == code)
            return true;
    return false;
}

const TOrdDescrRow *FindOrdDescrRow(const TOrdDescr &rec, const QByteArray &name, char code)
{
    if (!rec.rows)
        return nullptr;
    for (std::int32_t i = 0; i < rec.CntRows; ++i) {
        const TOrdDescrRow &row = rec.rows[i];
        // Compares UTF-8 bytes, so case matters; rows with a null name are skipped.
        if (row.Name && name == row.Name && (code == 0 || row.Mat == code))
            return &row;
    }
    return nullptr;
}

std::optional<QString> CheckCriterion(const DayCriterion &criterion, const DateQuery &query)
{
    char code = MaterialCode(criterion.material);
    if (!MaterialInList(code, query.materials, query.materialCount))
        return std::nullopt;
    const TOrdDescrRow *row = FindOrdDescrRow(*query.rec, criterion.parName.toUtf8(), code);
    if (!row)
        return std::nullopt;
    double value = row->Val;
    if (value == -1.0 || value == 0.0)
        return std::nullopt;

    // The order decides which reason is shown: material before group, group before the single
    // criterion.
    if (query.checkHandClosed) {
        if (criterion.mtrlHndlClosed == 1)
            return QStringLiteral("День закрыт вручную по материалу: ") + MaterialName(criterion.material);
        if (criterion.grpHndlClosed == 1)
            return QStringLiteral("День закрыт вручную");
        if (criterion.hndlClosed == 1)
            return QStringLiteral("День закрыт вручную по критерию: ") + criterion.parDescr;
    }
    // Each count is widened before adding, so the sum is not formed in 64-bit integers. With 40
    // made, 50 planned and a maximum of 100, an order value of 10 gives exactly 100 and fits,
    // while 11 closes the day.
    Extended load = static_cast<Extended>(criterion.factVal) + value + static_cast<Extended>(criterion.planVal);
    if (load > static_cast<Extended>(criterion.maxVal))
        return QStringLiteral("Превышен критерий: ") + criterion.parDescr;
    return std::nullopt;
}

} // namespace vh::capacitygate
