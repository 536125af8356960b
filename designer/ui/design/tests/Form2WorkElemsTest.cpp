/*
 * Checks how a design window lets the user leave single parts out of a construction's price.
 * ShowWorkElements asks the window's Dialogs for a dialog, fills its tree with the frame, bars,
 * glass and sashes, and runs it; here the run is a function set by the test, which inspects or
 * marks the nodes and answers true or false. True turns the marked keys into the frame's Overrides
 * and reprices it, while false stores nothing. The run must be set before ShowWorkElements is
 * called, and the tests share one price by formula as their yardstick.
 */
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/WorkLineTestSupport.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/text/Numbers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using TRun = std::function<bool(QTreeWidget &)>;

// The work-element dialog as a test scripts it: the run sees the filled tree and answers.
class ScriptedWorkElems final : public TWorkElemsDialog {
public:
    explicit ScriptedWorkElems(TRun run) : m_run(std::move(run)) {}
    QTreeWidget *Tree() override { return &m_tree; }
    // The window has filled the tree by the time this runs, so node checks belong inside the run.
    // The nodes live in this dialog's own tree; a test that needs something afterwards copies it
    // out, as the amounts test does with the caption.
    bool Execute() override { return m_run(m_tree); }

private:
    QTreeWidget m_tree;
    TRun m_run;
};

// Gives the window a new dialog per request and counts the requests. Run is copied into the dialog
// at that moment, so assigning it later affects the next dialog and not one already made.
struct ScriptedDialogs final : TDesignDialogs {
    std::unique_ptr<TWorkElemsDialog> CreateWorkElems(QWidget *) override
    {
        ++Created;
        return std::make_unique<ScriptedWorkElems>(Run);
    }
    // Answers like Cancel until a test sets its own run.
    TRun Run = [](QTreeWidget &) { return false; };
    int Created = 0;
};

constexpr int32_t OtherItem = 900;

// Every node below the item, depth first.
void CollectNodes(QTreeWidgetItem *item, std::vector<QTreeWidgetItem *> &nodes)
{
    for (int i = 0; i < item->childCount(); ++i) {
        // A node goes in before its children, so the list follows the tree from top to bottom; the
        // bar order that OtherItemNodes promises rests on this.
        nodes.push_back(item->child(i));
        CollectNodes(item->child(i), nodes);
    }
}

// The element nodes of the other item, in bar order.
std::vector<QTreeWidgetItem *> OtherItemNodes(QTreeWidget &tree)
{
    std::vector<QTreeWidgetItem *> nodes, found;
    // The tree must already have its root, since the root is dereferenced without a check.
    CollectNodes(tree.topLevelItem(0), nodes);
    // Headings such as the root carry no key and give null, so the key is tested before its ElemId
    // is read.
    for (QTreeWidgetItem *node : nodes)
        if (const TWorkElemKey *key = WorkNodeKey(node); key && key->ElemId == OtherItem)
            found.push_back(node);
    return found;
}

