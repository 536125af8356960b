#pragma once
#include "designer/reports/forms/DocumentItem.h"

#include <QString>
#include <QStringList>

// A report template entry of the "Документы" menu; its click runs the template (a command, so it
// stays disabled until the document run handles it).
class TDocMenuItem : public TDocumentItem {
    Q_OBJECT
public:
    TDocMenuItem(const QString &name, const QString &templatePath, QObject *parent);
    const QString TemplatePath;
};

// The report templates of folder ("*.vhrep" files, of any case), each without its extension,
// sorted by name without regard to case, the composition report's own template left out. None for
// an empty folder name.
QStringList ReportTemplateNames(const QString &folder);

inline const QString ReportTemplateSuffix = QStringLiteral(".vhrep");
