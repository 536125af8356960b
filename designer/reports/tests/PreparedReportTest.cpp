/*
 * Writes prepared reports to bytes and reads them back. One test compares the result with the
 * source item by item and then byte by byte. The others spoil the bytes or fill a report with
 * large pictures and expect FormatError, so that a caller gets a whole report or an exception and
 * not a part of one. The damage is done at computed offsets, so those tests depend on the byte
 * layout of the start of the file and have to change with it.
 */
#include "designer/reports/engine/PreparedReport.h"
#include "designer/reports/RubStrFunction.h"
#include "designer/reports/tests/ReportFixture.h"
#include "platform/binary/BinaryIO.h"

namespace {

// The order is bind, register the function, load, prepare. The result is returned by value and
// used after the data and the report are gone, so it must not refer to either.
TPreparedReport demoPrepared()
{
    reports_test::DemoData data(4);
    TReport report;
    data.bind(report);
    report.AddFunction(RubStrDeclaration.toString(), RubStrCategory.toString(), RubStrDescription.toString(),
                       RubStrUserFunction);
    // LoadTemplate returns the error, if there is one, so false means that the template was
    // loaded.
    EXPECT_FALSE(report.LoadTemplate(reports_test::sourceFile("data/demo.vhrep")));
    return report.Prepare();
}

TEST(PreparedReportFile, RoundTripKeepsEveryItem)
{
    const TPreparedReport prepared = demoPrepared();
    const QByteArray bytes = WritePreparedReport(prepared);
    const TPreparedReport read = ReadPreparedReport(bytes);
    EXPECT_EQ(read.Name, prepared.Name);
    // These sizes are asserted and not just expected, because the loops index both reports by the
    // counts of the read one.
    ASSERT_EQ(read.PageCount(), prepared.PageCount());
    for (int p = 0; p < read.PageCount(); ++p) {
        ASSERT_EQ(read.Pages[p].Items.size(), prepared.Pages[p].Items.size());
        for (size_t i = 0; i < read.Pages[p].Items.size(); ++i) {
            const TPreparedItem &a = read.Pages[p].Items[i];
            const TPreparedItem &b = prepared.Pages[p].Items[i];
            EXPECT_EQ(a.ItemKind, b.ItemKind);
            EXPECT_EQ(a.Rect, b.Rect);
            EXPECT_EQ(a.Line, b.Line);
            EXPECT_EQ(a.Text, b.Text);
            EXPECT_EQ(a.Font.Family, b.Font.Family);
            EXPECT_EQ(a.Font.Bold, b.Font.Bold);
            EXPECT_EQ(a.Font.Italic, b.Font.Italic);
            EXPECT_EQ(a.Align, b.Align);
            EXPECT_EQ(a.Border, b.Border);
            EXPECT_EQ(a.Fill, b.Fill);
            // The pixel format may change on the way through the file, so both sides are brought
            // to one format and only their pixels are compared.
            EXPECT_EQ(a.Image.convertToFormat(QImage::Format_RGB32), b.Image.convertToFormat(QImage::Format_RGB32));
        }
    }
    // Writing the read report again must give the same bytes, which also catches a lost value in a
    // stored field the loop does not compare.
    EXPECT_EQ(WritePreparedReport(read), bytes);
}

TEST(PreparedReportFile, RefusesEveryTruncationAndDamage)
{
    const QByteArray bytes = WritePreparedReport(demoPrepared());
    // Cuts the file at each length from 0 to one byte short of the whole.
    for (int size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(ReadPreparedReport(bytes.left(size)), vh::bin::FormatError) << size;
    // One byte too many is refused as well, so the reader must end exactly at the end of the data.
    QByteArray trailing = bytes + '\0';
    EXPECT_THROW(ReadPreparedReport(trailing), vh::bin::FormatError);
    // A page count the file cannot hold, an unknown item kind, a coordinate beyond any paper.
    QByteArray pages = bytes;
    const int namedAt = 5 + 4;
    // Nine bytes come before the name, which is stored as a 4-byte length and its UTF-8 bytes.
    // "Демо заказа" is ten letters of two bytes and a space, 21 bytes, so the page count stands at
    // 9 + 4 + 21 = 34.
    const int pageCountAt = namedAt + 4 + static_cast<int>(QString("Демо заказа").toUtf8().size());
    vh::bin::BinaryWriter huge;
    huge.i32(0x7fffffff);
    // Four bytes replace four, so all that follows keeps its place and the count is the only
    // damage.
    pages.replace(pageCountAt, 4, huge.buffer());
    EXPECT_THROW(ReadPreparedReport(pages), vh::bin::FormatError);
    QByteArray kind = bytes;
    kind[pageCountAt + 4 + 20] = 9;
    EXPECT_THROW(ReadPreparedReport(kind), vh::bin::FormatError);
    QByteArray far = bytes;
    vh::bin::BinaryWriter nan;
    // The value is finite despite the variable's name, so a test for infinity or NaN would let it
    // pass and only a limit on the range refuses it.
    nan.f64(1e300);
    far.replace(pageCountAt + 4, 8, nan.buffer());
    EXPECT_THROW(ReadPreparedReport(far), vh::bin::FormatError);
}

// Pictures whose few bytes unpack to a flood of pixels: a report is refused, before they are decoded,
// once its pictures would take more decoded than any real report's, each or all together.
TEST(PreparedReportFile, RefusesPicturesThatUnpackBeyondWhatAReportHolds)
{
    // Builds one page with count copies of a blank square picture and writes it. A single colour
    // packs to very little, and the items share one QImage, so the test itself needs little
    // memory.
    const auto withPictures = [](int count, int side) {
        QImage blank(side, side, QImage::Format_Mono);
        blank.fill(0);
        TPreparedReport report;
        report.Pages.emplace_back();
        for (int i = 0; i < count; ++i) {
            TPreparedItem item;
            item.ItemKind = TPreparedItem::Kind::Image;
            item.Rect = QRectF(10, 10, 50, 50);
            item.Image = blank;
            report.Pages.back().Items.push_back(item);
        }
        return WritePreparedReport(report);
    };
    struct Case {
        const char *what;
        int count, side;
        bool read;
    };
    // The megabytes are pixels at 4 bytes each: 3000 x 3000 x 4 is 36 MB and 5000 x 5000 x 4 is
    // 100 MB. Seven pictures, 252 MB together, are read while a single one of 100 MB is refused,
    // so there is a limit for one picture. Twenty make 720 MB and go beyond the limit for the
    // whole.
    const Case cases[] = {
        {"twenty pictures of 36 MB each", 20, 3000, false},
        {"one picture of 100 MB", 1, 5000, false},
        {"seven pictures of 36 MB each", 7, 3000, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = withPictures(c.count, c.side);
        // All the files are small, the refused ones too, so their length cannot be the reason for
        // refusing them.
        EXPECT_LT(bytes.size(), 2 * 1024 * 1024);
        if (c.read)
            EXPECT_EQ(ReadPreparedReport(bytes).Pages[0].Items.size(), size_t(c.count));
        else
            EXPECT_THROW(ReadPreparedReport(bytes), vh::bin::FormatError);
    }
}

} // namespace
