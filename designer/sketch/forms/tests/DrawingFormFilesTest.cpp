/*
 * Drives the sketch window's open, export and approximation commands as a user would, with real
 * files in a temporary folder. Answers to dialogs and messages are prepared through Ui before the
 * command that needs them, since the command waits for its modal dialog. The results are read from
 * the drawing's items, its undo count, the written files and SketchChanged. The file tests cover
 * the choice of format by name, failed writes and extreme coordinates; the others compare fitted
 * shapes with points of known geometry.
 */
#include "designer/geometry/Points.h"
#include "designer/sketch/DArc.h"
#include "designer/sketch/DCircle.h"
#include "designer/sketch/DSeg.h"
#include "designer/sketch/DUndo.h"
#include "designer/sketch/DrwPoint.h"
#include "designer/sketch/forms/tests/DrawingFormFixture.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Pairs of group code and value: codes 10 and 20 hold the start, 11 and 21 the end. The line runs
// from (0, 0) to (100, 50) with y upwards, which the sketch holds as (100, -50).
const QByteArray DxfWithOneLine =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n";

struct DrawingFilesTest : DrawingFormFixture, testing::Test {
    // googletest makes a new fixture for each test, so each gets its own folder, removed with its
    // contents afterwards.
    QTemporaryDir Dir;

    QString Path(const QString &name) const { return Dir.filePath(name); }
    void Write(const QString &name, const QByteArray &bytes)
    {
        QFile file(Path(name));
        // A fatal assertion in a helper leaves the helper, not the test; the test goes on and is
        // reported as failed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The file dialog answers with the path and, from 1, the filter.
    void Choose(const QString &path, int filter = 1)
    {
        // The lambda runs later, when the dialog is shown, so it captures path and filter by
        // value. The cast relies on the next modal form being the file dialog.
        Ui.answerModal(vh::ui::mrOk, [path, filter](QObject *form) {
            auto *dialog = static_cast<QFileDialog *>(form);
            // The filter is counted from 1 and the list from 0: 1 selects the sketch format, 2
            // selects DXF.
            dialog->selectNameFilter(dialog->nameFilters().value(filter - 1));
            dialog->selectFile(path);
        });
    }
    void AddSegment()
    {
        // The same line as DxfWithOneLine, in the sketch's downward y.
        Drawing().AddItem(std::make_unique<TDSeg>(&Drawing(), TGeoPoint{0, 0}, TGeoPoint{100, -50}), true);
    }
};

} // namespace

TEST_F(DrawingFilesTest, OpensDxfByAnyDxfInTheNameThenSketchFiles)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        std::size_t items;
    };
    // A drawing without a window, used to produce sketch text with two items, so its count differs
    // from the single line of the DXF.
    TVHDrawing other(nullptr);
    other.AddItem(std::make_unique<TDrwPoint>(&other, TGeoPoint{1, 2}), false);
    other.AddItem(std::make_unique<TDrwPoint>(&other, TGeoPoint{3, 4}), false);
    const QByteArray sketch = other.SaveToXml();
    // The first name holds both extensions and must be read as DXF, the third has .vhdrw in the
    // middle, and the last matches neither, so nothing is loaded.
    for (const Case &c : {Case{"a.dxf.vhdrw", DxfWithOneLine, 1}, Case{"b.vhdrw", sketch, 2},
                          Case{"c.vhdrw.txt", sketch, 2}, Case{"d.txt", sketch, 0}}) {
        SCOPED_TRACE(c.name);
        // Emptied each time, so the count below comes from this case's file and not from the one
        // before.
        Drawing().Clear();
        Write(QString::fromLatin1(c.name), c.bytes);
        Choose(Path(QString::fromLatin1(c.name)));
        Form->btOpenClick();
        EXPECT_EQ(Drawing().Items().size(), c.items);
        // A loaded sketch is the file's; one that stayed (cleared here) differs from the last file.
        EXPECT_EQ(Form->SketchChanged(), c.items == 0);
    }
    Drawing().Clear();
    Choose(Path(QStringLiteral("a.dxf.vhdrw")));
    Form->btOpenClick();
    auto *line = dynamic_cast<TDSeg *>(Drawing().Items().at(0));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(PntCompare(line->End(), {100, -50})) << "y turned downwards";

    // After Cancel the line loaded before is still there, and the focus is back on the window
    // because btOpenClick clears the active control on this path too.
    Ui.answerModal(vh::ui::mrCancel);
    Form->btOpenClick();
    EXPECT_EQ(Drawing().Items().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), Form.get());
}

