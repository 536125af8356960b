#pragma once
#include "designer/reports/engine/Report.h"
#include "platform/dataset/MemDataSet.h"

#include <QString>

class TDocumentSource;
class TDocumentOutput;

// "Состав заказа(предложения)", the composition of the open order or offer: a row per
// construction of every position with its picture, profile system, colour, hardware and prices
// (KomWins), its glass units (KomPack) and its sashes' additional kits (KomCompl), both keyed by
// the construction's ROW, the additional items (KomDops), and the customer's and seller's data
// as typed variables.
class TKomercReport {
public:
    TKomercReport();
    TKomercReport(const TKomercReport &) = delete;
    TKomercReport &operator=(const TKomercReport &) = delete;

    // Empties the datasets and fills them and the variables from the open order or offer; false,
    // touching nothing, when neither is open.
    bool Fill(TDocumentSource &source);
    // Loads the template, fills and previews; false, showing nothing, without an open document.
    bool Run(TDocumentSource &source, TDocumentOutput &output, const QString &templatePath);

    vh::db::MemDataSet KomWins, KomPack, KomCompl, KomDops;
    TReport frxKomerc;
};

inline const QString KomercReportTitle = QStringLiteral("Состав заказа(предложения)");
// The template's name in the reports folder; the documents menu leaves it out, as it binds the
// datasets of this report and not the document run's.
inline const QString KomercTemplateName = QStringLiteral("Коммерческое предложение");
