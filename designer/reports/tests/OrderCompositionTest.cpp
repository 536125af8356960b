// The order composition report of the reference data module and its banded form, on the demo
// database with windows whose designs are stored archives.
#include "designer/data/tests/OVBaseFixture.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/reports/engine/ReportPainter.h"
#include "designer/reports/fixed/OrdReport.h"
#include "designer/reports/fixed/OrderRep.h"
#include "designer/reports/tests/ReportFixture.h"
#include "platform/binary/BinaryIO.h"
#include "platform/db/Statement.h"
#include "platform/zip/Archive.h"

#include <map>

namespace {

using reports_test::reportTexts;

// Counts the picture items of all pages that hold an image. An item of kind Image may carry a null
// image, as a record without a picture does, and such an item adds nothing, so the sum tells how
// many windows were really drawn.
int ImageCount(const TPreparedReport &report)
{
    int images = 0;
    for (const TPreparedPage &page : report.Pages)
        for (const TPreparedItem &item : page.Items)
            images += item.ItemKind == TPreparedItem::Kind::Image && !item.Image.isNull() ? 1 : 0;
    return images;
}

// Every opening of the frame and its sashes glazed with the frame's glass, as a stored design has it.
void Glaze(TMainFrame &frame, const TGlassDescr &glass)
{
    // The frame's own planes take the glass first, then the call repeats for each sash. Because a
    // sash is itself a TMainFrame, a sash inside a sash is reached as well, and all of them get
    // the glass passed in at the top and not their own.
    for (TPlane *plane : frame.Planes)
        plane->SetGlassDescr(glass);
    for (TMainFrame *sash : frame.Sashes)
        Glaze(*sash, glass);
}

// A stored position archive whose "WINDATA" is the design of the frame, glazed.
QByteArray ArchiveOf(TMainFrame &frame)
{
    // This changes the caller's frame in place. It has to come before SaveToSvFrame, since the
    // saved record is taken from the frame as it stands at that moment.
    Glaze(frame, frame.CommonGlass);
    const TSaveFrame saved = frame.SaveToSvFrame();
    vh::bin::BinaryWriter out;
    // The writer takes a run of records, so the single design is passed as a span of length 1 over
    // a local. The span owns nothing, and saved has to live until the call returns.
    WriteSvFrameBlock(std::span<const TSaveFrame>(&saved, 1), out);
    vh::zip::Archive archive(vh::zip::NameCodePage::Cp1251);
    archive.add(QStringLiteral("WINDATA"), out.take());
    return archive.bytes();
}

// The report objects a test hands the value handler: those it has, with what they were given.
struct Objects final : TOrderReportObjects {
    // Keyed by object name, so a later text for the same name replaces the earlier one. Reading a
    // name that was not set gives an empty string through operator[].
    std::map<QString, QString> Texts;
    QImage Picture;
    // Says yes to all names, so a handler that first asks whether an object exists goes on to set
    // it. The Bare struct further down is the opposite case.
    bool HasObject(const QString &) const override { return true; }
    // The object's name is dropped and the last picture wins, a null one included.
    void SetPicture(const QString &, const QImage &picture) override { Picture = picture; }
    void SetText(const QString &name, const QString &text) override { Texts[name] = text; }
};

// Order 1001/1: position 1 a window of ten sashes with profiles of two systems, two glass
// rows of one composition and marked hardware on its first sash; position 2 four windows
// without rows; position 3 a window whose archive is damaged.
class OrderComposition : public vh::test::OVBaseFixture {
protected:
    void SetUp() override
    {
        OVBaseFixture::SetUp();
        // The profile the reference construction's rebuilt bars ask for.
        Window.Lookup.Profiles[101] = Profile(101, 80, 10, 'L');
        // The plain rows go in through prepare, ahead of create(), while the windows need the
        // finished module because addWindow inserts through its TrW. Window 501 has one bar of
        // profile 911 and two of 912, yet the reports are expected to name each system once. The
        // glass rows 931 and 932 differ only in CNT, 1 and 2, which gives the "(3)" the banded
        // report prints.
        prepare({"insert into ORDERS (ID, DEALER, NUMBER) values (70, 1, '1001/1')",
                 "insert into PROF_SYSTM (ID, COMPANY, DESCR) values (901, 'Вектор', 'Классик')",
                 "insert into PROF_SYSTM (ID, COMPANY, DESCR) values (902, 'Вектор', 'Термо')",
                 "insert into PROFILE (ID, DESCR, SYS, COLOR_ID) values (911, 'Рама', 901, 1)",
                 "insert into PROFILE (ID, DESCR, SYS, COLOR_ID) values (912, 'Створка', 902, 1)",
                 "insert into ELEMS (ID, WIN, PROF) values (1, 501, 911)",
                 "insert into ELEMS (ID, WIN, PROF) values (2, 501, 912)",
                 "insert into ELEMS (ID, WIN, PROF) values (3, 501, 912)",
                 "insert into FUR_COMPONENTS (ID, DESCR, TXT_MARK) values (921, 'Ножницы', 'НЖ-1')",
                 "insert into FUR_COMPONENTS (ID, DESCR, TXT_MARK) values (922, 'Петля', 'П-2')",
                 "insert into FUR_COMPONENTS (ID, DESCR, TXT_MARK) values (923, 'Шпингалет', '')",
                 "insert into FURNITURA (ID, WIN_ID, COMPON, TRANSOM) values (1, 501, 921, 1)",
                 "insert into FURNITURA (ID, WIN_ID, COMPON, TRANSOM) values (2, 501, 922, 1)",
                 "insert into FURNITURA (ID, WIN_ID, COMPON, TRANSOM) values (3, 501, 923, 2)",
                 "insert into GLASSES (ID, ORD_ID, POS, PACK_TYPE, GTYPE1, GTYPE2, FTYPE1, GSZ1, FSZ1, GSZ2, CNT) "
                 "values (931, 70, 1, 1, 1, 2, 1, 4, 16, 4, 1)",
                 "insert into GLASSES (ID, ORD_ID, POS, PACK_TYPE, GTYPE1, GTYPE2, FTYPE1, GSZ1, FSZ1, GSZ2, CNT) "
                 "values (932, 70, 1, 1, 1, 2, 1, 4, 16, 4, 2)"});
        TOVBase &data = create();
        // Window 501 alone gets a design that can be drawn. That is why the tests below expect
        // exactly one image for an order of six windows.
        addWindow(data, 501, 1, ArchiveOf(*Window.Frame));
        // Four windows, 502 to 505, share position 2 and have no archive. They make up the "Кол.
        // 4" of the banded report.
        for (int id = 502; id <= 505; ++id)
            addWindow(data, id, 2, {});
        // The first four bytes are the signature of a zip entry and the rest is not one, so a look
        // at the signature alone would take this for an archive.
        addWindow(data, 506, 3, QByteArray("PK\x03\x04 damaged"));
    }

