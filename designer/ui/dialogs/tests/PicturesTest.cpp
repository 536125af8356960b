// The picture holder, the drawing dialog "Добавление чертежа", the unprojected glass unit and the
// diagnostic picture window.
#include "designer/ui/dialogs/PictCls.h"
#include "designer/ui/dialogs/ShowPict.h"
#include "designer/ui/dialogs/TstImgFrm.h"
#include "designer/ui/dialogs/glass/UnprojGlass.h"
#include "designer/ui/dialogs/tests/glass/GlassFixture.h"
#include "designer/util/FileUtils.h"
#include "platform/binary/BinaryIO.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>
#include <random>

namespace {

using vh::ui::ScriptedUi;

// Adding 0.5 before the cut rounds to the nearest whole number: 96 dpi is 3779.53 dots per metre
// and gives 3780.
constexpr int DotsPerMetre(int dpi) { return int(dpi / 0.0254 + 0.5); }

// The two resolutions are set separately, so a test can ask for pixels that are not square.
QImage Picture(QSize size, QColor color, int dpiX = 96, int dpiY = 96)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    image.setDotsPerMeterX(DotsPerMetre(dpiX));
    image.setDotsPerMeterY(DotsPerMetre(dpiY));
    return image;
}

// An uncompressed RGB TIFF of one page per colour, each 40 x 30, written field by field.
QByteArray ThreePageTiff(const std::vector<QColor> &pages)
{
    constexpr int W = 40, H = 30, Entries = 8;
    QByteArray bytes;
    vh::bin::BinaryWriter out(&bytes);
    // II declares little-endian numbers, so the writer has to put the low byte first. 42 is the
    // TIFF mark, and 8 is the offset of the first directory, right behind this header.
    out.bytes("II");
    out.u16(42);
    out.u32(8);
    const uint32_t pixelBytes = W * H * 3;
    // This comes to 108 bytes, so with 3600 bytes of pixels a page takes 3708. The first page has
    // its directory at 8, its bit depths at 110 and its pixels at 116, and the second directory
    // starts at 3716. The offsets are worked out before anything is written, so a change in the
    // layout below must be made here too.
    const uint32_t ifdSize = 2 + Entries * 12 + 4 + 6; // entries, next offset, bits per sample
    uint32_t offset = 8;
    for (size_t p = 0; p < pages.size(); ++p) {
        const uint32_t bits = offset + 2 + Entries * 12 + 4;
        const uint32_t pixels = offset + ifdSize;
        // A zero offset ends the chain of directories, which is how a reader knows the last page.
        const uint32_t next = p + 1 < pages.size() ? pixels + pixelBytes : 0;
        out.u16(Entries);
        const auto entry = [&out](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
            out.u16(tag);
            out.u16(type);
            out.u32(count);
            // A single 16-bit value sits in the first half of the four-byte field and is padded
            // with zeros. Other entries use the whole field, either for a 32-bit number or, as
            // with the three bit depths that need six bytes, for the offset where the values lie.
            if (type == 3 && count == 1) {
                out.u16(uint16_t(value));
                out.u16(0);
            } else {
                out.u32(value);
            }
        };
        // TIFF wants the entries in ascending order of tag. Their number must equal Entries,
        // because the directory's count and the offsets are computed from it.
        entry(256, 3, 1, W);      // width
        entry(257, 3, 1, H);      // height
        entry(258, 3, 3, bits);   // 8, 8, 8 bits
        entry(259, 3, 1, 1);      // no compression
        entry(262, 3, 1, 2);      // RGB
        entry(273, 4, 1, pixels); // the strip
        entry(277, 3, 1, 3);      // samples per pixel
        entry(279, 4, 1, pixelBytes);
        out.u32(next);
        out.u16(8);
        out.u16(8);
        out.u16(8);
        for (int i = 0; i < W * H; ++i) {
            out.u8(uint8_t(pages[p].red()));
            out.u8(uint8_t(pages[p].green()));
            out.u8(uint8_t(pages[p].blue()));
        }
        offset = next;
    }
    return bytes;
}

