// The glazing-variant strip: its buttons, the grids it lays, and the templates of decor plug-ins
// loaded through dlopen, the faulty ones among them refused whole.
#include "designer/model/forms/SelVarGluxFrm.h"

#include "designer/model/muntin/DecorTemplate.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/DImpostTestSupport.h"
#include "designer/model/tests/ShprosTestSupport.h"
#include "designer/model/tests/WindowFakes.h"
#include "designer/util/DecorPlugIn.h"
#include "designer/util/PlugInTables.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>

using vh::ui::ScriptedUi;

namespace {

const QString StagedPlugIns = QStringLiteral(STAGED_PLUGIN_DIR);

// The window the strip works in: its edited frame, undo snapshots and, when given, its own
// false-bar grid command.
class StripWindow final : public FakeDesignWindow {
public:
    TMainFrame *EditedFrame() const override { return Edited; }
    // Only counts the call; the tests compare this number with UndoDropped to see whether an undo
    // step was kept.
    void SaveUndoState() override { ++UndoSnapshots; }
    void DropLastUndoState() override { ++UndoDropped; }
    std::function<void()> FalseBarGridCommand() override { return OwnGrid; }
    TMainFrame *Edited = nullptr;
    int UndoSnapshots = 0;
    int UndoDropped = 0;
    // Empty unless a test sets it. An empty command makes the strip ask the grid picker and lay
    // the bars itself.
    std::function<void()> OwnGrid;
};

// A plastic frame at 1 mm per unit with one selected opening (0, 0) to (1000, 500) whose light is
// the opening itself, glazed with a one-chamber unit, edited in a window; decor plug-ins are
// loaded into the table by the test and freed after it.
struct StripTest : ::testing::Test {
    // Members are destroyed in reverse order, so this, Muntins and Window all outlive the frame
    // held by Opening.
    DecorModules Modules;
    FakeMuntinDefaults Muntins;
    StripWindow Window; // outlives the frame
    OpeningFixture Opening{std::make_unique<DecorFrame>()};
    // Refers into Opening and so must be declared after it.
    TMainFrame &Frame = Opening.Frame;
    TPlane *Plane = nullptr;
    int FrameBars = 0;

