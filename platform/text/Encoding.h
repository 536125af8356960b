#pragma once
#include <QByteArray>
#include <QString>

// Single-byte code pages used at every stored and exchanged border.
namespace vh::text {

QByteArray toCp1251(const QString &s);
QString fromCp1251(const QByteArray &bytes);
QString fromCp1251(const char *data, int size);

QByteArray toCp866(const QString &s);
QString fromCp866(const QByteArray &bytes);

} // namespace vh::text
