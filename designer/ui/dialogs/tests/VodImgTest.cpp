// The drip sill's picture and formula dialog.
#include "designer/ui/dialogs/VodImg.h"
#include "platform/ui/MessageBox.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A 4 × 3 picture of one colour in the format.
QByteArray Picture(const char *format, QRgb color)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

bool Shows(const TVodImg &dialog) { return !dialog.cxImage1->pixmap().isNull(); }

} // namespace

// An empty list selects nothing and shows nothing; OK still gives the nine texts.
TEST(VodImg, EmptyListStillGivesTheTexts)
{
    TVodImg dialog;
    dialog.FormShow();
    EXPECT_FALSE(Shows(dialog));
    EXPECT_FALSE(dialog.PictureId());
    dialog.edLine[0]->setText(QStringLiteral("20"));
    dialog.edLine[2]->setText(QStringLiteral("45"));
    dialog.edAngle[3]->setText(QStringLiteral("90"));
    dialog.btOk->click();
    EXPECT_EQ(dialog.result(), vh::ui::mrOk);
    EXPECT_EQ(dialog.Texts(), (QStringList{"20", "", "45", "", "", "", "", "", "90"}));
}

// The picture of the selected item, tried as JPEG, bitmap and icon: a bitmap where a JPEG was
// expected is shown; an item without an image, or with bytes nothing decodes (a metafile), clears
// the box.
TEST(VodImg, PicturesOfTheList)
{
    const struct {
        const char *name;
        QByteArray image;
        bool shown;
    } cases[] = {
        {"JPEG", Picture("JPEG", qRgb(200, 0, 0)), true},
        {"bitmap", Picture("BMP", qRgb(0, 200, 0)), true},
        {"icon", Picture("ICO", qRgb(0, 0, 200)), true},
        {"no image", QByteArray(), false},
        {"a metafile", QByteArray("\x01\x00\x00\x00\x6c\x00\x00\x00 EMF", 12), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVodImg dialog;
        dialog.AddPicture(QStringLiteral("Отлив А"), 11, Picture("BMP", qRgb(1, 2, 3)));
        dialog.AddPicture(QString::fromUtf8(c.name), 12, c.image);
        dialog.FormShow();
        EXPECT_EQ(dialog.PictureId(), 11) << "the first is selected";
        EXPECT_TRUE(Shows(dialog));
        dialog.picList->setCurrentRow(1);
        EXPECT_EQ(dialog.PictureId(), 12);
        EXPECT_EQ(Shows(dialog), c.shown);
        if (c.shown) {
            EXPECT_EQ(dialog.cxImage1->pixmap().size(), QSize(4, 3));
        }
    }
}

// Enter walks from segment to segment and angle to angle, from the last angle to OK, where a
// second Enter presses it; Ctrl+Enter anywhere closes with OK.
TEST(VodImg, EnterWalksTheFormulaToOk)
{
    TVodImg dialog;
    QTest::keyClick(dialog.edLine[0], Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), dialog.edLine[1]);
    QTest::keyClick(dialog.edLine[4], Qt::Key_Enter);
    EXPECT_EQ(dialog.focusWidget(), dialog.edAngle[0]);
    QTest::keyClick(dialog.edAngle[3], Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), dialog.btOk);
    EXPECT_EQ(dialog.result(), 0) << "not closed yet";
    QTest::keyClick(dialog.btOk, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), vh::ui::mrOk);

    TVodImg other;
    QTest::keyClick(other.edLine[2], Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(other.result(), vh::ui::mrOk);
    TVodImg cancelled;
    cancelled.btCancel->click();
    EXPECT_EQ(cancelled.result(), vh::ui::mrCancel);
    EXPECT_EQ(cancelled.btOk->text(), "Добавить");
}
