// The dimension rows of a wooden frame. Its lug bars run past the pin bars' edges by the pin bars'
// W2 (none for a pin bar of section letter L), and those strips are what typed sizes keep.
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/wood/WoodFrameData.h"
#include "designer/model/wood/WFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A new wooden rectangle of 1000 x 600 mm at 1 mm per unit in a design window, frame profile 80
// wide with W2 10 and the section letter given: the horizontal bars carry the lugs.
struct NewWoodWindow {
    WoodData Data;
    FakeDesignWindow Window;
    FakeRules Checks;
    std::unique_ptr<TWFrame> Frame;

    explicit NewWoodWindow(char zt)
    {
        Data.Lookup.CompatRows = {Profile(101, 80, 10, zt)};
        Window.SizeEntryMode = 1;
        Frame = TWFrame::CreateFromContour(1000, 600, 1, 0, 0, 1, &Window, 1, 0, TGlassDescr{}, 1);
        if (Frame)
            Window.Frames = {Frame.get()};
    }
    // The value of the row's overall line clicked, the size typed, Enter pressed and the editor left.
    void TypeOverall(uint8_t row, const QString &size)
    {
        TSizeLine *line = FindSizeLine(Frame->SizeLines, row | TSizeLine::Overall);
        ASSERT_TRUE(line);
        line->TextRect = {0, 0, 40, 20};
        ASSERT_TRUE(line->HitEdit(1, 1));
        Window.EditOf(line)->SetText(size);
        line->ApplySize(TSizeLine::KeyEnter, {});
        line->EditExit();
    }
};

// Lines as "h 10 fixed": h and v for the parts of the rows, H and V for the overall lines, the
// value, and "fixed" for a part that cannot be typed; comma-separated.
std::string RowsText(const TSizeLineList &lines)
{
    QStringList out;
    for (const TSizeLine *line : lines) {
        QString row = line->IsHorizontal() ? QStringLiteral("h") : QStringLiteral("v");
        if (line->IsOverall())
            row = row.toUpper();
        out << QStringLiteral("%1 %2%3").arg(row).arg(line->Value).arg(line->Editable ? "" : " fixed");
    }
    return out.join(QStringLiteral(", ")).toStdString();
}

std::vector<std::pair<TGeoPoint, TGeoPoint>> AxisEnds(const TMainFrame &frame)
{
    std::vector<std::pair<TGeoPoint, TGeoPoint>> ends;
    for (const TImpost *bar : frame.Bars)
        ends.emplace_back(bar->b, bar->e);
    return ends;
}

struct LetterCase {
    const char *Name;
    char Zt;
    const char *Built, *Typed; // the rows as built and after 1300 x 900 was typed
};

const LetterCase LetterCases[] = {
    {"no section letter, as the demo wooden profiles", ' ', "h 10 fixed, h 1000, h 10 fixed, H 1020, v 600, V 600",
     "h 10 fixed, h 1280, h 10 fixed, H 1300, v 900, V 900"},
    {"section letter L: the lugs end at the pin bars' edge", 'L', "h 1000, H 1000, v 600, V 600",
     "h 1300, H 1300, v 900, V 900"},
};

} // namespace

TEST(WFrameDimensions, TheTypedOverallSizesStayAndTheLugStripsAreKept)
{
    for (const LetterCase &c : LetterCases) {
        SCOPED_TRACE(c.Name);
        NewWoodWindow w(c.Zt);
        ASSERT_TRUE(w.Frame);
        TWFrame &f = *w.Frame;
        // The lug points fix the strips of the horizontal row only: at the row's ends in the
        // vertical row they stand beside the pin bars' points.
        EXPECT_EQ(RowsText(f.SizeLines), c.Built);

        w.TypeOverall(TSizeLine::Vertical, QStringLiteral("900"));
        w.TypeOverall(TSizeLine::Horizontal, QStringLiteral("1300"));

        EXPECT_EQ(RowsText(f.SizeLines), c.Typed);
    }
}

// The frame bars' axes from their contour: a lug bar's point lies past the pin bar's edge, so the
// pin bar's axis is found from its own point; taken through the lug bar's it moved the lug bars'
// ends out by about W2 at every recalculation.
TEST(WFrameDimensions, FrameBarsFromTheirContourStayWhereTheyAre)
{
    NewWoodWindow w(' ');
    ASSERT_TRUE(w.Frame);
    TWFrame &f = *w.Frame;
    const auto before = AxisEnds(f);

    f.UpdateFrameBarJoints(0);
    f.RecalcBars();

    const auto after = AxisEnds(f);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(double(after[i].first.X), double(before[i].first.X), 1e-9);
        EXPECT_NEAR(double(after[i].first.Y), double(before[i].first.Y), 1e-9);
        EXPECT_NEAR(double(after[i].second.X), double(before[i].second.X), 1e-9);
        EXPECT_NEAR(double(after[i].second.Y), double(before[i].second.Y), 1e-9);
    }
}
