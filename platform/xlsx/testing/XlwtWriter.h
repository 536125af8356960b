#pragma once
#include "platform/xlsx/Workbook.h"

// For tests: the workbook's numbers and texts written in the old binary format by an independent
// writer (the Debian python3-xlwt through the system interpreter). Sheet names follow that format's
// rules (at most 31 characters). Throws Error with the writer's own message when it fails.
namespace vh::xlsx {

void writeWithXlwt(const Workbook &workbook, const QString &path);

} // namespace vh::xlsx
