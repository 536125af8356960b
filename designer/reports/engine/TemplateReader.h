#pragma once
#include "designer/reports/engine/ReportTemplate.h"

#include <QByteArray>
#include <memory>

// The names a template may use: the report's dataset aliases and registered functions.
class TTemplateNames {
public:
    virtual ~TTemplateNames() = default;
    virtual bool HasDataSet(const QString &alias) const = 0;
    virtual bool FunctionArity(const QString &name, int &minArgs, int &maxArgs) const = 0;
};

// Reads a template file's text (UTF-8 XML, Templates.md); throws TTemplateError with the line and
// the reason for anything it does not know or cannot use.
std::unique_ptr<TReportTemplate> ReadReportTemplate(const QByteArray &text, const TTemplateNames &names);

// A template that the editor starts from when the file does not exist yet.
QString ReportTemplateSkeleton(const QString &name);
