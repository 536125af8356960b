#pragma once
#include <QString>
#include <cstdint>

// The built-in texts of the grids, editors and filters, by the component library's identifiers
// ("scxGridGroupByBoxCaption"). Empty until set; process-wide, on the main thread.
QString ComponentString(const QString &id);
void SetComponentString(const QString &id, const QString &text);

// With code page 1251: Qt's Russian translation of its own dialogs and editors (SetGridTexts), and
// the Russian wording of every component text, in the table's order. Any other code page changes
// nothing.
void LocalizeComponentStrings(int32_t codePage);
