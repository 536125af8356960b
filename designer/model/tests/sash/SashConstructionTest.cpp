/*
 * Runs the sash builder on a small frame with fake profile and hardware lookups, and checks what
 * it leaves behind. A fixture makes the frame and a held sash; the builder tests pass a target and
 * a choice to Build, then read the sash, the frame's bars, the messages shown and the leaf that
 * TakeLeaf hands over. Answers to message boxes are queued before Build, because the boxes come up
 * while it runs. The fakes are reached through global pointers, so two fixtures must not be alive
 * together, and loops make a new one on each pass. The last two tests call free functions on paint
 * sides and typed gaps and need no fixture.
 */
#include "designer/model/sash/SashConstruction.h"
#include "designer/core/SystemParams.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using vh::ui::ScriptedUi;

// The position's colours as a test keeps them; the general settings opened are counted.
struct TestColors final : TPositionColors {
    // ReadColors hands out a copy of this and WriteColors replaces it whole, so a test sets the
    // starting colours here and finds the result in the same place.
    TPositionColorState State;
    int SettingsOpened = 0;
    TPositionColorState ReadColors() const override { return State; }
    void WriteColors(const TPositionColorState &state) override { State = state; }
    void OpenGeneralSettings() override { ++SettingsOpened; }
};
struct ColorWindow final : FakeDesignWindow {
    TestColors Colors;
    TPositionColors *PositionColors() override { return &Colors; }
};

// A frame of 500 x 1000 mm at 2 mm per drawing unit whose opening takes a new sash, held out of
// the frame's sash list as the sash insertion holds it. Profiles: the inward and outward sash
// profiles 101 and 102 (the outward one of colour 7), the low and high thresholds 201 and 202.
struct DoorFixture {
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    // The frame is created with the address of this member, so the window has to outlive the
    // frame.
    ColorWindow Window;
    std::unique_ptr<TMainFrame> Frame;
    std::unique_ptr<TMainFrame> Held;
    // Points at the object that Held owns, so it stays valid until Held is reset.
    TMainFrame *Sash = nullptr;

    explicit DoorFixture(TFrameKind kind = TFrameKind::TurnL, std::vector<TProfileRecord> rows = StandardRows())
    {
        // The same rows serve twice: as the list of compatible profiles and, keyed by ID, as the
        // single profiles.
        Lookup.CompatRows = rows;
        for (const TProfileRecord &row : rows)
            Lookup.Profiles[row.ID] = row;
        Lookup.Colors[0] = {QStringLiteral("Без цвета"), 0};
        Lookup.Colors[5] = {QStringLiteral("Махагон"), 0};
        // The globals borrow the fixture's members and must be set before the frame is created;
        // the destructor clears them again.
        GlobalDataModules.OVBase = &Lookup;
        GlobalDataModules.FurDM = &Hardware;
        TGlassDescr unit;
        unit.IsSet = 1;
        unit.PckTp = 1;
        Frame = TMainFrame::CreateFromContour(500, 1000, 2, 0, 0, 0, &Window, 1, 0, unit, 1);
        // The opening has to exist before it can be marked as selected, and it is marked before
        // AddSash is called.
        Frame->RebuildPlanes();
        Frame->Planes.first()->Selected = 1;
        Sash = Frame->AddSash(kind, TOpeningType::WindowSash, QString(), 0);
        Held = Frame->Sashes.take(Sash);
        Window.Colors.State.ColorId = 5;
        // Drops any compatibility checks recorded during the set-up, so that a test counts and
        // reads just those caused by its own Build.
        Lookup.CheckCompatCalls.clear();
    }
    ~DoorFixture()
    {
        // The sash and the frame go first, while the globals still point at live lookups.
        // DOORBOX_RV is global too and is put back to 0, or a test that sets it to 1 would change
        // the ones after it.
        Held.reset();
        Frame.reset();
        GlobalDataModules.OVBase = nullptr;
        GlobalDataModules.FurDM = nullptr;
        DOORBOX_RV = 0;
    }
    static std::vector<TProfileRecord> StandardRows()
    {
        return {Profile(101, 80, 10, 'Z'), Profile(102, 80, 10, 'T', 7), Profile(201, 60, 0, 'L'),
                Profile(202, 70, 0, 'T')};
    }
    // Y grows downwards, so the lowest bar is the one whose middle has the greatest Y. It is
    // looked up afresh on each call, which keeps it right after a build has changed the bars. The
    // frame must have at least one bar.
    TImpost *Bottom() const
    {
        return *std::max_element(Frame->Bars.begin(), Frame->Bars.end(),
                                 [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; });
    }
    // The handle mode is passed in and not read from the sash, so a test of handles has to set it
    // in both places. The kind code is read from the sash at the moment of the call.
    TSashBuildTarget Target(bool isNew, int32_t handleMode = 0, uint8_t kind = 1) const
    {
        return {Sash, kind, Sash->KindCode, 0, handleMode, isNew};
    }
    // The saved form of the frame serves as a fingerprint: equal bytes before and after mean that
    // nothing that gets saved has changed. The held sash is not in the frame's list, so its own
    // fields have to be compared separately.
    QByteArray Bytes() const
    {
        vh::bin::BinaryWriter out;
        Frame->SaveToStream(out);
        return out.take();
    }
};