    StripTest()
    {
        Modules.Bind(Frame);
        Frame.Scale = 1;
        Frame.OwnerForm = &Window;
        Window.Edited = &Frame;
        Plane = Opening.Rectangle({0, 0}, {1000, 500}, 0);
        Plane->Selected = 1;
        TGlassDescr glass;
        glass.PckTp = 1;
        glass.GlsSz[0] = glass.GlsSz[1] = 4;
        glass.FlrSz[0] = 16;
        Plane->SetGlassDescr(glass);
        // Counted once the rectangle has laid its own bars, so that NewBars reports only what a
        // command added later.
        FrameBars = int(Frame.Bars.size());
        Muntins.System = 4;
        Muntins.Profile = 31;
    }
    ~StripTest() override
    {
        // The plug-in table and the three hooks are shared by all strips, not held by the fixture.
        // Left set, they would reach the next test, and the hooks could refer to locals that are
        // gone.
        for (TDekPlugin &slot : DekPlugins)
            slot = TDekPlugin();
        TSelVarGluxFrm::SetGridPicker({});
        TSelVarGluxFrm::SetTemplateDialog({});
        TSelVarGluxFrm::SetFixedGlazingDialog({});
    }
    // Loads the plug-ins into the table's first slots; each must load.
    void Load(const QStringList &files)
    {
        // File i goes into slot i, so a test finds its plug-ins by their place in the list. A
        // failed assertion ends only this helper.
        for (int i = 0; i < files.size(); ++i)
            ASSERT_TRUE(LoadDecorPlugIn(files[i], DekPlugins[size_t(i)])) << files[i].toStdString();
    }
    // The picker answers the grid size.
    static void PickGrid(int32_t cols, int32_t rows)
    {
        // The size is captured by value because the picker is called long after this function has
        // returned.
        TSelVarGluxFrm::SetGridPicker([cols, rows](vh::gdi::TPoint) {
            return std::optional<TSelVarGluxFrm::TGridSize>({cols, rows});
        });
    }
    std::vector<TImpost *> NewBars() const
    {
        // Takes everything from index FrameBars on, which relies on new bars being appended behind
        // the frame's own and on none of those being removed.
        std::vector<TImpost *> bars;
        for (qsizetype i = FrameBars; i < Frame.Bars.size(); ++i)
            bars.push_back(Frame.Bars[i]);
        return bars;
    }
};

bool Near(TGeoPoint p, TGeoPoint q, double tolerance = 1e-6) { return PntDistance(p, q) < tolerance; }

TEST_F(StripTest, ShapeAndTemplateButtonsOnlyForLoadedTypes)
{
    // The plug-in without "_GetType" takes no slot.
    TDekPlugin refused;
    EXPECT_FALSE(LoadDecorPlugIn(QStringLiteral(DEK_NO_TYPE_PLUGIN), refused));
    EXPECT_FALSE(refused.Module.isLoaded());

    struct Case {
        const char *name;
        QStringList files;
        bool decor, muntin;
    };
    const Case cases[] = {
        {"none", {}, false, false},
        {"decor", {StagedPlugIns + "/cross.dek"}, true, false},
        {"muntin", {StagedPlugIns + "/arch.dek"}, false, true},
        {"both", {StagedPlugIns + "/arch.dek", StagedPlugIns + "/cross.dek"}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.files);
        // Built only after the plug-ins are loaded, because the visibility of the template buttons
        // is checked straight after construction.
        TSelVarGluxFrm strip(&Window);
        EXPECT_EQ(strip.size(), QSize(128, 22));
        EXPECT_TRUE(strip.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(strip.windowFlags() & Qt::WindowStaysOnTopHint);
        const QToolButton *buttons[] = {strip.B_GluxFalsh, strip.btShpros, strip.B_GluxSendvich, strip.btTemplateFalsh,
                                        strip.btTemplateShpros};
        // A step of 24 with buttons 22 wide leaves gaps of 2. The fifth button spans 96 to 118,
        // within the strip's width of 128.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(buttons[i]->geometry(), QRect(i * 24, 0, 22, 22));
        // The strip is never shown, so isVisible would be false for every button; isHidden tells
        // whether the button itself was hidden.
        EXPECT_EQ(!strip.btTemplateFalsh->isHidden(), c.decor);
        EXPECT_EQ(!strip.btTemplateShpros->isHidden(), c.muntin);
        for (TDekPlugin &slot : DekPlugins)
            slot = TDekPlugin();
    }
}

TEST_F(StripTest, SamplePlugInsAnswerTheirTypesAndDrawTheirPictures)
{
    Load({StagedPlugIns + "/cross.dek", StagedPlugIns + "/arch.dek"});
    for (int i = 0; i < 2; ++i) {
        const TDekPlugin &slot = DekPlugins[size_t(i)];
        // Slot 0 holds the decor template, type 1, and slot 1 the muntin template, type 2, hence i
        // + 1. The stored type and the one TemplateType returns must agree.
        EXPECT_EQ(slot.PlugType, i + 1);
        EXPECT_EQ(TemplateType(slot), i + 1);
        // Must stop the test on a mismatch, since the loop below reads pixels up to 299, 74.
        ASSERT_EQ(slot.Button.size(), QSize(300, 75));
        // Something besides the transparent red.
        int drawn = 0;
        for (int y = 0; y < 75; ++y)
            for (int x = 0; x < 300; ++x)
                drawn += slot.Button.pixel(x, y) != qRgb(255, 0, 0);
        // The picture has 300 x 75 = 22500 pixels. An untouched red one would count 0, so more
        // than 1000, about 4.4 percent, shows that something was drawn.
        EXPECT_GT(drawn, 1000);
    }
}

TEST_F(StripTest, EscapeCancelsTheStrip)
{
    TSelVarGluxFrm strip(&Window);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    // sendEvent delivers the key before it returns, so the result can be read at once without an
    // event loop.
    QCoreApplication::sendEvent(&strip, &escape);
    EXPECT_EQ(strip.result(), QDialog::Rejected);
}

TEST_F(StripTest, FalseBarButtonRunsTheWindowsOwnGridCommand)
{
    int own = 0;
    // With a command of the window's own the strip hands the click over and lays no bars; no grid
    // picker is set here either.
    Window.OwnGrid = [&own] { ++own; };
    TSelVarGluxFrm strip(&Window);
    strip.B_GluxFalsh->click();
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(NewBars().empty());
}

// The fixed-glazing dialog runs on the selected opening; an undo step and the modified marks stay
// only when it changed the construction.
TEST_F(StripTest, TheFillingButtonKeepsAnUndoStepOnlyForAChange)
{
    for (const bool changes : {false, true}) {
        SCOPED_TRACE(changes);
        // Both rounds share one fixture, so the counters and marks of the first must not carry
        // into the second.
        Window.UndoSnapshots = Window.UndoDropped = 0;
        Window.Modified = false;
        Frame.Modified = 0;
        std::vector<std::pair<TMainFrame *, TPlane *>> asked;
        // The hook holds references to this round's locals; the next round replaces it before
        // clicking, and the fixture's destructor clears the last one.
        TSelVarGluxFrm::SetFixedGlazingDialog([&](TMainFrame *frame, TPlane *plane, vh::gdi::TPoint) {
            asked.emplace_back(frame, plane);
            return changes;
        });
        TSelVarGluxFrm strip(&Window);
        strip.B_GluxSendvich->click();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].first, &Frame);
        EXPECT_EQ(asked[0].second, Plane);
        // The snapshot is taken in both rounds, since the outcome is not known beforehand. Without
        // a change it is dropped again, giving one saved and one dropped; with a change none is
        // dropped.
        EXPECT_EQ(Window.UndoSnapshots, 1);
        EXPECT_EQ(Window.UndoDropped, changes ? 0 : 1);
        EXPECT_EQ(Window.Modified, changes);
        EXPECT_EQ(Frame.Modified != 0, changes);
    }
}

