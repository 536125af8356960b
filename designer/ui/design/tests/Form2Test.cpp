/*
 * Tests the design window TForm2 against a fake main window and fake profile data: how it builds
 * its first construction, lays out its panels, takes over parameters and closes. A test fills a
 * TDesignParams, sets switches on Main, then constructs the window; the first frame is made inside
 * the constructor, so anything that steers it has to be in place beforehand. The helpers write
 * template files and fill two process-wide globals, the wood module pointer and the first shape
 * plug-in slot, which must be emptied again because later tests see the same globals. Message
 * boxes and modal dialogs are handled by a ScriptedUi that is created before the window.
 */
#include "designer/data/UnprojRecords.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/stream/SvFrameGeometry.h"
#include "designer/model/stream/SvFrameOps.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/SnapshotRecords.h"
#include "designer/model/tests/WoodFakes.h"
#include "designer/model/wood/WAFrame.h"
#include "designer/model/wood/WAImpost.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/DesignRoutines.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/util/PlugInTables.h"
#include "libs/designreader/tests/StreamBuilder.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTreeWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Compared as a whole with the message box text when a shape plug-in is refused, so a change of
// wording in the window has to be repeated here.
const QString NotUsable = QStringLiteral("Вы не можете использовать данный шаблон!");

// A design window's test: the main window with an order open and the fake profiles.
struct DesignWindowTest : testing::Test {
    // GoogleTest makes a new fixture for every test, so switches set on Main do not reach the next
    // test. They do last from one table row to the next within a test, which is why the loops set
    // them again in each pass.
    DesignMainWindow Main;
    GlobalProfiles Profiles;
};

// A one-record template design file of a plain rectangle, its points relative to its outline.
QByteArray RectangleTemplate()
{
    // The 1000 by 800 contour only fixes the proportions and bar order; the points are shifted and
    // scaled below before the record is written.
    const std::unique_ptr<TMainFrame> frame =
        TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1);
    TSaveFrame t = RecordsOf(*frame);
    Extended w = 0, h = 0;
    // The bounds have to be taken before any point is moved: the returned corner is the shift and
    // w and h are the extents handed to the scaling calls.
    const TGeoPoint min = GetFrameBounds(t, w, h, 11);
    // Moves the corner of the outline to the origin. With a corner at (100, 50), a point at (1100,
    // 850) becomes (1000, 800).
    for (TSaveImpost &bar : t.Imposts)
        for (TGeoPoint &p : bar.Points)
            p = {p.X - min.X, p.Y - min.Y};
    ScaleSvFrameX(t, w);
    ScaleSvFrameY(t, h);
    return svtest::block(9, {t});
}

// Returns the full path, which is what TemplateFile needs. The QFile closes when the function
// returns, so the bytes are on disk before a window reads them. The directory deletes its contents
// when destroyed, so it has to outlive that read.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// The fake wood data as the global wood module while it lives.
struct WoodModule {
    FakeWoodLookup Wood;
    // The global keeps the address of a member of this object, so the object must stay where it
    // is. Declare it before the window: locals die in reverse order, and the window then goes
    // while the wood data is still there.
    WoodModule() { GlobalDataModules.WoodDM = &Wood; }
    // Without this the global would point at a destroyed fake once the test ends.
    ~WoodModule() { GlobalDataModules.WoodDM = nullptr; }
};

// The first slot of the shape plug-in table, emptied again at the end of the test.
struct LoadedShape {
    // Both the module and its file name are set, because the slot is described by the two together
    // and the destructor clears both.
    explicit LoadedShape(const QString &path)
    {
        GmtPlugins[0].Module.load(path);
        GmtPlugins[0].FileName = path;
    }
    // The table is global, so a plug-in left in the slot would still be there for the next table
    // row or test. Declared before a window, this object is destroyed after it, and the plug-in is
    // not unloaded under a living window.
    ~LoadedShape()
    {
        GmtPlugins[0].Module.free();
        GmtPlugins[0].FileName.clear();
    }
};

} // namespace

