// The hardware summary of the documents and the text routines that clean a profile text.
#include "designer/model/bar/Impost.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/reports/documents/HardwareSummary.h"

#include <gtest/gtest.h>

namespace {

// Sets just the item and its price; a test that needs more of the line has to fill it in itself.
TWorkLine FurLine(int32_t item, double sale)
{
    TWorkLine line;
    line.ElemId = item;
    line.Sale = sale;
    return line;
}

// A marker of that kind and type on the sash's first bar, the bar's handle at height (units).
void AddMarker(TMainFrame &sash, uint8_t kind, uint8_t type, double height)
{
    TImpost *bar = sash.Bars.first();
    auto marker = std::make_unique<TFittings>(bar);
    marker->MarkerKind = kind;
    marker->PosMode = type;
    // The bar's list takes over the marker here, so marker must not be used after this line.
    bar->Fittings.append(std::move(marker));
    // The height belongs to the bar, not to the marker, so each call overwrites it and the last
    // marker added decides.
    bar->HandleH = height;
}

// Three sashes side by side, each with the hardware system 4, drawn at 2 mm per unit.
struct ThreeSashes {
    // Declared before List, which is filled from this frame's sashes; members are initialised in
    // the order of declaration. The dividers at 1000 and 2000 cut the width of 3000 into three.
    ReferenceConstruction Construction{3000, 1400, {1000, 2000}, false};
    // Plain pointers to sashes that Construction keeps alive.
    std::vector<TMainFrame *> List{Construction.Frame->Sashes.begin(), Construction.Frame->Sashes.end()};
    ThreeSashes()
    {
        for (TMainFrame *sash : List) {
            sash->FurSysId = 4;
            for (TImpost *bar : sash->Bars) {
                // With this scale a handle height of 250.4 units becomes 500.8 mm.
                bar->Scale = 2;
                bar->Fittings.clear(); // the markers each test places
            }
        }
    }
    // Starts from an empty summary on each call. The two look-ups build names from the numbers, so
    // a test can tell from the name which item or system was asked for.
    THardwareSummary Collect(int32_t quantity)
    {
        THardwareSummary summary;
        CollectFrameHardware(
            *Construction.Frame, summary, quantity, [](int32_t item) { return QStringLiteral("Элемент %1").arg(item); },
            [](int32_t system) { return QStringLiteral("Система %1").arg(system); });
        return summary;
    }
};

} // namespace

TEST(HardwareSummary, EqualItemsMergeWithTheFirstPriceAndPricesFollowThePair)
{
    ThreeSashes s;
    // The first two numbers are the factor and the addition applied to a price: 10 x 2 + 0.005 =
    // 20.005, which rounds to 20.
    s.Construction.Hardware.Pairs = {2, 0.005, 1, 0};
    // Item 100 stands in two sashes, so a quantity of 3 gives 3 + 3 = 6. The second sash's price
    // of 12 is ignored, and the amount is 6 x 20 = 120.
    s.List[0]->FurLines = {FurLine(100, 10), FurLine(300, 1)};
    s.List[1]->FurLines = {FurLine(100, 12)};
    const THardwareSummary summary = s.Collect(3);
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary[0].Item, 100);
    EXPECT_EQ(summary[0].Count, 6);
    EXPECT_DOUBLE_EQ(summary[0].Price, 20) << "10 x 2 + 0.005 rounded to hundredths, halves to even";
    EXPECT_DOUBLE_EQ(summary[0].Amount, 120) << "the count times the first line's price";
    EXPECT_EQ(summary[0].Name, "Элемент 100");
    EXPECT_EQ(summary[0].SystemName, "Система 4");
    // -1 marks a line that is not a handle; the handle lines in the next test carry 0.
    EXPECT_EQ(summary[0].HandleMark, -1);
    EXPECT_EQ(summary[1].Item, 300);
}

