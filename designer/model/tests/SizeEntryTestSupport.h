#pragma once
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "platform/text/Numbers.h"

#include <QStringList>

// Records the frame-model operations that typed sizes call, in order ("joints 1", "recalc",
// "build 0", "dimensions 1"). The dimension change is the frame's own unless stubbed. A relayout
// forgets the values the editors were opened with, as resetting the lines does, and takes the
// imposts' dimension points from their axis ends, as the frame's collection does for mullions.
class RecordingFrame : public TMainFrame {
public:
    QStringList Calls;
    bool StubDimensionChange = false;

    void UpdateFrameBarJoints(int type) override;
    void RecalcBars() override;
    void BuildSizeLines(int spacing) override;
    void ApplyDimensionChange(uint8_t rows) override;
};

// A design window in single entry with a recording frame at 1 mm per unit. The frame holds the
// bars of the model tests' rectangle (1000 x 600, mullion at x = 500) and the dimension lines
// the test adds.
struct SizeEntryFixture {
    RectangleFrame Rect; // lends its bars and reference data to the frame
    FakeDesignWindow Window;
    RecordingFrame Frame;
    FakeRules Checks;

    SizeEntryFixture();

    // A line from x1 to x2 with its value; its drawn value lies at (0, 0)-(40, 20).
    template <class Line = TSizeLine>
    Line *Add(uint8_t flags, double x1, double x2, double value, bool hasValue = true)
    {
        auto *line = new Line(x1, 0, flags, 1, &Frame, &Window);
        Frame.SizeLines.append(std::unique_ptr<TSizeLine>(line));
        line->X2 = x2;
        line->Value = value;
        line->HasValue = hasValue ? 1 : 0;
        line->TextRect = {0, 0, 40, 20};
        // As drawn.
        EditOf(line).SetText(line->HasValue ? vh::text::formatFloat(QStringLiteral("#"), value) : QStringLiteral("---"));
        return line;
    }
    // A horizontal row of consecutive parts from x = 0 with the given values, and its overall
    // line; returns the parts, the overall line last.
    QList<TSizeLine *> AddHorizontalRow(const std::vector<double> &values);

    FakeSizeEdit &EditOf(const TSizeLine *line) const { return *Window.EditOf(line); }
    // Clicks the line's value, types the text and presses the key (Enter by default).
    void Type(TSizeLine *line, const QString &text, uint16_t key = TSizeLine::KeyEnter);
    // Whatever the editor shows is typed over and the key pressed, without a click.
    void Press(TSizeLine *line, const QString &text, uint16_t key = TSizeLine::KeyEnter);
};

// The dimension lines of a frame's bars: the horizontal row 500 | 250 | 250 through the mullion
// at x = 500, a second mullion at x = 750 and the right frame bar, and its overall line of 1000.
// Each line refers to the dimension points of the bars at its end.
struct BarRowFixture : SizeEntryFixture {
    TImpost *Mullion = nullptr;
    TImpost *Mullion2 = nullptr;
    TImpost *Right = nullptr;
    TSizeLine *H1 = nullptr;
    TSizeLine *H2 = nullptr;
    TSizeLine *H3 = nullptr;
    TSizeLine *Overall = nullptr;

    BarRowFixture();
};
