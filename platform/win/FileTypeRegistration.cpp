/*
 * Registers a file type by writing two files in the user's data folder: a MIME package that ties a
 * file name pattern to a MIME type, and a desktop entry that ties the same MIME type to the
 * program. The MIME type string links the two, so both must carry it unchanged. The public
 * registration functions differ only in the constants they pass to registerFileType.
 */
#include "platform/win/FileTypeRegistration.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Creates missing parent folders and replaces earlier content, so registering again with another
// program path updates the entry.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

// An argument of a desktop entry's Exec line: quoted, with the characters the format reserves
// escaped.
QString quotedExecArgument(const QString &text)
{
    QString quoted;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // A single percent sign starts a field code in an Exec line, so a literal one is doubled:
    // "50%" becomes "50%%".
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Captions go into XML and desktop entries: line breaks would end the entry.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

} // namespace

bool IsRegistrationSwitch(const QStringList &args)
{
    // first() may not be called on an empty list.
    if (args.isEmpty())
        return false;
    const QString first = args.first().toLower();
    return first == QLatin1String("/reg") || first == QLatin1String("-reg");
}

namespace {

// entryName names the MIME package and the desktop entry files.
void registerFileType(const QString &programPath, const QString &caption, const char *mimeType, const char *pattern,
                      const char *entryName)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // With an empty folder the paths below would start at the file system root.
    if (data.isEmpty())
        return;
    // Only the XML takes the escaped caption. The desktop entry knows no XML entities and gets the
    // plain one.
    const QString comment = oneLine(caption).toHtmlEscaped();
    writeFile(data + QLatin1String("/mime/packages/%1.xml").arg(QLatin1String(entryName)),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                             "  <mime-type type=\"%1\">\n"
                             "    <comment>%2</comment>\n"
                             "    <glob pattern=\"%3\"/>\n"
                             "  </mime-type>\n"
                             "</mime-info>\n")
                  .arg(QLatin1String(mimeType), comment, QLatin1String(pattern))
                  .toUtf8());
    // One arg() call fills all three places in a single pass, so a "%2" inside the caption is not
    // taken for a place marker. "%f" has no digit and stays in the text, where the desktop
    // replaces it with the opened file.
    writeFile(data + QLatin1String("/applications/%1.desktop").arg(QLatin1String(entryName)),
              QStringLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=%1\n"
                             "GenericName=Открыть\n"
                             "Exec=%2 %f\n"
                             "MimeType=%3;\n"
                             "Terminal=false\n")
                  .arg(oneLine(caption), quotedExecArgument(programPath), QLatin1String(mimeType))
                  .toUtf8());
}

} // namespace

void RegisterOfferFileType(const QString &programPath, const QString &caption)
{
    registerFileType(programPath, caption, OfferMimeType, "*.vhobp", "varnholt-ovdesigner");
}

void RegisterDealerPackageFileType(const QString &programPath, const QString &caption)
{
    registerFileType(programPath, caption, DealerPackageMimeType, "*.vhsnc", "varnholt-dealersync");
}