    // Inserts one window of order 70 and commits it at once, so each call is a transaction of its
    // own. An empty graph means a window without a stored design.
    void addWindow(TOVBase &data, int id, int pos, const QByteArray &graph)
    {
        // ORDER is a reserved word of SQL, so the column name has to stay in double quotes.
        vh::db::Statement insert(data.TrW, QStringLiteral("insert into WINS (ID, DESCR, \"ORDER\", POS, GRAPH) "
                                                          "values (:ID, :DESCR, 70, :POS, :GRAPH)"));
        insert.setParam(QStringLiteral("ID"), id);
        insert.setParam(QStringLiteral("DESCR"), QStringLiteral("Окно %1").arg(id));
        insert.setParam(QStringLiteral("POS"), pos);
        // An empty array is turned into a default Value and not into a blob of length zero.
        insert.setParam(QStringLiteral("GRAPH"), graph.isEmpty() ? vh::db::Value() : vh::db::Value(graph));
        insert.execute();
        data.TrW.commit();
    }

    // A 3000 x 2000 window of five turn sashes, each with a tilt-turn sash inside.
    ReferenceConstruction Window;
};

// Prepare runs between OpenOrderReport and CloseOrderReport, because the bands read the order's
// data while they are laid out. The prepared report holds its own items, so the texts, the images,
// the PDF and the rendered page are all checked after the data is closed.
TEST_F(OrderComposition, TheBandedReportListsEachPositionsLabels)
{
    TOrderRep report(*base);
    base->OpenOrderReport(70);
    const TPreparedReport prepared = report.QuickRep.Prepare();
    base->CloseOrderReport();
    const QStringList texts = reportTexts(prepared);
    // These are compared as whole texts of items, not as parts of them. "4 М1- 16 А- 4 И(3)" is
    // the one composition of both glass rows with their counts added, 1 + 2 = 3.
    for (const char *text : {"Состав заказа 1001/1", "Кол. 1", "Вектор Термо, Вектор Классик", "Белый",
                             "4 М1- 16 А- 4 И(3)", "Кол. 4", " ", "(0)", "3000", "0"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << "\n" << texts.join('|').toStdString();
    EXPECT_EQ(texts.count(QStringLiteral("Поз.")), 3) << "a group a position";
    // If no text holds a separator, value(0) gives an empty string and the count below fails with
    // 0, where an index would run out of range. Ten separators for ten sashes mean that the last
    // sash is followed by one too.
    const QString sashes = texts.filter(QStringLiteral("; ")).value(0);
    EXPECT_EQ(sashes.count(QStringLiteral("; ")), 10) << sashes.toStdString();
    EXPECT_EQ(ImageCount(prepared), 1) << "the damaged archive and the windows without one draw nothing";
    EXPECT_EQ(report.PictureSize, 200);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("composition.pdf");
    ASSERT_TRUE(WritePreparedPdf(prepared, pdf));
    // Line breaks and runs of spaces become single spaces, so a phrase is found even where the PDF
    // text breaks it.
    const QString text = reports_test::pdfText(pdf).simplified();
    for (const char *line : {"Состав заказа 1001/1", "Подставочный профиль:", "Кол. 4", "Вектор Термо, Вектор Классик"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    const QImage page = RenderPreparedPage(prepared.Pages.at(0), 50);
    const int differing = reports_test::goldenPageDifference(page, QStringLiteral("order-composition-page1.png"));
    // The picture may differ from the golden one in fewer than one pixel in 500, that is 0.2
    // percent, which leaves room for small differences in drawing the letters.
    EXPECT_LT(differing, page.width() * page.height() / 500) << differing << " pixels differ";
}

// The module's own report takes the same open and close calls as the banded one but prints the
// data differently: system names without the company, glass without the summed count and a block
// for the sashes. Both report objects are created before the order is opened and live until after
// Prepare.
TEST_F(OrderComposition, TheModulesReportHasASashBandASashWithItsHardwareMarks)
{
    TOrderRep pictures(*base); // draws the module's window pictures
    TOrdReport report(*base);
    base->OpenOrderReport(70);
    const TPreparedReport prepared = report.frOrdReport.Prepare();
    base->CloseOrderReport();
    const QStringList texts = reportTexts(prepared);
    // The heading stands once for three positions, because the windows of positions 2 and 3 have
    // no design that could give sashes.
    EXPECT_EQ(texts.count(QStringLiteral("Створки:")), 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("НЖ-1\r\nП-2\r\n"))) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Вектор Термо"))) << "the list names the systems alone";
    EXPECT_TRUE(texts.contains(QStringLiteral("Термо")));
    // A string list is searched for the whole text, so this also shows that the composition stands
    // here without the "(3)" of the banded report.
    EXPECT_TRUE(texts.contains(QStringLiteral("4 М1- 16 А- 4 И")));
    // Whole texts are counted, so the figures 4 inside the glass composition do not add to this.
    EXPECT_EQ(texts.count(QStringLiteral("4")), 1) << "\"Кол.\" of position 2, its four windows in one group";
    EXPECT_TRUE(texts.contains(QStringLiteral("3000")));
    EXPECT_EQ(ImageCount(prepared), 1);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("ordreport.pdf");
    ASSERT_TRUE(WritePreparedPdf(prepared, pdf));
    const QString text = reports_test::pdfText(pdf).simplified();
    for (const char *line : {"Состав заказа 1001/1", "Профиль:", "Стеклопакеты:", "Створки:", "НЖ-1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    const QImage page = RenderPreparedPage(prepared.Pages.at(0), 50);
    const int differing = reports_test::goldenPageDifference(page, QStringLiteral("order-report-page1.png"));
    EXPECT_LT(differing, page.width() * page.height() / 500) << differing << " pixels differ";
}

// The sash memos by the handle code, and the hardware marks of the sash's number.
TEST_F(OrderComposition, TheSashMemosShowSizesHandleMarksAndMarkedHardware)
{
    // The order is opened for its hardware rows, and the first window, 501, is the current one.
    // The picture set next stands in for a drawn window, so the sizes can be chosen freely.
    base->OpenOrderReport(70);
    // Each triple is width, height and handle. Sizes print rounded to whole numbers, 600.4 as 600
    // and 1300.6 as 1301. A positive handle prints as it is, 1180, while -1, -2 and -3 print as
    // the letters П, С and Б and -4 as a dash.
    base->ReportPicture = TOrderPicture{
        QImage(), {{600.4, 1400, 1180}, {500, 1300.6, -2}, {500, 1300, -1}, {400, 900, -3}, {400, 900, -4}}, 5, 1500};
    // One row for each size above, in the same order. The index starts at 0 and TRANSOM at 1, so
    // row 0 takes the hardware of TRANSOM 1: two marks, each closed by its own line break.
    const struct {
        const char *width, *height, *handle, *hardware;
    } expected[] = {{"600", "1400", "1180", "НЖ-1\r\nП-2\r\n"},
                    {"500", "1301", "С", ""},
                    {"500", "1300", "П", ""},
                    {"400", "900", "Б", ""},
                    {"400", "900", "-", ""}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // A fresh set for each sash, so a memo left over from the one before cannot pass for this
        // one.
        Objects objects;
        // The result is written through objects, and the returned 0 only says that the name was
        // handled. It is a valid QVariant, unlike the answer to an unknown name below.
        EXPECT_EQ(base->frOrdReportGetValue(QStringLiteral("GET_SZ"), objects, i), QVariant(0));
        EXPECT_EQ(objects.Texts["Memo8"], QString::fromUtf8(expected[i].width));
        EXPECT_EQ(objects.Texts["Memo9"], QString::fromUtf8(expected[i].height));
        EXPECT_EQ(objects.Texts["Memo10"], QString::fromUtf8(expected[i].handle));
        EXPECT_EQ(objects.Texts["Memo20"], QString::fromUtf8(expected[i].hardware));
        EXPECT_FALSE(base->frSizesRepCheckEOF(i));
    }
    // With five sizes the indexes 0 to 4 are rows and 5 is the end, so the check is to be made
    // before a row is read.
    EXPECT_TRUE(base->frSizesRepCheckEOF(5));

    // A report without the memos gets none of them; another name is not the handler's.
    struct Bare final : TOrderReportObjects {
        // Collects the name from either setter, so one isEmpty check covers both pictures and
        // texts.
        QStringList Set;
        bool HasObject(const QString &) const override { return false; }
        void SetPicture(const QString &name, const QImage &) override { Set << name; }
        void SetText(const QString &name, const QString &) override { Set << name; }
    } bare;
    EXPECT_EQ(base->frOrdReportGetValue(QStringLiteral("GET_SZ"), bare, 0), QVariant(0));
    EXPECT_EQ(base->frOrdReportGetValue(QStringLiteral("GET_PIC"), bare, 0), QVariant(0));
    EXPECT_TRUE(bare.Set.isEmpty());
    EXPECT_FALSE(base->frOrdReportGetValue(QStringLiteral("OTHER"), bare, 0).isValid());
    base->CloseOrderReport();
}

// A graph that cannot be drawn answers with an empty optional and not an exception, and the
// module's handler turns that into a null picture and a zero.
TEST_F(OrderComposition, ADamagedOrEmptyArchiveHasNoPictureAndMemo11Zero)
{
    // No bytes at all, a zip signature with nonsense after it, and a thousand bytes without a
    // signature.
    for (const QByteArray &graph : {QByteArray(), QByteArray("PK\x03\x04 damaged"), QByteArray(1000, '\xff')})
        EXPECT_FALSE(TOrderRep::GetWindowPicture(graph, 200, 200).has_value());
    vh::zip::Archive withoutDesign(vh::zip::NameCodePage::Cp1251);
    // This archive can be read but lacks the "WINDATA" entry, which must count as no design too.
    withoutDesign.add(QStringLiteral("TRANSOMS"), QByteArray("x"));
    EXPECT_FALSE(TOrderRep::GetWindowPicture(withoutDesign.bytes(), 200, 200).has_value());

    // The bitmap has the full size asked for, 600 x 600, although the window is 3000 x 2000. Count
    // is 10, the five outer sashes and the five inside them, and BaseValue equals the window's
    // width.
    const std::optional<TOrderPicture> drawn = TOrderRep::GetWindowPicture(ArchiveOf(*Window.Frame), 600, 600);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->Bitmap.size(), QSize(600, 600));
    EXPECT_EQ(drawn->Count, 10);
    EXPECT_DOUBLE_EQ(drawn->BaseValue, 3000);

    TOrderRep pictures(*base);
    base->OpenOrderReport(70);
    // The last row is the damaged window 506. The handler works on the current row of WinsRep, so
    // moving the data set chooses the window.
    base->WinsRep.last();
    Objects objects;
    base->frOrdReportGetValue(QStringLiteral("GET_PIC"), objects, 0);
    EXPECT_TRUE(objects.Picture.isNull());
    // Picture is null before the call as well, so this zero is what proves that the handler ran.
    EXPECT_EQ(objects.Texts["Memo11"], QStringLiteral("0"));
    // The same objects are used again, so the picture and the "3000" replace the null picture and
    // the "0" of the damaged window.
    base->WinsRep.first();
    base->frOrdReportGetValue(QStringLiteral("GET_PIC"), objects, 0);
    EXPECT_EQ(objects.Picture.size(), QSize(200, 200));
    EXPECT_EQ(objects.Texts["Memo11"], QStringLiteral("3000"));
    base->CloseOrderReport();
}

} // namespace
