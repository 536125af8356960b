/*
 * Checks the DXF that TDXF writes for a construction: contour lines, arcs, dimensions with their
 * blocks, title and note. SetContours comes first, as it mirrors and scales the records, and then
 * WriteFile stores the result or WriteConstruction returns the bytes. The helpers pick values,
 * entity names and whole sections out of the text. They depend on the exact padding of the group
 * codes, which separates, for example, a line's coordinates from a text's.
 */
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
    // Lines keep their carriage return after the split, so the code is matched with it; trimmed
    // removes it before the number is read.
    const QList<QByteArray> lines = dxf.split('\n');
    std::vector<double> out;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == code + "\r")
            out.push_back(lines[i + 1].trimmed().toDouble());
    return out;
}

// The name has to fill a whole line, so "BLOCK" counts neither "BLOCKS" nor "ENDBLK".
qsizetype Count(const QByteArray &dxf, const QByteArray &entity) { return dxf.count("\r\n" + entity + "\r\n"); }

// The lines of the named section, without its start and end.
QByteArray Section(const QByteArray &dxf, const QByteArray &name)
{
    const QByteArray start = "  0\r\nSECTION\r\n  2\r\n" + name + "\r\n";
    const qsizetype from = dxf.indexOf(start);
    // A section that was not written gives an empty result, which callers use to expect no values
    // from it.
    if (from < 0)
        return {};
    const qsizetype body = from + start.size();
    return dxf.mid(body, dxf.indexOf("  0\r\nENDSEC\r\n", body) - body);
}

} // namespace

