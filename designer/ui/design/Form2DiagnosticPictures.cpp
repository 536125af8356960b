// The picture tests of the diagnostic group: constructions, glass contours and picture-stream
// files drawn into a picture of the typed size and shown in the image form.
#include "designer/model/bar/PictureTransform.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/reports/picture/FrameIcon.h"
#include "designer/reports/picture/FramePicture.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/unprojected/UnprojPicList.h"
#include "designer/util/MessageUtils.h"
#include "platform/binary/BinaryIO.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>

namespace {

// A picture file beyond this is no picture stream.
constexpr qint64 MaxPictureFile = 16 * 1024 * 1024;
constexpr int PictureOutline = 3;
constexpr int PictureFontHeight = 15;

int32_t TypedInt(const QLineEdit *edit) { return static_cast<int32_t>(vh::text::leadingInt(edit->text())); }

// The typed size, held to what a picture can be.
QSize TypedSize(const QLineEdit *width, const QLineEdit *height)
{
    return {std::clamp(TypedInt(width), 1, MaxIconSide), std::clamp(TypedInt(height), 1, MaxIconSide)};
}

// A picture stream painted as the design window paints one read from a file.
QImage PaintedStream(const QByteArray &stream, QSize size, int highlighted)
{
    QImage bitmap(size, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    vh::gdi::Font font{.name = QStringLiteral("Arial"), .height = PictureFontHeight};
    DrawFramePicture(stream, highlighted, false, true, &bitmap, PictureOutline, &font, false, true);
    return bitmap;
}

} // namespace

void TForm2::Button3Click()
{
    const QList<TMainFrame *> frames = BlockFrames();
    const QSize size = TypedSize(T_ImgW, T_ImgH);
    const int32_t highlighted = TypedInt(Edit7);
    for (TMainFrame *frame : frames) {
        QImage bitmap;
        if (CheckBox4->isChecked()) {
            // A block of this one construction: a count of the whole block before a single
            // record would read as damaged.
            QByteArray design;
            vh::bin::BinaryWriter out(&design);
            out.i32(9);
            out.i32(1);
            frame->SaveToStream(out);
            bitmap = DrawFrameIcon(design, size.width(), size.height(), highlighted, false, 1, nullptr);
        } else {
            QByteArray stream;
            vh::bin::BinaryWriter out(&stream);
            TPictureTransform transform;
            int32_t counter = 0;
            frame->WritePlaneContours(out, transform, counter);
            bitmap = PaintedStream(stream, size, highlighted);
        }
        if (chInv->isChecked())
            bitmap.convertToFormat(QImage::Format_Indexed8, {qRgb(0, 0, 0), qRgb(255, 255, 255)})
                .save(QStringLiteral("256.bmp"), "BMP");
        if (Dialogs)
            Dialogs->ShowImage(bitmap);
    }
}

namespace {

// The openings of the construction, then those of each of its sashes, depth first.
void CollectOpenings(TMainFrame &frame, QList<TPlane *> &planes)
{
    for (TPlane *plane : frame.Planes)
        planes << plane;
    for (TMainFrame *sash : frame.Sashes)
        CollectOpenings(*sash, planes);
}

} // namespace

void TForm2::Button4Click()
{
    const QSize size = TypedSize(T_ImgW, T_ImgH);
    for (TMainFrame *frame : BlockFrames()) {
        QList<TPlane *> planes;
        CollectOpenings(*frame, planes);
        for (const TPlane *plane : planes) {
            const QImage bitmap = PaintedStream(plane->WriteGlassContourPlain(), size, -1);
            if (Dialogs && (CheckBox2->isChecked() || plane->ShapeKind() != 1))
                Dialogs->ShowImage(bitmap);
        }
    }
}

void TForm2::B_SprsPictClick()
{
    const QSize size = TypedSize(T_ImgW, T_ImgH);
    for (TMainFrame *frame : BlockFrames()) {
        QList<TPlane *> planes;
        CollectOpenings(*frame, planes);
        for (const TPlane *plane : planes) {
            if (!plane->HasInnerBars())
                continue;
            QBuffer stream;
            plane->WriteContourWithBars(stream);
            const QImage bitmap = PaintedStream(stream.data(), size, -1);
            if (Dialogs && (CheckBox2->isChecked() || plane->ShapeKind() != 1))
                Dialogs->ShowImage(bitmap);
        }
    }
}

void TForm2::btFromFileClick()
{
    const std::optional<QString> path =
        Dialogs ? Dialogs->ChooseFile(QString::fromUtf16(AllFilesFilter)) : std::nullopt;
    if (!path)
        return;
    QFile file(*path);
    QString failure;
    if (!file.open(QIODevice::ReadOnly))
        failure = QStringLiteral("Не удалось открыть файл «%1».\n").arg(*path) + file.errorString();
    else if (file.size() > MaxPictureFile)
        failure = QStringLiteral("Файл «%1» слишком велик для рисунка.").arg(*path);
    if (!failure.isEmpty()) {
        ShowMsg(failure, vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    Dialogs->ShowImage(PaintedStream(file.readAll(), TypedSize(T_ImgW, T_ImgH), -1));
}