TEST_F(StripTest, FalseBarGridDividesTheOpeningIntoColumnsAndRows)
{
    struct Case {
        int32_t cols, rows;
        int vertical, horizontal;
    };
    // A grid has cols - 1 verticals and (rows - 1) * cols horizontals, as the verticals run
    // through and split each row line. For 3 x 2 that is 2 verticals and 1 * 3 = 3 horizontals.
    for (const Case c : {Case{1, 1, 0, 0}, Case{3, 1, 2, 0}, Case{1, 3, 0, 2}, Case{3, 2, 2, 3}}) {
        SCOPED_TRACE(testing::Message() << c.cols << " x " << c.rows);
        PickGrid(c.cols, c.rows);
        TSelVarGluxFrm strip(&Window);
        strip.B_GluxFalsh->click();
        EXPECT_EQ(strip.result(), QDialog::Accepted);
        // Verticals run from the top frame bar to the bottom one at the column borders; each
        // horizontal spans one column, from the bar at its left border to the one at its right.
        const double step = 1000.0 / c.cols;
        // Inner borders lie at j * step, but the outermost horizontals run on to 30 beyond the
        // opening on either side. With three columns the borders are -30, 333.3, 666.7 and 1030.
        const auto border = [&](int j) { return j == 0 ? -30 : j == c.cols ? 1030 : j * step; };
        int vertical = 0, horizontal = 0;
        for (TImpost *bar : NewBars()) {
            ASSERT_NE(AsDecor(bar), nullptr);
            EXPECT_EQ(bar->Ends.JointKindB, TJointKind::Mechanical);
            EXPECT_EQ(bar->Ends.JointKindE, TJointKind::Mechanical);
            if (std::fabs(double(bar->b.X - bar->e.X)) < 1e-6) {
                ++vertical;
                EXPECT_EQ(bar->Links.NeighbourB, Opening.Bars[0]);
                EXPECT_EQ(bar->Links.NeighbourE, Opening.Bars[2]);
                // The counter has already been raised, so the first vertical is expected at one
                // step, the second at two. This also requires the verticals to be added from left
                // to right.
                EXPECT_NEAR(double(bar->b.X), vertical * step, 1e-6);
            } else {
                ++horizontal;
                // The midpoint gives the column whichever way the bar runs and despite the 30 of
                // overhang. With three columns the first bar has its middle at 151.7, which is
                // 0.455 steps and so column 0; the last has 848.3, 2.545 steps and column 2.
                const int column = int(std::floor(double(bar->b.X + bar->e.X) / 2 / step));
                const double left = std::min(double(bar->b.X), double(bar->e.X));
                const double right = std::max(double(bar->b.X), double(bar->e.X));
                EXPECT_NEAR(left, border(column), 1e-6);
                EXPECT_NEAR(right, border(column + 1), 1e-6);
            }
        }
        EXPECT_EQ(vertical, c.vertical);
        EXPECT_EQ(horizontal, c.horizontal);
        EXPECT_EQ(Window.UndoSnapshots, 1);
        // The next case needs a fresh count and only the frame's own bars, or NewBars would also
        // return the bars of this one.
        Window.UndoSnapshots = 0;
        Plane->DeleteInnerBars();
    }
}