TEST(Dxf, RectangleIsMirroredAtItsLowestPointAndScaled)
{
    struct Case {
        double scale;
        std::vector<double> xs, ys; // the LINE ends, start then end of each side
        double titleY;
        std::vector<double> extentXs, extentYs; // $EXTMIN then $EXTMAX: the lines and the texts' runs
    };
    // The lowest side is at y 500, so y becomes (500 - y) times the scale: the corner (0, 0) lands
    // at 500, or at 250 for a scale of 0.5. The title stands 100 above that, at 600 or 350, as
    // this gap is not scaled. At 0.5 the rectangle ends at x 500, but the texts run on to 750,
    // which sets the extent; at 1 the rectangle's 1000 is wider.
    const Case cases[] = {
        {1, {0, 1000, 1000, 1000, 1000, 0, 0, 0}, {500, 500, 500, 0, 0, 0, 0, 500}, 600, {0, 1000}, {-100, 650}},
        {0.5, {0, 500, 500, 500, 500, 0, 0, 0}, {250, 250, 250, 0, 0, 0, 0, 250}, 350, {0, 750}, {-100, 400}},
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
        // The header's extents use the same padded codes 10 and 20, so the lines are read from
        // their own section only.
        const QByteArray entities = Section(text, "ENTITIES");
        const auto x1 = Values(entities, " 10"), y1 = Values(entities, " 20"), x2 = Values(entities, " 11"),
                   y2 = Values(entities, " 21");
        ASSERT_EQ(x1.size(), 4u);
        ASSERT_EQ(x2.size(), 4u);
        // Start and end are interleaved to match the order of the expected arrays, two numbers for
        // each side.
        for (size_t i = 0; i < x1.size(); ++i) {
            xs.insert(xs.end(), {x1[i], x2[i]});
            ys.insert(ys.end(), {y1[i], y2[i]});
        }
        EXPECT_EQ(xs, c.xs) << c.scale;
        EXPECT_EQ(ys, c.ys) << c.scale;
        EXPECT_EQ(dxf.TitlePos().Y, c.titleY);
        // Texts use the code without padding, so the whole file can be searched without catching
        // lines or extents. The note stays at -100 whatever the scale.
        EXPECT_EQ(Values(text, "20"), (std::vector<double>{c.titleY, -100})) << "title, then note";
        EXPECT_TRUE(text.contains("\r\n 10\r\n0.000000\r\n 20\r\n"));
        EXPECT_TRUE(text.endsWith("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
        const QByteArray header = Section(text, "HEADER");
        EXPECT_TRUE(header.contains("  9\r\n$EXTMIN\r\n 10\r\n") && header.contains("  9\r\n$EXTMAX\r\n 10\r\n"));
        EXPECT_EQ(Values(header, " 10"), c.extentXs) << c.scale;
        EXPECT_EQ(Values(header, " 20"), c.extentYs) << c.scale;
    }
}

TEST(Dxf, ArcAnglesRunCounterClockwiseThroughTheMiddlePoint)
{
    // The two angles do not follow the order of start and end: DXF arcs run counter-clockwise, so
    // the middle point decides which end is written first.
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
    // In the last case the middle (0, -100) lands at (0, 200), above the centre (0, 100) and so at
    // 90 degrees, which makes the arc run from 0 to 180.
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
        // Both ends are the same point at y 100. The record draws nothing but still takes part in
        // the search for the lowest end.
        low.Start = low.End = {0, 100};
        low.Tag = 4; // drawn as nothing
        segs.push_back(low);
        TDXF dxf;
        dxf.SetContours(segs, 1);
        // The radius dimension also has a block in another section, so counts and values are
        // limited to the entities.
        const QByteArray text = Section(dxf.WriteConstruction(), "ENTITIES");
        EXPECT_EQ(Count(text, "ARC"), 1);
        EXPECT_EQ(Values(text, " 50"), std::vector<double>{c.startAngle});
        EXPECT_EQ(Values(text, " 51"), std::vector<double>{c.endAngle});
        EXPECT_EQ(Values(text, " 40"), std::vector<double>{100});
        // The radius dimension: centre, text halfway to the arc, the arc's point towards the middle.
        EXPECT_EQ(Values(text, "70"), std::vector<double>{164});
        // For the middle (0, 100) the arc's point is at 100 - 100 = 0 and the text at 100 - 50 =
        // 50. For (0, -100) they are at 200 and 150.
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
    // Each text gets a fixed Russian label in front. An empty title or note drops the whole
    // entity, so no label is left standing alone.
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
        // The code "1" without padding belongs to the title and note. The file holds them in
        // windows-1251, so they are decoded before being compared with the UTF-8 literals of this
        // source.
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
    // The copy has the same geometry, so if it were drawn the count of dimensions would be 2.
    TPrimInf other = dim;
    other.Tag = 3; // the bit of 2 with more: nothing
    TDXF dxf;
    dxf.SetContours({dim, other}, 1);
    const QByteArray text = dxf.WriteConstruction();
    const QByteArray entities = Section(text, "ENTITIES");
    EXPECT_EQ(Count(entities, "DIMENSION"), 1);
    EXPECT_EQ(Count(entities, "LINE"), 0);
    // t comes from the first two points only: 40. The text stands halfway along the line, on the
    // side away from the extension lines' ends.
    EXPECT_EQ(Values(entities, "20"), std::vector<double>{0});
    EXPECT_EQ(Values(entities, "11"), std::vector<double>{350});
    // The extension lines end below the dimension line, so the text goes 30 above it.
    EXPECT_EQ(Values(entities, "21"), std::vector<double>{30});
    EXPECT_EQ(Values(entities, "14"), std::vector<double>{700});
    // Both extension lines end at 40 - 60 = -20, below zero, because their ends have no part in
    // finding t.
    EXPECT_EQ(Values(entities, "23"), std::vector<double>{-20});
    EXPECT_EQ(Values(entities, "24"), std::vector<double>{-20});
}

TEST(Dxf, EachDimensionIsDrawnByTheBlockItNames)
{
    TPrimInf arc;
    arc.Kind = 1;
    arc.Radius = 100;
    arc.Centre = {0, 0};
    arc.Start = {-100, 0};
    arc.End = {100, 0};
    arc.Middle = {0, 100};
    TPrimInf dim;
    dim.Tag = 2;
    dim.Start = {-100, -40};
    dim.End = {100, -40};
    dim.SideStart = {-100, -20};
    dim.SideEnd = {100, -20};
    struct Case {
        const char *name;
        std::vector<TPrimInf> segs;
        std::vector<QByteArray> blocks; // the measures drawn, in block order
    };
    // The aligned measure is the distance from -100 to 100 at scale 1, so 200. Blocks follow the
    // order of the records, which puts it before the radius here.
    const Case cases[] = {
        {"no dimension: no blocks", DxfRectangle(10, 10), {}},
        {"a radius", {arc}, {"R100"}},
        {"an aligned one and a radius", {dim, arc}, {"200", "R100"}},
    };
    for (const Case &c : cases) {
        TDXF dxf;
        dxf.SetContours(c.segs, 1);
        const QByteArray text = dxf.WriteConstruction();
        // Without dimensions this is empty, and the lists of names and measures compared below are
        // then empty as well.
        const QByteArray blocks = Section(text, "BLOCKS");
        EXPECT_EQ(text.contains("\r\nBLOCKS\r\n"), !c.blocks.empty()) << c.name;
        EXPECT_TRUE(text.startsWith("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n"))
            << "the header comes first: " << c.name;
        if (!c.blocks.empty()) {
            EXPECT_TRUE(text.contains("  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n"));
            EXPECT_LT(text.indexOf("\r\nBLOCKS\r\n"), text.indexOf("\r\nENTITIES\r\n"))
                << "blocks come before the entities: " << c.name;
        }
        const QList<QByteArray> lines = blocks.split('\n');
        std::vector<QByteArray> names, measures;
        // In the blocks the name and measure codes are padded to three characters, while a
        // dimension in the entities names its block under a plain "2".
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i] == "  2\r")
                names.push_back(lines[i + 1].chopped(1));
            if (lines[i] == "  1\r")
                measures.push_back(lines[i + 1].chopped(1));
        }
        EXPECT_EQ(measures, c.blocks) << c.name;
        std::vector<QByteArray> named;
        const QList<QByteArray> entityLines = Section(text, "ENTITIES").split('\n');
        for (qsizetype i = 0; i + 1 < entityLines.size(); ++i)
            if (entityLines[i] == "2\r")
                named.push_back(entityLines[i + 1].chopped(1));
        // Equal lists mean that each dimension refers to a block of its own and that both sections
        // keep the same order. A name without its block would leave the reference dangling.
        EXPECT_EQ(names, named) << c.name;
        // Names are numbered from 1 without gaps: *D1, *D2.
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(names[i], "*D" + QByteArray::number(qsizetype(i + 1))) << c.name;
        EXPECT_EQ(Count(blocks, "BLOCK"), qsizetype(c.blocks.size())) << c.name;
        EXPECT_EQ(Count(blocks, "ENDBLK"), qsizetype(c.blocks.size())) << c.name;
    }
}

TEST(Dxf, NothingWrittenWithoutContoursOrIntoAMissingFolder)
{
    QTemporaryDir dir;
    TDXF empty;
    // A title alone is not enough to write a file; without contours the call fails and leaves
    // nothing on disk.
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
    // The lowest y of 250.7 is cut to 250, so that end lands at 250 - 250.7 = -0.7, slightly below
    // zero, and the other at 250 - 100 = 150. Using 250.7 itself would give 0 and 150.7.
    EXPECT_NEAR(double(dxf.Contours()[0].Start.Y), -0.7, 1e-9);
    EXPECT_EQ(dxf.Contours()[0].End.Y, 150);
}