TEST_F(DrawingFilesTest, ExportAddsTheFiltersExtensionUnlessTheNameHoldsIt)
{
    struct Case {
        const char *chosen;
        int filter;
        const char *written;
    };
    // Gives the first export something unsaved; SketchChanged has to turn false there and stay so
    // through the later cases.
    AddSegment();
    // The third name holds .vhdrw in the middle, so nothing is added to it. The name "plan" is
    // used with both filters and gives two separate files.
    for (const Case &c :
         {Case{"plan", 1, "plan.vhdrw"}, Case{"plan2.vhdrw", 1, "plan2.vhdrw"},
          Case{"old.vhdrw.bak", 1, "old.vhdrw.bak"}, Case{"plan", 2, "plan.dxf"}, Case{"plan3.dxf", 2, "plan3.dxf"}}) {
        SCOPED_TRACE(c.chosen);
        Choose(Path(QString::fromLatin1(c.chosen)), c.filter);
        Form->btExportClick();
        EXPECT_TRUE(QFile::exists(Path(QString::fromLatin1(c.written))));
        EXPECT_FALSE(Form->SketchChanged());
    }
    QFile plan(Path(QStringLiteral("plan.vhdrw")));
    ASSERT_TRUE(plan.open(QIODevice::ReadOnly));
    // The file holds exactly the text that SketchChanged compares with.
    EXPECT_EQ(plan.readAll(), Drawing().SaveToXml());
    QFile dxf(Path(QStringLiteral("plan.dxf")));
    ASSERT_TRUE(dxf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dxf.readAll().contains("LINE"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("plan.vhdrw.vhdrw"))));

    // Closing goes through done, which would show its question if the exports had left the sketch
    // marked as changed.
    Form->btOk->click();
    EXPECT_TRUE(Ui.messages().isEmpty()) << "an exported sketch closes without asking";
    EXPECT_EQ(Form->result(), QDialog::Accepted);
}

TEST_F(DrawingFilesTest, AFailedExportSaysSoAndTheSketchStaysUnsaved)
{
    AddSegment();
    for (int filter : {1, 2}) {
        // The folder "missing" is never created, so writing fails for both formats.
        const QString path = Path(QStringLiteral("missing/plan"));
        Choose(path, filter);
        Ui.answer(vh::ui::IdOk);
        Form->btExportClick();
        // Messages add up over the loop: one after filter 1, two after filter 2, so the expected
        // count equals the filter.
        ASSERT_EQ(Ui.messages().size(), filter);
        const QString written = path + (filter == 1 ? QStringLiteral(".vhdrw") : QStringLiteral(".dxf"));
        EXPECT_EQ(Ui.messages().last().text, QStringLiteral("Не удалось записать файл «%1».").arg(written));
        EXPECT_EQ(Ui.messages().last().flags, vh::ui::MbOk | vh::ui::MbIconError);
        EXPECT_TRUE(Form->SketchChanged());
    }
}