// Bytes that cannot be decoded give a null image, so a failed encoding shows up as a wrong size in
// the checks.
QImage Decoded(const QByteArray &bytes) { return QImage::fromData(bytes); }

// Gives the picture tests a folder of their own, helpers that put files there and return their
// paths, and a scripted answer for the file dialog.
class PicturesTest : public GlassFixture {
protected:
    // The file is closed when the local QFile goes out of scope, so the bytes are on disk before
    // the caller uses the path. The check is EXPECT because a fatal assertion cannot stand in a
    // function that returns a value.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString writeImage(const QString &name, const QImage &image)
    {
        const QString path = files.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // The file dialog answered with the file.
    static ScriptedUi::FormFill choosing(const QString &path)
    {
        // The path is captured by value, since the filler runs later, once the modal dialog is up.
        // The folder is set first and the file is then selected in it by its bare name.
        return [path](QObject *form) {
            auto *dialog = qobject_cast<QFileDialog *>(form);
            ASSERT_TRUE(dialog);
            dialog->setDirectory(QFileInfo(path).absolutePath());
            dialog->selectFile(QFileInfo(path).fileName());
        };
    }

    // The folder and its contents are deleted together with the fixture.
    QTemporaryDir files;
};

TEST_F(PicturesTest, TheViewKeepsThePhysicalProportions)
{
    // The axis with the finer resolution is shrunk to match the other. At 200 x 100 dpi, 1000 x
    // 500 pixels measure 5 by 5 inches, so the view is 500 x 500; at 100 x 200 dpi they measure 10
    // by 2.5 inches, which gives 1000 x 250.
    struct Case {
        int DpiX, DpiY;
        QRect View;
    } cases[] = {{96, 96, {0, 0, 1000, 500}}, {200, 100, {0, 0, 500, 500}}, {100, 200, {0, 0, 1000, 250}}};
    for (const Case &c : cases) {
        const TPictCls picture(writeImage("plan.png", Picture({1000, 500}, Qt::white, c.DpiX, c.DpiY)));
        EXPECT_EQ(picture.GetPageCount(), 1);
        EXPECT_EQ(picture.GetViewRect(), c.View) << c.DpiX << "x" << c.DpiY;
    }
}

// Whatever the bytes, the holder reads no further than the file and keeps no page it cannot take.
TEST_F(PicturesTest, FilesNoReaderTakesGiveNoPage)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Picture({300, 200}, Qt::red).save(&buffer, "PNG");
    const QByteArray tiff = ThreePageTiff({Qt::red, Qt::green, Qt::blue});
    // The fixed seed makes the noise the same on every run, so a failure can be repeated.
    std::mt19937 random(11);
    QByteArray noise(5000, '\0');
    for (char &c : noise)
        c = char(random());
    for (const auto &[name, bytes] : {std::pair{"empty.png", QByteArray()}, std::pair{"noise.png", noise},
                                      std::pair{"noise.tif", noise}, std::pair{"header.png", png.left(30)}}) {
        const TPictCls picture(write(name, bytes));
        EXPECT_EQ(picture.GetPageCount(), 0) << name;
        EXPECT_EQ(picture.GetViewRect(), QRect()) << name;
        EXPECT_FALSE(picture.SaveArea(0, 0, 10, 10, "image/jpeg")) << name;
    }
    // Cuts both files off at every 53rd byte, starting from an empty file, and selects whatever
    // pages the holder still reports. There is no expected page count, as a cut file may keep some
    // pages; loading and selecting only have to come through. The PNG bytes also go under a .tif
    // name, so name and content disagree.
    for (const QByteArray &whole : {png, tiff})
        for (qsizetype size = 0; size < whole.size(); size += 53) {
            TPictCls picture(write("cut.tif", whole.left(size)));
            for (int page = 0; page < picture.GetPageCount(); ++page)
                picture.SelectPage(page);
        }
}

