#pragma once
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

class QPainter;

// A picture file and its pages: any format the image readers decode, the page shown, the
// rectangle it is shown in (its physical proportions) and a part of it encoded as BMP or JPEG.
// A file no reader decodes, or whose page claims more than MaxPixels, has no page.
class TPictCls {
public:
    static constexpr qint64 MaxPixels = 100'000'000;
    // More pages are not offered: a header may claim any count.
    static constexpr int MaxPages = 1000;

    explicit TPictCls(const QString &fileName);
    ~TPictCls();
    TPictCls(const TPictCls &) = delete;
    TPictCls &operator=(const TPictCls &) = delete;

    int GetPageCount() const { return FPageCount; }
    // Makes the page (from 0) the one shown; nothing for a page the file has not.
    void SelectPage(int page);
    // (0, 0, w, h): the page's pixel size, one side shrunk so that the picture keeps the
    // proportions its resolutions give it; empty without a page.
    QRect GetViewRect() const;
    // The page stretched into the rectangle; false without a page.
    bool Draw(QPainter &painter, const QRect &target) const;
    // The area (view coordinates) of the page, as far as it lies on the page, encoded for the MIME
    // type "image/bmp" or "image/jpeg" at the encoder's defaults; none without a page, for another
    // type, for an area wholly off the page or when encoding fails.
    std::optional<QByteArray> SaveArea(int left, int top, int right, int bottom, const QString &mimeType) const;

    const QImage &Page() const { return FPage; }

private:
    void ReadPage();

    int FPageCount = 0;
    std::unique_ptr<QImageReader> FReader;
    QImage FPage;
};
