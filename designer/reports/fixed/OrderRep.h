#pragma once
#include "designer/data/OrderPicture.h"
#include "designer/reports/engine/Report.h"

#include <QObject>
#include <optional>

class TOVBase;

// "Состав заказа", the banded order composition report: per position of the order its picture,
// window count, profile systems, colour, glass units, sashes and overall width. It draws the
// order's window pictures for the reference data module while it lives.
class TOrderRep : public QObject {
public:
    explicit TOrderRep(TOVBase &data, QObject *parent = nullptr);
    ~TOrderRep() override;
    TOrderRep(const TOrderRep &) = delete;
    TOrderRep &operator=(const TOrderRep &) = delete;

    // The picture of a position's stored design archive (entry "WINDATA") at width x height;
    // none for an empty or damaged archive or when drawing fails.
    static std::optional<TOrderPicture> GetWindowPicture(const QByteArray &graph, int width, int height);

    // The picture size in pixels: 200 for the preview, 600 for printing.
    int PictureSize = 200;
    TReport QuickRep;

    // Fills the position's labels before its group is printed.
    void DetailBand1BeforePrint();

private:
    TOVBase &FData;
};

// The designer's one order composition report, made by the loader; none before.
extern TOrderRep *OrderRep;
