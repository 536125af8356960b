#include "designer/ui/design/panel/PositionLists.h"
#include "designer/data/UnprojRecords.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/text/Numbers.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The entry dialogs as a test scripts them: each answer may change the copy it is given.
struct FakeDialogs final : TDesignDialogs {
    std::function<bool(TUnprojImpostDescr &)> Impost;
    std::function<bool(TUnprojGlassDescr &, bool)> Glass;
    int ImpostCalls = 0;
    int GlassCalls = 0;
    int32_t ProfSys = 0;
    int32_t ColorId = 0;

    bool EditUnprojImpost(TUnprojImpostDescr &descr, int32_t profSys, int32_t colorId) override
    {
        ++ImpostCalls;
        ProfSys = profSys;
        ColorId = colorId;
        return Impost && Impost(descr);
    }
    bool EditUnprojGlass(TUnprojGlassDescr &descr, bool isNew) override
    {
        ++GlassCalls;
        return Glass && Glass(descr, isNew);
    }
};

TDesignParams Params(bool unprojected, int32_t profSys = 1, int32_t color = 1)
{
    TDesignParams p;
    p.Mat = 1;
    p.IdProfSys = profSys;
    p.IdClr = color;
    p.Unprojected = unprojected ? 1 : 0;
    return p;
}

TImpListItem *ImpRow(const QTreeWidget *list, int row) { return dynamic_cast<TImpListItem *>(list->topLevelItem(row)); }

TGlassListItem *GlassEntry(const QTreeWidget *list, int row)
{
    auto *item = dynamic_cast<TGlassViewItem *>(list->topLevelItem(row));
    return item ? item->Entry : nullptr;
}

TUnprojImpostDescr Element(uint8_t kind, uint8_t pos, double l, double r, double h, const QString &profile)
{
    TUnprojImpostDescr d;
    d.PType = kind;
    d.PosType = pos;
    d.L = l;
    d.R = r;
    d.H = h;
    d.ProfText = profile;
    return d;
}

TUnprojGlassItem GlassUnit(double square, int32_t trans = 0)
{
    TUnprojGlassItem item;
    item.Descr.Glass.PckTp = 1;
    item.Descr.Glass.Trans = trans;
    item.Descr.Square = square;
    item.Descr.Width = 700;
    item.Descr.Height = 1200;
    item.Descr.Drawing.FileName = QStringLiteral("unit.jpeg");
    return item;
}

QStringList VisibleItems(const QMenu *menu)
{
    QStringList names;
    for (const QAction *item : menu->actions())
        if (item->isVisible())
            names.append(item->objectName());
    return names;
}

// A design window's test with an order open, the fake reference module and scripted dialogs.
struct PositionListsTest : testing::Test {
    PositionListsTest() { Main.NoFirst = true; }
    DesignMainWindow Main;
    GlobalProfiles Profiles;
    FakeDialogs Dialogs;
    vh::ui::ScriptedUi Ui;
};

} // namespace

// An unprojected element shows its kind and place, its profile and the sizes in the general
// form, "-" for a size of 0 and no arc mark for a straight element. Loading elements replaces
// every row, the bars' rows among them, and the bars let go of theirs.
TEST_F(PositionListsTest, UnprojectedElementRows)
{
    TForm2 window(nullptr, Params(true), &Dialogs);
    std::unique_ptr<TMainFrame> frame = FrameOf(window);
    ASSERT_EQ(window.ListView1->topLevelItemCount(), 4);
    const struct {
        TUnprojImpostDescr Descr;
        QString Row;
    } cases[] = {
        {Element(3, 8, 1200.5, 0, 0, {}), QStringLiteral("Рама В|-|1200,5|-|-")},
        {Element(0, 16, 980, 0, 0, QStringLiteral("Импост 70")), QStringLiteral("Импост В|Импост 70|980|-|-")},
        {Element(1, 1, 1450, 625.125, 120, QStringLiteral("Створка 70")),
         QStringLiteral("Створка Л А|Створка 70|1450|625,125|120")},
        {Element(0, 32, 0.1234567890123456, 0, 0, {}), QStringLiteral("Импост Г|-|0,123456789012346|-|-")},
    };
    QList<TUnprojImpostDescr> elements;
    QStringList expected;
    for (const auto &c : cases) {
        elements.append(c.Descr);
        expected.append(c.Row);
    }
    window.AddUnprojImpostItems(elements);
    EXPECT_EQ(ListTexts(window.ListView1), expected);
    for (const TImpost *bar : frame->Bars)
        EXPECT_EQ(bar->ListItem, nullptr);
    EXPECT_EQ(ImpRow(window.ListView1, 2)->Record.Descr->R, 625.125) << "each row owns a copy";
    frame.reset();
    EXPECT_EQ(window.ListView1->topLevelItemCount(), 4) << "the bars' rows were gone already";
}