TEST_F(PicturesTest, ThePictureIsNamedFramedAndEncoded)
{
    ScriptedUi ui;
    // The left half stays white and the right half turns blue, so a pixel of the cut-out tells
    // which half was taken.
    QImage image = Picture({200, 100}, Qt::white);
    for (int x = 100; x < 200; ++x)
        for (int y = 0; y < 100; ++y)
            image.setPixel(x, y, qRgb(0, 0, 255));
    TfmShowPict dialog(writeImage("plan.png", image));
    EXPECT_EQ(dialog.eFileName->text(), "plan");
    EXPECT_EQ(dialog.cbFrmtLst->currentText(), "JPEG");
    EXPECT_FALSE(dialog.btPages->isVisibleTo(&dialog));

    // Without a frame: the whole page.
    dialog.btApplyClick();
    // The extension comes from the chosen format, not from the source file: plan.png saved as JPEG
    // becomes plan.jpeg.
    EXPECT_EQ(dialog.result(), vh::ui::mrOk);
    EXPECT_EQ(dialog.ResultName, "plan.jpeg");
    EXPECT_EQ(Decoded(dialog.ResultData).size(), QSize(200, 100));

    // A frame dragged either way: the same area, the right half here.
    QByteArray forward;
    for (const auto &[from, to] :
         {std::pair{QPoint(100, 0), QPoint(200, 100)}, std::pair{QPoint(200, 100), QPoint(100, 0)}}) {
        // The previous apply left mrOk behind, so the result is cleared before the next one.
        dialog.setResult(0);
        // BMP loses nothing, which allows the exact colour check and the byte comparison of the
        // two drags; JPEG would shift the colours.
        dialog.cbFrmtLst->setCurrentText("BMP");
        dialog.StartSelection(from);
        dialog.MoveSelection(to);
        dialog.EndSelection();
        dialog.btApplyClick();
        EXPECT_EQ(dialog.ResultName, "plan.bmp");
        const QImage part = Decoded(dialog.ResultData);
        EXPECT_EQ(part.size(), QSize(100, 100));
        EXPECT_EQ(part.pixel(50, 50), qRgb(0, 0, 255));
        if (forward.isEmpty())
            forward = dialog.ResultData;
        else
            EXPECT_EQ(dialog.ResultData, forward);
    }

    // No name, no result; a frame wholly off the page cannot be encoded: both keep the dialog open.
    dialog.setResult(0);
    dialog.eFileName->clear();
    // The answer is queued before the click because the message is modal and comes up inside
    // btApplyClick.
    ui.answer(vh::ui::IdOk);
    dialog.btApplyClick();
    dialog.eFileName->setText("plan");
    dialog.StartSelection({-90, -90});
    dialog.MoveSelection({-10, -10});
    ui.answer(vh::ui::IdOk);
    dialog.btApplyClick();
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].text, "Укажите имя файла");
    EXPECT_EQ(ui.messages()[1].text, "Не удалось сохранить чертеж.");
    EXPECT_EQ(ui.messages()[1].icon(), vh::ui::Icon::Error);
}

TEST_F(PicturesTest, NamesLoseTheFirstOccurrenceOfTheirExtension)
{
    // Only one .png is taken off, so the name shown is a.png and not a.
    const QString path = writeImage("a.png.png", Picture({20, 10}, Qt::white));
    TfmShowPict dialog(path);
    EXPECT_EQ(dialog.eFileName->text(), "a.png");
}