TEST_F(DrawingFilesTest, ApproximationByACircleFitsTheSelectedPoints)
{
    TVHDrawing &d = Drawing();
    // Nothing is selected yet: the command must leave both the items and the undo history alone.
    Form->miApproxCircleClick();
    EXPECT_TRUE(d.Items().empty());
    EXPECT_EQ(d.Undo()->Count(), 0);

    // A selected segment is no point item, although it has two end points, so there is still
    // nothing to fit.
    AddSegment();
    d.ToggleSelected(d.Items()[0]);
    Form->miApproxCircleClick();
    EXPECT_EQ(d.Items().size(), 1u) << "no point item among the selection";

    // Five points at 0, 1.1, 2.2, 3.3 and 4.4 radians on a circle of radius 20 around (30, -10);
    // the first is (50, -10). They lie exactly on it, hence the tight tolerance below.
    for (int i = 0; i < 5; ++i) {
        const double a = i * 1.1;
        auto *p =
            d.AddItem(std::make_unique<TDrwPoint>(&d, TGeoPoint{30 + 20 * std::cos(a), -10 + 20 * std::sin(a)}), false);
        d.ToggleSelected(p);
    }
    const int steps = d.Undo()->Count();
    Form->miApproxCircleClick();
    // One segment, five points and the new circle.
    ASSERT_EQ(d.Items().size(), 7u);
    auto *circle = dynamic_cast<TDCircle *>(d.Items().back());
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(double(circle->Center().X), 30, 1e-9);
    EXPECT_NEAR(double(circle->Center().Y), -10, 1e-9);
    EXPECT_NEAR(circle->Radius(), 20, 1e-9);
    EXPECT_EQ(d.Undo()->Count(), steps + 1);
    // A single undo takes away the circle and nothing else: 7 items become 6.
    d.Undo()->Undo();
    EXPECT_EQ(d.Items().size(), 6u);
}

