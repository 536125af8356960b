#include "designer/model/DImpost.h"
#include "designer/model/MainFrame.h"
#include "designer/model/Shpros.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

const QString ColoursQuestion = QStringLiteral("Инвертировать установленные цвета покраски/ламинации?");

// A PVC position window with one rectangular construction.
struct DecorCommandsTest : testing::Test {
    DecorCommandsTest()
    {
        Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1)};
        GlobalDataModules.OVBase = &Lookup;
        GlobalDataModules.FurDM = &Hardware;
        Window = std::make_unique<TForm2>(nullptr, PvcParams(1, 0), &Dialogs);
        Window->BlockManager->AddFrame(
            TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, Window.get(), 1, 1, TGlassDescr{}, 1));
        Frame = Window->BlockFrames().back();
        Frame->Modified = 0;
        Window->Modified = 0;
    }
    ~DecorCommandsTest() override
    {
        Window.reset();
        GlobalDataModules.OVBase = nullptr;
        GlobalDataModules.FurDM = nullptr;
    }
    // A decorative bar of the construction with the position flags and shape given.
    void AddDecor(uint8_t posFlags, TBarShape shape)
    {
        auto bar = TDImpost::Create(Frame, TDImpost::DecorRole, 1, 0, TDecorSide::Both);
        bar->PosFlags = posFlags;
        bar->Shape = shape;
        Frame->Bars.append(std::move(bar));
    }
    // A glazing-bar set of one bar from a to b, straight or arched.
    void AddMuntin(TGeoPoint a, TGeoPoint b, bool arc)
    {
        auto set = std::make_unique<TShpros>();
        set->Scale = 1;
        if (arc)
            set->Segms->AddArcAt(a, b, 500, {(a.X + b.X) / 2, 0}, {(a.X + b.X) / 2, a.Y - 20});
        else
            set->Segms->AddStraightAt(a, b);
        Frame->Shpros.append(std::move(set));
    }

    DesignMainWindow Main;
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    TDesignDialogs Dialogs;
    std::unique_ptr<TForm2> Window;
    TMainFrame *Frame = nullptr;
};

} // namespace

TEST_F(DecorCommandsTest, OnlyBentOrSlantedDecorCountsAsDecor)
{
    const struct {
        const char *name;
        uint8_t flags;
        TBarShape shape;
        bool counts;
    } cases[] = {
        {"vertical", 0x10, TBarShape::Straight, false},
        {"horizontal", 0x20, TBarShape::Straight, false},
        {"slanted", 0, TBarShape::Straight, true},
        {"arched vertical", 0x10, TBarShape::Arc, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AddDecor(c.flags, c.shape);
        EXPECT_EQ(Window->HasDecor(), c.counts);
        Frame->Bars.removeAt(Frame->Bars.size() - 1);
    }
}

TEST_F(DecorCommandsTest, OnlyBentOrSlantedGlazingBarsCountAsMuntins)
{
    const struct {
        const char *name;
        TGeoPoint a, b;
        bool arc;
        bool counts;
    } cases[] = {
        {"vertical", {300, 100}, {300, 700}, false, false},
        {"horizontal", {100, 400}, {900, 400}, false, false},
        {"slanted", {100, 100}, {900, 700}, false, true},
        {"arched", {100, 400}, {900, 400}, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AddMuntin(c.a, c.b, c.arc);
        EXPECT_EQ(Window->HasMuntins(), c.counts);
        Frame->Shpros.removeAt(Frame->Shpros.size() - 1);
    }
}

TEST_F(DecorCommandsTest, RemovingAllGlazingBarsActsOnlyInTheMainMode)
{
    for (const TEditMode mode : {TEditMode::Main, TEditMode::DecorLayout, TEditMode::MuntinEditing}) {
        SCOPED_TRACE(int(mode));
        Frame->Shpros.clear();
        AddMuntin({100, 100}, {900, 700}, false);
        Frame->Modified = 0;
        Window->EditMode = mode;
        Window->RemoveAllMuntins();
        Window->RemoveAllDecor();
        EXPECT_EQ(Frame->Shpros.isEmpty(), mode == TEditMode::Main);
        EXPECT_EQ(Frame->Modified != 0, mode == TEditMode::Main);
    }
    Window->EditMode = TEditMode::Main;
}

TEST_F(DecorCommandsTest, InvertingTheSideSwapsPaintedSidesOnRequestAndMarksTheChange)
{
    const struct {
        const char *name;
        QString text;
        int32_t flags;
        int answer;
        QString newText;
        int32_t newFlags;
    } cases[] = {
        {"outside paint", QStringLiteral("Белый@Дуб@Рама"), 1, vh::ui::IdYes, QStringLiteral("Дуб@Белый@Рама"), 2},
        {"paint and lamination outside", QStringLiteral("Белый"), 5, vh::ui::IdYes, QStringLiteral("@Белый@"), 10},
        {"inside both", QStringLiteral("@Дуб"), 10, vh::ui::IdYes, QStringLiteral("Дуб@@"), 5},
        {"rebate stays", QStringLiteral("@@Рама"), 16 | 64, vh::ui::IdYes, QStringLiteral("@@Рама"), 16 | 64},
        {"no colours", QString(), 2, vh::ui::IdYes, QString(), 1},
        {"declined", QStringLiteral("Белый@Дуб"), 1, vh::ui::IdNo, QStringLiteral("Белый@Дуб"), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Frame->SetProfileSetting(c.text, c.flags);
        const uint8_t side = Frame->SideFlag;
        Frame->Modified = 0;
        Window->Modified = 0;
        vh::ui::ScriptedUi ui;
        ui.answer(c.answer);

        Window->N64Click();

        ASSERT_EQ(ui.messages().size(), 1) << "the glass question only for turnable glass";
        EXPECT_EQ(ui.messages()[0].text, ColoursQuestion);
        EXPECT_TRUE(ui.messages()[0].caption.isEmpty());
        EXPECT_EQ(Frame->SideFlag, side == 1 ? 0 : 1) << "turned whatever the answer";
        EXPECT_EQ(Frame->PaintText, c.newText);
        EXPECT_EQ(Frame->PaintParam, c.newFlags);
        EXPECT_EQ(Window->AllKras, c.newText);
        EXPECT_EQ(Window->PrmKras, c.newFlags);
        EXPECT_NE(Frame->Modified, 0);
        EXPECT_NE(Window->Modified, 0);
    }
}

TEST_F(DecorCommandsTest, InvertingTheSideNeedsASingleConstruction)
{
    Window->BlockManager->AddFrame(
        TMainFrame::CreateFromContour(600, 800, 1, 1500, 0, 1, Window.get(), 1, 1, TGlassDescr{}, 1));
    Frame->SetProfileSetting(QStringLiteral("Белый"), 1);
    const uint8_t side = Frame->SideFlag;
    vh::ui::ScriptedUi ui;

    Window->N64Click();

    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(Frame->SideFlag, side);
    EXPECT_EQ(Frame->PaintParam, 1);
    EXPECT_EQ(Window->Modified, 0);
}