TEST_F(PicturesTest, APageOfAMultiPageTiffIsChosenAndEncoded)
{
    TfmShowPict dialog(write("three.tif", ThreePageTiff({Qt::red, Qt::green, Qt::blue})));
    ASSERT_TRUE(dialog.Picture);
    EXPECT_EQ(dialog.Picture->GetPageCount(), 3);
    EXPECT_TRUE(dialog.Label1->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.btPages->text(), "1");
    const QList<QAction *> pages = dialog.pmPages->actions();
    ASSERT_EQ(pages.size(), 3);
    // The menu counts from zero and the button from one: action 2 is page 3, the blue one.
    pages[2]->trigger();
    EXPECT_EQ(dialog.btPages->text(), "3");
    dialog.btApplyClick();
    // The default format is JPEG, so the blue is checked with a tolerance instead of for equality.
    EXPECT_GT(Decoded(dialog.ResultData).pixelColor(20, 15).blue(), 245);
    EXPECT_LT(Decoded(dialog.ResultData).pixelColor(20, 15).red(), 10);
}

TEST_F(PicturesTest, AFileNoReaderDecodesIsNamedAndNothingLoaded)
{
    ScriptedUi ui;
    // The file is loaded in the constructor, so the answer to its error message has to be waiting
    // before the dialog is made.
    ui.answer(vh::ui::IdOk);
    TfmShowPict dialog(write("broken.png", "not a picture"));
    EXPECT_FALSE(dialog.Picture);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Не удалось открыть файл broken.png");
    // Without a picture there is nothing to encode: the dialog still closes with mrOk, and empty
    // data tells the caller that no drawing came.
    dialog.btApplyClick();
    EXPECT_EQ(dialog.result(), vh::ui::mrOk);
    EXPECT_TRUE(dialog.ResultData.isEmpty());
}