// "Отрезком" and "Дугой" add the segment or the arc fitted to the selected points as one undo
// step; too few points add nothing.
TEST_F(DrawingFilesTest, ApproximationByASegmentOrAnArcFitsTheSelectedPoints)
{
    // The four segment points are the corners of a 6 by 2 rectangle, whose best line is y = 1 from
    // x = 0 to x = 6. The arc points lie on a circle of radius 20 around (30, -10) at 0, a right
    // angle and 0.5 radians; the one between the ends comes last, so the ends cannot simply be the
    // first and last points given.
    const struct {
        const char *name;
        void (TfmDrawing::*command)();
        std::vector<TGeoPoint> points;
        std::vector<TGeoPoint> ends; // begin, end (either order for the segment); none: nothing added
    } cases[] = {
        {"segment", &TfmDrawing::miApproxSegmentClick, {{0, 0}, {0, 2}, {6, 0}, {6, 2}}, {{0, 1}, {6, 1}}},
        {"segment of one point", &TfmDrawing::miApproxSegmentClick, {{3, 3}}, {}},
        {"arc",
         &TfmDrawing::miApproxArcClick,
         {{50, -10}, {30, 10}, {30 + 20 * std::cos(0.5), -10 + 20 * std::sin(0.5)}},
         {{50, -10}, {30, 10}}},
        {"arc of two points", &TfmDrawing::miApproxArcClick, {{50, -10}, {30, 10}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVHDrawing &d = Drawing();
        d.Clear();
        for (const TGeoPoint &point : c.points)
            d.ToggleSelected(d.AddItem(std::make_unique<TDrwPoint>(&d, point), false));
        const int steps = d.Undo()->Count();
        (Form.get()->*c.command)();
        // No expected ends means too few points: the count of items and the undo count must both
        // stay as they were.
        if (c.ends.empty()) {
            EXPECT_EQ(d.Items().size(), c.points.size());
            EXPECT_EQ(d.Undo()->Count(), steps);
            continue;
        }
        ASSERT_EQ(d.Items().size(), c.points.size() + 1);
        EXPECT_EQ(d.Undo()->Count(), steps + 1);
        if (auto *segment = dynamic_cast<TDSeg *>(d.Items().back())) {
            // A fitted segment may run either way, so its begin decides which expected end it is
            // compared with. Both ends have y = 1 in any case.
            const bool forward = std::abs(double(segment->Begin().X - c.ends[0].X)) < 1e-9;
            EXPECT_NEAR(double(segment->Begin().X), double((forward ? c.ends[0] : c.ends[1]).X), 1e-9);
            EXPECT_NEAR(double(segment->Begin().Y), 1, 1e-9);
            EXPECT_NEAR(double(segment->End().X), double((forward ? c.ends[1] : c.ends[0]).X), 1e-9);
            EXPECT_NEAR(double(segment->End().Y), 1, 1e-9);
        } else {
            auto *arc = dynamic_cast<TDArc *>(d.Items().back());
            ASSERT_NE(arc, nullptr) << "an arc, not a full circle";
            EXPECT_NEAR(double(arc->Center().X), 30, 1e-6);
            EXPECT_NEAR(double(arc->Center().Y), -10, 1e-6);
            EXPECT_NEAR(arc->Radius(), 20, 1e-6);
            // For an arc the direction matters, so begin and end are compared in a fixed order,
            // unlike the segment's.
            EXPECT_NEAR(double(arc->Begin().X), 50, 1e-6);
            EXPECT_NEAR(double(arc->Begin().Y), -10, 1e-6);
            EXPECT_NEAR(double(arc->End().X), 30, 1e-6);
            EXPECT_NEAR(double(arc->End().Y), 10, 1e-6);
        }
    }
}

// A file whose items reach absurdly far opens with a warning and paints what falls in the view,
// in the time and memory of any sketch (a line ending near 2^31 pixels away is cut at the view).
TEST_F(DrawingFilesTest, AFileReachingAbsurdlyFarOpensWithAWarningAndPaints)
{
    // Differs from DxfWithOneLine in more than its size: it has CR LF line ends, no layer group
    // and no EOF group after ENDSEC.
    const QByteArray farLine = "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n10\r\n0\r\n20\r\n0\r\n11\r\n1e20\r\n21\r\n"
                               "3e19\r\n0\r\nENDSEC\r\n";
    // Pins the exact bytes, so an accidental change to the escapes shows up here and not as a
    // puzzling failure further down.
    ASSERT_EQ(farLine.size(), 79);
    TVHDrawing sketch(nullptr);
    sketch.AddItem(std::make_unique<TDSeg>(&sketch, TGeoPoint{0, 0}, TGeoPoint{1e20, 3e19}), false);
    const QByteArray farSketch = sketch.SaveToXml();
    TVHDrawing circle(nullptr);
    // The centre is at the origin and just the radius is huge, so the warning has to come from the
    // reach of the item, not from its position.
    circle.AddItem(std::make_unique<TDCircle>(&circle, TGeoPoint{0, 0}, 1e12), false);
    const QByteArray farCircle = circle.SaveToXml();
    const QString warning = QStringLiteral("Чертеж простирается дальше 1 км от начала координат: вероятно, файл "
                                           "поврежден. Показано то, что попадает в окно.");
    struct Case {
        const char *name;
        QByteArray bytes;
        bool warned;
    };
    // The last case is an ordinary line and must open without a warning, which shows that the
    // message depends on the extent.
    for (const Case &c : {Case{"far.dxf", farLine, true}, Case{"far.vhdrw", farSketch, true},
                          Case{"circle.vhdrw", farCircle, true}, Case{"near.dxf", DxfWithOneLine, false}}) {
        SCOPED_TRACE(c.name);
        // Messages are kept from case to case, so each case counts from the number before it.
        const qsizetype asked = Ui.messages().size();
        Write(QString::fromLatin1(c.name), c.bytes);
        Choose(Path(QString::fromLatin1(c.name)));
        if (c.warned)
            Ui.answer(vh::ui::IdOk);
        Form->btOpenClick();
        ASSERT_EQ(Drawing().Items().size(), 1u);
        ASSERT_EQ(Ui.messages().size(), asked + (c.warned ? 1 : 0));
        if (c.warned) {
            EXPECT_EQ(Ui.messages().last().text, warning);
            EXPECT_EQ(Ui.messages().last().flags, vh::ui::MbOk | vh::ui::MbIconWarning);
        }
        // Painting must come to an end and give a picture even with an item this large in the
        // sketch.
        Form->Redraw(true);
        EXPECT_FALSE(Form->Composite().isNull());
    }
}
