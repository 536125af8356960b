/*
 * Checks the marker that TFittings places for a handle or hinge: its corners, centre and box, the
 * presses that hit it, and its menu, dragging, text and drawing. Placement tests use a marker
 * without a bar and a local anchor point. Menu, dragging and text tests go through HandleFixture,
 * which ties the marker to the left bar of a frame shown in a fake window. The marker keeps the
 * address of its anchor, so the anchor has to live as long as the marker uses it. Drawing goes
 * into a recording device context whose calls are then compared.
 */
#include "designer/model/dimension/Fittings.h"
#include "designer/geometry/Lines.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

using vh::gdi::Region;

// Coordinates are converted to double first, and EXPECT_DOUBLE_EQ then allows four units in the
// last place. The text passed as what tells which case of a table failed.
void ExpectPoint(TGeoPoint actual, double x, double y, const char *what)
{
    EXPECT_DOUBLE_EQ(double(actual.X), x) << what;
    EXPECT_DOUBLE_EQ(double(actual.Y), y) << what;
}

// Truncated coordinates of computed corners may land one unit lower.
void ExpectBoxNear(const vh::gdi::TRect &box, const vh::gdi::TRect &expected)
{
    EXPECT_NEAR(box.Left, expected.Left, 1);
    EXPECT_NEAR(box.Top, expected.Top, 1);
    EXPECT_NEAR(box.Right, expected.Right, 1);
    EXPECT_NEAR(box.Bottom, expected.Bottom, 1);
}

// Codes 5, 6, 17 and 18 put corner C1, C2, C3 and C4 on the anchor, and 32 puts the centre there.
// With 17 and 18 the marker still runs from the anchor along the direction, so C1 and C2 end up at
// the far end, at x 150. Sizes are divided by the scale: 100 by 15 becomes 50 by 7.5 at scale 2.
TEST(Fittings, PlacementAgainstTheAnchor)
{
    struct Case {
        uint8_t code;
        TGeoPoint dir;
        double scale;
        double corners[4][2];
        double centre[2];
        vh::gdi::TRect box;
    } cases[] = {
        // Along +x at 2 mm a unit: the length is 50 units, the width 7.5 units towards +y.
        {5, {1, 0}, 2, {{100, 200}, {100, 192.5}, {150, 200}, {150, 192.5}}, {125, 196.25}, {100, 192, 150, 200}},
        {6, {1, 0}, 2, {{100, 207.5}, {100, 200}, {150, 207.5}, {150, 200}}, {125, 203.75}, {100, 200, 150, 207}},
        {17, {1, 0}, 2, {{150, 200}, {150, 207.5}, {100, 200}, {100, 207.5}}, {125, 203.75}, {100, 200, 150, 207}},
        {18, {1, 0}, 2, {{150, 192.5}, {150, 200}, {100, 192.5}, {100, 200}}, {125, 196.25}, {100, 192, 150, 200}},
        {32, {1, 0}, 2, {{75, 203.75}, {75, 196.25}, {125, 203.75}, {125, 196.25}}, {100, 200}, {75, 196, 125, 203}},
        // Upwards at 1 mm a unit: the width lies towards +x.
        {32, {0, -1}, 1, {{107.5, 250}, {92.5, 250}, {107.5, 150}, {92.5, 150}}, {100, 200}, {92, 150, 107, 250}},
    };
    for (const Case &c : cases) {
        TGeoPoint anchor{100, 200};
        TFittings marker(nullptr);
        marker.Setup(TFittings::Handle, c.dir, &anchor, c.code, c.scale);
        const std::string what = "code " + std::to_string(c.code);
        for (int i = 0; i < 4; ++i)
            ExpectPoint(marker.Corners[i], c.corners[i][0], c.corners[i][1], (what + " C" + std::to_string(i + 1)).c_str());
        ExpectPoint(marker.Centre, c.centre[0], c.centre[1], what.c_str());
        // The box holds whole numbers cut from the corners, so 192.5 gives 192 and 207.5 gives
        // 207. It can therefore end up to one unit short of the real corner.
        EXPECT_EQ(marker.Box, c.box) << what;
        EXPECT_EQ(marker.Anchor, &anchor);
        EXPECT_EQ(marker.Scale, c.scale);
    }
}