// An outward door unless told otherwise. The gap text is a valid number, so a test of another
// threshold is not refused because of it.
TSashBuildChoice Door(TThresholdChoice threshold, bool inward = false)
{
    TSashBuildChoice choice;
    choice.Page = TSashPage::Door;
    choice.EntranceDoor = true;
    choice.Inward = inward;
    choice.Threshold = threshold;
    choice.GapText = QStringLiteral("8");
    choice.Hardware.FurSystem = 3;
    return choice;
}

} // namespace

// Handle mode 3 is replaced by the hardware system's default, here 2, and by 0 when that default
// is -1. Mode 1 is kept even though the default is 2.
TEST(SashConstructionTest, AWindowSashWithABalconyHandleTakesTheSystemsWindowHandleOrNone)
{
    const struct {
        int32_t byDefault;
        int32_t handleMode;
        uint8_t expected;
    } cases[] = {{2, 3, 2}, {-1, 3, 0}, {2, 1, 1}};
    for (const auto &c : cases) {
        // Gives each case its own number in a failure report: 23, -7 and 21.
        SCOPED_TRACE(c.byDefault * 10 + c.handleMode);
        DoorFixture f;
        ScriptedUi ui;
        ui.answer(vh::ui::IdOk); // the calculation's own refusal
        f.Hardware.DefaultHandle = c.byDefault;
        f.Sash->HandleMode = static_cast<uint8_t>(c.handleMode);
        TSashConstructionBuilder builder(f.Target(true, c.handleMode));
        TSashBuildChoice choice;
        choice.Page = TSashPage::Window;
        ASSERT_TRUE(builder.Build(choice));
        EXPECT_EQ(f.Sash->HandleMode, c.expected);
        EXPECT_EQ(builder.HandleMode(), c.expected);
        EXPECT_EQ(f.Sash->OpeningType, TOpeningType::WindowSash);
        EXPECT_EQ(f.Hardware.SashCalcs, 1) << "a window's hardware is calculated at once";
        // The window page changes the held sash itself, so there is no separate leaf to hand over.
        EXPECT_FALSE(builder.TakeLeaf());
    }
}

// The extents change places in pairs: the bottom with the handle side, and the top with the hinge
// side. The lengths in the request are whole numbers, so the expected extents are cut to integers
// in the same way.
TEST(SashConstructionTest, ATransomsHardwareSeesTheHandleOnTheTopSide)
{
    DoorFixture f(TFrameKind::Transom);
    TSashExtents extents;
    f.Sash->GetExtents(extents, 0);
    ASSERT_NE(extents.Bottom, extents.HandleSide) << "a rectangle taller than wide tells the sides apart";
    ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    TSashConstructionBuilder builder(f.Target(true));
    TSashBuildChoice choice;
    choice.Page = TSashPage::Window;
    ASSERT_TRUE(builder.Build(choice));
    ASSERT_EQ(f.Hardware.SashRequests.size(), 1u);
    const TSashHardwareRequest &request = f.Hardware.SashRequests.front();
    EXPECT_EQ(request.BottomLength, static_cast<int32_t>(extents.HandleSide));
    EXPECT_EQ(request.HandleSideLength, static_cast<int32_t>(extents.Bottom));
    EXPECT_EQ(request.TopLength, static_cast<int32_t>(extents.HingeSide));
    EXPECT_EQ(request.HingeSideLength, static_cast<int32_t>(extents.Top));
}

