#pragma once
#include "platform/xlsx/Workbook.h"

namespace vh::xlsx {

// The readers' one error for a workbook that cannot be read, with what is wrong with it.
[[noreturn]] inline void damaged(const QString &why)
{
    throw Error(QStringLiteral("Книга повреждена: %1").arg(why).toStdString());
}

} // namespace vh::xlsx
