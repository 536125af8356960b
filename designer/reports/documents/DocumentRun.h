#pragma once
#include "designer/reports/documents/DocumentSource.h"

#include <QString>

// One document: a report template filled with the open order or offer. The run recalculates the
// order, makes a report data module of its own, fills its datasets from the source and hands the
// report to the output, which previews or prints it; the module is gone when the run ends.
class TDocumentRun {
public:
    TDocumentRun(TDocumentSource &source, TDocumentOutput &output);

    // Runs the template of that name; preview previews, otherwise it prints directly. False when
    // nothing was shown: no document open, the purchase-price question cancelled, or the
    // recalculation refused or failed.
    bool Run(const QString &reportName, const QString &templatePath, bool preview);

private:
    TDocumentSource &FSource;
    TDocumentOutput &FOutput;
};

// The texts of the purchase-price question.
inline const QString PurchasePriceQuestion =
    QStringLiteral("Внимание!\nОтчет будет выведен в закупочных ценах!\nДа - продолжить работу\nНет - вывести "
                   "отчет в продажных ценах");
