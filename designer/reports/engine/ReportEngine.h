#pragma once
#include "designer/reports/engine/PreparedReport.h"
#include "designer/reports/engine/ReportExpression.h"
#include "designer/reports/engine/ReportTemplate.h"

#include <functional>
#include <vector>

class TReport;
struct TBandEvents;

// Lays a template out over the report's data: bands stacked down the page from the top margin,
// a page footer kept free at the bottom, a new page (with page header and column header again)
// when a band does not fit, groups opened and closed as their condition changes.
class TReportEngine : public TExpressionContext {
public:
    using EventLookup = std::function<const TBandEvents *(const QString &bandName)>;
    TReportEngine(const TReportTemplate &reportTemplate, TReport &report, EventLookup events);

    // totalPages: the count of a first pass, -1 when unknown.
    TPreparedReport Run(int totalPages);

    // TExpressionContext
    QVariant FieldValue(const QString &alias, const QString &field) override;
    QVariant VariableValue(const QString &name) override;
    QVariant CallFunction(const QString &name, const QVariantList &args) override;
    QVariant AggregateValue(int index) override;

private:
    struct Aggregate {
        double Sum = 0;
        int Count = 0;
    };

    void StartPage(bool first);
    void EndPage(bool last);
    void NewPage();
    double BodyBottom() const;
    bool PrintBand(TReportBand *band);
    void PrintFurniture(TReportBand *band);
    void PrintSection(const TReportSection &section);
    void PrintData(TReportBand &band, const std::vector<const TReportGroup *> &groups);
    void PrintRecord(TReportBand &band, int line);
    bool KeysMatch(const TReportBand &band);
    std::vector<TPreparedItem> Layout(TReportBand &band, double &height);
    void Accumulate(const TReportBand &band);
    void ResetAggregates(const TReportBand &band);

    const TReportTemplate &FTemplate;
    TReport &FReport;
    EventLookup FEvents;
    TPreparedReport FResult;
    std::vector<Aggregate> FAggregates;
    std::vector<int> FLines; // record numbers of the data bands being printed
    int FPage = 0;
    int FTotalPages = -1;
    double FY = 0;
    double FContentTop = 0;
    bool FInFurniture = false;
};