TEST(HardwareSummary, HandleLinesBySideAndTypeWithTheFirstHeight)
{
    // Two sashes have the same handle item and differ in side, in marker type or in height alone.
    // Side and type split the handle line, height does not.
    struct Case {
        const char *what;
        std::array<int32_t, 2> sides;
        std::array<uint8_t, 2> types;
        size_t handleLines;
    } cases[] = {
        {"the same handle at two heights", {0, 0}, {TFittings::ModeFree, TFittings::ModeFree}, 1},
        {"left and right", {0, 1}, {TFittings::ModeFree, TFittings::ModeFree}, 2},
        {"two handle types", {0, 0}, {TFittings::ModeFree, TFittings::ModeMiddle}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ThreeSashes s;
        for (int i = 0; i < 2; ++i) {
            TMainFrame &sash = *s.List[size_t(i)];
            sash.HandleId = 500;
            sash.ReverseHandle = c.sides[size_t(i)];
            sash.FurLines = {FurLine(500, 30), FurLine(100, 10)};
            // The hinge goes in first to prove that the marker is chosen by kind and not by place.
            // Its height of 0 is overwritten by the next call.
            AddMarker(sash, TFittings::Hinge1, TFittings::ModeBalcony, 0);
            // The sashes get 250.4 and 350.4, that is 501 and 701 after scaling and rounding; a
            // merged line must keep the 501.
            AddMarker(sash, TFittings::Handle, c.types[size_t(i)], 250.4 + 100 * i);
        }
        const THardwareSummary summary = s.Collect(1);
        // Points into summary, which stays unchanged while the pointers are in use.
        std::vector<const THardwareLine *> handles;
        for (const THardwareLine &line : summary)
            if (line.HandleMark == 0)
                handles.push_back(&line);
        ASSERT_EQ(handles.size(), c.handleLines);
        EXPECT_EQ(handles[0]->Item, 500);
        EXPECT_DOUBLE_EQ(handles[0]->Height, 501) << "the first sash's handle position x scale, rounded";
        EXPECT_EQ(handles[0]->HandleType, c.types[0]) << "the first handle marker, not the hinge before it";
        EXPECT_EQ(handles[0]->Count, c.handleLines == 1 ? 2 : 1);
        // Item 100 leads although each sash lists it after the handle, so the summary does not
        // follow the order of the sash's lines.
        ASSERT_EQ(summary.front().Item, 100);
        EXPECT_EQ(summary.front().Count, 2) << "the other item merges whatever the handle";
    }
}

TEST(HardwareSummary, AHandleElementWithoutAMarkerAddsNoHandleLine)
{
    ThreeSashes s;
    TMainFrame &sash = *s.List[0];
    sash.HandleId = 500;
    sash.FurLines = {FurLine(500, 30)};
    // The bar has a height of 100 but only a hinge, so the handle item is summed up like any
    // other: mark -1, height 0 and count 1 x 2.
    AddMarker(sash, TFittings::Hinge2, TFittings::ModeFree, 100);
    const THardwareSummary summary = s.Collect(2);
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].HandleMark, -1);
    EXPECT_EQ(summary[0].Count, 2);
    EXPECT_DOUBLE_EQ(summary[0].Height, 0);
}

TEST(HardwareSummary, TheDocumentOrderComparesSystemNamesByteWiseThenTheKeyAndWholeHeights)
{
    // The mark is the same on every line, so only name, item and height can decide the order.
    const auto line = [](const char *system, int32_t item, double height) {
        THardwareLine l;
        l.SystemName = QString::fromUtf8(system);
        l.Item = item;
        l.HandleMark = 0;
        l.Height = height;
        return l;
    };
    // In the first three cases the smaller name goes with the larger item, which shows that the
    // name is compared before the item; a name that is the start of another comes first.
    struct Case {
        THardwareLine a, b;
        int order;
    } cases[] = {
        {line("Б", 9, 0), line("а", 1, 0), -1}, // byte order of the code page: capitals first
        {line("Z", 9, 0), line("А", 1, 0), -1},
        {line("ab", 9, 0), line("abc", 1, 0), -1},
        {line("a", 2, 0), line("a", 1, 0), 1},
        {line("a", 1, 800.9), line("a", 1, 800), 0}, // less than 1 apart counts as equal
        {line("a", 1, 801), line("a", 1, 800), 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CompareHardwareLines(c.a, c.b), c.order) << c.a.SystemName.toStdString();
        // Swapping the lines must turn the sign round, and equal lines must stay equal.
        EXPECT_EQ(CompareHardwareLines(c.b, c.a), -c.order);
    }
}

TEST(HardwareSummary, TextRoutinesRemoveAgainFromTheStartAndReplaceOnce)
{
    // In the first case, taking "рам=" out of "рарам=м=A" leaves "рам=A", which holds the part
    // again; a second removal gives "A". An empty part must leave the text alone in both routines.
    struct Case {
        const char *text, *part, *replacement; // no replacement: removal
        const char *result;
    } cases[] = {
        {"рарам=м=A", "рам=", nullptr, "A"}, // what a removal creates is removed too
        {"рам=A,имп=B", "рам=", nullptr, "A,имп=B"},
        {"abc", "", nullptr, "abc"},
        {"A,B,,C", ",", " ", "A B  C"},
        {"A,B", ",", ",", "A,B"},   // equal texts change nothing
        {"A,B", ",", ",,", "A,,B"}, // a replacement holding the part is not replaced again
        {"A,B", "", "x", "A,B"},
    };
    for (const Case &c : cases) {
        QString text = QString::fromUtf8(c.text);
        // The choice depends on the null pointer, so an empty replacement would still go to
        // ReplaceAllText.
        if (c.replacement)
            ReplaceAllText(text, QString::fromUtf8(c.part), QString::fromUtf8(c.replacement));
        else
            RemoveAllText(text, QString::fromUtf8(c.part));
        EXPECT_EQ(text, QString::fromUtf8(c.result)) << c.text << " / " << c.part;
    }
}
