/*
 * Decodes one page of a picture file at a time, shows it in its physical proportions and cuts
 * encoded pieces out of it. The reader stays open for the object's life, so choosing a page jumps
 * within the same file and replaces the decoded image. Callers work in the coordinates of the view
 * rectangle, and saving maps them back to the pixels of the page.
 */
#include "designer/ui/dialogs/PictCls.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>

namespace {

// The writer's format of a MIME type; empty for one not offered.
QByteArray FormatOf(const QString &mimeType)
{
    if (mimeType == QLatin1String("image/bmp"))
        return QByteArrayLiteral("bmp");
    if (mimeType == QLatin1String("image/jpeg"))
        return QByteArrayLiteral("jpeg");
    return {};
}

} // namespace

TPictCls::TPictCls(const QString &fileName) : FReader(std::make_unique<QImageReader>(fileName))
{
    FReader->setAutoTransform(false);
    if (!FReader->canRead())
        return;
    // A reader that cannot tell its page count may report 0, which still counts as one page here.
    FPageCount = std::clamp(FReader->imageCount(), 1, MaxPages);
    ReadPage();
    // With a count of 0 SelectPage refuses every page, so an unreadable first page closes the
    // whole file.
    if (FPage.isNull())
        FPageCount = 0;
}

TPictCls::~TPictCls() = default;

void TPictCls::ReadPage()
{
    FPage = QImage();
    const QSize size = FReader->size();
    // The size is tested before decoding to spare the memory of a huge page. The product is taken
    // in 64 bits because 50000 x 50000 already overflows an int.
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels)
        return;
    FPage = FReader->read();
    // Some formats give no size before decoding, so the decoded image is measured as well.
    if (!FPage.isNull() && qint64(FPage.width()) * FPage.height() > MaxPixels)
        FPage = QImage();
}

void TPictCls::SelectPage(int page)
{
    // A refused page or failed jump keeps the page shown; a failed read after the jump leaves
    // none.
    if (FPageCount == 0 || page < 0 || page >= FPageCount || !FReader->jumpToImage(page))
        return;
    ReadPage();
}

QRect TPictCls::GetViewRect() const
{
    if (FPage.isNull())
        return {};
    const double w = FPage.width(), h = FPage.height();
    // An unknown resolution counts as the other one: the picture at its pixel proportions.
    double dpmX = FPage.dotsPerMeterX(), dpmY = FPage.dotsPerMeterY();
    if (dpmX <= 0 || dpmY <= 0)
        dpmX = dpmY = 1;
    const double physW = w / dpmX, physH = h / dpmY;
    int viewW = FPage.width(), viewH = FPage.height();
    // The physically longer side keeps its pixels. For 1000 x 1000 pixels at 200 and 100 dots per
    // metre the page measures 5 by 10, so the view is 500 x 1000.
    if (physW > physH)
        viewH = int(w * physH / physW);
    else
        viewW = int(h * physW / physH);
    return QRect(0, 0, viewW, viewH);
}

bool TPictCls::Draw(QPainter &painter, const QRect &target) const
{
    if (FPage.isNull())
        return false;
    painter.drawImage(target, FPage);
    return true;
}

std::optional<QByteArray> TPictCls::SaveArea(int left, int top, int right, int bottom, const QString &mimeType) const
{
    const QByteArray format = FormatOf(mimeType);
    const QRect view = GetViewRect();
    // A very narrow page can shrink to a view side of 0, and this test keeps the mappings below
    // from dividing by it.
    if (FPage.isNull() || format.isEmpty() || view.isEmpty())
        return std::nullopt;
    // The right and bottom edges are exclusive, hence the -1 in the corner below: on a page 1000
    // wide with a view 500 wide, 100 to 200 takes pixels 200 to 399.
    const auto mapX = [&](int x) { return int(qint64(x) * FPage.width() / view.width()); };
    const auto mapY = [&](int y) { return int(qint64(y) * FPage.height() / view.height()); };
    // A frame dragged beyond the page keeps the part on the page.
    const QRect area =
        QRect(QPoint(mapX(left), mapY(top)), QPoint(mapX(right) - 1, mapY(bottom) - 1)).intersected(FPage.rect());
    if (area.isEmpty())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(FPage.copy(area)))
        return std::nullopt;
    return bytes;
}