// ---- The unprojected glass unit.
class UnprojGlassTest : public PicturesTest {
protected:
    void SetUp() override
    {
        PicturesTest::SetUp();
        // Qt on Unix takes the temporary folder from TMPDIR. Pointing it into the fixture's own
        // folder, before a test opens the dialog, keeps other programs' files out of
        // temporaryFiles(). The folder is created here as setting the variable does not make it.
        qputenv("TMPDIR", QFile::encodeName(files.filePath("tmp")));
        QDir().mkpath(files.filePath("tmp"));
    }
    void TearDown() override
    {
        // The dialog goes first, while the folder setting and the base fixture's objects behind
        // its links are still in place.
        dialog.reset();
        qunsetenv("TMPDIR");
        PicturesTest::TearDown();
    }
    // Makes a new dialog in place of any earlier one and replaces its way of opening files, so no
    // real program starts during a test.
    TfmUnprojGlass &open()
    {
        dialog = std::make_unique<TfmUnprojGlass>(links());
        // The desktop's program: it notes the file and, as the user would, may change it.
        dialog->OpenInDesktop = [this](const QUrl &url) {
            opened << url.toLocalFile();
            QFile file(url.toLocalFile());
            // The file is opened for writing only when edited is set; otherwise truncation would
            // empty it. Returning true reports that the program was started.
            if (edited && file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write("edited");
            return true;
        };
        return *dialog;
    }
    // What the temporary folder holds.
    QStringList temporaryFiles() const { return QDir(TempFolder()).entryList(QDir::Files); }

    std::unique_ptr<TfmUnprojGlass> dialog;
    QStringList opened;
    // Read at the moment a file is opened, so a test may switch it on after open().
    bool edited = false;
};

TEST_F(UnprojGlassTest, ANewUnitAppliedAtOnceIsTheDefaultOne)
{
    ScriptedUi ui;
    TfmUnprojGlass &d = open();
    EXPECT_FALSE(d.IGls->CheckBeads);
    EXPECT_TRUE(d.IGls->Label3->isVisibleTo(d.IGls)) << "no profile system: the bead warning";
    d.btApplyClick();
    EXPECT_EQ(d.result(), vh::ui::mrOk);
    // Sizes, area and form stay zero when nothing was entered, but the glass does not: it starts
    // as a unit 24 thick.
    const TUnprojGlassDescr descr = d.GetDescr();
    EXPECT_EQ(descr.Width, 0);
    EXPECT_EQ(descr.Height, 0);
    EXPECT_EQ(descr.Square, 0);
    EXPECT_EQ(descr.Form, 0);
    EXPECT_EQ(descr.Glass.PckTp, 1);
    EXPECT_EQ(descr.Glass.GetThickness(), 24);
    EXPECT_EQ(descr.Glass.FlrSz[0], 16);
    EXPECT_EQ(descr.Drawing.FileName, "");
    EXPECT_TRUE(descr.Drawing.Data.isEmpty());
}

TEST_F(UnprojGlassTest, SizesAreReadWholeAndABadAreaTakesNothing)
{
    ScriptedUi ui;
    TfmUnprojGlass &d = open();
    TUnprojGlassDescr stored;
    // The glass is the dialog's own default, so the test has to fill in only the sizes, the area
    // and the form.
    stored.Glass = d.GetDescr().Glass;
    stored.Width = 300;
    stored.Height = 400;
    stored.Square = 0.5;
    stored.Form = 2;
    d.SetDescr(stored);
    EXPECT_EQ(d.eWidth->text(), "300");
    EXPECT_EQ(d.Forms->checkedId(), 2);

    // A size is read up to the first character that does not fit a whole number: 1200.7 gives 1200
    // without rounding, and 80x gives 80. The area is stricter, and text there is refused.
    d.eHeight->setText("1200.7");
    d.eWidth->setText("80x");
    d.eSquare->setText("площадь");
    ui.answer(vh::ui::IdOk);
    d.btApplyClick();
    EXPECT_EQ(d.result(), 0) << "the dialog stays open";
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Площадь должна быть числом");
    // The descriptor still holds the values from SetDescr although the boxes show new ones: the
    // area is checked before any field is stored.
    EXPECT_EQ(d.GetDescr().Height, 400) << "nothing taken";
    EXPECT_EQ(d.GetDescr().Width, 300);

    // Only the area is corrected. The height and width texts are still in their boxes and are now
    // taken.
    d.eSquare->setText("0");
    d.btApplyClick();
    EXPECT_EQ(d.GetDescr().Height, 1200);
    EXPECT_EQ(d.GetDescr().Width, 80);
    EXPECT_EQ(d.GetDescr().Form, 2);
}

TEST_F(UnprojGlassTest, ADocumentKeepsItsNameAPictureGoesThroughTheDrawingDialog)
{
    ScriptedUi ui;
    TfmUnprojGlass &d = open();
    const QByteArray pdf("%PDF-1.4\n% a glass unit's drawing\n");
    // The answer waits for the file dialog that btAddClick opens. A document needs no second
    // dialog and is stored under its own file name.
    ui.answerModal(vh::ui::mrOk, choosing(write("drawing.pdf", pdf)));
    d.btAddClick();
    EXPECT_EQ(d.DrawingName, "drawing.pdf");
    EXPECT_TRUE(d.DocumentView->isVisibleTo(&d));
    EXPECT_FALSE(d.iPic->isVisibleTo(&d));
    EXPECT_TRUE(temporaryFiles().isEmpty()) << "deleted after showing";

    // Two answers are queued in the order the dialogs appear, first the file dialog and then the
    // drawing dialog. A picture takes its final name from the second one, where the chosen format
    // adds .jpeg.
    ui.answerModal(vh::ui::mrOk, choosing(writeImage("plan.png", Picture({60, 40}, Qt::green))));
    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        auto *pictures = qobject_cast<TfmShowPict *>(form);
        ASSERT_TRUE(pictures);
        EXPECT_EQ(pictures->eFileName->text(), "plan");
        pictures->eFileName->setText("окно 1");
        pictures->btApplyClick();
    });
    d.btAddClick();
    EXPECT_EQ(d.DrawingName, "окно 1.jpeg");
    EXPECT_TRUE(d.iPic->isVisibleTo(&d));
    EXPECT_FALSE(d.DocumentView->isVisibleTo(&d));
    d.btApplyClick();
    EXPECT_EQ(d.GetDescr().Drawing.FileName, "окно 1.jpeg");
    // Only the size is compared, because the picture was encoded again as JPEG.
    EXPECT_EQ(Decoded(d.GetDescr().Drawing.Data).size(), QSize(60, 40));

    // Cleared: no bytes, the name stays.
    d.btClearClick();
    d.btApplyClick();
    EXPECT_TRUE(d.GetDescr().Drawing.Data.isEmpty());
    EXPECT_EQ(d.GetDescr().Drawing.FileName, "окно 1.jpeg");
}

