#pragma once
#include "designer/geometry/GeoTypes.h"

#include <QByteArray>
#include <algorithm>

// The smallest box around what a drawing shows, as the HEADER's extents give it.
struct TDxfBox {
    bool Empty = true;
    TGeoPoint Min, Max;

    void Add(TGeoPoint p)
    {
        Min = Empty ? p : TGeoPoint{std::min(Min.X, p.X), std::min(Min.Y, p.Y)};
        Max = Empty ? p : TGeoPoint{std::max(Max.X, p.X), std::max(Max.Y, p.Y)};
        Empty = false;
    }
    void Add(const TDxfBox &other)
    {
        if (!other.Empty) {
            Add(other.Min);
            Add(other.Max);
        }
    }
};

// DXF text, one group code or value per line, each line ending with CR LF; the box of the points
// written.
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
        m_box.Add(p);
    }
    // Widens the box by what is drawn beyond the points written (the run of a text).
    void Cover(TGeoPoint p) { m_box.Add(p); }
    void Append(const TDxfText &other)
    {
        m_bytes += other.m_bytes;
        m_box.Add(other.m_box);
    }
    bool IsEmpty() const { return m_bytes.isEmpty(); }
    QByteArray Bytes() const { return m_bytes; }
    const TDxfBox &Box() const { return m_box; }

private:
    QByteArray m_bytes;
    TDxfBox m_box;
};