TEST_F(StripTest, MuntinGridGoesIntoTheGlassUnitsChamber)
{
    struct Case {
        const char *name;
        int32_t pack, firstPane, thirdPane;
        int32_t cols, rows;
        bool layout;
        int32_t chamber;
        int32_t bars;
    };
    // The 7 bars of 3 x 2 agree with both directions being split at the crossings: 2 verticals in
    // 2 pieces each and 3 horizontal pieces. The false-bar grid of the same size has only 5. A
    // one-chamber unit gives chamber 0; with two chambers, the pane types decide between 1 and 2.
    const Case cases[] = {
        {"one chamber", 1, 0, 0, 3, 2, true, 0, 7},   {"outer chamber", 2, 0, 0, 2, 1, true, 1, 1},
        {"inner chamber", 2, 2, 1, 2, 1, true, 2, 1}, {"1 x 1", 1, 0, 0, 1, 1, false, 0, 0},
        {"filling", -1, 0, 0, 2, 2, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the glass left by the previous case, so each field that the cases vary is
        // set again every time.
        TGlassDescr glass = *Plane->GetGlassDescr();
        glass.PckTp = c.pack;
        glass.GlsTp[0] = c.firstPane;
        glass.GlsTp[2] = c.thirdPane;
        glass.FlrSz[1] = 16;
        Plane->SetGlassDescr(glass);
        int picked = 0;
        TSelVarGluxFrm::SetGridPicker([&](vh::gdi::TPoint) {
            ++picked;
            return std::optional<TSelVarGluxFrm::TGridSize>({c.cols, c.rows});
        });
        TSelVarGluxFrm strip(&Window);
        strip.btShpros->click();
        EXPECT_EQ(strip.result(), QDialog::Accepted);
        // No picker over a filling.
        EXPECT_EQ(picked, c.pack > 0 ? 1 : 0);
        TShpros *layout = Plane->FindMuntinSet();
        // A 1 x 1 grid is picked yet creates no layout, and a filling never gets as far as the
        // picker; both still close the strip as accepted.
        ASSERT_EQ(layout != nullptr, c.layout);
        if (!layout)
            continue;
        EXPECT_EQ(layout->Chamber, c.chamber);
        EXPECT_EQ(layout->SystemId, 4);
        EXPECT_EQ(layout->Segms->Count(), c.bars);
        // A layout left in place would make the next click ask whether to replace it, and no
        // answer is scripted here.
        Frame.DeleteShpros(layout);
    }
}

TEST_F(StripTest, NoToReplacingTheMuntinsKeepsTheLayout)
{
    PickGrid(2, 1);
    // The temporary strip lays the first layout and is gone at the end of the statement; the strip
    // below then meets a plane that already has muntins.
    TSelVarGluxFrm(&Window).btShpros->click();
    TShpros *layout = Plane->FindMuntinSet();
    ASSERT_NE(layout, nullptr);
    const int32_t bars = layout->Segms->Count();

    ScriptedUi ui;
    ui.answer(vh::ui::IdNo);
    // Differs from the first grid on purpose: a 4 x 4 layout would change the segment count
    // compared below.
    PickGrid(4, 4);
    TSelVarGluxFrm strip(&Window);
    strip.btShpros->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Шпросы уже установлены.\nХотите удалить их и создать заново?");
    // The same pointer, the same segment count and a single entry in the frame together show that
    // the layout was neither rebuilt nor joined by a second one.
    EXPECT_EQ(Plane->FindMuntinSet(), layout);
    EXPECT_EQ(layout->Segms->Count(), bars);
    EXPECT_EQ(Frame.Shpros.size(), 1);
    EXPECT_EQ(strip.result(), QDialog::Accepted);
}

// The template dialog clicks the plug-in's button once and tells whether it closed with OK.
struct ClickedTemplate {
    int32_t Kind = 0;
    int Offered = 0;
    bool Applied = false;
};

void ClickFirstTemplate(ClickedTemplate &log)
{
    // Keeps a reference to the log, which must therefore live until the last click that can open
    // the dialog.
    TSelVarGluxFrm::SetTemplateDialog([&log](int32_t kind, const QList<const TDekPlugin *> &plugins,
                                             const std::function<bool(const TDekPlugin &)> &apply, vh::gdi::TPoint) {
        log.Kind = kind;
        log.Offered = int(plugins.size());
        // With no plug-in offered nothing is applied and the dialog counts as cancelled; otherwise
        // the result of apply stands for OK.
        log.Applied = !plugins.isEmpty() && apply(*plugins.first());
        return log.Applied;
    });
}

TEST_F(StripTest, CrossTemplateAddsTwoDecorativeBarsEndingOnTheLight)
{
    Load({StagedPlugIns + "/cross.dek"});
    ClickedTemplate log;
    ClickFirstTemplate(log);
    TSelVarGluxFrm strip(&Window);
    ASSERT_FALSE(strip.btTemplateFalsh->isHidden());
    strip.btTemplateFalsh->click();
    EXPECT_EQ(log.Kind, 1);
    EXPECT_EQ(log.Offered, 1);
    EXPECT_TRUE(log.Applied);
    EXPECT_EQ(strip.result(), QDialog::Accepted);
    const std::vector<TImpost *> bars = NewBars();
    ASSERT_EQ(bars.size(), 2u);
    // The vertical and the horizontal bar run through the centre onto the frame bars beyond the
    // light, their ends on the light contour.
    const TImpost *neighbours[2][2] = {{Opening.Bars[0], Opening.Bars[2]}, {Opening.Bars[3], Opening.Bars[1]}};
    // The centre of the 1000 by 500 light is (500, 250). The links name the frame bars while the
    // contour points stop at the light's edge, so the two are checked separately. The vertical bar
    // must come first.
    const TGeoPoint light[2][2] = {{{500, 0}, {500, 500}}, {{0, 250}, {1000, 250}}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TDImpost *bar = AsDecor(bars[size_t(i)]);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->Links.NeighbourB, neighbours[i][0]);
        EXPECT_EQ(bar->Links.NeighbourE, neighbours[i][1]);
        EXPECT_TRUE(Near(bar->ContourB, light[i][0]));
        EXPECT_TRUE(Near(bar->ContourE, light[i][1]));
    }
}