// A sub-item past the row's end comes after "-" for every missing one.
TEST_F(PositionListsTest, SubItemPastTheEndFillsTheGap)
{
    TImpListItem row(nullptr);
    SetListSubItem(row, 2, QStringLiteral("x"));
    EXPECT_EQ(row.SubItems(), (QStringList{"-", "-", "x"}));
    SetListSubItem(row, 0, QStringLiteral("y"));
    EXPECT_EQ(row.SubItems(), (QStringList{"y", "-", "x"}));
    EXPECT_EQ(row.text(3), QStringLiteral("x"));
    row.SetSubItems({QStringLiteral("z")});
    EXPECT_EQ(row.text(1), QStringLiteral("z"));
    EXPECT_EQ(row.text(3), QString()) << "a shorter list clears the rest";
}

// A designed row and its bar point at each other: the bar's row goes with the bar, the designed
// rows go while the typed-in ones stay, and a reset lists the block's bars again with their sizes.
TEST_F(PositionListsTest, BarsAndTheirRows)
{
    TForm2 window(nullptr, Params(true), &Dialogs);
    window.BlockManager->AddFrame(FrameOf(window));
    TMainFrame *frame = window.BlockFrames().first();
    ASSERT_EQ(window.ListView1->topLevelItemCount(), 4);
    for (int i = 0; i < 4; ++i) {
        TImpListItem *row = ImpRow(window.ListView1, i);
        ASSERT_NE(row->Record.Bar, nullptr);
        EXPECT_EQ(row->Record.Bar->ListItem, row);
        EXPECT_EQ(row->text(0), row->Record.Bar->GetCaption());
        EXPECT_EQ(row->Record.Descr, nullptr);
    }
    {
        std::unique_ptr<TMainFrame> loose = FrameOf(window);
        EXPECT_EQ(window.ListView1->topLevelItemCount(), 8);
    }
    EXPECT_EQ(window.ListView1->topLevelItemCount(), 4) << "freed bars take their rows with them";

    Dialogs.Impost = [](TUnprojImpostDescr &d) {
        d.L = 640;
        return true;
    };
    window.miUnImpAddClick();
    window.ClearImpostItems();
    ASSERT_EQ(window.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(ImpRow(window.ListView1, 0)->Record.Descr->L, 640);
    for (const TImpost *bar : frame->Bars)
        EXPECT_EQ(bar->ListItem, nullptr);

    window.ResetImpostMarks();
    ASSERT_EQ(window.ListView1->topLevelItemCount(), 5);
    TImpost *bar = frame->Bars[0];
    ASSERT_NE(bar->ListItem, nullptr);
    EXPECT_EQ(bar->ListItem->SubItems().value(1), vh::text::formatFloat(QStringLiteral("####0"), bar->StoredLength));

    window.ClearAllImpostItems();
    EXPECT_EQ(window.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(bar->ListItem, nullptr);
}

// A double click on a bar's row selects the bar, makes it the menu's element and runs the profile
// replacement; a row whose bar is not in the block, or a window that may not edit, does nothing.
TEST_F(PositionListsTest, DoubleClickOnABarsRow)
{
    TForm2 window(nullptr, Params(false), &Dialogs);
    window.BlockManager->AddFrame(FrameOf(window));
    std::unique_ptr<TMainFrame> loose = FrameOf(window);
    int replaced = 0;
    window.ProfileReplaceCommand = [&replaced] { ++replaced; };
    window.PicsBox->show();

    const auto doubleClick = [&window](const TImpost *bar) {
        window.ListView1->clearSelection();
        for (int i = 0; i < window.ListView1->topLevelItemCount(); ++i)
            if (ImpRow(window.ListView1, i)->Record.Bar == bar)
                window.ListView1->topLevelItem(i)->setSelected(true);
        window.ListView1DblClick();
    };
    doubleClick(loose->Bars[1]);
    EXPECT_EQ(replaced, 0);
    EXPECT_TRUE(window.Selection.isEmpty());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(window.PopupMenu1().Tag));

    TImpost *bar = window.BlockFrames().first()->Bars[2];
    window.EditEnabled = 0;
    doubleClick(bar);
    EXPECT_EQ(replaced, 0);

    window.EditEnabled = 1;
    doubleClick(bar);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(window.Selection, QList<TForm2::TSelectedElement>{bar});
    EXPECT_EQ(std::get<TImpost *>(window.PopupMenu1().Tag), bar);
    EXPECT_TRUE(window.PicsBox->isHidden());
}

// The entry dialog works on a copy: Cancel, or OK while the window may not edit, leaves the row's
// description as it was; OK takes the result and shows it.
TEST_F(PositionListsTest, ElementDialogWorksOnACopy)
{
    TForm2 window(nullptr, Params(true, 7, 9), &Dialogs);
    window.AddUnprojImpostItems({Element(3, 8, 1000, 0, 0, QStringLiteral("Рама 70"))});
    TImpListItem *row = ImpRow(window.ListView1, 0);
    const QPoint at = RowPoint(window.ListView1, 0);
    window.pmLstImpPopup(at);

    const auto scribble = [](bool answer) {
        return [answer](TUnprojImpostDescr &d) {
            d.L = 1;
            d.ProfText = QStringLiteral("чужой");
            return answer;
        };
    };
    Dialogs.Impost = scribble(false);
    window.miUnImpEditClick();
    window.ListView1->topLevelItem(0)->setSelected(true);
    window.ListView1DblClick();
    window.EditEnabled = 0;
    Dialogs.Impost = scribble(true);
    window.miUnImpEditClick();
    EXPECT_EQ(Dialogs.ImpostCalls, 3);
    EXPECT_EQ(row->Record.Descr->L, 1000);
    EXPECT_EQ(row->Record.Descr->ProfText, QStringLiteral("Рама 70"));
    EXPECT_EQ(RowTexts(row).join(u'|'), QStringLiteral("Рама В|Рама 70|1000|-|-"));
    EXPECT_EQ(window.Modified, 0);

    window.EditEnabled = 1;
    window.miUnImpEditClick();
    EXPECT_EQ(RowTexts(row).join(u'|'), QStringLiteral("Рама В|чужой|1|-|-"));
    EXPECT_EQ(window.Modified, 1);
    EXPECT_EQ(Dialogs.ProfSys, 7);
    EXPECT_EQ(Dialogs.ColorId, 9);

    // A new element starts as a window-block frame with square ends and the window's wood colour
    // set; a cancelled one adds nothing.
    window.WoodColors.Mode = 4;
    window.WoodColors.TwoColors = 1;
    TUnprojImpostDescr offered;
    Dialogs.Impost = [&offered](TUnprojImpostDescr &d) {
        offered = d;
        return false;
    };
    window.miUnImpAddClick();
    EXPECT_EQ(window.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(offered.Ang1, 90);
    EXPECT_EQ(offered.Ang2, 90);
    EXPECT_EQ(offered.PType, 3);
    EXPECT_EQ(offered.ConstrTp, 1);
    EXPECT_EQ(offered.L, 0);
    EXPECT_EQ(offered.WoodColors.Mode, 4);
    EXPECT_EQ(offered.WoodColors.TwoColors, 1);

    // Deleting needs no editing right.
    window.EditEnabled = 0;
    window.miUnImpDelClick();
    EXPECT_EQ(window.ListView1->topLevelItemCount(), 0);
}

// On a designed row the lists' menus offer only "Добавить"; on a typed-in row every item.
TEST_F(PositionListsTest, MenusOnDesignedRowsOnlyAdd)
{
    TForm2 window(nullptr, Params(true), &Dialogs);
    window.BlockManager->AddFrame(FrameOf(window));
    window.BlockManager->RefreshGlassList();
    window.AddUnprojImpostItems({Element(3, 8, 1000, 0, 0, {})});
    window.ResetImpostMarks();
    window.AddUnprojGlassItems({GlassUnit(0.5)});
    ASSERT_EQ(window.ListView1->topLevelItemCount(), 5);
    ASSERT_EQ(window.ListView4->topLevelItemCount(), 2);

    const QStringList allImp{"miUnImpAdd", "miUnImpEdit", "miUnImpDel"};
    const QStringList allGls{"miUnGlsShow", "miUnGlsAdd", "miUnGlsEdit", "miUnGlsDel"};
    window.pmLstImpPopup(RowPoint(window.ListView1, 1));
    EXPECT_EQ(VisibleItems(window.pmLstImp), QStringList{"miUnImpAdd"});
    window.pmLstImpPopup(RowPoint(window.ListView1, 0));
    EXPECT_EQ(VisibleItems(window.pmLstImp), allImp);
    window.pmLstImpPopup(QPoint(5, 2000));
    EXPECT_EQ(VisibleItems(window.pmLstImp), allImp);

    for (int row = 0; row < 2; ++row) {
        const bool designed = !UnprojGlassDescrOf(GlassEntry(window.ListView4, row));
        window.pmLstGlsPopup(RowPoint(window.ListView4, row));
        EXPECT_EQ(VisibleItems(window.pmLstGls), designed ? QStringList{"miUnGlsAdd"} : allGls) << row;
    }
}

// Openings with a caption already listed join its designed row, their areas added and counted;
// a typed-in unit of the same caption stays a row of its own, and a refresh lists afresh.
TEST_F(PositionListsTest, DesignedGlassRowsMergeByCaption)
{
    Profiles.Lookup.UnitText = QStringLiteral("Стекло 4М1-16-4М1");
    TForm2 window(nullptr, Params(true), &Dialogs);
    window.AddUnprojGlassItems({GlassUnit(0.75)});
    window.BlockManager->AddFrame(FrameOf(window));
    window.BlockManager->AddFrame(FrameOf(window));
    window.BlockManager->RefreshGlassList();
    window.BlockManager->RefreshGlassList();

    ASSERT_EQ(window.GlassItems.size(), 2u);
    TGlassListItem *designed = window.FindEmptyGlassItem(QStringLiteral("стекло 4м1-16-4м1"));
    ASSERT_NE(designed, nullptr);
    ASSERT_EQ(designed->Record->Planes.size(), 2);
    const double area = designed->Record->Planes[0]->GlassArea() + designed->Record->Planes[1]->GlassArea();
    EXPECT_GT(area, 0);
    QStringList rows = ListTexts(window.ListView4);
    rows.sort();
    const QString caption = QStringLiteral("Стекло 4М1-16-4М1|");
    QStringList expected{caption + QStringLiteral("0,7500|1"),
                         caption + vh::text::formatFloat(QStringLiteral("###0.0000"), area) + QStringLiteral("|2")};
    expected.sort();
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(window.FindEmptyGlassItem(QStringLiteral("Стекло 4М1-16-4")), nullptr);
}

// With typed-in units only, clearing the designed rows changes nothing and none is found.
TEST_F(PositionListsTest, ClearingDesignedGlassRowsKeepsTypedInOnes)
{
    TForm2 window(nullptr, Params(true), &Dialogs);
    window.AddUnprojGlassItems({GlassUnit(0.75), GlassUnit(1.25)});
    const TGlassListItem *first = window.GlassItems[0].get();
    const TGlassListItem *second = window.GlassItems[1].get();
    const QStringList before = ListTexts(window.ListView4);
    ASSERT_EQ(before.size(), 2);
    window.ClearEmptyGlassItems();
    EXPECT_EQ(ListTexts(window.ListView4), before);
    ASSERT_EQ(window.GlassItems.size(), 2u);
    EXPECT_EQ(window.GlassItems[0].get(), first);
    EXPECT_EQ(window.GlassItems[1].get(), second);
    EXPECT_EQ(window.FindEmptyGlassItem(QStringLiteral("4-16-4")), nullptr);
}

// A click on a designed row selects its openings alone; a double click also marks the window
// modified and runs the glass command, unless the window may not edit.
TEST_F(PositionListsTest, ClicksOnADesignedGlassRow)
{
    TForm2 window(nullptr, Params(false), &Dialogs);
    window.BlockManager->AddFrame(FrameOf(window));
    window.BlockManager->AddFrame(FrameOf(window));
    window.BlockManager->RefreshGlassList();
    ASSERT_EQ(window.ListView4->topLevelItemCount(), 1);
    TPlane *first = window.BlockFrames()[0]->Planes.first();
    TPlane *second = window.BlockFrames()[1]->Planes.first();
    TImpost *bar = window.BlockFrames()[0]->Bars[0];
    int glassRuns = 0;
    window.GlassCommand = [&glassRuns] { ++glassRuns; };
    window.Modified = 0;

    window.ListView4Click();
    EXPECT_TRUE(window.Selection.isEmpty()) << "no row selected";
    window.ListView4->topLevelItem(0)->setSelected(true);
    window.Selection = {bar};
    window.ListView4Click();
    EXPECT_EQ(window.Selection, (QList<TForm2::TSelectedElement>{first, second}));
    EXPECT_EQ(first->Selected, 1);
    EXPECT_EQ(second->Selected, 1);
    EXPECT_EQ(window.Modified, 0);

    window.EditEnabled = 0;
    window.ListView4DblClick();
    EXPECT_EQ(glassRuns, 0);
    window.EditEnabled = 1;
    window.Selection = {bar};
    window.ListView4DblClick();
    EXPECT_EQ(glassRuns, 1);
    EXPECT_EQ(window.Selection, (QList<TForm2::TSelectedElement>{first, second}));
    EXPECT_EQ(window.Modified, 1);
}

// An ordered unit cannot change: its dialog opens for viewing after the warning and its result is
// dropped; it cannot be deleted, nor can any unit while editing is disabled.
TEST_F(PositionListsTest, OrderedGlassUnitIsOnlyViewed)
{
    TForm2 window(nullptr, Params(true), &Dialogs);
    window.AddUnprojGlassItems({GlassUnit(0.5, 12)});
    TUnprojGlassDescr *stored = UnprojGlassDescrOf(GlassEntry(window.ListView4, 0));
    ASSERT_NE(stored, nullptr);
    Dialogs.Glass = [](TUnprojGlassDescr &d, bool isNew) {
        EXPECT_FALSE(isNew);
        EXPECT_EQ(d.Width, 700) << "the dialog shows the unit";
        d.Width = 1;
        d.Square = 9;
        return true;
    };
    const QString ordered = QStringLiteral("Данный пакет уже заказан! Измения не возможны!");
    const QString noDelete = QStringLiteral("Удаление невозможно, заказ в производстве!");

    window.pmLstGlsPopup(RowPoint(window.ListView4, 0));
    Ui.answer(vh::ui::IdOk);
    window.miUnGlsEditClick();
    window.ListView4->topLevelItem(0)->setSelected(true);
    Ui.answer(vh::ui::IdOk);
    window.ListView4DblClick();
    EXPECT_EQ(Dialogs.GlassCalls, 2);
    EXPECT_EQ(stored->Width, 700);
    EXPECT_EQ(window.ListView4->topLevelItem(0)->text(1), QStringLiteral("0,5000"));

    Ui.answer(vh::ui::IdOk);
    window.miUnGlsDelClick();
    EXPECT_EQ(window.GlassItems.size(), 1u);
    ASSERT_EQ(Ui.messages().size(), 3);
    EXPECT_EQ(Ui.messages()[0].text, ordered);
    EXPECT_EQ(Ui.messages()[1].text, ordered);
    EXPECT_EQ(Ui.messages()[2].text, noDelete);

    // A unit not yet ordered: Cancel keeps it, OK takes the result, deletion waits for the editing
    // right.
    stored->Glass.Trans = 0;
    const auto applied = Dialogs.Glass;
    Dialogs.Glass = [&applied](TUnprojGlassDescr &d, bool isNew) { return !applied(d, isNew); };
    window.miUnGlsEditClick();
    EXPECT_EQ(stored->Width, 700);
    EXPECT_EQ(stored->Square, 0.5);
    EXPECT_EQ(window.Modified, 0);
    Dialogs.Glass = applied;
    window.miUnGlsEditClick();
    EXPECT_EQ(stored->Width, 1);
    EXPECT_EQ(window.ListView4->topLevelItem(0)->text(1), QStringLiteral("9,0000"));
    EXPECT_EQ(window.Modified, 1);
    window.pmLstGlsPopup(RowPoint(window.ListView4, 0));
    window.EditEnabled = 0;
    Ui.answer(vh::ui::IdOk);
    window.miUnGlsDelClick();
    EXPECT_EQ(Ui.messages().back().text, noDelete);
    EXPECT_EQ(window.GlassItems.size(), 1u);
    window.EditEnabled = 1;
    window.miUnGlsDelClick();
    EXPECT_TRUE(window.GlassItems.empty());
    EXPECT_EQ(window.ListView4->topLevelItemCount(), 0);
}

// A new unit comes from an empty dialog; a cancelled one adds nothing, an applied one shows its
// caption, its area and a count of 1. Its drawing is shown on a click of an unprojected position.
TEST_F(PositionListsTest, NewGlassUnitAndItsDrawing)
{
    Profiles.Lookup.SandwichText = QStringLiteral("Панель 24");
    TForm2 window(nullptr, Params(true), &Dialogs);
    Dialogs.Glass = [](TUnprojGlassDescr &, bool isNew) { return !isNew; };
    window.miUnGlsAddClick();
    EXPECT_TRUE(window.GlassItems.empty());
    EXPECT_EQ(window.Modified, 0);

    Dialogs.Glass = [](TUnprojGlassDescr &d, bool isNew) {
        EXPECT_TRUE(isNew);
        d.Glass.PckTp = -1;
        d.Glass.FlrTp[1] = -1;
        d.Square = 1.23456;
        d.Drawing.FileName = QStringLiteral("panel.bmp");
        return true;
    };
    window.miUnGlsAddClick();
    ASSERT_EQ(window.ListView4->topLevelItemCount(), 1);
    EXPECT_EQ(RowTexts(window.ListView4->topLevelItem(0)), (QStringList{"Панель 24", "1,2346", "1"}));
    EXPECT_EQ(window.Modified, 1);

    QStringList shown;
    window.ShowFileDescr = [&shown](const TUnprojFileItem &file) { shown.append(file.FileName); };
    window.ListView4->topLevelItem(0)->setSelected(true);
    window.ListView4Click();
    window.pmLstGlsPopup(RowPoint(window.ListView4, 0));
    window.miUnGlsShowClick();
    EXPECT_EQ(shown, (QStringList{"panel.bmp", "panel.bmp"}));
    window.SetUnprojected(false);
    window.ListView4Click();
    EXPECT_EQ(shown.size(), 2);
}

// "Исключить из работы" and "Включить в работу" act on the menu's element while fewer than two
// elements are selected, selected or not, and on the selection otherwise.
TEST_F(PositionListsTest, WorkMarks)
{
    TForm2 window(nullptr, Params(true), &Dialogs);
    window.BlockManager->AddFrame(FrameOf(window));
    TMainFrame *frame = window.BlockFrames().first();
    TImpost *bar = frame->Bars[1];
    TImpost *other = frame->Bars[3];
    TPlane *plane = frame->Planes.first();
    const QString sizes = vh::text::formatFloat(QStringLiteral("####0"), bar->StoredLength);
    EXPECT_EQ(window.PopupMenu1().Item(QStringLiteral("miNotWrk"))->text(), QStringLiteral("Исключить из работы"));
    EXPECT_EQ(window.PopupMenu1().Item(QStringLiteral("miInWrk"))->text(), QStringLiteral("Включить в работу"));

    window.Modified = 0;
    window.miNotWrkClick();
    EXPECT_EQ(window.Modified, 0) << "no element";

    frame->Modified = 0;
    window.PopupMenu1().Tag = bar;
    window.Selection = {other};
    window.miNotWrkClick();
    EXPECT_EQ(bar->Excluded, 1);
    EXPECT_EQ(other->Excluded, 0);
    EXPECT_EQ(bar->ListItem, nullptr);
    EXPECT_EQ(window.ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(frame->Modified, 1);
    EXPECT_EQ(window.Modified, 1);

    window.miInWrkClick();
    EXPECT_EQ(bar->Excluded, 0);
    ASSERT_NE(bar->ListItem, nullptr);
    EXPECT_EQ(bar->ListItem->SubItems().value(1), sizes);
    EXPECT_EQ(window.ListView1->topLevelItemCount(), 4);
    window.miInWrkClick();
    EXPECT_EQ(window.ListView1->topLevelItemCount(), 4) << "a bar in work keeps one row";

    window.Selection = {other, plane};
    window.miNotWrkClick();
    EXPECT_EQ(bar->Excluded, 0);
    EXPECT_EQ(other->Excluded, 1);
    EXPECT_EQ(plane->Excluded, 1);
    window.PopupMenu1().Tag = plane;
    window.Selection.clear();
    window.miInWrkClick();
    EXPECT_EQ(plane->Excluded, 0);
    EXPECT_EQ(other->Excluded, 1);
}

// Closing the window empties both lists and lets the bars go of their rows.
TEST_F(PositionListsTest, CloseFreesBothLists)
{
    auto window = std::make_unique<TForm2>(nullptr, Params(true), &Dialogs);
    window->BlockManager->AddFrame(FrameOf(*window));
    window->BlockManager->RefreshGlassList();
    window->AddUnprojGlassItems({GlassUnit(0.5)});
    const TMainFrame *frame = window->BlockFrames().first();
    window->FormClose();
    EXPECT_EQ(window->ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(window->ListView4->topLevelItemCount(), 0);
    EXPECT_TRUE(window->GlassItems.empty());
    for (const TImpost *bar : frame->Bars)
        EXPECT_EQ(bar->ListItem, nullptr);
}