TEST_F(DesignWindowTest, ComponentsCarryTheirNamesAndTheCanvasFillsTheClientArea)
{
    TForm2 window(nullptr, PvcParams());
    // findChild matches both the object name and the type, so a null result means either a renamed
    // component or one that became another widget class.
    for (const char *name : {"ToolBar1", "PanImp", "PanDek", "PanZoom", "PanSz", "PanShpros", "PanUnd", "PanBlk",
                             "ToolBar7", "ToolBar8"})
        EXPECT_NE(window.findChild<QToolBar *>(name), nullptr) << name;
    for (const char *name : {"nbAll", "nbUnproj", "nbLstPic", "nbProf", "nbGlass", "nbDops", "nbConstr", "nbFurn",
                             "nbBlkSoed", "nbDebug"})
        EXPECT_NE(window.findChild<TNavGroup *>(name), nullptr) << name;
    for (const char *name : {"PopupMenu1", "PopupSize", "DelDopItems", "pmLstPic", "pmLstGls", "pmLstImp",
                             "pmLstBlkSoed", "pmVentValve"})
        EXPECT_NE(window.findChild<QMenu *>(name), nullptr) << name;
    for (const char *name : {"Label19", "Label20", "Label15", "Label18", "lbClWank", "lbClWotl", "lbClWotlZagl",
                             "lbClUplt", "lbColorWotl", "lbColorWotlZagl"})
        EXPECT_NE(window.findChild<QLabel *>(name), nullptr) << name;
    for (int i = 1; i <= 22; ++i)
        EXPECT_NE(window.findChild<QToolButton *>(QStringLiteral("SpeedButton%1").arg(i)), nullptr) << i;
    EXPECT_EQ(window.findChild<QCheckBox *>("CB_un_stand")->text(), QStringLiteral("Нестандартное производство"));
    EXPECT_EQ(window.findChild<QCheckBox *>("CheckBox1")->text(), QStringLiteral("Осевые"));
    EXPECT_EQ(window.PopupMenu1().Item("VentValveMI")->text(), QStringLiteral("Вентиляционный клапан"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("без имени"));
    // isHidden() is asked instead of isVisible() because a child that nobody hid still counts as
    // invisible as long as its window is not shown.
    EXPECT_TRUE(window.nbDebug->isHidden());
    EXPECT_EQ(window.pnProps->width(), 365);
    // The add-sash buttons in the order of their sash kinds.
    ASSERT_EQ(window.SashButtons.size(), 22);
    // The index in SashButtons is not the number in the button's name: index 9 holds
    // SpeedButton20, 10 holds SpeedButton22 and 21 holds SpeedButton21. Code that goes from a sash
    // kind to a button must use the list, not build the name.
    EXPECT_EQ(window.SashButtons[9]->objectName(), QStringLiteral("SpeedButton20"));
    EXPECT_EQ(window.SashButtons[10]->objectName(), QStringLiteral("SpeedButton22"));
    EXPECT_EQ(window.SashButtons[21]->objectName(), QStringLiteral("SpeedButton21"));

    window.resize(1200, 800);
    // Applies the new size at once. Otherwise the layout would wait for an event that does not
    // come here, and the geometries below would be the old ones.
    window.layout()->activate();
    // The canvas takes the full window rectangle while the properties panel ends at the same right
    // edge, so the panel lies over the canvas and does not shrink it.
    EXPECT_EQ(window.Canvas->geometry(), window.rect());
    EXPECT_EQ(window.pnProps->geometry().right(), window.rect().right());
}

TEST_F(DesignWindowTest, BlockPositionWindowStartsInBlockLayoutWithoutConstruction)
{
    // Profile system and colour are both given, which would earn an ordinary window its rectangle;
    // here BlockPosition takes precedence and the block stays empty.
    TDesignParams params = PvcParams(1, 1);
    params.BlockPosition = 1;
    params.BlockNumber = 12;
    TForm2 window(nullptr, params);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Блочная позиция"));
    EXPECT_EQ(window.Edit2->text(), QString());
    EXPECT_FALSE(window.PanBlk->isHidden());
    EXPECT_TRUE(window.nbUnproj->isHidden());
    EXPECT_EQ(window.GetEditMode(), TEditMode::BlockLayout);
    EXPECT_TRUE(window.BlockFrames().isEmpty());
    EXPECT_FALSE(window.SetSizeTB->isVisible());
    // The block number passed in, 12, comes back from BlockValue2(), while BlockValue() stays at
    // -1. The two are easy to mix up.
    EXPECT_EQ(window.BlockValue2(), 12);
    EXPECT_EQ(window.BlockValue(), -1);
    EXPECT_EQ(Main.ControlButtonsHidden, 1);
}

// Without a template a window gets a rectangle only with profile system and colour; the window
// adopts the frame's scale.
TEST_F(DesignWindowTest, NewWindowWithoutTemplateGetsARectangleOnlyWithIds)
{
    // The first two rows lack one id each, the third has both but is stopped by NoFirst, and the
    // last two show that plastic and wood both get the rectangle.
    const struct {
        int32_t mat, profSys, color;
        bool noFirstFrame;
        bool frame;
    } cases[] = {
        {1, 0, 5, false, false}, {1, 7, 0, false, false}, {1, 1, 1, true, false},
        {1, 1, 1, false, true},  {2, 1, 1, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mat << " " << c.profSys << " " << c.color << " " << c.noFirstFrame);
        // Must be set before the window is constructed, since the constructor decides about the
        // first frame.
        Main.NoFirst = c.noFirstFrame;
        TDesignParams params = PvcParams(c.profSys, c.color);
        params.Mat = c.mat;
        TForm2 window(nullptr, params);
        EXPECT_EQ(window.GetEditMode(), TEditMode::Main);
        EXPECT_TRUE(window.nbUnproj->isHidden());
        // Holds for the rows with a frame too: making the first construction does not select it.
        EXPECT_EQ(window.CurrentFrame, nullptr);
        EXPECT_FALSE(window.ArcToolsEnabled);
        EXPECT_TRUE(window.SetSizeTB->isVisible());
        ASSERT_EQ(window.BlockFrames().size(), c.frame ? 1 : 0);
        if (!c.frame)
            continue;
        const TMainFrame *frame = window.BlockFrames().first();
        // A frame built by the same factory from a 2500 by 2500 contour supplies the expected
        // scale, so no number has to be kept in step with the scale calculation.
        const auto alike = TMainFrame::CreateFromContour(2500, 2500, -1, 100, 100, 1, nullptr, 1, 1, TGlassDescr{}, 1);
        EXPECT_GT(window.Scale, 0);
        EXPECT_EQ(window.Scale, frame->Scale);
        EXPECT_EQ(frame->Scale, alike->Scale);
        EXPECT_EQ(frame->Bars.size(), 4);
        EXPECT_EQ(frame->OwnerForm, &window);
        EXPECT_EQ(frame->Marking, QStringLiteral("М1"));
    }
}

// The plug-in of a template is not among the loaded ones: the template file is read as a design.
TEST_F(DesignWindowTest, TemplateWhosePlugInIsNotLoadedIsReadAsADesignFile)
{
    QTemporaryDir dir;
    // Material 2 makes wooden bars, so the wood module has to be registered before the window is
    // built and stay until it is gone.
    const WoodModule wood;
    Profiles.Lookup.Colors[0] = {QStringLiteral("Сосна"), 0}; // the wooden bars name their colour
    TDesignParams params = PvcParams();
    params.Mat = 2;
    params.TemplateFile = WriteFile(dir, QStringLiteral("wood.gmt"), RectangleTemplate());
    // The switch announces a plug-in, but no LoadedShape fills the table in this test. The window
    // therefore finds no match for the file and falls back to reading it as a design.
    Main.PlugIn = true;
    vh::ui::ScriptedUi ui; // no message expected
    TForm2 window(nullptr, params);
    ASSERT_EQ(window.BlockFrames().size(), 1);
    const TMainFrame *frame = window.BlockFrames().first();
    EXPECT_EQ(frame->Bars.size(), 4);
    EXPECT_EQ(frame->Marking, QStringLiteral("М1"));
    // Made in the window, the template takes the block's scale, which the window adopts.
    EXPECT_EQ(frame->Scale, 2.5);
    EXPECT_EQ(window.Scale, 2.5);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A wooden window builds a wooden frame of wooden bars from each source of its first
// construction, a wood-aluminium one a wood-aluminium frame; a plastic one stays plastic.
TEST_F(DesignWindowTest, WoodenWindowBuildsAWoodenFirstFrameFromEverySource)
{
    const WoodModule wood;
    Profiles.Lookup.Colors[0] = {QStringLiteral("Сосна"), 0}; // the wooden bars name their colour
    QTemporaryDir dir;
    const QString design = WriteFile(dir, QStringLiteral("rect.gmt"), RectangleTemplate());
    const QString slope = QStringLiteral(SHAPE_PLUGIN_DIR "/leftslope.gmt");
    // Material 1 is plastic, 2 wood and 3 wood-aluminium. The bar count tells the sources apart:
    // the default rectangle and the template design have 4 bars, the plug-in contour has 5.
    const struct {
        const char *what;
        QString file;
        bool plugIn;
        int32_t mat;
        qsizetype bars;
    } cases[] = {
        {"no template", QString(), false, 2, 4},  {"template design", design, false, 2, 4},
        {"plug-in contour", slope, true, 2, 5},   {"plastic plug-in contour", slope, true, 1, 5},
        {"plastic no template", QString(), false, 1, 4},
        {"wood-aluminium no template", QString(), false, 3, 4}, {"wood-aluminium template", design, false, 3, 4},
        {"wood-aluminium plug-in contour", slope, true, 3, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded in every row, also where it is not used, so the rows without a plug-in show that
        // a filled slot alone does not change the result.
        LoadedShape shape(slope);
        Main.PlugIn = c.plugIn;
        TDesignParams params = PvcParams(1, 1);
        params.Mat = c.mat;
        params.TemplateFile = c.file;
        vh::ui::ScriptedUi ui;
        // The answer has to be queued before the window exists, because the plug-in's dialog opens
        // during construction. Only plug-in rows queue one, as the others open no dialog.
        if (c.plugIn)
            ui.answerModal(vh::ui::mrOk, [](QObject *form) {
                for (auto [field, text] : {std::pair{"W", "1000"}, {"W2", "300"}, {"H", "1500"}, {"H1", "400"}})
                    form->findChild<QLineEdit *>(field)->setText(text);
                form->findChild<QPushButton *>("cxButton1")->click();
            });
        TForm2 window(nullptr, params);
        ASSERT_EQ(window.BlockFrames().size(), 1);
        TMainFrame *frame = window.BlockFrames().first();
        EXPECT_EQ(frame->Bars.size(), c.bars);
        EXPECT_EQ(frame->OwnerForm, &window);
        // Wood and wood-aluminium share the code 'W', so the code alone cannot separate them. A
        // wood-aluminium frame also passes AsWoodenFrame(); only AsWoodAluFrame() singles it out,
        // and the bars follow the same pattern.
        EXPECT_EQ(frame->GetMaterialCode(), c.mat == 1 ? 'P' : 'W');
        EXPECT_EQ(AsWoodenFrame(frame) != nullptr, c.mat != 1);
        EXPECT_EQ(AsWoodAluFrame(frame) != nullptr, c.mat == 3);
        for (TImpost *bar : frame->Bars) {
            EXPECT_EQ(AsWooden(bar) != nullptr, c.mat != 1);
            EXPECT_EQ(AsWoodAlu(bar) != nullptr, c.mat == 3);
        }
        // Joints are compared only for the four-bar rectangles, where each bar is simply vertical
        // or horizontal; the five-bar plug-in contour is left out.
        if (c.mat != 1 && c.bars == 4)
            for (TImpost *bar : frame->Bars) {
                // Outer verticals are pins at both ends, horizontals lugs.
                const uint8_t kind = bar->PosFlags & PosFlag::Vertical ? WoodJoint::Pin : WoodJoint::Lug;
                EXPECT_EQ(bar->Ends.JointB.Flags, kind);
                EXPECT_EQ(bar->Ends.JointE.Flags, kind);
            }
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

// A refused template says so once and leaves the block empty.
TEST_F(DesignWindowTest, RefusedTemplateShowsOneMessageAndNoConstruction)
{
    QTemporaryDir dir;
    const QString damaged = WriteFile(dir, QStringLiteral("damaged.dat"), QByteArray("not a design"));
    const struct {
        const char *what;
        QString file;
        bool plugIn;
        QString message; // empty: the template reader's own
    } cases[] = {
        {"plug-in without _GetNumPnt", QStringLiteral(NO_NUM_PNT_PLUGIN), true, NotUsable},
        {"damaged template design", damaged, false, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The plug-in sits in the table for both rows, but the second row has PlugIn off and names
        // a damaged file, so its refusal comes from the design reader.
        LoadedShape shape(QStringLiteral(NO_NUM_PNT_PLUGIN));
        Main.PlugIn = c.plugIn;
        TDesignParams params = PvcParams(1, 1);
        params.TemplateFile = c.file;
        vh::ui::ScriptedUi ui;
        // One answer is queued for the one message box expected; the box appears while the window
        // is being constructed.
        ui.answer(vh::ui::IdOk);
        TForm2 window(nullptr, params);
        EXPECT_TRUE(window.BlockFrames().isEmpty());
        // An assertion, not an expectation, because the text is read from index 0 right after it.
        ASSERT_EQ(ui.messages().size(), 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(ui.messages()[0].text, c.message);
        }
    }
}

TEST_F(DesignWindowTest, UnprojectedWindowShowsItsGroupsAndListMenus)
{
    // These ids would give an ordinary window its rectangle, so the empty block below is due to
    // Unprojected alone.
    TDesignParams params = PvcParams(1, 1);
    params.Unprojected = 1;
    TForm2 window(nullptr, params);
    EXPECT_TRUE(window.BlockFrames().isEmpty());
    EXPECT_EQ(window.Unprojected, 1);
    for (TNavGroup *group : {window.nbProf, window.nbGlass, window.nbAll, window.nbFurn, window.nbUnproj,
                             window.nbLstPic})
        EXPECT_FALSE(group->isHidden()) << group->objectName().toStdString();
    EXPECT_TRUE(window.PicsBox->isHidden());
    EXPECT_TRUE(window.ArcToolsEnabled);
    EXPECT_EQ(TForm2::PopupMenuOf(window.ListView1), window.pmLstImp);
    EXPECT_EQ(TForm2::PopupMenuOf(window.ListView4), window.pmLstGls);

    // The counterpart: an ordinary window has no menu on the same list view and keeps the profile
    // group hidden, so both depend on the unprojected mode.
    TForm2 drawn(nullptr, PvcParams());
    EXPECT_EQ(TForm2::PopupMenuOf(drawn.ListView1), nullptr);
    EXPECT_TRUE(drawn.nbProf->isHidden());
}

TEST_F(DesignWindowTest, ColourRowsFollowTheMaterial)
{
    // The drip-rail labels belong to wood alone and the overlay label to wood-aluminium alone,
    // while the extra colours button serves both. Plastic shows none of them.
    const struct {
        int32_t mat;
        bool extraColours, dripRail, overlay;
    } cases[] = {{1, false, false, false}, {2, true, true, false}, {3, true, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mat);
        TDesignParams params = PvcParams();
        params.Mat = c.mat;
        TForm2 window(nullptr, params);
        window.UpdateColorLabels();
        EXPECT_EQ(!window.btColorsDop->isHidden(), c.extraColours);
        for (QLabel *label : {window.lbColorWotl, window.lbClWotl, window.lbColorWotlZagl, window.lbClWotlZagl})
            EXPECT_EQ(!label->isHidden(), c.dripRail);
        EXPECT_EQ(!window.lbClWank->isHidden(), c.overlay);
        EXPECT_EQ(window.tbSizeOutAxes->isVisible(), c.mat != 1);
    }
}

// The extra colours are named by the wood module: the gasket always, the drip rail (by its RAL
// number when it has one) and its caps for wood only.
TEST_F(DesignWindowTest, ExtraColourNamesComeFromTheWoodModule)
{
    // The fake is registered by hand and used by all rows; ids 5, 6 and 7 map to the gasket,
    // drip-rail and cap names expected in the table.
    FakeWoodLookup wood;
    wood.ColorTexts = {{5, QStringLiteral("Серый")}, {6, QStringLiteral("Коричневый")}, {7, QStringLiteral("Белый")}};
    GlobalDataModules.WoodDM = &wood;
    const struct {
        int32_t Mat, WotlRal;
        const char16_t *Gasket, *DripRail, *Caps;
    } cases[] = {
        {2, 0, u"Серый", u"Коричневый", u"Белый"},
        {2, 9016, u"Серый", u"9016 RAL", u"Белый"},
        {1, 0, u"Серый", u"", u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Mat);
        TDesignParams params = PvcParams();
        params.Mat = c.Mat;
        TForm2 window(nullptr, params);
        window.ColDopUplt = 5;
        window.ColDopWOTL = 6;
        // A RAL number other than 0 wins over the colour id: with 9016 the label reads "9016 RAL",
        // although id 6 has a name. With 0 the name of id 6 is shown.
        window.ColDopWOTLRal = c.WotlRal;
        window.ColDopWOTLZagl = 7;
        // The ids above are assigned straight to fields after construction, so the labels have to
        // be refreshed explicitly. For plastic the ids of drip rail and caps are set as well, yet
        // their texts stay empty.
        window.UpdateColorLabels();
        EXPECT_EQ(window.lbClUplt->text(), QString::fromUtf16(c.Gasket));
        EXPECT_EQ(window.lbClWotl->text(), QString::fromUtf16(c.DripRail));
        EXPECT_EQ(window.lbClWotlZagl->text(), QString::fromUtf16(c.Caps));
    }
    // Each window is already gone at the end of its pass, so the pointer can be cleared here,
    // before the local fake is destroyed.
    GlobalDataModules.WoodDM = nullptr;
}

TEST_F(DesignWindowTest, ParametersFromTheDialogAndTheStoredRecord)
{
    TForm2 window(nullptr, PvcParams());
    TNewWindowChoice dialog;
    dialog.AllKras = QStringLiteral("A@B@C");
    dialog.PrmKras = 3;
    dialog.WnkColor = QStringLiteral("Бронза");
    dialog.IdProfSys = 11;
    dialog.IdClr = 12;
    dialog.IdShtpStyle = 13;
    dialog.IdFurSys = 14;
    dialog.DescrProfSys = QStringLiteral("Профиль");
    dialog.DecsrClr = QStringLiteral("Дуб");
    dialog.DescrShtpStyle = QStringLiteral("Округлый");
    dialog.DescrFurSys = QStringLiteral("Фурнитура");
    dialog.IdClr2 = 15;
    dialog.Sides = 2;
    dialog.IdClrDop = 16;
    dialog.Mat = 3;
    dialog.GlassDescr.IdProv = 17;
    // The numbers are all different, so a field filled from the wrong source shows up. The second
    // argument carries the extra colours; its last value, 24, ends up in ColDopUplt.
    window.TakeParamsFromDialog(&dialog, {21, 22, 23, 24});
    // None of the values set above is 61, 62 or 63, so these three ids are not plain copies of
    // what was set on the dialog.
    EXPECT_EQ(window.IdShtp, 61);
    EXPECT_EQ(window.IdShtpRes, 62);
    EXPECT_EQ(window.IdSubFur, 63);
    EXPECT_EQ(window.IdProfSys, 11);
    EXPECT_EQ(window.IdFurSys, 14);
    EXPECT_EQ(window.Mat, 3);
    EXPECT_EQ(window.ColDopUplt, 24);
    EXPECT_EQ(window.GlassDescr.IdProv, 17);
    EXPECT_EQ(window.Label19->text(), QStringLiteral("Профиль"));
    EXPECT_EQ(window.Label20->text(), QStringLiteral("Дуб"));
    EXPECT_EQ(window.Label18->text(), QStringLiteral("Округлый"));
    EXPECT_EQ(window.Label15->text(), QStringLiteral("Фурнитура"));
    EXPECT_EQ(window.lbClWank->text(), QStringLiteral("Бронза"));
    EXPECT_FALSE(window.lbClWank->isHidden()); // wood-aluminium now
    // A wood-aluminium page without an overlay colour chosen gives its stored form "@@".
    dialog.WnkColor = QStringLiteral("@@");
    window.TakeParamsFromDialog(&dialog, {21, 22, 23, 24});
    EXPECT_EQ(window.WnkColor, QStringLiteral("@@"));
    // The field keeps the raw "@@" so that it can be stored again unchanged; only the label turns
    // it into a readable text.
    EXPECT_EQ(window.lbClWank->text(), QStringLiteral("не выбран"));

    TUnprojWinValues stored;
    stored.IdProfSys = 31;
    stored.Mat = 1;
    stored.ColDopWOTL = 32;
    stored.AllKras = QStringLiteral("@@");
    stored.WnkColor = QStringLiteral("Нет");
    stored.DecsrClr = QStringLiteral("Белый");
    // Applied to the same window on purpose: IdShtp falls from 61 to 0, which shows that values
    // from the dialog do not survive where the record leaves them unset.
    window.ApplyStoredWinParams(&stored);
    EXPECT_EQ(window.IdProfSys, 31);
    EXPECT_EQ(window.IdShtp, 0);
    EXPECT_EQ(window.ColDopWOTL, 32);
    EXPECT_EQ(window.AllKras, QStringLiteral("@@"));
    EXPECT_EQ(window.Label20->text(), QStringLiteral("Белый"));
    EXPECT_EQ(window.WnkColor, QStringLiteral("Нет"));
    // The overlay name is still taken over into WnkColor, but the label is hidden because the
    // record's material is 1, plastic.
    EXPECT_TRUE(window.lbClWank->isHidden());
}

TEST_F(DesignWindowTest, SavedFrameGivesItsIdsAndTheOverlayColourName)
{
    // Both colours get a name, so the overlay label can show that it uses OverlayColorId, 42, and
    // not the frame's own colour, 41.
    Profiles.Lookup.Colors[41] = {QStringLiteral("Белый"), 0};
    Profiles.Lookup.Colors[42] = {QStringLiteral("Золото"), 0};
    TForm2 window(nullptr, PvcParams());
    TSaveFrame saved;
    saved.ProfSys = 40;
    saved.FrameColorId = 41;
    saved.OverlayColorId = 42;
    saved.ColorId2 = 43;
    saved.ColorIdExtra = 44;
    saved.ColorsTaken = 5;
    saved.PaintSides = 2;
    saved.BeadStyle = 45;
    saved.FurSys = 46;
    window.ApplySavedFrameParams(&saved, nullptr);
    EXPECT_EQ(window.IdProfSys, 40);
    EXPECT_EQ(window.IdClr, 41);
    EXPECT_EQ(window.IdClr2, 43);
    EXPECT_EQ(window.IdClrDop, 44);
    // ColorsTaken was 5 and the flag is 1, so the value is converted and not copied.
    EXPECT_EQ(window.ParamsFlag, 1);
    EXPECT_EQ(window.Sides, 2);
    EXPECT_EQ(window.IdShtpStyle, 45);
    EXPECT_EQ(window.IdFurSys, 46);
    EXPECT_EQ(window.lbClWank->text(), QStringLiteral("Золото"));
}

TEST_F(DesignWindowTest, NullArgumentsChangeNothing)
{
    TDesignParams params = PvcParams(1, 2);
    params.DescrProfSys = QStringLiteral("П");
    params.DecsrClr = QStringLiteral("Ц");
    TForm2 window(nullptr, params);
    window.AllKras = QStringLiteral("x@y@z");
    window.PrmKras = 5;
    window.SetOverlayColorDescr(QStringLiteral("Н"));
    // The snapshot is taken after all the fields are set, so comparing the two streams covers
    // everything they contain at once. The single checks below cover the fields and labels by
    // themselves.
    const QByteArray before = window.WriteParamsToStream();
    // The extra colours are given although the dialog is null, to show that they are ignored as
    // well.
    window.TakeParamsFromDialog(nullptr, {1, 2, 3, 4});
    window.ApplyStoredWinParams(nullptr);
    window.ApplySavedFrameParams(nullptr, nullptr);
    EXPECT_EQ(window.WriteParamsToStream(), before);
    EXPECT_EQ(window.AllKras, QStringLiteral("x@y@z"));
    EXPECT_EQ(window.PrmKras, 5);
    EXPECT_EQ(window.WnkColor, QStringLiteral("Н"));
    EXPECT_EQ(window.Label19->text(), QStringLiteral("П"));
    EXPECT_EQ(window.Label20->text(), QStringLiteral("Ц"));
}

TEST_F(DesignWindowTest, PositionButtonGivesNumberAndCountAndIsReleasedOnClose)
{
    TForm2 window(nullptr, PvcParams());
    EXPECT_EQ(window.GetPositionNumber(), 0);
    EXPECT_EQ(window.GetCopyCount(), 0);
    bool released = false;
    // The window owns the button from here on. The flag passed by address outlives the button, so
    // it can still be read after FormClose() has released it.
    window.PositionButton = std::make_unique<FakeSpeedPos>(4, 3, &released);
    EXPECT_EQ(window.GetPositionNumber(), 4);
    EXPECT_EQ(window.GetCopyCount(), 3);
    // Called directly and not through close(): with WA_DeleteOnClose set, Qt would delete the
    // widget, and this one lives on the stack.
    window.FormClose();
    EXPECT_TRUE(released);
    EXPECT_EQ(window.PositionButton, nullptr);
    EXPECT_EQ(window.GetPositionNumber(), 0);
    EXPECT_TRUE(window.testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(DesignWindowTest, BlockComponentIsTheSingleFrameOfAPositionPlacedInABlockWindow)
{
    TDesignParams blockParams = PvcParams();
    blockParams.BlockPosition = 1;
    // Stands outside the loop because placed frames point to it through OwnerWindow, so it has to
    // outlive each window under test.
    TForm2 blockWindow(nullptr, blockParams);
    // Three conditions have to hold together: the window is not itself a block window, it has
    // exactly one frame, and that frame has an owner window. Each false row breaks at least one of
    // them.
    const struct {
        const char *what;
        bool blockWindow;
        int frames;
        bool placed;
        bool want;
    } cases[] = {
        {"no frame", false, 0, false, false},
        {"one frame, not placed", false, 1, false, false},
        {"one frame placed in a block", false, 1, true, true},
        {"two frames placed", false, 2, true, false},
        {"the block window itself", true, 1, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TDesignParams params = PvcParams();
        params.BlockPosition = c.blockWindow ? 1 : 0;
        TForm2 window(nullptr, params);
        for (int i = 0; i < c.frames; ++i) {
            auto frame = std::make_unique<TMainFrame>();
            frame->OwnerWindow = c.placed ? &blockWindow : nullptr;
            // The block manager takes ownership, so the frame must not be touched through the
            // local pointer afterwards.
            window.BlockManager->AddFrame(std::move(frame));
        }
        EXPECT_EQ(window.IsBlockComponent(), c.want);
    }
}

TEST_F(DesignWindowTest, CloseQueryAsksTheMainWindowUnlessTheWindowMayJustGo)
{
    // In the last three rows the answer is false but the window may still close, so the result can
    // only come from skipping the question; the count of 0 confirms it.
    const struct {
        const char *what;
        bool withoutAsking, closing, noOrder, answer;
        bool want;
        int questions;
    } cases[] = {
        {"asked, yes", false, false, false, true, true, 1},
        {"asked, no", false, false, false, false, false, 1},
        {"deleted position", true, false, false, false, true, 0},
        {"program closing", false, true, false, false, true, 0},
        {"no order open", false, false, true, false, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TForm2 window(nullptr, PvcParams());
        window.CloseWithoutAsking = c.withoutAsking;
        Main.IsClosing = c.closing;
        Main.NoOrder = c.noOrder;
        Main.Answer = c.answer;
        // Main is shared by all rows, so without the reset the counts would add up.
        Main.Questions = 0;
        EXPECT_EQ(window.FormCloseQuery(), c.want);
        EXPECT_EQ(Main.Questions, c.questions);
    }
}

TEST_F(DesignWindowTest, ClosingInGlazingBarModeResetsTheEditedSetAndReturnsToMainMode)
{
    // With no order open the main window is not asked, which leaves the mode clean-up as the only
    // thing FormCloseQuery() has to do.
    Main.NoOrder = true;
    TForm2 window(nullptr, PvcParams());
    TShpros set;
    // The glazing-bar mode needs the set it edits.
    window.EditedShpros = &set;
    window.SetEditMode(TEditMode::MuntinEditing);
    // Both flags are raised after the mode switch, so the zeros below come from closing and not
    // from entering the mode.
    set.Pressed = 1;
    set.Panning = 1;
    EXPECT_TRUE(window.FormCloseQuery());
    EXPECT_EQ(set.Pressed, 0);
    EXPECT_EQ(set.Panning, 0);
    EXPECT_EQ(window.GetEditMode(), TEditMode::Main);
    // The window only borrows the set. It is declared after the window and destroyed first, so the
    // window must have let go of it by then.
    EXPECT_EQ(window.EditedShpros, nullptr);
}

TEST_F(DesignWindowTest, ClassNameAndPanelCorner)
{
    TForm2 window(nullptr, PvcParams());
    EXPECT_EQ(GetClassNameText(&window), QStringLiteral("TForm2"));
    EXPECT_EQ(GetClassNameText(nullptr), QString());
    window.resize(1200, 800);
    window.layout()->activate();
    // Uses y plus height because QRect::bottom() is one less: for a panel at y 0 with height 800
    // it gives 799, while the corner expected here is 800.
    const QPoint corner = window.mapToGlobal(QPoint(window.pnProps->x(), window.pnProps->y() + window.pnProps->height()));
    EXPECT_EQ(ControlBottomLeftToScreen(window), (vh::gdi::TPoint{corner.x(), corner.y()}));
}

TEST_F(DesignWindowTest, ActiveDesignWindowIsTheActiveChildOrTheWindowItDelegatesTo)
{
    TForm2 window(nullptr, PvcParams());
    TForm2 delegate(nullptr, PvcParams());
    // A plain QObject stands for an active child that is no design window; the result must then be
    // null.
    QObject other;
    EXPECT_EQ(TForm2::GetActiveDesignWindow(false), nullptr);
    Main.Active = &other;
    EXPECT_EQ(TForm2::GetActiveDesignWindow(true), nullptr);
    Main.Active = &window;
    EXPECT_EQ(TForm2::GetActiveDesignWindow(true), &window);
    // The delegate is returned only when the argument is true; with false the active window itself
    // comes back even though it has a delegate.
    window.DelegateWindow = &delegate;
    EXPECT_EQ(TForm2::GetActiveDesignWindow(false), &window);
    EXPECT_EQ(TForm2::GetActiveDesignWindow(true), &delegate);
}

TEST_F(DesignWindowTest, SizeEditIsAHiddenBorderlessLineEditOfTheWindow)
{
    TForm2 window(nullptr, PvcParams());
    // The window has line edits of its own, so the checks compare against this starting count and
    // not against zero.
    const int before = window.findChildren<QLineEdit *>().size();
    std::unique_ptr<TSizeEdit> edit = window.CreateSizeEdit(nullptr);
    std::unique_ptr<TSizeEdit> disabled = window.CreateSizeEdit(nullptr);
    // The line edit is made when it is first shown; what was set before lands in it.
    EXPECT_EQ(window.findChildren<QLineEdit *>().size(), before);
    EXPECT_FALSE(edit->IsVisible());
    EXPECT_TRUE(edit->IsEnabled());
    edit->SetText(QStringLiteral("1250"));
    edit->SetWidth(60);
    edit->SetLeft(200);
    edit->SetTop(150);
    EXPECT_EQ(edit->Text(), QStringLiteral("1250"));
    EXPECT_EQ(edit->Width(), 60);
    edit->SetVisible(true);
    const QList<QLineEdit *> edits = window.findChildren<QLineEdit *>();
    ASSERT_EQ(edits.size(), before + 1);
    // The new line edit is the child added last, so it comes last in the list.
    QLineEdit *line = edits.last();
    EXPECT_FALSE(line->hasFrame());
    EXPECT_EQ(line->text(), QStringLiteral("1250"));
    // Left, top and width are the values set before the line edit existed; the height of 30 was
    // not set here and comes from the size edit itself.
    EXPECT_EQ(line->geometry(), QRect(200, 150, 60, 30));
    EXPECT_EQ(edit->Width(), 60);
    EXPECT_TRUE(edit->IsVisible());
    // Once the line edit exists, the text goes straight through to it and no new call to
    // SetVisible() is needed.
    edit->SetText(QStringLiteral("900"));
    EXPECT_EQ(line->text(), QStringLiteral("900"));

    // The disabled state and the font also have to be remembered until SetVisible() creates the
    // second line edit.
    disabled->SetEnabled(false);
    disabled->SetFont(QStringLiteral("Arial"), 14);
    EXPECT_FALSE(disabled->IsEnabled());
    disabled->SetVisible(true);
    QLineEdit *second = window.findChildren<QLineEdit *>().last();
    EXPECT_NE(second, line);
    EXPECT_FALSE(second->isEnabled());
    EXPECT_EQ(second->font().pixelSize(), 14);

    edit.reset();
    disabled.reset();
    // The line edits are removed through Qt's deferred deletion. No event loop runs here, so these
    // events are delivered by hand; without that the count below would still include both.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.findChildren<QLineEdit *>().size(), before);
}
