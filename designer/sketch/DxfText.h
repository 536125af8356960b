#pragma once
#include "designer/geometry/GeoTypes.h"

#include <QByteArray>

// DXF text, one group code or value per line, each line ending with CR LF.
class TDxfText {
public:
    void Line(const QByteArray &text) { m_bytes += text + "\r\n"; }
    // "%f" without the C locale's say in it.
    void Value(Extended v) { Line(QByteArray::number(double(v), 'f', 6)); }
    void Pair(const char *code, const QByteArray &value)
    {
        Line(code);
        Line(value);
    }
    void Pair(const char *code, Extended v)
    {
        Line(code);
        Value(v);
    }
    // Group codes of an X/Y pair followed by the constant Z "0.0".
    void Point(const char *x, const char *y, const char *z, TGeoPoint p)
    {
        Pair(x, p.X);
        Pair(y, p.Y);
        Pair(z, QByteArray("0.0"));
    }
    void Append(const TDxfText &other) { m_bytes += other.m_bytes; }
    bool IsEmpty() const { return m_bytes.isEmpty(); }
    QByteArray Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