// The first Setup leaves real corners and a real box, so the zeros checked afterwards show that a
// code without a placement clears them instead of keeping the old position.
TEST(Fittings, AnUnknownCodePlacesNothing)
{
    TGeoPoint anchor{100, 200};
    TFittings marker(nullptr);
    marker.Setup(TFittings::Handle, {1, 0}, &anchor, 32, 1);
    marker.Setup(TFittings::Handle, {1, 0}, &anchor, 7, 1);
    for (const TGeoPoint &c : marker.Corners)
        ExpectPoint(c, 0, 0, "corner");
    ExpectPoint(marker.Centre, 100, 200, "centre");
    EXPECT_EQ(marker.Box, (vh::gdi::TRect{0, 0, 0, 0}));
}

// Setup writes the size for handles and hinges; kind 3 uses whatever size the marker already has.
// A fresh marker has size 0, so its four corners fall together on the anchor.
TEST(Fittings, OtherKindsKeepTheirSize)
{
    TGeoPoint anchor{100, 200};
    TFittings fresh(nullptr);
    fresh.Setup(3, {1, 0}, &anchor, 5, 1);
    EXPECT_EQ(fresh.MarkW, 0);
    EXPECT_EQ(fresh.MarkL, 0);
    for (const TGeoPoint &c : fresh.Corners)
        ExpectPoint(c, 100, 200, "collapsed corner");

    // The same kind on a marker that was a hinge before keeps the hinge's 15 by 100, while IsHinge
    // already follows the new kind.
    TFittings used(nullptr);
    used.Setup(TFittings::Hinge2, {1, 0}, &anchor, 5, 1);
    used.Setup(3, {1, 0}, &anchor, 5, 1);
    EXPECT_EQ(used.MarkW, 15);
    EXPECT_EQ(used.MarkL, 100);
    EXPECT_FALSE(used.IsHinge());
}

// The square reaches 15 units from the box centre whatever the scale, with the low edge inside and
// the high edge outside. Around (100, 199) that is x 85 to 114 and y 184 to 213. For the negative
// box the centre y is -9 / 2, cut to -4, which gives y -19 to 10; rounding down to -5 would shift
// both limits by one.
TEST(Fittings, HitSquareIsHalfOpenAroundTheBoxCentre)
{
    struct Case {
        TGeoPoint anchor;
        int x, y;
        bool hit;
    } cases[] = {
        // Box (75, 196, 125, 203): centre (100, 199).
        {{100, 200}, 85, 199, true},
        {{100, 200}, 84, 199, false},
        {{100, 200}, 114, 199, true},
        {{100, 200}, 115, 199, false},
        {{100, 200}, 100, 184, true},
        {{100, 200}, 100, 213, true},
        {{100, 200}, 100, 214, false},
        // Box (-45, -8, 5, -1): the centre (-20, -4) is truncated toward zero.
        {{-20, -5}, -20, 10, true},
        {{-20, -5}, -20, 11, false},
        {{-20, -5}, -35, -19, true},
        {{-20, -5}, -35, -20, false},
    };
    for (const Case &c : cases) {
        TGeoPoint anchor = c.anchor;
        TFittings marker(nullptr);
        marker.Setup(TFittings::Handle, {1, 0}, &anchor, 32, 2);
        EXPECT_EQ(marker.HitTest(c.x, c.y), c.hit) << c.x << ", " << c.y;
    }
}

// A handle marker on the vertical left bar of a frame shown in a design window. The marker's
// box is (22, 250, 37, 350) around the handle point (30, 300); a press at (29, 300) hits it.
struct HandleFixture {
    FakeDesignWindow Window; // outlives the frame, which leaves its lists when it goes
    RectangleFrame Rf;
    TImpost *Bar;
    TFittings Marker;

    // Bar and Marker are initialised from Rf, so Rf has to stay declared before them.
    HandleFixture() : Bar(Rf.Left), Marker(Rf.Left)
    {
        Rf.Frame.OwnerForm = &Window;
        // The drag cases below show what the flag does: with 0x10 the handle slides along a
        // vertical bar, with 0x20 along a horizontal one, and with neither it goes where it is
        // dragged.
        Bar->PosFlags = 0x10;
        // Setup computes the corners and the box from the anchor's current coordinates, so the
        // handle point has to be set first.
        Bar->HandlePnt = {30, 300};
        Marker.Setup(TFittings::Handle, {0, -1}, &Bar->HandlePnt, TFittings::AtCentre, 1);
    }
    QAction *Item(const char *name) { return Window.Menu.Item(QString::fromLatin1(name)); }
    // Names of the checked entries in the submenu N4. Returning the whole list lets a test notice
    // a second check mark left behind as well as a wrong one.
    QStringList Checked()
    {
        QStringList names;
        for (QAction *item : Window.Menu.SubItems(QStringLiteral("N4")))
            if (item->isChecked())
                names << item->objectName();
        return names;
    }
};

