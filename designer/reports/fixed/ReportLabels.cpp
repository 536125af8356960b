/*
 * Looks each label up by name at every access, so a name the template lacks is skipped instead of
 * raising an error.
 */
#include "designer/reports/fixed/ReportLabels.h"

#include "designer/reports/engine/Report.h"

void SetReportText(const TReport &report, const QString &name, const QString &text)
{
    if (auto *label = report.FindObject<TReportText>(name))
        label->SetText(text);
}

QString ReportText(const TReport &report, const QString &name)
{
    const auto *label = report.FindObject<TReportText>(name);
    return label ? label->Text() : QString();
}
