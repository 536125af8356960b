#pragma once
#include "platform/gdi/DeviceContext.h"

#include <QFont>
#include <QPainter>

class QPaintDevice;

namespace vh::gdi {

// QFont for a font of the drawing layer: the face, the pixel size that gives the GDI height
// and the weight. Escapement is applied by the caller as a rotation.
QFont toQFont(const Font &font);

// A device context painting onto a QImage or a widget with its own QPainter, in device pixels.
// Thin lines, region fills, polygon and ellipse interiors are rasterised here pixel by pixel so
// they match the regions of this layer and leave out what GDI leaves out; wide pens, text and
// images go through QPainter.
class PaintDeviceContext final : public DeviceContext {
public:
    explicit PaintDeviceContext(QPaintDevice *device);
    ~PaintDeviceContext() override;
    PaintDeviceContext(const PaintDeviceContext &) = delete;
    PaintDeviceContext &operator=(const PaintDeviceContext &) = delete;

    TSize GetTextExtent(const QString &text) const override;

protected:
    void doMoveTo(TPoint to) override;
    void doLine(TPoint from, TPoint to) override;
    void doPolyline(std::span<const TPoint> points) override;
    void doPolygon(std::span<const TPoint> points) override;
    void doRectangle(const TRect &box) override;
    void doEllipse(const TRect &box) override;
    void doFillRect(const TRect &rect, const Brush &brush) override;
    void doFillRgn(const Region &region, const Brush &brush) override;
    void doFrameRgn(const Region &region, const Brush &brush, int width, int height) override;
    void doTextOut(TPoint at, const QString &text) override;
    void doDrawImage(TPoint at, const QImage &image) override;
    bool doPlgBlt(const QImage &image, TPoint topLeft, TPoint topRight, TPoint bottomLeft) override;

private:
    void stroke(std::span<const TPoint> points, bool closed);
    void paintRegion(const Region &region, const Brush &brush);

    QPaintDevice *m_device;
    QPainter m_painter;
};

} // namespace vh::gdi
