#pragma once
#include <QString>

class TReport;

// The plain text of the report's text object of that name, when its template has one: what the
// reports' handlers fill their labels with.
void SetReportText(const TReport &report, const QString &name, const QString &text);
// The text of the report's text object of that name; empty without one.
QString ReportText(const TReport &report, const QString &name);