// A position window whose one rectangle carries, on each of its four bars, the other item 900
// of 1500 mm (purpose OTH1, metres); prices by formula.
struct WorkElemsTest : testing::Test {
    // The order matters: the lookup tables are filled before the frame is built, and the frame
    // gets its lookup and price source before it is priced.
    WorkElemsTest()
    {
        Profiles.Lookup.Profiles[OtherItem] = Profile(OtherItem, 10, 0, 'L');
        Profiles.Lookup.Articles[OtherItem] = QStringLiteral("А-1");
        Profiles.Lookup.PurposeUnits[QStringLiteral("OTH1")] = u'M';
        SetOtherItemCount(1500);
        TDesignParams params;
        params.Mat = 1;
        Window = std::make_unique<TForm2>(nullptr, params, &Dialogs);
        auto frame = TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1);
        // The plain pointer is taken before the frame is moved into the block manager, which owns
        // it from then on.
        Frame = frame.get();
        Frame->OVBase = &Profiles.Lookup;
        Frame->FurDM = &Prices;
        Window->BlockManager->AddFrame(std::move(frame));
        // The price with nothing left out, against which the tests compare later prices.
        FullPrice = Frame->CalculateAllPrice(true);
    }
    // The decimal separator is global and the amounts test changes it, so it is set back for the
    // tests that follow.
    ~WorkElemsTest() override { vh::text::setDecimalSeparator(u','); }
    void SetOtherItemCount(double count)
    {
        // Assignment replaces the list, so one entry remains however often this is called. The
        // next ShowWorkElements picks up the new count without the frame being rebuilt.
        Profiles.Lookup.IronLists[{101, QStringLiteral("OTH1"), QString()}] = {
            {.IronId = OtherItem, .Cnt = count, .Purp = QStringLiteral("OTH1")}};
    }

    // Members are destroyed in reverse order, so the window, declared after the lookups, prices
    // and dialogs, goes before the objects it and its frame point to.
    DesignMainWindow Main;
    GlobalProfiles Profiles;
    FormulaPrices Prices;
    ScriptedDialogs Dialogs;
    std::unique_ptr<TForm2> Window;
    TMainFrame *Frame = nullptr;
    double FullPrice = 0;
};

} // namespace

TEST_F(WorkElemsTest, TreeShowsTheFrameItsBarsAndTheirElements)
{
    // Expectations inside the run would pass unnoticed if it were not called, hence the flag. They
    // are EXPECT rather than ASSERT because ASSERT returns without a value, which a run returning
    // bool cannot do.
    bool ran = false;
    Dialogs.Run = [&](QTreeWidget &tree) {
        ran = true;
        QTreeWidgetItem *root = tree.topLevelItem(0);
        EXPECT_EQ(tree.topLevelItemCount(), 1);
        EXPECT_EQ(root->text(0), QStringLiteral("Конструкция"));
        EXPECT_EQ(root->data(0, WorkNodeRole::Image).toInt(), 4);
        EXPECT_EQ(WorkNodeKey(root), nullptr);
        QTreeWidgetItem *frameNode = root->child(0);
        // The height comes first in a frame's caption: the contour of width 1000 and height 800
        // reads 800 x 1000.
        EXPECT_EQ(frameNode->text(0), QStringLiteral("Коробка: 800 x 1000"));
        EXPECT_EQ(frameNode->data(0, WorkNodeRole::Image).toInt(), 2);
        const TWorkElemKey *frameKey = WorkNodeKey(frameNode);
        EXPECT_TRUE(frameKey && frameKey->Frame == Frame && frameKey->Kind == WorkElemKind::Frame && !frameKey->Owner);
        QTreeWidgetItem *profiles = frameNode->child(0);
        EXPECT_EQ(profiles->text(0), QStringLiteral("Профиль"));
        EXPECT_EQ(profiles->data(0, WorkNodeRole::Image).toInt(), 1);
        EXPECT_EQ(profiles->childCount(), Frame->Bars.size());

        const std::vector<QTreeWidgetItem *> items = OtherItemNodes(tree);
        EXPECT_EQ(items.size(), size_t(Frame->Bars.size()));
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->text(0), QStringLiteral("Профиль 900, арт.А-1 - 1,5 м"));
            EXPECT_EQ(items[i]->parent()->text(0), QStringLiteral("Разное"));
            // Three levels up from the element: its group, then its bar, then the profiles
            // heading.
            EXPECT_EQ(items[i]->parent()->parent()->parent(), profiles);
            const TWorkElemKey *key = WorkNodeKey(items[i]);
            EXPECT_EQ(key->Frame, Frame);
            EXPECT_EQ(key->Owner, Frame->Bars[qsizetype(i)]);
            EXPECT_EQ(key->Kind, WorkElemKind::OtherElement);
            EXPECT_EQ(key->Excluded, 0);
            EXPECT_FALSE(IsWorkNodeCut(items[i]));
        }

        // The glass unit of the opening with its size, its beads and gaskets below it.
        QTreeWidgetItem *glassGroup = frameNode->child(1);
        EXPECT_EQ(glassGroup->text(0), QStringLiteral("Стеклопакеты/сэндвичи"));
        QTreeWidgetItem *unit = glassGroup->child(0);
        // Here the width comes first, unlike in the frame's caption. Both sizes are 120 less than
        // the contour's 1000 and 800.
        EXPECT_EQ(unit->text(0), QStringLiteral("4-16-4 880 x 680"));
        const TWorkElemKey *unitKey = WorkNodeKey(unit);
        EXPECT_TRUE(unitKey && unitKey->Kind == WorkElemKind::Opening &&
                    unitKey->Owner == Frame->Planes[0]->GetGlassDescr());
        QTreeWidgetItem *beads = unit->child(0);
        EXPECT_EQ(beads->text(0), QStringLiteral("Штапик и резинка"));
        EXPECT_EQ(beads->childCount(), int(Frame->Materials[TMainFrame::BeadSlot].size()));
        for (int i = 0; i < beads->childCount(); ++i) {
            const TWorkElemKey *key = WorkNodeKey(beads->child(i));
            // Beads share the owner of their glass unit, the plane's glass description; Kind tells
            // them apart from the unit itself.
            EXPECT_TRUE(key && key->Kind == WorkElemKind::Bead && key->Owner == unitKey->Owner) << i;
        }
        return false;
    };
    Window->ShowWorkElements();
    EXPECT_TRUE(ran);
    EXPECT_EQ(Dialogs.Created, 1);
}