TEST(SashConstructionTest, ANewOutwardEntranceDoorIsCheckedAndAsksAboutItsColoursAfterTheLeafIsMade)
{
    DoorFixture f;
    // Both tests that expect the colour question set this global first; the fixture's destructor
    // clears it.
    DOORBOX_RV = 1;
    ScriptedUi ui;
    ui.answer(vh::ui::IdYes);
    TSashConstructionBuilder builder(f.Target(true));
    ASSERT_TRUE(builder.Build(Door(TThresholdChoice::Low)));
    ASSERT_FALSE(f.Lookup.CheckCompatCalls.empty());
    // The fixture emptied the list at the end of its set-up, so the first entry is the first check
    // that Build made.
    const FakeProfileLookup::CompatCall &check = f.Lookup.CheckCompatCalls.front();
    EXPECT_EQ(check.ProfType, 3);
    EXPECT_TRUE(check.MainOnly) << "outward";
    EXPECT_EQ(check.WinType, 4);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().front().text,
              QStringLiteral("Выбрана дверь наружу. Инвертировать цвета, чтобы цвет створки был Махагон"));
    // TakeLeaf passes ownership to the test, so the leaf lives as long as this pointer and is
    // never put into the frame here.
    std::unique_ptr<TMainFrame> leaf = builder.TakeLeaf();
    ASSERT_TRUE(leaf);
    EXPECT_FALSE(f.Frame->Sashes.contains(leaf.get())) << "the caller takes the leaf in";
    EXPECT_EQ(leaf->OpeningType, TOpeningType::EntranceDoor);
    EXPECT_EQ(f.Window.Colors.State.ColorId, 0) << "the position takes the outward colour";
    EXPECT_EQ(f.Window.Colors.SettingsOpened, 1);
    EXPECT_EQ(f.Bottom()->ProfType, 2) << "the threshold before the colours turned";
}

TEST(SashConstructionTest, AnExistingSashMadeADoorIsNeitherCheckedNorAsked)
{
    // The same outward door built for a new sash and for an existing one: only the new one adds
    // the sash profile check to the leaf's own insertion check, and only it asks.
    size_t checks[2] = {};
    // Slot 0 takes the count for the new sash and slot 1 that for the existing one. The array lies
    // outside the loop because each fixture, with its list of calls, is gone at the end of its
    // pass.
    for (const bool isNew : {true, false}) {
        SCOPED_TRACE(isNew);
        DoorFixture f;
        DOORBOX_RV = 1;
        ScriptedUi ui;
        // An answer is queued only where a question is expected; the message count below confirms
        // that the existing sash gets none.
        if (isNew)
            ui.answer(vh::ui::IdNo);
        TSashConstructionBuilder builder(f.Target(isNew));
        ASSERT_TRUE(builder.Build(Door(TThresholdChoice::Frame)));
        checks[isNew ? 0 : 1] = f.Lookup.CheckCompatCalls.size();
        EXPECT_EQ(ui.messages().size(), isNew ? 1 : 0);
        EXPECT_TRUE(builder.TakeLeaf());
        EXPECT_EQ(f.Window.Colors.State.ColorId, 5) << "No keeps the colours";
    }
    EXPECT_EQ(checks[0], checks[1] + 1);
}

