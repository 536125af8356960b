#pragma once
#include <QString>

// The size of a file as the container shows it: "##0.##" and the largest unit of "Байт", "КБ",
// "МБ", "ГБ" that keeps the value at least 1 ("1023 Байт", "1 КБ", "1,5 КБ").
QString FormatFileSize(qint64 size);
