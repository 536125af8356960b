#pragma once
#include "platform/xlsx/Workbook.h"

// The workbook an export into a file starts from: the file's own sheets when it exists (brought up
// to date by the export and saved over it), none for a new file. Workbooks of the old binary format
// are read by the import but never written: a ".xls" name is refused with ExportXlsRefusal
// (vh::xlsx::Error), as is a file that is no readable workbook.
vh::xlsx::Workbook OpenExportWorkbook(const QString &path);

extern const char ExportXlsRefusal[];

// Shows a written workbook in the desktop's spreadsheet program; without one, tells where it lies.
void ShowWorkbook(const QString &path);