// Modes 0 to 3 check one entry each; mode 7 has no entry and must leave the whole submenu
// unchecked.
TEST(Fittings, ARightPressOnAHandleShowsThePositionMenuWithItsMode)
{
    struct Case {
        uint8_t mode;
        QStringList checked;
    } cases[] = {{0, {"N6"}}, {1, {"N33"}}, {2, {"N5"}}, {3, {"N43"}}, {7, {}}};
    for (const Case &c : cases) {
        HandleFixture f;
        f.Marker.PosMode = c.mode;
        // The starting state is the opposite of the expected one where a change is due: N4 is
        // hidden and has to appear, and N5 is checked and has to lose its mark except in mode 2.
        // The separator N9 is hidden to show that it is not touched.
        f.Item("N9")->setVisible(false);
        f.Item("N4")->setVisible(false);
        f.Item("N5")->setChecked(true);
        ASSERT_TRUE(f.Marker.ShowPositionMenu(29, 300, 1)) << int(c.mode);
        EXPECT_FALSE(f.Item("N3")->isVisible());
        EXPECT_FALSE(f.Item("N9")->isVisible()) << "a separator keeps its state";
        EXPECT_TRUE(f.Item("N4")->isVisible());
        EXPECT_EQ(f.Checked(), c.checked) << int(c.mode);
        EXPECT_EQ(std::get<TFittings *>(f.Window.Menu.Tag), &f.Marker);
        ASSERT_EQ(f.Window.Menu.Popups.size(), 1u);
        // The popup position is in screen coordinates: the press at (29, 300) moved by 1000 and
        // 500 gives (1029, 800).
        EXPECT_EQ(f.Window.Menu.Popups[0], (vh::gdi::TPoint{1029, 800}));
        EXPECT_FALSE(f.Marker.Dragging);
    }
}

// The result says whether the marker took the press, which is not the same as starting a drag: a
// middle press on a handle is taken but does nothing further. The press at x 44 misses because the
// hit square around centre x 29 ends at 43.
TEST(Fittings, PressesThatShowNoMenu)
{
    struct Case {
        const char *name;
        uint8_t kind;
        int x;
        uint8_t button;
        bool taken, dragging;
    } cases[] = {
        {"left press on a handle starts dragging", 0, 29, 0, true, true},
        {"middle press on a handle", 0, 29, 2, true, false},
        {"right press on a hinge", 1, 29, 1, false, false},
        {"left press on a hinge", 2, 29, 0, false, false},
        {"right press beside the handle", 0, 44, 1, false, false},
    };
    for (const Case &c : cases) {
        HandleFixture f;
        // Changing the kind after Setup leaves the box as it was, so the hinge cases are refused
        // for their kind and not for their position.
        f.Marker.MarkerKind = c.kind;
        EXPECT_EQ(f.Marker.ShowPositionMenu(c.x, 300, c.button), c.taken) << c.name;
        EXPECT_EQ(f.Marker.Dragging, c.dragging) << c.name;
        // A press that opens no menu must also leave the menu's entries and its tag as they were.
        EXPECT_TRUE(f.Window.Menu.Popups.empty()) << c.name;
        EXPECT_TRUE(f.Item("N3")->isVisible()) << c.name;
        EXPECT_TRUE(std::holds_alternative<std::monostate>(f.Window.Menu.Tag)) << c.name;
    }
}

// The bar belongs to a sash without a window of its own, so the marker has to climb through
// ParentFrame to the root frame. There ShownInOwnerWindow makes OwnerWindow win over OwnerForm.
TEST(Fittings, TheMenuOpensOnTheActiveWindowOfTheRootFrame)
{
    HandleFixture f;
    FakeDesignWindow blockWindow;
    f.Rf.Frame.OwnerWindow = &blockWindow;
    f.Rf.Frame.ShownInOwnerWindow = 1;
    TMainFrame sash;
    sash.ParentFrame = &f.Rf.Frame;
    f.Bar->Owner = &sash;
    EXPECT_TRUE(f.Marker.ShowPositionMenu(29, 300, 1));
    // The local sash is destroyed before the fixture, so the bar must not go on pointing at it.
    f.Bar->Owner = &f.Rf.Frame;
    EXPECT_EQ(blockWindow.Menu.Popups.size(), 1u);
    EXPECT_TRUE(f.Window.Menu.Popups.empty());
}

