#pragma once
#include <QChar>
#include <QString>

// Small routines that the catalog's windows and editors share: number texts in the user's
// locale, the catalog's message box, the material letters and the word filter.

// "%0.2f" with the locale's decimal separator: 2.5 gives "2,50".
QString FloatToLocalText2(double value);
// The locale's separator read as a point, then the leading number of the text as strtod reads
// it; 0 when the text does not begin with one.
double LocalTextToFloat(const QString &text);

// The catalog's fixed caption, whatever the application title is.
inline constexpr char CatalogMessageCaption[] = "Varnholt.Справочник";
// A message box with Windows message-box flags (buttons and icon); returns the button pressed.
int AppMessageBox(const QString &text, int flags);

// Material letters of profile systems and workshops as choice lists number them: ' ' 0 (none),
// 'P' 1 (PVC), 'W' 2 (wood), 'A' 3 (aluminium).
int MaterialCodeToIndex(QChar code);
QChar MaterialIndexToCode(int index);

// True when the pattern has a word and every blank-separated word of it occurs in text, letter
// case counting.
bool ContainsAllWords(const QString &text, const QString &pattern);
