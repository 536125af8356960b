// A workbook file of either format, told apart by its first bytes rather than by its name, so a
// renamed file is read all the same.
#include "platform/xlsx/CompoundFile.h"

#include <QFile>

namespace vh::xlsx {

Workbook readWorkbookFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Не удалось открыть \"%1\"").arg(path).toStdString());
    if (file.peek(CompoundSignature.size()) == CompoundSignature) {
        file.close();
        return readBinaryWorkbook(path);
    }
    return readWorkbook(file.readAll());
}

} // namespace vh::xlsx
