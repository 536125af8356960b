#pragma once
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVariantList>

// The report function RubStr, registered on every report the preview window binds.
inline constexpr QStringView RubStrDeclaration = u"function RubStr(money: Extended; currency: String = ''): String";
inline constexpr QStringView RubStrCategory = u"Varnholt";
inline constexpr QStringView RubStrDescription =
    u"Возвращает сумму прописью без копеек: в рублях или в названной валюте";

// The engine's call by the function's name in capitals: "RUBSTR" with the amount as its first
// argument gives the whole amount in words, kopecks dropped, in roubles or in the currency named by
// the second; any other call gives the empty text.
QVariant RubStrUserFunction(const QString &name, const QVariantList &params);