// The bar's line runs from 30 to 570 on the left bar and ends at x 970 on the top bar. A drag to y
// 200 gives 570 - 200 = 370, and one to x 400 gives 970 - 400 = 570. Targets too near an end, such
// as y 59 or 541, are refused, while 61 is accepted.
TEST(Fittings, DraggingMovesOnlyAHandleInFreePosition)
{
    struct Case {
        const char *name;
        uint8_t mode;
        uint8_t posFlags;
        bool horizontalBar;
        int x, y;
        bool moves;
        TGeoPoint handle;
        double heightFromEnd; // without the half width and W2; -1 keeps the height
    } cases[] = {
        {"vertical: kept on the bar line, measured from the lower end", 1, 0x10, false, 45, 200, true, {30, 200}, 370},
        {"too close to the upper end", 1, 0x10, false, 30, 59, false, {30, 300}, -1},
        {"too close to the lower end", 1, 0x10, false, 30, 541, false, {30, 300}, -1},
        {"just far enough from the upper end", 1, 0x10, false, 30, 61, true, {30, 61}, 509},
        {"horizontal: kept on the bar line, measured from the right end", 1, 0x20, true, 400, 45, true, {400, 30}, 570},
        {"neither: the point as given, the height kept", 1, 0, false, 45, 200, true, {45, 200}, -1},
        {"fixed position", 0, 0x10, false, 30, 200, false, {30, 300}, -1},
        {"middle position", 2, 0x10, false, 30, 200, false, {30, 300}, -1},
        {"balcony handle", 3, 0x10, false, 30, 200, false, {30, 300}, -1},
    };
    for (const Case &c : cases) {
        HandleFixture f;
        TImpost *bar = c.horizontalBar ? f.Rf.Top : f.Bar;
        bar->PosFlags = c.posFlags;
        // On the top bar this point is off the bar's line, so the expected y of 30 shows that the
        // line is taken from the bar and not from the old handle point.
        bar->HandlePnt = {30, 300};
        // An arbitrary height that no drag in the table produces, so a height that was kept can be
        // told from one that was computed.
        bar->HandleH = 123;
        TFittings marker(bar);
        marker.Setup(TFittings::Handle, {0, -1}, &bar->HandlePnt, TFittings::AtCentre, 1);
        marker.PosMode = c.mode;
        marker.Dragging = true;
        // While a drag is on, the move counts as handled even when the position is refused or the
        // mode does not allow moving.
        EXPECT_TRUE(marker.DragTo(c.x, c.y)) << c.name;
        ExpectPoint(bar->HandlePnt, double(c.handle.X), double(c.handle.Y), c.name);
        ExpectPoint(marker.Centre, c.moves ? double(c.handle.X) : 30, c.moves ? double(c.handle.Y) : 300, c.name);
        // The height is measured to the outside of the bar, so half the bar's width and W2 are
        // added to the distance along its line.
        const double height = c.heightFromEnd < 0 ? 123 : c.heightFromEnd + bar->Width * 0.5 + bar->W2;
        EXPECT_DOUBLE_EQ(bar->HandleH, height) << c.name;
    }
}

// With no drag running, DragTo changes nothing and tells whether the point is over a handle. The
// hit square covers y 285 to 314 here, so y 400 misses, and a hinge is not reported even at the
// right place.
TEST(Fittings, WithoutDraggingAMoveIsAHitTestOfTheHandle)
{
    HandleFixture f;
    EXPECT_TRUE(f.Marker.DragTo(29, 300));
    EXPECT_FALSE(f.Marker.DragTo(29, 400));
    f.Marker.MarkerKind = TFittings::Hinge1;
    EXPECT_FALSE(f.Marker.DragTo(29, 300));
    ExpectPoint(f.Bar->HandlePnt, 30, 300, "handle stays");

    f.Marker.Dragging = true;
    // EndDrag returns whether a drag was running, so a second call gives false.
    EXPECT_TRUE(f.Marker.EndDrag());
    EXPECT_FALSE(f.Marker.Dragging);
    EXPECT_FALSE(f.Marker.EndDrag());
}

