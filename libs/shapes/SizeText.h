#pragma once
#include <QString>

// How the shape dialogs read and write their sizes.
namespace vh::shapes {

// The leading number of text, with ',' or '.' as the decimal point, so a value written back with
// either separator reads back whole; 0 when the text does not begin with a number or the number
// is beyond the double range.
double readSize(const QString &text);
// The general form with up to 15 significant digits and the process-wide decimal separator.
QString writeSize(double value);

} // namespace vh::shapes
