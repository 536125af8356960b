/*
 * Turns the template files of a folder into a sorted list of document names, and builds the menu
 * entry that ties such a name to its template's path.
 */
#include "designer/ui/ReportTemplates.h"
#include "designer/reports/fixed/KomercReport.h"

#include <QDir>
#include <algorithm>

TDocMenuItem::TDocMenuItem(const QString &name, const QString &templatePath, QObject *parent)
    : TDocumentItem(name, parent), TemplatePath(templatePath)
{
    setObjectName(QStringLiteral("DocMenuItem"));
}

QStringList ReportTemplateNames(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    // QDir matches name filters without regard to case by default, so "Offer.VHREP" is found too.
    // The suffix is then cut by its length, 6 characters, which leaves "Offer".
    dir.setNameFilters({QStringLiteral("*") + ReportTemplateSuffix});
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    QStringList names;
    for (const QString &file : dir.entryList())
        // The composition report's template binds that report's datasets: no document of its own.
        if (const QString name = file.chopped(ReportTemplateSuffix.size());
            name.compare(KomercTemplateName, Qt::CaseInsensitive) != 0)
            names << name;
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}
