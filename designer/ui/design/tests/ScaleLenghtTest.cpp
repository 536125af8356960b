#include "designer/ui/design/commands/ScaleLenght.h"
#include "designer/model/MouseButton.h"
#include "designer/model/frame/MainFrame.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

namespace {

// The measuring line over a construction drawn at 0.5 mm per unit.
struct ScaleLenghtTest : testing::Test {
    ScaleLenghtTest() { Frame.Scale = 0.5; }
    QStringList Drawn(bool withPointer)
    {
        vh::gdi::RecordingDeviceContext dc;
        Result = withPointer ? Tool.DrawWithPointer(dc) : Tool.Draw(dc);
        return dc.callTexts();
    }
    TMainFrame Frame;
    TScaleLenght Tool{&Frame};
    bool Result = false;
};

} // namespace

// What the presses leave drawn: nothing before the first point, a marker alone after it, then a
// segment with its length at its middle; a right press takes the last point back.
TEST_F(ScaleLenghtTest, PressesBuildThePolylineAndARightPressTakesAPointBack)
{
    EXPECT_TRUE(Drawn(true).isEmpty());
    EXPECT_FALSE(Result);
    EXPECT_EQ(Tool.RemoveLastPoint(), 0);
    Tool.TrackPointer(300, 300); // a move before the first click draws nothing either
    EXPECT_TRUE(Drawn(true).isEmpty());

    Tool.Press(10, 20, MouseButton::Left);
    EXPECT_EQ(Drawn(false), QStringList{QStringLiteral("Ellipse(7, 17, 13, 23)")});
    EXPECT_TRUE(Result);

    Tool.Press(210, 20, MouseButton::Left);
    const QStringList two = Drawn(false);
    EXPECT_TRUE(two.contains(QStringLiteral("LineTo(210, 20)")));
    EXPECT_TRUE(two.contains(QStringLiteral("Ellipse(207, 17, 213, 23)")));
    EXPECT_TRUE(two.contains(QStringLiteral("TextOut(110, 20, \"100\")")));

    Tool.TrackPointer(250, 60);
    const QStringList withPointer = Drawn(true);
    EXPECT_EQ(withPointer.last(), QStringLiteral("LineTo(250, 60)"));
    EXPECT_EQ(withPointer.filter(QStringLiteral("TextOut")).size(), 1); // no length on the pointer line

    Tool.Press(0, 0, MouseButton::Right);
    EXPECT_EQ(Tool.Points.size(), 1u);
    EXPECT_EQ(Drawn(false).filter(QStringLiteral("TextOut")).size(), 0);
}

// Lengths are whole millimetres of the first construction's scale, a tie going to the even one.
TEST_F(ScaleLenghtTest, LengthsRoundHalfToEven)
{
    const struct {
        double scale;
        Extended dx;
        long long mm;
    } cases[] = {{0.5, 21, 10}, {0.5, 23, 12}, {1, 10.4L, 10}, {2, 0.75L, 2}, {2, 0.25L, 0}};
    for (const auto &c : cases) {
        Frame.Scale = c.scale;
        EXPECT_EQ(Tool.LengthMm({0, 0}, {c.dx, 0}), c.mm) << c.scale << " " << double(c.dx);
    }
}
