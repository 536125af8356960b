#include "designer/sketch/Dxf.h"
#include "designer/sketch/tests/DxfSamples.h"
#include "platform/text/Encoding.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The value lines that follow each occurrence of the group code, exactly as written (" 10" is
// a LINE's, "10" a TEXT's), read as numbers.
std::vector<double> Values(const QByteArray &dxf, const QByteArray &code)
{
    const QList<QByteArray> lines = dxf.split('\n');
    std::vector<double> out;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == code + "\r")
            out.push_back(lines[i + 1].trimmed().toDouble());
    return out;
}

qsizetype Count(const QByteArray &dxf, const QByteArray &entity) { return dxf.count("\r\n" + entity + "\r\n"); }

} // namespace

TEST(Dxf, RectangleIsMirroredAtItsLowestPointAndScaled)
{
    struct Case {
        double scale;
        std::vector<double> xs, ys; // the LINE ends, start then end of each side
        double titleY;
    };
    const Case cases[] = {
        {1, {0, 1000, 1000, 1000, 1000, 0, 0, 0}, {500, 500, 500, 0, 0, 0, 0, 500}, 600},
        {0.5, {0, 500, 500, 500, 500, 0, 0, 0}, {250, 250, 250, 0, 0, 0, 0, 250}, 350},
    };
    for (const Case &c : cases) {
        TDXF dxf;
        dxf.SetContours(DxfRectangle(1000, 500), c.scale);
        dxf.SetContours(DxfRectangle(1000, 500), c.scale); // a second array replaces the first
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("r.dxf"));
        ASSERT_TRUE(dxf.WriteFile(name, QStringLiteral("4-16-4"), QStringLiteral("x")));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        EXPECT_EQ(Count(text, "LINE"), 4);
        std::vector<double> xs, ys;
        const auto x1 = Values(text, " 10"), y1 = Values(text, " 20"), x2 = Values(text, " 11"),
                   y2 = Values(text, " 21");
        for (size_t i = 0; i < x1.size(); ++i) {
            xs.insert(xs.end(), {x1[i], x2[i]});
            ys.insert(ys.end(), {y1[i], y2[i]});
        }
        EXPECT_EQ(xs, c.xs) << c.scale;
        EXPECT_EQ(ys, c.ys) << c.scale;
        EXPECT_EQ(dxf.TitlePos().Y, c.titleY);
        EXPECT_EQ(Values(text, "20"), (std::vector<double>{c.titleY, -100})) << "title, then note";
        EXPECT_TRUE(text.contains("\r\n 10\r\n0.000000\r\n 20\r\n"));
        EXPECT_TRUE(text.endsWith("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
    }
}

TEST(Dxf, ArcAnglesRunCounterClockwiseThroughTheMiddlePoint)
{
    struct Case {
        TGeoPoint start, end, middle; // drawing coordinates, y down, centre (0, 0), radius 100
        double startAngle, endAngle;
    };
    // t is 100 (the lowest end), so after mirroring the centre stands at (0, 100).
    const Case cases[] = {
        {{-100, 0}, {100, 0}, {0, 100}, 180, 0},  // lower half, 180 through 270 to 0
        {{100, 0}, {-100, 0}, {0, 100}, 180, 0},  // the same with its ends exchanged
        {{-100, 0}, {100, 0}, {0, -100}, 0, 180}, // upper half
    };
    for (const Case &c : cases) {
        TPrimInf arc;
        arc.Kind = 1;
        arc.Radius = 100;
        arc.Start = c.start;
        arc.End = c.end;
        arc.Middle = c.middle;
        std::vector<TPrimInf> segs{arc};
        // A far lower point so that every case mirrors about the same t.
        TPrimInf low;
        low.Start = low.End = {0, 100};
        low.Tag = 4; // drawn as nothing
        segs.push_back(low);
        TDXF dxf;
        dxf.SetContours(segs, 1);
        const QByteArray text = dxf.WriteConstruction();
        EXPECT_EQ(Count(text, "ARC"), 1);
        EXPECT_EQ(Values(text, " 50"), std::vector<double>{c.startAngle});
        EXPECT_EQ(Values(text, " 51"), std::vector<double>{c.endAngle});
        EXPECT_EQ(Values(text, " 40"), std::vector<double>{100});
        // The radius dimension: centre, text halfway to the arc, the arc's point towards the middle.
        EXPECT_EQ(Values(text, "70"), std::vector<double>{164});
        EXPECT_EQ(Values(text, "25"), std::vector<double>{double(100 - c.middle.Y)});
        EXPECT_EQ(Values(text, "21"), std::vector<double>{double(100 - c.middle.Y / 2)});
    }
}

TEST(Dxf, EmptyTitleOrNoteWritesNoText)
{
    struct Case {
        const char *title, *note;
        std::vector<QByteArray> texts;
    };
    const Case cases[] = {
        {"", "", {}},
        {"4М1-16-4М1", "", {"Формула: 4М1-16-4М1"}},
        {"", "под заказ", {"Примечание: под заказ"}},
        {"A", "B", {"Формула: A", "Примечание: B"}},
    };
    for (const Case &c : cases) {
        TDXF dxf;
        dxf.SetContours(DxfRectangle(10, 10), 1);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("t.dxf"));
        ASSERT_TRUE(dxf.WriteFile(name, QString::fromUtf8(c.title), QString::fromUtf8(c.note)));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        std::vector<QByteArray> texts;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == "1\r")
                texts.push_back(vh::text::fromCp1251(lines[i + 1].chopped(1)).toUtf8());
        EXPECT_EQ(texts, c.texts) << c.title << "|" << c.note;
    }
}

