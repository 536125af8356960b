#pragma once
#include "platform/gdi/DeviceContext.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace vh::gdi {

// One drawing call seen by the recording context, with the state it was drawn in.
struct RecordedCall {
    QString name;              // "MoveTo", "LineTo", "Polyline", "Polygon", "Rectangle", ...
    std::vector<int> args;     // integer arguments in call order; points as x, y pairs
    QString text;              // TextOut
    std::optional<Region> region; // FillRgn, FrameRgn
    std::optional<Brush> brush;   // the brush passed to FillRect, FillRgn, FrameRgn
    QImage image;              // DrawImage, PlgBlt
    DcState state;             // pen, brush, font, alignment, colours, fill mode when drawn

    // "LineTo(3, 4)", "TextOut(10, 20, \"R=1200\")".
    QString toString() const;
};

// A device context for tests: draws nothing and keeps every drawing call. Text is measured
// with fixed metrics so that layouts computed from extents come out the same everywhere:
// the cell height is the font's height (its magnitude; 16 when 0) and each character is half
// of it wide.
class RecordingDeviceContext final : public DeviceContext {
public:
    TSize GetTextExtent(const QString &text) const override;

    const std::vector<RecordedCall> &calls() const { return m_calls; }
    // The calls of that name, in order.
    std::vector<const RecordedCall *> callsNamed(const QString &name) const;
    // The calls as toString() texts, for compact expectations.
    QStringList callTexts() const;
    void clear() { m_calls.clear(); }

protected:
    void doMoveTo(TPoint to) override;
    void doLine(TPoint from, TPoint to) override;
    void doPolyline(std::span<const TPoint> points) override;
    void doPolygon(std::span<const TPoint> points) override;
    void doRectangle(const TRect &box) override;
    void doEllipse(const TRect &box) override;
    void doArc(const TRect &box, TPoint start, TPoint end) override;
    void doFillRect(const TRect &rect, const Brush &brush) override;
    void doFillRgn(const Region &region, const Brush &brush) override;
    void doFrameRect(const TRect &rect, const Brush &brush) override;
    void doFrameRgn(const Region &region, const Brush &brush, int width, int height) override;
    void doTextOut(TPoint at, const QString &text) override;
    void doDrawImage(TPoint at, const QImage &image) override;
    bool doPlgBlt(const QImage &image, TPoint topLeft, TPoint topRight, TPoint bottomLeft) override;

private:
    RecordedCall &record(const char *name, std::vector<int> args);
    std::vector<RecordedCall> m_calls;
};

} // namespace vh::gdi