// An unknown mode such as 9 leaves the word for the position empty but keeps the rest of the
// sentence. Hinges give an empty text.
TEST(Fittings, PositionTextNamesTheModeAndTheHeight)
{
    struct Case {
        uint8_t kind, mode;
        QString text;
    } cases[] = {
        {0, 2, QStringLiteral("Положение ручки среднее. Высота установки ручки 1050 мм")},
        {0, 0, QStringLiteral("Положение ручки постоянное. Высота установки ручки 1050 мм")},
        {0, 1, QStringLiteral("Положение ручки переменное. Высота установки ручки 1050 мм")},
        {0, 3, QStringLiteral("Положение ручки балкон. Высота установки ручки 1050 мм")},
        {0, 9, QStringLiteral("Положение ручки . Высота установки ручки 1050 мм")},
        {1, 2, QString()},
        {2, 2, QString()},
    };
    for (const Case &c : cases) {
        HandleFixture f;
        f.Bar->Scale = 2;
        // The height is stored in drawing units: 525.2 at 2 mm a unit is 1050.4 mm, shown without
        // the fraction as 1050.
        f.Bar->HandleH = 525.2;
        f.Marker.MarkerKind = c.kind;
        f.Marker.PosMode = c.mode;
        EXPECT_EQ(f.Marker.PositionText(), c.text);
    }
}

// The three steps build on one another, so the expected numbers of each include the steps before
// it. The centre goes from (100, 200) to (110, 195), then to (60, 100), then to (140, 100).
TEST(Fittings, MovingRescalingAndMirroringTheMarker)
{
    TGeoPoint anchor{100, 200};
    TFittings marker(nullptr);
    marker.Setup(TFittings::Handle, {0, -1}, &anchor, TFittings::AtCentre, 1);

    marker.MoveBy({10, -5});
    ExpectPoint(marker.Corners[0], 117.5, 245, "moved C1");
    ExpectPoint(marker.Centre, 110, 195, "moved centre");
    EXPECT_EQ(marker.Box, (vh::gdi::TRect{102, 145, 117, 245}));

    // To twice the scale: every point halfway between the origin and its old place.
    const TGeoPoint before[4] = {marker.Corners[0], marker.Corners[1], marker.Corners[2], marker.Corners[3]};
    // The distance from the origin shrinks by old scale over new scale: for the centre, 10 + (110
    // - 10) / 2 = 60 and 5 + (195 - 5) / 2 = 100.
    marker.Rescale({10, 5}, 2);
    for (int i = 0; i < 4; ++i)
        ExpectPoint(marker.Corners[i], double(10 + (before[i].X - 10) / 2), double(5 + (before[i].Y - 5) / 2),
                    "rescaled corner");
    ExpectPoint(marker.Centre, 60, 100, "rescaled centre");
    EXPECT_EQ(marker.Scale, 2);
    ExpectBoxNear(marker.Box, {56, 75, 63, 125});

    // Across the vertical axis x = 100 along x.
    marker.Mirror({1, 0}, LineByPoints({100, 0}, {100, 1}));
    ExpectPoint(marker.Centre, 140, 100, "mirrored centre");
    ExpectPoint(marker.Corners[0], double(200 - (10 + (before[0].X - 10) / 2)), double(5 + (before[0].Y - 5) / 2),
                "mirrored C1");
    ExpectBoxNear(marker.Box, {136, 75, 143, 125});
    // An upward direction has no part along x, so this mirroring leaves it alone. The anchor
    // pointer and the code also survive the three steps.
    ExpectPoint(marker.Dir, 0, -1, "direction kept");
    EXPECT_EQ(marker.Anchor, &anchor);
    EXPECT_EQ(marker.AnchorCode, TFittings::AtCentre);
}

// The handle at (30, 300) pointing up at 1 mm a unit: the plate spans x 17..42, y 270..330,
// the lever x 22..37 from the centre down to y 400 with a round end of radius 7.5 at the centre.
Region Plate() { return Region::rect(17, 270, 42, 330); }
// The round end is 300 plus and minus 7.5 with the fractions cut off, hence 292 to 307.
Region Lever() { return Region::rect(22, 300, 37, 400).united(Region::ellipse(22, 292, 37, 307)); }

