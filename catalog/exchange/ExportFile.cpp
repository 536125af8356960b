/*
 * Opens the workbook an export builds on and shows the finished one; a refused suffix is noticed
 * before the disk is touched.
 */
#include "catalog/exchange/ExportFile.h"

#include "catalog/data/CatalogRoutines.h"
#include "common/files/ShellVerbs.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const char ExportXlsRefusal[] = "Формат .xls не поддерживается: сохраните книгу в формате .xlsx";

vh::xlsx::Workbook OpenExportWorkbook(const QString &path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        throw vh::xlsx::Error(ExportXlsRefusal);
    QFile file(path);
    // A missing file gives a workbook without sheets, but one that exists and cannot be opened
    // throws, so it is not mistaken for a new one and saved over.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw vh::xlsx::Error(QStringLiteral("Не удалось открыть \"%1\"").arg(path).toStdString());
    return vh::xlsx::readWorkbook(file.readAll());
}

void ShowWorkbook(const QString &path)
{
    if (!FileOpener()(path))
        AppMessageBox(QStringLiteral("Нет программы, чтобы открыть книгу. Книга сохранена в файле\r\n") +
                          QDir::toNativeSeparators(path),
                      vh::ui::MbOk | vh::ui::MbIconInformation);
}