// Covers three refusals: text that is not a number, a gap of zero, and a threshold profile that
// cannot be found. Each has to show one message and make Build return false with the frame, the
// sash's kit and the leaf untouched.
TEST(SashConstructionTest, ARefusedChoiceLeavesTheConstructionAsItWas)
{
    const struct {
        const char *name;
        TThresholdChoice threshold;
        QString gap;
        bool thresholdRows;
        QString message;
    } cases[] = {
        {"gap no number", TThresholdChoice::Gap, QStringLiteral("8a"), true,
         QStringLiteral("Значение высоты порога должно быть цифровым!!!")},
        {"gap zero", TThresholdChoice::Gap, QStringLiteral("0"), true,
         QStringLiteral("Расстояние между фальцем двери и срезом рамы не должно быть меньшим или равным нулю!")},
        {"no high threshold", TThresholdChoice::High, QStringLiteral("8"), false,
         QStringLiteral("Отсутствуют настройки совместимости ПОРОГОВОГО профиля для системы профиля №1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The short list has neither 102 nor 202. Without 202 there is no high threshold to find,
        // while the inward door still has its sash profile 101.
        DoorFixture f(TFrameKind::TurnL, c.thresholdRows
                                             ? DoorFixture::StandardRows()
                                             : std::vector{Profile(101, 80, 10, 'Z'), Profile(201, 60, 0, 'L')});
        const QByteArray before = f.Bytes();
        const QString kit = f.Sash->KitName;
        ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        TSashBuildChoice choice = Door(c.threshold, true);
        choice.GapText = c.gap;
        // A kit is put into the choice so that writing the hardware too early would show up as a
        // changed KitName.
        choice.Hardware.Kit = QStringLiteral("K1");
        TSashConstructionBuilder builder(f.Target(true));
        EXPECT_FALSE(builder.Build(choice));
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages().front().text, c.message);
        EXPECT_EQ(f.Bytes(), before);
        EXPECT_EQ(f.Sash->KitName, kit) << "the hardware is not written either";
        EXPECT_FALSE(builder.TakeLeaf());
    }
}

TEST(SashConstructionTest, AThresholdChoiceAlreadyInPlaceChangesNoBar)
{
    DoorFixture f;
    {
        // "Рама" on a plain frame bar.
        const QByteArray before = f.Bytes();
        TSashConstructionBuilder builder(f.Target(false));
        ASSERT_TRUE(builder.Build(Door(TThresholdChoice::Frame)));
        const std::unique_ptr<TMainFrame> leaf = builder.TakeLeaf();
        EXPECT_EQ(f.Bottom()->ProfType, f.Frame->Bars.first()->ProfType);
        EXPECT_FALSE(f.Bottom()->DrawAsLineOnly());
    }
    {
        TSashConstructionBuilder first(f.Target(false));
        ASSERT_TRUE(first.Build(Door(TThresholdChoice::Low)));
        first.TakeLeaf();
        const QByteArray once = f.Bytes();
        const qsizetype bars = f.Frame->Bars.size();
        // The second build works on the frame as the first one left it, with the low threshold
        // already in place, so this block keeps the same fixture. Comparing the bytes also catches
        // changes that leave the number of bars the same.
        TSashConstructionBuilder again(f.Target(false, 0, 4));
        ASSERT_TRUE(again.Build(Door(TThresholdChoice::Low)));
        again.TakeLeaf();
        EXPECT_EQ(f.Frame->Bars.size(), bars);
        EXPECT_EQ(f.Bytes(), once);
    }
}

TEST(SashConstructionTest, AGapUnderADoorBecomesAGapMarkerOfThatHeight)
{
    const struct {
        TThresholdChoice choice;
        QString text;
        double other;
        double expected;
    } cases[] = {{TThresholdChoice::Gap, QStringLiteral("12,5"), 0, 12.5},
                 {TThresholdChoice::Gap, QStringLiteral("8"), 0, 8},
                 {TThresholdChoice::Other, QString(), 30, 30}};
    // A Gap choice takes its height from the text, where "12,5" means 12.5 mm; an Other choice
    // takes it from OtherHeight, so its text can stay empty. The door is inward and no answer is
    // queued, as no message is expected.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        DoorFixture f;
        TSashBuildChoice choice = Door(c.choice, true);
        choice.GapText = c.text;
        choice.OtherHeight = c.other;
        TSashConstructionBuilder builder(f.Target(true));
        ASSERT_TRUE(builder.Build(choice));
        std::unique_ptr<TMainFrame> leaf = builder.TakeLeaf();
        ASSERT_TRUE(leaf);
        TImpost *bottom = f.Bottom();
        EXPECT_TRUE(bottom->DrawAsLineOnly());
        // Width is in drawing units and Scale turns it into millimetres: at 2 mm per unit a gap of
        // 12.5 mm is 6.25 units wide.
        EXPECT_NEAR(bottom->Width * bottom->Scale, c.expected, 1e-9);
        // What the documents read as the construction's threshold.
        f.Frame->Sashes.append(std::move(leaf));
        // The frame owns the leaf from the append on. Linking follows the append, so that the new
        // door is among the sashes linked, and comes before the threshold is looked up.
        f.Frame->LinkSashesToBars();
        TThresholdState state;
        EXPECT_EQ(FindDoorThreshold(f.Frame.get(), state), bottom);
        EXPECT_TRUE(state.Gap);
        EXPECT_NEAR(state.GapMm, c.expected, 1e-9);
    }
}

