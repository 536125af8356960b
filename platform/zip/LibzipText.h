#pragma once
#include <QString>

struct zip_error;

namespace vh::zip {

// Russian words for what libzip and zlib report, by their error codes: their own texts are English.
QString libzipText(int zipCode, int zlibCode = 0);
QString libzipText(const zip_error *error);
QString zlibText(int zlibCode);

} // namespace vh::zip