// The unit letter of the purpose picks the scale: M divides by 1000, S by 1000000, and 1 shows the
// count as it is. One decimal is kept and a trailing zero dropped, so 1260000 gives 1.26 and shows
// as 1,3, while 1000 shows as 1.
TEST_F(WorkElemsTest, AmountsAreShownInTheUnitOfThePurpose)
{
    struct Case {
        QChar unit;
        double count;
        QChar separator;
        const char *text;
    } cases[] = {
        {u'M', 1500, u',', "1,5 м"}, {u'M', 1500, u'.', "1.5 м"}, {u'M', 1000, u',', "1 м"},
        {u'1', 2, u',', "2 шт"},     {u'S', 2500000, u',', "2,5 м2"}, {u'S', 1260000, u',', "1,3 м2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Profiles.Lookup.PurposeUnits[QStringLiteral("OTH1")] = c.unit;
        SetOtherItemCount(c.count);
        vh::text::setDecimalSeparator(c.separator);
        QString shown;
        Dialogs.Run = [&](QTreeWidget &tree) {
            const std::vector<QTreeWidgetItem *> items = OtherItemNodes(tree);
            // With no nodes found, the caption stays empty and the comparison below fails, instead
            // of the run reading past the end.
            if (!items.empty())
                shown = items.front()->text(0);
            return false;
        };
        Window->ShowWorkElements();
        EXPECT_EQ(shown, QStringLiteral("Профиль 900, арт.А-1 - ") + QString::fromUtf8(c.text));
    }
}

TEST_F(WorkElemsTest, ExcludedElementIsStoredAndShownCutWhenTheViewOpensAgain)
{
    Dialogs.Run = [&](QTreeWidget &tree) {
        QTreeWidgetItem *node = OtherItemNodes(tree).at(0);
        // The key's flag is what gets stored; the cut is the look of the node.
        WorkNodeKey(node)->Excluded = 1;
        SetWorkNodeCut(node, true);
        return true;
    };
    Window->ShowWorkElements();
    ASSERT_EQ(Frame->Overrides.size(), 1u);
    const TWorkElem &stored = Frame->Overrides.front();
    EXPECT_EQ(stored.Owner, Frame->Bars[0]);
    EXPECT_EQ(stored.ElemId, OtherItem);
    EXPECT_EQ(stored.Kind, WorkElemKind::OtherElement);
    EXPECT_EQ(stored.Excluded, 1);
    // Priced again without the element; shown and sent on.
    const double expected = FullPrice - FormulaPrices::Sale(OtherItem, 1500, 0);
    // One bar's 1500 mm are taken off; the same item on the other bars is still charged.
    EXPECT_DOUBLE_EQ(Frame->GetPrice(), expected);
    EXPECT_DOUBLE_EQ(Window->BlockManager->SaleTotal, expected);
    EXPECT_FALSE(Window->BlockManager->PricesShown());
    EXPECT_EQ(Window->ePrice->text(), vh::text::formatFloat(QStringLiteral("0.00"), expected));
    EXPECT_EQ(Main.OrderPriceRefreshes, 1);
    EXPECT_EQ(Main.StatusPanels[7], QStringLiteral("Цена изделия: ") + vh::text::floatToStr(expected));

    bool ran = false;
    Dialogs.Run = [&](QTreeWidget &tree) {
        ran = true;
        // This is a new dialog with a new tree, so the cut look and the flag can come only from
        // the frame's Overrides.
        const std::vector<QTreeWidgetItem *> items = OtherItemNodes(tree);
        EXPECT_TRUE(IsWorkNodeCut(items.at(0)));
        EXPECT_EQ(WorkNodeKey(items.at(0))->Excluded, 1);
        EXPECT_EQ(items.at(0)->foreground(0), QApplication::palette().brush(QPalette::Disabled, QPalette::Text));
        for (size_t i = 1; i < items.size(); ++i)
            EXPECT_FALSE(IsWorkNodeCut(items[i])) << i;
        return false;
    };
    Window->ShowWorkElements();
    EXPECT_TRUE(ran);
    // Viewing and cancelling neither drops the stored override nor adds a second one.
    EXPECT_EQ(Frame->Overrides.size(), 1u);
    EXPECT_DOUBLE_EQ(Frame->GetPrice(), expected);
}

// Cancel, a failure inside the dialog, or no dialog at all: nothing is stored, the construction
// is priced as it stood and keeps its hardware-changed mark.
TEST_F(WorkElemsTest, CancelOrFailureLeavesTheOverridesAndPricesAgain)
{
    struct Case {
        const char *name;
        bool withDialogs;
        bool fails;
    } cases[] = {{"cancel", true, false}, {"failure", true, true}, {"no dialog", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Window->Dialogs = c.withDialogs ? &Dialogs : nullptr;
        Dialogs.Run = [&](QTreeWidget &tree) {
            for (QTreeWidgetItem *node : OtherItemNodes(tree))
                WorkNodeKey(node)->Excluded = 1;
            // Thrown after the keys were marked, so a half-finished choice would show up in
            // Overrides.
            if (c.fails)
                throw std::runtime_error("dialog failed");
            return false;
        };
        // A price that cannot be right, so finding FullPrice afterwards proves that the frame was
        // priced again.
        Frame->SetPrice(1);
        Frame->FurListChanged = 1;
        EXPECT_NO_THROW(Window->ShowWorkElements());
        EXPECT_TRUE(Frame->Overrides.empty());
        EXPECT_DOUBLE_EQ(Frame->GetPrice(), FullPrice);
        EXPECT_EQ(Frame->FurListChanged, 1);
        // The counter runs on across the cases, so zero here also covers the earlier ones.
        EXPECT_EQ(Main.OrderPriceRefreshes, 0);
    }
}

TEST_F(WorkElemsTest, LookupAndStoreOfKeys)
{
    EXPECT_EQ(Window->LookupWorkElem(nullptr, TOverrideMode::Read), nullptr);
    // A key without a frame has no Overrides to go into, so even Store mode gives null.
    TWorkElemKey orphan{.ElemId = 5, .Excluded = 1};
    EXPECT_EQ(Window->LookupWorkElem(&orphan, TOverrideMode::Store), nullptr);

    // A node and the nodes below it are stored; a node without key is passed over.
    QTreeWidget tree;
    auto *top = new QTreeWidgetItem(&tree, {QStringLiteral("a")});
    auto *heading = new QTreeWidgetItem(top, {QStringLiteral("b")});
    auto *leaf = new QTreeWidgetItem(heading, {QStringLiteral("c")});
    TWorkElemKey on{.Frame = Frame, .ElemId = 1, .Kind = WorkElemKind::OtherElement, .Excluded = 0};
    TWorkElemKey off{.Frame = Frame, .ElemId = 2, .Kind = WorkElemKind::OtherElement, .Excluded = 1};
    // The node refers to this key rather than to a copy: changing off below alters what the leaf
    // stores. The key must therefore outlive its use through the node.
    SetWorkNodeKey(top, &on);
    SetWorkNodeKey(leaf, &off);
    Window->StoreWorkElems(top);
    // The top node's key is not excluded and so leaves no entry; the leaf is reached although the
    // heading above it has no key.
    ASSERT_EQ(Frame->Overrides.size(), 1u);
    EXPECT_EQ(Frame->Overrides.front().ElemId, 2);

    TWorkElemKey probe{.Frame = Frame, .ElemId = 2, .Kind = WorkElemKind::OtherElement};
    // The match is made on the key's identity, not on Excluded: the probe starts at 0 and the
    // lookup writes the stored 1 into it.
    EXPECT_NE(Window->LookupWorkElem(&probe, TOverrideMode::Read), nullptr);
    EXPECT_EQ(probe.Excluded, 1);
    off.Excluded = 0;
    // Storing a key that is no longer excluded removes its entry, so Overrides does not collect
    // entries without effect.
    Window->StoreWorkElems(leaf);
    EXPECT_TRUE(Frame->Overrides.empty());
}


// A sash of the outer frame hangs under the root beside the frame; a sash of a sash under its
// parent sash.
TEST_F(WorkElemsTest, SashesHangUnderTheRootOrTheirParentSash)
{
    Profiles.Lookup.Profiles[0] = Profile(0, 70, 8, 'L');
    TMainFrame *sash = Frame->Sashes.append(TMainFrame::CreateSash(TFrameKind::TurnL, Frame->Planes[0], nullptr, Frame,
                                                                   1, 1, 0, TOpeningType::WindowSash, QString()));
    // The caption's number comes from SashNumber, set by hand because the sashes are appended
    // directly.
    sash->SashNumber = 1;
    ASSERT_FALSE(sash->Planes.isEmpty());
    TMainFrame *inner = sash->Sashes.append(TMainFrame::CreateSash(TFrameKind::TurnR, sash->Planes[0], nullptr, sash, 1,
                                                                   1, 0, TOpeningType::WindowSash, QString()));
    inner->SashNumber = 2;
    bool ran = false;
    Dialogs.Run = [&](QTreeWidget &tree) {
        ran = true;
        QTreeWidgetItem *root = tree.topLevelItem(0);
        // The frame and the outer sash; the inner sash must not appear at this level.
        EXPECT_EQ(root->childCount(), 2);
        QTreeWidgetItem *sashNode = root->child(1);
        EXPECT_EQ(sashNode->text(0), QStringLiteral("Створка 1:") + QString::asprintf(" %d x %d", sash->GetOuterHeight(),
                                                                                          sash->GetOuterWidth()));
        EXPECT_EQ(sashNode->data(0, WorkNodeRole::Image).toInt(), 3);
        EXPECT_EQ(WorkNodeKey(sashNode)->Frame, sash);
        // A nested sash comes after its parent's own groups, so it is taken as the last child,
        // whatever their number.
        QTreeWidgetItem *innerNode = sashNode->child(sashNode->childCount() - 1);
        EXPECT_TRUE(innerNode->text(0).startsWith(QStringLiteral("Створка 2:"))) << qPrintable(innerNode->text(0));
        EXPECT_EQ(WorkNodeKey(innerNode)->Frame, inner);
        return false;
    };
    Window->ShowWorkElements();
    EXPECT_TRUE(ran);
}
