#pragma once
#include <QString>

// The running program's version as "a.b.c.d" (the designer's and the catalog's splash windows and
// captions); empty when the build carries none.
QString GetFileVersionText();