TEST(SashConstructionTest, ABalconyDoorGetsItsLowerFillingAtTheHeight)
{
    DoorFixture f;
    TSashBuildChoice choice;
    choice.Page = TSashPage::Balcony;
    choice.FillOn = true;
    choice.FillHeight = 800;
    choice.Fill.IsSet = 1;
    // Differs from the 1 in the fixture's own glass unit, so a plane with -1 can only have got it
    // from this choice.
    choice.Fill.PckTp = -1;
    TSashConstructionBuilder builder(f.Target(true));
    ASSERT_TRUE(builder.Build(choice));
    const std::unique_ptr<TMainFrame> leaf = builder.TakeLeaf();
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->OpeningType, TOpeningType::BalconyDoor);
    const auto imposts = std::count_if(leaf->Bars.begin(), leaf->Bars.end(),
                                       [](const TImpost *bar) { return bar->Kind == TBarKind::Impost; });
    // One impost across the leaf divides it into two planes, the lower filling and the part above
    // it.
    EXPECT_EQ(imposts, 1);
    ASSERT_EQ(leaf->Planes.size(), 2);
    const bool sandwichBelow = std::any_of(leaf->Planes.begin(), leaf->Planes.end(), [](const TPlane *plane) {
        return plane->GetGlassDescr() && plane->GetGlassDescr()->PckTp == -1;
    });
    EXPECT_TRUE(sandwichBelow);
}

TEST(SashConstructionTest, AFillingHeightOutsideTheLeafIsRefusedBeforeAnyChange)
{
    // Zero and -5 break the lower limit; 5000 mm is far above the frame's 1000 mm.
    for (const double height : {0.0, -5.0, 5000.0}) {
        SCOPED_TRACE(height);
        DoorFixture f;
        const QByteArray before = f.Bytes();
        ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        TSashBuildChoice choice;
        choice.Page = TSashPage::Balcony;
        choice.FillOn = true;
        choice.FillHeight = height;
        TSashConstructionBuilder builder(f.Target(true));
        EXPECT_FALSE(builder.Build(choice));
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages().front().text,
                  QStringLiteral("Высота заполнения должна быть больше нуля и меньше высоты проема!"));
        EXPECT_EQ(f.Bytes(), before);
    }
}

// The first two parts of the text change places and the third stays. In the flags, bit 0 trades
// with bit 1 and bit 2 with bit 3, so 5 (0101) becomes 10 (1010) and back, while 16 lies above
// these pairs and is kept. With flags of 0 the text is not swapped, and with no text in the parts
// the flags are not: "@@" keeps its 5.
TEST(SashConstructionTest, PaintSidesAreExchangedForAnOutwardDoor)
{
    const struct {
        QString text;
        int32_t flags;
        QString expectedText;
        int32_t expectedFlags;
    } cases[] = {
        {QStringLiteral("A@B@C"), 5, QStringLiteral("B@A@C"), 10},
        {QStringLiteral("A@B@C"), 10, QStringLiteral("B@A@C"), 5},
        {QStringLiteral("A@B@C"), 16, QStringLiteral("B@A@C"), 16},
        {QStringLiteral("A@B@C"), 0, QStringLiteral("A@B@C"), 0},
        {QStringLiteral("@@"), 5, QStringLiteral("@@"), 5},
        {QString(), 3, QString(), 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.text + QString::number(c.flags)).toStdString());
        QString text = c.text;
        int32_t flags = c.flags;
        SwapPaintSides(text, flags);
        EXPECT_EQ(text, c.expectedText);
        EXPECT_EQ(flags, c.expectedFlags);
    }
}

// Spaces around the number are ignored, and "inf" is refused as not being a number. A number that
// is zero or negative is still written to the output, so "-3" gives NotPositive together with -3.
TEST(SashConstructionTest, TypedGapsAreReadWithEitherSeparator)
{
    const struct {
        QString text;
        TGapCheck result;
        double gap;
    } cases[] = {{QStringLiteral("8"), TGapCheck::Ok, 8},
                 {QStringLiteral("12,5"), TGapCheck::Ok, 12.5},
                 {QStringLiteral(" 12.5 "), TGapCheck::Ok, 12.5},
                 {QStringLiteral("8a"), TGapCheck::NotNumber, 0},
                 {QString(), TGapCheck::NotNumber, 0},
                 {QStringLiteral("0"), TGapCheck::NotPositive, 0},
                 {QStringLiteral("-3"), TGapCheck::NotPositive, -3},
                 {QStringLiteral("inf"), TGapCheck::NotNumber, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        double gap = 0;
        EXPECT_EQ(CheckGapText(c.text, gap), c.result);
        // For text that is not a number the output value is left unchecked, so callers should not
        // rely on it.
        if (c.result != TGapCheck::NotNumber) {
            EXPECT_DOUBLE_EQ(gap, c.gap);
        }
    }
}
