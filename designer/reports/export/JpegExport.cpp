/*
 * Renders each page at 150 dpi into a JPEG of its own beside the given path: "out/order.v2.jpg"
 * leads to "out/order.v2_1.jpg", "out/order.v2_2.jpg" and so on.
 */
#include "designer/reports/engine/ReportPainter.h"
#include "designer/reports/export/ReportExports.h"

#include <QFileInfo>

namespace {

constexpr double JpegDpi = 150;
constexpr int JpegQuality = 90;

} // namespace

QStringList ExportJpeg(const TPreparedReport &report, const QString &path)
{
    const QFileInfo target(path);
    const QString base = target.path() + u'/' + target.completeBaseName();
    QStringList written;
    for (int p = 0; p < report.PageCount(); ++p) {
        const QString name = QStringLiteral("%1_%2.jpg").arg(base).arg(p + 1);
        // The first page that fails ends the export. Pages saved before it stay on disk, although
        // the list comes back empty.
        if (!RenderPreparedPage(report.Pages[p], JpegDpi).save(name, "JPG", JpegQuality))
            return {};
        written << name;
    }
    return written;
}
