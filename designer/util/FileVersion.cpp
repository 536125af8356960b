/*
 * Passes on the version compiled into the program only when it reads as four dotted numbers;
 * "1.2.3" gives an empty text.
 */
#include "designer/util/FileVersion.h"

#include <QRegularExpression>

QString GetFileVersionText()
{
    static const QRegularExpression fourNumbers(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)\\.(\\d+)$"));
    const QString version = QStringLiteral(ORV_PROGRAM_VERSION);
    return fourNumbers.match(version).hasMatch() ? version : QString();
}