// The plate is filled and framed before the lever, so the lever covers it. The front view is
// framed in grey, the back view in black.
TEST(Fittings, AHandleIsDrawnAsPlateAndLeverFramedByItsSide)
{
    struct Case {
        bool backSide;
        vh::gdi::Color frame;
    } cases[] = {{false, vh::gdi::RGB(200, 200, 200)}, {true, vh::gdi::RGB(0, 0, 0)}};
    for (const Case &c : cases) {
        HandleFixture f;
        vh::gdi::RecordingDeviceContext dc;
        const vh::gdi::Brush own = vh::gdi::Brush::hatched(vh::gdi::HatchStyle::Cross, vh::gdi::RGB(1, 2, 3));
        // Drawing selects its own frame brush into the context; the caller's brush selected here
        // has to be back afterwards.
        dc.SelectBrush(own);
        c.backSide ? f.Marker.DrawBackSide(&dc) : f.Marker.Draw(&dc);
        const auto &calls = dc.calls();
        ASSERT_EQ(dc.callTexts(), (QStringList{"FillRgn()", "FrameRgn(1, 1)", "FillRgn()", "FrameRgn(1, 1)"}));
        const vh::gdi::Brush white = vh::gdi::Brush::solid(vh::gdi::RGB(255, 255, 255));
        const vh::gdi::Brush frame = vh::gdi::Brush::solid(c.frame);
        EXPECT_EQ(*calls[0].region, Plate());
        EXPECT_EQ(*calls[0].brush, white);
        EXPECT_EQ(*calls[1].region, Plate());
        EXPECT_EQ(*calls[1].brush, frame);
        EXPECT_EQ(*calls[2].region, Lever());
        EXPECT_EQ(*calls[2].brush, white);
        EXPECT_EQ(*calls[3].region, Lever());
        EXPECT_EQ(*calls[3].brush, frame);
        EXPECT_EQ(calls[0].state.brush, frame);
        EXPECT_EQ(dc.CurrentBrush(), own);
    }
}

TEST(Fittings, AHandleWithAPictureIsDrawnAsThePicture)
{
    HandleFixture f;
    QImage picture(10, 52, QImage::Format_RGB32);
    picture.fill(Qt::red);
    f.Marker.SetPicture(picture);
    // Repainting the caller's image after SetPicture must not reach the marker, so the drawn pixel
    // is still red.
    picture.fill(Qt::blue);
    vh::gdi::RecordingDeviceContext dc;
    f.Marker.Draw(&dc);
    // PlgBlt takes the places of the image's upper left, upper right and lower left corners. The
    // upper left one goes to the larger x, so the picture appears mirrored sideways. Its 25 by 130
    // area keeps the 10 to 52 proportion of the image.
    ASSERT_EQ(dc.callTexts(), (QStringList{"PlgBlt(42, 235, 17, 235, 42, 365)"}));
    EXPECT_EQ(dc.calls()[0].image.pixelColor(0, 0), QColor(Qt::red));

    f.Marker.SetPicture(QImage());
    dc.clear();
    f.Marker.Draw(&dc);
    EXPECT_EQ(dc.calls().size(), 4u) << "an empty picture falls back to the outline";
}

// From the back a hinge is a white 15 by 100 rectangle, outlined corner by corner back to its
// start with the pen the caller has selected.
TEST(Fittings, AHingeIsDrawnOnlyFromTheBack)
{
    TGeoPoint corner{60, 60};
    TFittings hinge(nullptr);
    hinge.Setup(TFittings::Hinge1, {0, 1}, &corner, TFittings::AtC1, 1);
    vh::gdi::RecordingDeviceContext dc;
    hinge.Draw(&dc);
    EXPECT_TRUE(dc.calls().empty());

    const vh::gdi::Pen pen = vh::gdi::Pen::solid(vh::gdi::RGB(9, 8, 7), 2);
    dc.SelectPen(pen);
    hinge.DrawBackSide(&dc);
    EXPECT_EQ(dc.callTexts(), (QStringList{"FillRgn()", "MoveTo(60, 60)", "LineTo(75, 60)", "LineTo(75, 160)",
                                           "LineTo(60, 160)", "LineTo(60, 60)"}));
    EXPECT_EQ(*dc.calls()[0].region, Region::rect(60, 60, 75, 160));
    EXPECT_EQ(*dc.calls()[0].brush, vh::gdi::Brush::solid(vh::gdi::RGB(255, 255, 255)));
    EXPECT_EQ(dc.calls()[4].state.pen, pen);

    // Kind 3 draws nothing from either side, and a null context has to be accepted without a
    // crash.
    TFittings other(nullptr);
    other.Setup(3, {0, 1}, &corner, TFittings::AtC1, 1);
    dc.clear();
    other.DrawBackSide(&dc);
    other.Draw(&dc);
    hinge.DrawBackSide(nullptr);
    EXPECT_TRUE(dc.calls().empty());
}

} // namespace
