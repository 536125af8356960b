// A workbook file of either format, told apart by its first bytes rather than by its name, so a
// renamed file is read all the same.
#include "platform/xlsx/Workbook.h"

#include <QFile>

namespace vh::xlsx {

namespace {

// The signature of a compound document, the container of the old binary format.
const QByteArray CompoundSignature = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");

} // namespace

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
