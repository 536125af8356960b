#include "dealersync/PackageContents.h"

#include "dealersync/DealerExport.h"
#include "platform/text/Encoding.h"
#include "platform/zip/Archive.h"

#include <QRegularExpression>

namespace vh::dealersync {

zip::Archive OpenPackage(const QByteArray &bytes, const QByteArray &password)
{
    try {
        zip::Archive package(bytes, zip::NameCodePage::Cp866, password);
        // The directory is read now: a wrong password shows here, before anything is offered.
        package.extract(QString::fromLatin1(TablesEntry));
        return package;
    } catch (const zip::WrongPassword &) {
        throw PackageError("Пакет записан с другим паролем: пароль пакетов в настройках не подходит к нему");
    } catch (const zip::Error &) {
        throw PackageError();
    }
}

TPackageContents ReadPackageContents(const zip::Archive &package)
{
    TPackageContents contents;
    try {
        const QString text = text::fromCp1251(package.extract(QString::fromLatin1(TablesEntry)));
        for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts)) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            contents.Tables.append({line.left(eq), line.mid(eq + 1).section(QLatin1Char(','), 0, 0)});
        }
        for (const zip::EntryInfo &entry : package.entries()) {
            if (!entry.name.contains(QLatin1Char('.')))
                contents.TableEntries.append(entry.name);
            else if (entry.name.endsWith(QLatin1String(".sql"), Qt::CaseInsensitive))
                contents.Scripts.append(entry.name);
            else if (entry.name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
                contents.Programs.append(entry.name);
        }
    } catch (const zip::Error &) {
        throw PackageError();
    }
    return contents;
}

} // namespace vh::dealersync
