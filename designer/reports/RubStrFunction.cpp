#include "designer/reports/RubStrFunction.h"

#include "designer/reports/AmountInWords.h"

QVariant RubStrUserFunction(const QString &name, const QVariantList &params)
{
    if (name != u"RUBSTR" || params.isEmpty())
        return QString();
    // Kopecks are dropped, not rounded up, and the whole amount keeps its full range.
    return WholeAmountInWords(params.first().toDouble(), params.value(1).toString());
}