TEST_F(StripTest, ArchTemplateAddsOneArcMuntin)
{
    Load({StagedPlugIns + "/arch.dek"});
    ClickedTemplate log;
    ClickFirstTemplate(log);
    TSelVarGluxFrm strip(&Window);
    strip.btTemplateShpros->click();
    EXPECT_EQ(log.Kind, 2);
    EXPECT_TRUE(log.Applied);
    TShpros *layout = Plane->FindMuntinSet();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->Segms->Count(), 1);
    EXPECT_TRUE(layout->Segms->IsArc(0));
    // The template's layout carries chamber 1, whereas the grid command gives 0 for the same
    // one-chamber unit.
    EXPECT_EQ(layout->Chamber, 1);
    EXPECT_EQ(layout->SystemId, 4);
    EXPECT_TRUE(Window.Modified);
}

TEST_F(StripTest, FaultyTemplatesAreRefusedWholeWithTheMessage)
{
    struct Case {
        const char *name;
        const char *file;
    };
    const Case cases[] = {{"neighbour past the bars", DEK_BAD_NEIGHBOUR_PLUGIN}, {"wrong size", DEK_WRONG_SIZE_PLUGIN}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both plug-ins load without complaint; their fault shows only when the template is
        // applied.
        Load({QString::fromUtf8(c.file)});
        ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        ClickedTemplate log;
        ClickFirstTemplate(log);
        TSelVarGluxFrm strip(&Window);
        strip.btTemplateFalsh->click();
        EXPECT_FALSE(log.Applied);
        // Not one bar may remain, so the refusal must come before the frame is changed or take
        // back what was added.
        EXPECT_TRUE(NewBars().empty());
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text,
                  QStringLiteral("Модуль шаблона «%1» вернул неверные данные. Шаблон не применён.")
                      .arg(QFileInfo(QString::fromUtf8(c.file)).fileName()));
        EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Warning);
        // Empties the slot before the next case loads its file into it.
        DekPlugins[0] = TDekPlugin();
    }
}

} // namespace
