/*
 * Checks ReadDrawParams, which fills a TDrawCall from an XML text, and BitmapFile, which turns a
 * QImage into the bytes of a BMP file. The XML tests are tables of rows, each run on a fresh call.
 * One table holds texts that must be refused with a code; the other pairs attribute lists, wrapped
 * by Document, with a lambda that checks the resulting call. The bitmap test reads headers and
 * rows back from the bytes and then has Qt decode them, so both layout and colours are tested.
 */
#include "designer/automation/BitmapFile.h"
#include "designer/automation/DrawParamsXml.h"

#include "platform/binary/BinaryIO.h"
#include "platform/text/Encoding.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace {

// The attributes go in as raw bytes, so a value outside ASCII must already be in the declared
// Windows-1251, as in the 8-bit font name row. Nothing is escaped here.
QByteArray Document(const QByteArray &attributes)
{
    return "<?xml version=\"1.0\" encoding=\"Windows-1251\"?><Varnholt.OVDesigner><COMDrawParams " + attributes +
           "/></Varnholt.OVDesigner>";
}

} // namespace

TEST(DrawParams, DocumentsThatAreRefusedLeaveTheCallAlone)
{
    // The codes follow how far reading gets: 10 for an empty or malformed text, 11 for a
    // declaration with no root element after it, 12 for a root with another name, 13 when
    // COMDrawParams is not a direct child of the root. Letter case counts in the root's name.
    struct Case {
        const char *Name;
        QByteArray Text;
        int32_t Code;
    } cases[] = {
        {"empty", "", 10},
        {"only a zero byte", QByteArray(1, '\0'), 10},
        {"not well-formed", "<Varnholt.OVDesigner><COMDrawParams X=\"5\"></Varnholt.OVDesigner>", 10},
        {"declaration alone", "<?xml version=\"1.0\"?>", 11},
        {"declaration and comment", "<?xml version=\"1.0\"?>\n<!-- no parameters -->\n", 11},
        {"a lone bracket", "<", 10},
        {"blanks", "  \n", 10},
        {"another root", "<Varnholt.OVDesigner2><COMDrawParams/></Varnholt.OVDesigner2>", 12},
        {"root in other letter case", "<varnholt.ovdesigner><COMDrawParams/></varnholt.ovdesigner>", 12},
        {"no parameter element", "<Varnholt.OVDesigner><Params X=\"5\"/></Varnholt.OVDesigner>", 13},
        {"parameters deeper down", "<Varnholt.OVDesigner><a><COMDrawParams/></a></Varnholt.OVDesigner>", 13},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TDrawCall call;
        // 777 and 5 differ from the defaults 100 and 0, and the malformed row carries X="5", so a
        // reader that reset or filled the call before noticing the error would be caught.
        call.X = 777;
        call.Params.Mode = 5;
        EXPECT_EQ(ReadDrawParams(c.Text, call), c.Code);
        EXPECT_EQ(call.X, 777);
        EXPECT_EQ(call.Params.Mode, 5);
    }
}

