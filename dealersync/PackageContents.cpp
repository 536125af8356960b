/*
 * Turns the bytes of a package into lists that an import can work through. OpenPackage checks
 * password and encryption, ReadPackageContents then sorts the entry names and parses the table
 * list, and ImportableTables holds that list against the settings. ScriptHeads reads the scripts
 * named by the contents. Archive errors become PackageError in the first two, but pass unchanged
 * out of ScriptHeads.
 */
#include "dealersync/PackageContents.h"

#include "dealersync/DealerExport.h"
#include "platform/text/Encoding.h"
#include "platform/zip/Archive.h"

#include <QRegularExpression>

#include <algorithm>

namespace vh::dealersync {

PackageTablesError::PackageTablesError(const QStringList &names)
    : std::runtime_error(QStringLiteral("Пакет содержит таблицы, которые не импортируются в эту базу данных: %1")
                             .arg(names.join(QStringLiteral(", ")))
                             .toStdString())
{
}

bool IsProtectedTable(const QString &name)
{
    static const QStringList names{QStringLiteral("USERS"), QStringLiteral("RIGHTS_FOR_USR"),
                                   QStringLiteral("PROGRAM_VERSIONS")};
    // Trimming and ignoring case make " users " match USERS too.
    return names.contains(name.trimmed(), Qt::CaseInsensitive);
}

zip::Archive OpenPackage(const QByteArray &bytes, const QByteArray &password)
{
    const char *const wrongPassword = "Пакет записан с другим паролем: пароль пакетов в настройках не подходит к нему";
    try {
        // Entry names are decoded as CP866, while the texts inside are decoded as CP1251 further
        // down.
        zip::Archive package(bytes, zip::NameCodePage::Cp866, password);
        // A plain entry was not written with our password: as good as a wrong one.
        for (const zip::EntryInfo &entry : package.entries())
            if (!entry.encrypted)
                throw PackageError(wrongPassword);
        // The directory is read now: a wrong password shows here, before anything is offered.
        package.extract(QString::fromLatin1(TablesEntry));
        return package;
    } catch (const zip::WrongPassword &) {
        throw PackageError(wrongPassword);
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
            // The first "=" splits the line: "T1=GOODS,5" gives Descr "T1" and Name "GOODS". Name
            // is not trimmed here; ImportableTables does that.
            contents.Tables.append({line.left(eq), line.mid(eq + 1).section(QLatin1Char(','), 0, 0)});
        }
        // The point test comes first, so a name without one counts as a table. Names with other
        // endings, "tables.str" among them, go into no list.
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

QStringList ScriptHeads(const zip::Archive &package, const QStringList &scripts)
{
    constexpr qsizetype LineChars = 100;
    QStringList heads;
    for (const QString &script : scripts) {
        const QString text = text::fromCp1251(package.extract(script));
        QString first;
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (!(first = line.trimmed()).isEmpty())
                break;
        // A line of 120 characters keeps 100 and gains the ellipsis; one of exactly 100 stays
        // whole.
        if (first.size() > LineChars)
            first = first.left(LineChars) + QStringLiteral("…");
        // A script of blank lines leaves first empty, and its head is just "name: ".
        heads.append(script + QStringLiteral(": ") + first);
    }
    return heads;
}

QList<TTableLine> ImportableTables(const TPackageContents &contents, const TDealerSettings &settings)
{
    QList<TTableLine> tables;
    QStringList refused;
    for (const TTableLine &line : contents.Tables) {
        const QString name = line.Name.trimmed();
        // The settings' line that a package of ours names so.
        const QList<TTableLine> &listed = settings.TableList();
        // This comparison respects case, unlike the protected-name check below.
        const auto own = std::find_if(listed.begin(), listed.end(),
                                      [&](const TTableLine &l) { return PackageTableName(l) == name; });
        // The rule is looked up by the settings' own name, which may differ from the name in the
        // package.
        const bool notImported = own != listed.end() && settings.RuleOf(own->Name).NotImp;
        // NotImp wins over protection: a listed USERS marked NotImp is skipped quietly, an
        // unmarked one refuses the package.
        if (own == listed.end() || (IsProtectedTable(name) && !notImported)) {
            if (!refused.contains(name, Qt::CaseInsensitive))
                refused.append(name);
        } else if (!notImported && contents.TableEntries.contains(line.Descr)) {
            // A listed table whose entry is absent from the archive is left out without an error.
            tables.append({line.Descr, name});
        }
    }
    // Thrown after the loop, so that the message names every refused table at once.
    if (!refused.isEmpty())
        throw PackageTablesError(refused);
    return tables;
}

} // namespace vh::dealersync