TEST_F(UnprojGlassTest, EditingHandsTheFileToTheDesktopAndTakesItBack)
{
    ScriptedUi ui;
    TfmUnprojGlass &d = open();
    // The message comes up even with nothing to edit, so it needs an answer here too.
    ui.answer(vh::ui::IdOk);
    d.btEditClick();
    EXPECT_TRUE(opened.isEmpty()) << "nothing to edit";
    EXPECT_EQ(ui.messages()[0].text, "Нажмите OK по завершении редактирования файла");
    EXPECT_TRUE(d.DrawingData.isEmpty());

    // A stored name that leads out of the folder is written under its plain name only.
    TUnprojGlassDescr stored = d.GetDescr();
    stored.Drawing.FileName = "../../note.txt";
    stored.Drawing.Data = "first";
    d.SetDescr(stored);
    EXPECT_EQ(d.DocumentName->text(), "note.txt");
    edited = true;
    ui.answer(vh::ui::IdOk);
    d.btEditClick();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).fileName(), "note.txt");
    EXPECT_EQ(QFileInfo(opened[0]).absolutePath(), QFileInfo(TempFolder()).absoluteFilePath());
    // The stored bytes were "first", so this shows that the file is read back after OK and
    // replaces the drawing.
    EXPECT_EQ(d.DrawingData, "edited");
    EXPECT_TRUE(temporaryFiles().isEmpty()) << "deleted after editing";
}

} // namespace

namespace {

// A picture larger than the window shows from its top left corner, unscaled, and the window
// neither grows nor scrolls to show the rest.
TEST(TstImgFrmTest, ALargerPictureIsClippedFromTheTopLeft)
{
    // The colour encodes the position, so no two pixels are alike and any shift or scaling shows.
    // Red and green hold x and y modulo 256, and blue tells the 256-pixel blocks apart: the pixel
    // at 700, 400 gets red 188, green 144 and blue 81.
    QImage bitmap(1200, 900, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 40 + (y / 256)));
    TTstImgFrm form;
    form.SetImage(bitmap);
    form.show();
    const QSize shown = form.size();
    EXPECT_EQ(form.windowTitle(), "TstImgFrm");
    EXPECT_LT(shown.width(), bitmap.width());
    EXPECT_LT(shown.height(), bitmap.height());
    EXPECT_EQ(form.Image1->geometry(), QRect(QPoint(0, 0), shown));
    EXPECT_TRUE(form.findChildren<QAbstractScrollArea *>().isEmpty());

    // The grab is brought to the bitmap's format so that the pixel values can be compared
    // directly. The size check is fatal because the points below are taken from the window's size
    // and must lie inside the grabbed image.
    const QImage grabbed = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(grabbed.size(), shown);
    for (const QPoint p :
         {QPoint(0, 0), QPoint(shown.width() / 2, shown.height() / 3), QPoint(shown.width() - 1, shown.height() - 1)})
        EXPECT_EQ(grabbed.pixel(p), bitmap.pixel(p)) << p.x() << "," << p.y();
}

} // namespace