TEST(DrawParams, AttributesWithTheirDefaultsAndLimits)
{
    struct Case {
        const char *Name;
        QByteArray Attributes;
        std::function<void(const TDrawCall &)> Check;
    } cases[] = {
        {"defaults", "",
         [](const TDrawCall &c) {
             EXPECT_EQ(c.X, 100);
             EXPECT_EQ(c.Y, 100);
             EXPECT_EQ(c.Params.Mode, 0);
             EXPECT_EQ(c.Params.Flags, 3671);
             EXPECT_EQ(c.Params.LineWidth, 1);
             EXPECT_EQ(c.Params.FontName, "Arial");
             EXPECT_EQ(c.Params.FontSize, 15);
             EXPECT_EQ(c.Params.FontSizeNum, 15);
             EXPECT_EQ(c.Params.ImpostWidth, 20);
             EXPECT_EQ(c.Params.HiliteElem, -1);
             EXPECT_EQ(c.Params.BlackWhite, 0);
             // Without the attribute the width is measured from a font, and fonts differ between
             // machines, so a range is checked instead of a number.
             EXPECT_GT(c.Params.SizeWidth, 5) << "measured from the bold font";
             EXPECT_LT(c.Params.SizeWidth, 40);
             EXPECT_EQ(c.OutMode, 0);
         }},
        {"every value",
         "X=\"640\" Y=\"480\" Mode=\"4\" Flags=\"16\" LineWidth=\"2\" FontName=\"Courier\" FontSize=\"9\" "
         "FontSizeNum=\"11\" SizeMode=\"65537\" SizeWidth=\"0\" ImpostWidth=\"30\" Num=\"3\" "
         "HiliteElem=\"7\" BlackWhite=\"5\" OrderID=\"1001\" OrderPos=\"2\" OutMode=\"1\" ElemID=\"44\" "
         "ProfReplaceID=\"55\"",
         [](const TDrawCall &c) {
             EXPECT_EQ(c.X, 640);
             EXPECT_EQ(c.Y, 480);
             EXPECT_EQ(c.Params.Mode, 4);
             EXPECT_EQ(c.Params.Flags, 16);
             EXPECT_EQ(c.Params.LineWidth, 2);
             EXPECT_EQ(c.Params.FontName, "Courier");
             EXPECT_EQ(c.Params.FontSize, 9);
             EXPECT_EQ(c.Params.FontSizeNum, 11);
             // 65537 is 65536 + 1, and both bits survive the mask; the later row with 3 = 2 + 1
             // shows the bit worth 2 being dropped.
             EXPECT_EQ(c.Params.SizeMode, 65537);
             EXPECT_EQ(c.Params.SizeWidth, 0) << "given, not measured";
             EXPECT_EQ(c.Params.ImpostWidth, 30);
             EXPECT_EQ(c.Params.Num, 3);
             EXPECT_EQ(c.Params.HiliteElem, 7);
             // Given as 5 and read as 1: the value is reduced to a flag.
             EXPECT_EQ(c.Params.BlackWhite, 1);
             EXPECT_EQ(c.OrderID, 1001);
             EXPECT_EQ(c.OrderPos, 2);
             EXPECT_EQ(c.OutMode, 1);
             EXPECT_EQ(c.Params.ElemID, 44);
             EXPECT_EQ(c.ProfReplaceID, 55);
         }},
        {"number font follows the font", "FontSize=\"12\"",
         [](const TDrawCall &c) { EXPECT_EQ(c.Params.FontSizeNum, 12); }},
        {"size mode masked", "SizeMode=\"3\"", [](const TDrawCall &c) { EXPECT_EQ(c.Params.SizeMode, 1); }},
        {"not integers keep the defaults", "X=\"12abc\" Y=\"\" Mode=\" 4\" Flags=\"0x10\" LineWidth=\"99999999999\"",
         [](const TDrawCall &c) {
             // The values fail as integers in different ways: trailing letters, an empty text, a
             // leading blank, a hexadecimal prefix and a number beyond 32 bits.
             EXPECT_EQ(c.X, 100);
             EXPECT_EQ(c.Y, 100);
             EXPECT_EQ(c.Params.Mode, 0);
             EXPECT_EQ(c.Params.Flags, 3671);
             EXPECT_EQ(c.Params.LineWidth, 1);
         }},
        {"empty font keeps Arial", "FontName=\"\"", [](const TDrawCall &c) { EXPECT_EQ(c.Params.FontName, "Arial"); }},
        {"long font name cut to 31", "FontName=\"" + QByteArray(40, 'F') + "\"",
         [](const TDrawCall &c) { EXPECT_EQ(c.Params.FontName, QString(31, QLatin1Char('F'))); }},
        {"8-bit font name", "FontName=\"" + vh::text::toCp1251(QStringLiteral("Шрифт")) + "\"",
         [](const TDrawCall &c) { EXPECT_EQ(c.Params.FontName, QStringLiteral("Шрифт")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TDrawCall call;
        // A bad attribute value must not refuse the document, so 0 is expected even for the row of
        // non-integers. ASSERT stops here because Check would otherwise judge a call that was not
        // filled.
        ASSERT_EQ(ReadDrawParams(Document(c.Attributes), call), 0);
        c.Check(call);
    }
}

TEST(BitmapFile, TwentyFourBitsBottomUpWithPaddedRows)
{
    // Three pixels a row: 9 bytes padded to 12.
    QImage image(3, 2, QImage::Format_RGB32);
    // The channel values 1 to 18 are all different, so a swapped channel, pixel or row shows up in
    // the bytes.
    const QRgb pixels[2][3] = {{qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)},
                               {qRgb(10, 11, 12), qRgb(13, 14, 15), qRgb(16, 17, 18)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, pixels[y][x]);
    const QByteArray file = BitmapFile(image);
    // 14 + 40 + 24 = 78, the same number the size field in the header must hold. A shorter file
    // ends the test before the reader runs into its end.
    ASSERT_EQ(file.size(), 14 + 40 + 2 * 12);
    vh::bin::BinaryReader r(file);
    EXPECT_EQ(r.u8(), 'B');
    EXPECT_EQ(r.u8(), 'M');
    EXPECT_EQ(r.u32(), 78u);
    EXPECT_EQ(r.u32(), 0u);
    EXPECT_EQ(r.u32(), 54u) << "pixels follow both headers";
    EXPECT_EQ(r.u32(), 40u);
    EXPECT_EQ(r.i32(), 3);
    EXPECT_EQ(r.i32(), 2) << "positive height: bottom-up";
    EXPECT_EQ(r.u16(), 1);
    EXPECT_EQ(r.u16(), 24);
    EXPECT_EQ(r.u32(), 0u);
    EXPECT_EQ(r.u32(), 24u);
    // The reads above stop at offset 38; this skips the last 16 bytes of the 40-byte header.
    r.seek(54);
    // The bottom row first, blue green red.
    EXPECT_EQ(r.bytes(12), QByteArray("\x0c\x0b\x0a\x0f\x0e\x0d\x12\x11\x10\0\0\0", 12));
    // The length is passed because the literal contains padding zeros, where a plain C string
    // would end. The first pixel, qRgb(1, 2, 3), is stored as 03 02 01.
    EXPECT_EQ(r.bytes(12), QByteArray("\x03\x02\x01\x06\x05\x04\x09\x08\x07\0\0\0", 12));

    const QImage back = QImage::fromData(file, "BMP");
    ASSERT_FALSE(back.isNull());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(back.pixel(x, y), pixels[y][x]) << x << "," << y;
}
