/*
 * Turns a construction into a reusable button template, a BMP picture plus a data block, and
 * stores both under a slot number. MakeFrameTemplate works on a snapshot, so the live frame is not
 * edited: it drops the sashes, measures the outline, draws the picture and then normalises the
 * coordinates for the data. SaveFrameTemplate shows the messages and writes the two results
 * through temporary files.
 */
#include "designer/model/frame/FrameTemplateWriter.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/stream/SvFrameGeometry.h"
#include "designer/model/stream/SvFrameOps.h"
#include "designer/util/MessageUtils.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/MessageBox.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QSaveFile>

namespace {

// The points the outline is measured on: all but the handle point.
constexpr int OutlinePoints = 11;
constexpr int Cell = 75, Cells = 4;

QImage ButtonPicture(TMainFrame &frame)
{
    QImage picture(Cell * Cells, Cell, QImage::Format_RGB888);
    QImage glyph(Cell, Cell, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (int cell = 0; cell < Cells; ++cell) {
        // The up glyph as drawn; the disabled, clicked and down ones with every opening selected.
        if (cell <= 1) {
            glyph.fill(Qt::white);
            frame.DrawNumbersToBitmap(glyph, cell == 1);
        }
        painter.drawImage(cell * Cell, 0, glyph);
    }
    return picture;
}

} // namespace

// Slot 3 gives butt_pict3.bmp and butt_dat3.dat in the Buttons subfolder.
TTemplateFiles TemplateFilesOf(const QString &folder, int slot)
{
    const QString buttons = folder + QStringLiteral("/Buttons/");
    return {buttons + QStringLiteral("butt_pict%1.bmp").arg(slot),
            buttons + QStringLiteral("butt_dat%1.dat").arg(slot)};
}

std::optional<TFrameTemplate> MakeFrameTemplate(const TMainFrame &frame)
{
    TFrameTemplate result;
    TSaveFrame snapshot = frame.SaveToSvFrame();
    // Has to be read before the sashes are cleared, as the caller's warning depends on it.
    result.HadSashes = !snapshot.Sashes.empty();
    snapshot.Sashes.clear();

    // Every coordinate counts: a contour touching an axis is measured from there.
    Extended width = 0, height = 0;
    const TGeoPoint min = GetFrameBounds(snapshot, width, height, OutlinePoints, false);
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones; the scaling below needs both sizes positive.
    if (!(width > 0) || !(height > 0))
        return std::nullopt;

    // The picture gets its own copy, taken before the shift and scaling, so it keeps the real
    // proportions. CreateFromSvFrame may also correct the record it is given, and that must not
    // reach the stored data.
    TSaveFrame drawn = snapshot;
    if (auto pictureFrame = TMainFrame::CreateFromSvFrame(drawn, nullptr, nullptr, 1, TGlassDescr{}, nullptr))
        result.Picture = ButtonPicture(*pictureFrame);

    // The shift comes first so that scaling starts from the origin: an outline from x = 200 to
    // 1400 becomes 0 to 1200, and with width 1200 then 0 to 1.
    ShiftSvFrameBars(snapshot, min);
    ScaleSvFrameX(snapshot, width);
    ScaleSvFrameY(snapshot, height);
    vh::bin::BinaryWriter out(&result.Data);
    WriteSvFrameBlock(std::span<const TSaveFrame>(&snapshot, 1), out);
    return result;
}

bool SaveFrameTemplate(const TMainFrame &frame, const QString &folder, int slot)
{
    std::optional<TFrameTemplate> made = MakeFrameTemplate(frame);
    // The sash warning is shown only when a template was made; an empty outline gives the sizes
    // message alone.
    if (made && made->HadSashes)
        ShowMsg(QStringLiteral("Шаблон не должен содержать створок.\nСтворки будут удалены из шаблона."),
                vh::ui::MbOk | vh::ui::MbIconWarning);
    if (!made) {
        ShowMsg(QStringLiteral("Размеры окна не установлены.\nПеред закрытием или сохранением окна установите его "
                               "размеры."),
                vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    made->Picture.save(&buffer, "BMP");
    const TTemplateFiles files = TemplateFilesOf(folder, slot);
    // QSaveFile does not create directories, so the folder has to exist before the files are
    // opened.
    QDir().mkpath(folder + QStringLiteral("/Buttons"));
    // Both files are committed only when both were written, so a failure leaves the slot as it was.
    QSaveFile pictureFile(files.Picture), dataFile(files.Data);
    const std::pair<QSaveFile *, const QByteArray *> writes[] = {{&pictureFile, &picture}, {&dataFile, &made->Data}};
    // A short write counts as a failure too. Returning here destroys both QSaveFile objects
    // uncommitted, which discards their temporary files.
    for (const auto &[file, bytes] : writes)
        if (!file->open(QIODevice::WriteOnly) || file->write(*bytes) != bytes->size()) {
            ShowMsg(QStringLiteral("Не удалось сохранить шаблон в файл %1").arg(file->fileName()),
                    vh::ui::MbOk | vh::ui::MbIconError);
            return false;
        }
    for (const auto &[file, bytes] : writes)
        if (!file->commit()) {
            ShowMsg(QStringLiteral("Не удалось сохранить шаблон в файл %1").arg(file->fileName()),
                    vh::ui::MbOk | vh::ui::MbIconError);
            return false;
        }
    return true;
}