TEST(Dxf, AlignedDimensionsAndTaggedRecords)
{
    TPrimInf dim;
    dim.Tag = 2;
    dim.Start = {0, 40};
    dim.End = {700, 40};
    dim.SideStart = {0, 60};
    dim.SideEnd = {700, 60};
    TPrimInf other = dim;
    other.Tag = 3; // the bit of 2 with more: nothing
    TDXF dxf;
    dxf.SetContours({dim, other}, 1);
    const QByteArray text = dxf.WriteConstruction();
    EXPECT_EQ(Count(text, "DIMENSION"), 1);
    EXPECT_EQ(Count(text, "LINE"), 0);
    // t comes from the first two points only: 40.
    EXPECT_EQ(Values(text, "20"), std::vector<double>{0});
    EXPECT_EQ(Values(text, "21"), std::vector<double>{0});
    EXPECT_EQ(Values(text, "14"), std::vector<double>{700});
    EXPECT_EQ(Values(text, "23"), std::vector<double>{-20});
    EXPECT_EQ(Values(text, "24"), std::vector<double>{-20});
}

TEST(Dxf, NothingWrittenWithoutContoursOrIntoAMissingFolder)
{
    QTemporaryDir dir;
    TDXF empty;
    EXPECT_FALSE(empty.WriteFile(dir.filePath(QStringLiteral("e.dxf")), QStringLiteral("t"), QString()));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("e.dxf"))));
    TDXF dxf;
    dxf.SetContours(DxfRectangle(10, 10), 1);
    EXPECT_FALSE(dxf.WriteFile(dir.filePath(QStringLiteral("no/such/e.dxf")), QString(), QString()));
}

TEST(Dxf, LowestPointIsTruncated)
{
    TPrimInf seg;
    seg.Start = {0, 250.7L};
    seg.End = {10, 100};
    TDXF dxf;
    dxf.SetContours({seg}, 1);
    EXPECT_NEAR(double(dxf.Contours()[0].Start.Y), -0.7, 1e-9);
    EXPECT_EQ(dxf.Contours()[0].End.Y, 150);
}
