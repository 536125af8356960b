#pragma once
#include "designer/model/frame/FrameMeasures.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The picture of a stored window with what the order composition report prints beside it: its
// sashes (width, height, handle code) and the width of its overall dimension.
struct TOrderPicture {
    QImage Bitmap;
    std::vector<TSashSizeRec> Sashes;
    int32_t Count = 0;
    double BaseValue = 0;
};

// Draws a position's stored design archive (WINS.GRAPH) at width x height; none for an empty or
// unreadable archive. The report layer installs it (TOrderRep::GetWindowPicture).
using TWinPictureLoader = std::function<std::optional<TOrderPicture>(const QByteArray &graph, int width, int height)>;

// The mark of a sash's handle code: "П" constant, "С" middle, "Б" balcony handle, "-" a meeting
// sash, else the handle height as a whole number.
QString SashHandleMark(int32_t code);

// The objects of the order composition report that its value handler fills, by name.
class TOrderReportObjects {
public:
    virtual ~TOrderReportObjects() = default;
    virtual bool HasObject(const QString &name) const = 0;
    virtual void SetPicture(const QString &name, const QImage &picture) = 0;
    virtual void SetText(const QString &name, const QString &text) = 0;
};
