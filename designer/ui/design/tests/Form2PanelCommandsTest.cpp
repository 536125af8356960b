#include "designer/model/dimension/Fittings.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SelDopsLink.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

// The additional-items window as the list and net commands use it: rows by LOC_ID with their
// TRANS field; it notes how it was prepared, opened and asked to delete.
class DopsWindow final : public TSelDopsLink {
public:
    // Registers itself as the one global items window, and the destructor clears that pointer, so
    // only one instance may live at a time.
    DopsWindow() { SelDopsFrm = this; }
    ~DopsWindow() override { SelDopsFrm = nullptr; }
    bool DeleteItemByLocId(int32_t locId, bool force, bool) override
    {
        // A refusal leaves the rows and the log untouched. With force the Refuse flag is ignored.
        if (!force && Refuse)
            return false;
        // Erasing an absent id is harmless: the net test deletes item 50 without any row for it,
        // and the call still logs it and reports success.
        Trans.erase(locId);
        Deleted.push_back(locId);
        return true;
    }
    bool IsShown() const override { return false; }
    // Only the mode is kept; the other arguments are not checked by these tests.
    void ShowForPosition(int mode, int32_t, int32_t, QListWidget *, const QString &) override { Modes.push_back(mode); }
    void PlaceBottomRight(QPoint) override {}
    QString GetItemsDigest() override { return {}; }
    void ShowModal() override {}
    int32_t AddItem(int32_t, int32_t, int32_t, int32_t, int32_t, const QString &, const QString &, int32_t, int32_t,
                    QListWidget *, bool, int32_t, int32_t, int32_t, const QString &) override
    {
        return -1;
    }
    QString GetItemText(int32_t) override { return {}; }
    QString GetGroupName(const QString &) const override { return {}; }
    std::optional<int32_t> ItemTrans(int32_t locId) const override
    {
        const auto row = Trans.find(locId);
        // An unknown row gives no value, which differs from a row whose TRANS is 0.
        return row == Trans.end() ? std::nullopt : std::optional<int32_t>(row->second);
    }
    void EditItem(int32_t locId) override { Edited.push_back(locId); }
    vh::db::DataSet *ItemRows() override { return nullptr; }
    void SaveCurrentItem(int32_t, int32_t, uint8_t, int32_t, int32_t) override {}
    int32_t AddArticleItem(int32_t, const QString &, int32_t, int32_t, bool) override { return -1; }
    bool CanReduceItems(int32_t, int32_t, int32_t) override { return true; }
    bool ReduceItems(int32_t, int32_t, bool, bool, int32_t) override { return true; }
    void LoadAccessories(int32_t, const QString &, bool) override {}
    void AppendAccessories(int32_t, int32_t, bool) override {}
    void RepriceCurrentRow() override {}
    void RepriceAll() override {}

    std::map<int32_t, int32_t> Trans; // TRANS by LOC_ID
    bool Refuse = false;
    std::vector<int> Modes;
    std::vector<int32_t> Edited;
    std::vector<int32_t> Deleted;
};

// A position window (count 3) with a 1000 × 800 rectangle split by a mullion at 500, a left turn
// sash on each side; the mullion can be made a cover strip, which pairs the two sashes.
struct PanelCommandsTest : testing::Test {
    PanelCommandsTest()
    {
        // Profiles, colour and compatibility rows are filled in before the frame is built.
        Profiles.Lookup.CompatRows = {Profile(101, 80, 10, 'T', 1)};
        Profiles.Lookup.Colors[1] = {QStringLiteral("белый"), 0xFFFFFF};
        // The spin box and the position button both hold 3 before Loading is cleared, so the
        // window starts normal work with the two in agreement.
        Window->CSpinEdit1->setValue(3);
        Window->PositionButton = std::make_unique<FakeSpeedPos>(1, 3, &Released);
        Window->Loading = 0;
        Frame = AddRectangle(*Window);
        const auto midY = [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; };
        // The bar with the smallest middle Y is taken as the top, the one with the largest as the
        // bottom. The side bars have their middles in between, so they cannot be picked.
        TImpost *top = *std::min_element(Frame->Bars.begin(), Frame->Bars.end(), midY);
        TImpost *bottom = *std::max_element(Frame->Bars.begin(), Frame->Bars.end(), midY);
        Mullion = AddImpostBetween(*Frame, top, bottom, {500, top->b.Y}, {500, bottom->b.Y});
        // The planes must be rebuilt after the mullion is added, so that the loop below finds an
        // opening on each side of it.
        Frame->RebuildPlanes();
        // A copy of the pointers, so the loop does not depend on what AddSash does to the frame's
        // own list.
        std::vector<TPlane *> planes;
        for (TPlane *plane : Frame->Planes)
            planes.push_back(plane);
        for (TPlane *plane : planes) {
            // Exactly one opening is selected when AddSash runs, so each sash goes into its own
            // half.
            Frame->DeselectPlanesExcept(nullptr);
            plane->Selected = 1;
            Frame->AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0);
        }
        Frame->DeselectPlanesExcept(nullptr);
        // Building the frame is not a user change, so the flag is cleared at the end.
        Window->Modified = 0;
    }
    // Adds one fitting to the first bar, because the count test reads the item count from that
    // fitting's marker.
    TMainFrame *AddRectangle(TForm2 &window)
    {
        window.BlockManager->AddFrame(TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, &window, 1, 1, TGlassDescr{}, 1));
        TMainFrame *frame = window.BlockFrames().last();
        frame->Bars[0]->Fittings.append(std::make_unique<TFittings>(frame->Bars[0]));
        return frame;
    }
    // Needs a frame made by AddRectangle above; without its fitting the index 0 would be out of
    // range.
    static int32_t Marker(const TMainFrame *frame) { return frame->Bars[0]->Fittings[0]->MarkerValue; }

    DesignMainWindow Main;
    // This member and HardwareSet exist for their side effects: members are initialised in order,
    // so both settings are made before the window is constructed.
    const bool NoFirstFrame = Main.NoFirst = true;
    GlobalProfiles Profiles;
    FakeHardwareLookup Hardware;
    const bool HardwareSet = (GlobalDataModules.FurDM = &Hardware) != nullptr;
    // Declared before the window because the position button it owns keeps this address.
    bool Released = false;
    std::unique_ptr<TForm2> Window = std::make_unique<TForm2>(nullptr, PvcParams());
    TMainFrame *Frame = nullptr;
    TImpost *Mullion = nullptr;
    // Declared after the window, so by default it would be destroyed first; the destructor below
    // therefore resets the window by hand.
    DopsWindow Dops;

    ~PanelCommandsTest() override
    {
        // The window goes first, while the items window and the hardware lookup it may use still
        // exist.
        Window.reset();
        GlobalDataModules.FurDM = nullptr;
    }
};

// A pointer move over the list's viewport, as the mouse sends it.
void MoveOver(QWidget *viewport, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers at once, so the hint can be checked right after the call.
    QApplication::sendEvent(viewport, &move);
}

} // namespace

TEST_F(PanelCommandsTest, DoubleClickOpensTheItemsWindowOnAnEditableRowOnly)
{
    const struct {
        const char *name;
        bool editEnabled;
        bool selected;
        int32_t trans;
        bool opened;
    } cases[] = {
        {"editable row", true, true, 0, true},
        {"row already transferred", true, true, 1, false},
        {"editing disabled", false, true, 0, false},
        {"no line selected", true, false, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Window->LstAllDops->clear();
        Dops.Modes.clear();
        Dops.Edited.clear();
        Dops.Trans = {{40, c.trans}};
        // Given the list as parent, the item is added to it and owned by it; clear() deletes it in
        // the next round.
        auto *item = new QListWidgetItem(QStringLiteral("Подоконник"), Window->LstAllDops);
        // The row carries its LOC_ID in the user data; 40 matches the key in Trans, where the
        // command finds the TRANS value.
        item->setData(Qt::UserRole, 40);
        if (c.selected)
            Window->LstAllDops->setCurrentItem(item);
        Window->EditEnabled = c.editEnabled ? 1 : 0;

        Window->LstAllDopsDblClick();

        // Opening means two calls: the window is shown in mode 2 and then item 40 is edited. In
        // the other cases neither may happen.
        EXPECT_EQ(Dops.Modes, c.opened ? std::vector<int>{2} : std::vector<int>{});
        EXPECT_EQ(Dops.Edited, c.opened ? std::vector<int32_t>{40} : std::vector<int32_t>{});
    }
}

TEST_F(PanelCommandsTest, DeletingTheNetOfTheMenusSash)
{
    const struct {
        const char *name;
        bool outerOpening; // the tag is an opening of the outer frame, not of a sash
        bool hasNet;
        bool refused;
        bool deleted;
    } cases[] = {
        {"sash with a net", false, true, false, true},
        {"deletion refused", false, true, true, false},
        {"sash without a net", false, false, false, false},
        {"opening of the outer frame", true, true, false, false},
    };
    TMainFrame *sash = Frame->Sashes[0];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // -1 stands for no net.
        sash->MosNetItemId = c.hasNet ? 50 : -1;
        // The outer frame gets the net id as well, so the last case shows that the command stops
        // because of the kind of opening, not for want of a net.
        Frame->MosNetItemId = c.hasNet ? 50 : -1;
        Window->SetFittingsLists({{QStringLiteral("Сетка"), sash}});
        Dops.Refuse = c.refused;
        Dops.Deleted.clear();
        Window->Modified = 0;
        Window->FPopupMenu1->Tag = c.outerOpening ? Frame->Planes[0] : sash->Planes[0];
        vh::ui::ScriptedUi ui;
        // An answer is queued only where a message is expected.
        if (c.refused)
            ui.answer(vh::ui::IdOk);

        Window->N57Click();

        // The id goes to -1 only after a successful deletion; a refusal keeps 50, and so does a
        // click on the outer frame.
        EXPECT_EQ(sash->MosNetItemId, c.deleted || !c.hasNet ? -1 : 50);
        EXPECT_EQ(Dops.Deleted, c.deleted ? std::vector<int32_t>{50} : std::vector<int32_t>{});
        EXPECT_EQ(Window->Modified, c.deleted ? 1 : 0);
        // The list row disappears together with the net and stays in all other cases, even for the
        // sash that had none.
        EXPECT_EQ(Window->LstMoskNet->count(), c.deleted ? 0 : 1);
        // Asserted, because the text check below indexes the first message.
        ASSERT_EQ(ui.messages().size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(ui.messages()[0].text, QStringLiteral("У Вас нет прав на изменение/удаление элемента находящегося "
                                                            "в задании на изготовление."));
        }
    }
}

TEST_F(PanelCommandsTest, NetOnTheMainSashIsSetOnBothLeavesOfAPairWithANet)
{
    const struct {
        const char *name;
        bool pair;
        bool hasNet;
        bool alreadySet;
        bool changed;
    } cases[] = {
        {"pair with a net over the whole opening", true, true, false, true},
        {"already on the main sash", true, true, true, false},
        {"no net", true, false, false, false},
        {"no stulp partner", false, true, false, false},
    };
    TMainFrame *sash = Frame->Sashes[0];
    TMainFrame *other = Frame->Sashes[1];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Profile type 6 turns the mullion into a cover strip, which makes the two sashes
        // partners; with 0 they are independent.
        Mullion->ProfType = c.pair ? 6 : 0;
        ASSERT_EQ(sash->GetStulpPartner(), c.pair ? other : nullptr);
        // Only the clicked sash holds the net id, yet both leaves must get the OwnNet flag.
        sash->MosNetItemId = c.hasNet ? 50 : -1;
        sash->OwnNet = other->OwnNet = c.alreadySet ? 1 : 0;
        sash->Modified = 0;
        Window->Modified = 0;
        Window->FPopupMenu1->Tag = sash->Planes[0];

        Window->N72Click();

        EXPECT_EQ(sash->OwnNet, c.changed || c.alreadySet ? 1 : 0);
        EXPECT_EQ(other->OwnNet, c.changed || c.alreadySet ? 1 : 0);
        // If the flag was already set the command changes nothing, so the window must stay
        // unmodified.
        EXPECT_EQ(Window->Modified, c.changed ? 1 : 0);
    }
}

TEST_F(PanelCommandsTest, TheHardwareInfoHintFollowsTheMouse)
{
    Window->resize(1200, 900);
    // Row rectangles and tooltips need a window that is really on screen, hence the wait for
    // exposure.
    Window->show();
    Window->FurInf->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    // Each sash gets its own line, in the order of the calls: row 0 for the first, row 1 for the
    // second.
    Window->SetFurInfoItem(Frame->Sashes[0], QStringLiteral("Петли\r\nРучка"), false);
    Window->SetFurInfoItem(Frame->Sashes[1], QStringLiteral("Нет ручки"), true);
    QWidget *viewport = Window->FurInf->viewport();

    // The second row comes first, so the hint has to change on each move and cannot pass by
    // keeping an old text.
    for (int row : {1, 0}) {
        SCOPED_TRACE(row);
        MoveOver(viewport, Window->FurInf->visualItemRect(Window->FurInf->item(row)).center());
        EXPECT_EQ(Window->FurInf->toolTip(), Window->FurInf->item(row)->text());
        // The list's own tooltip and the one shown on screen are separate in Qt, so both are
        // compared.
        EXPECT_EQ(QToolTip::text(), Window->FurInf->item(row)->text());
    }
    // Below the last line the hint goes.
    const QRect last = Window->FurInf->visualItemRect(Window->FurInf->item(1));
    // Makes sure there is empty space below the last row; otherwise the next move would miss the
    // viewport.
    ASSERT_LT(last.bottom() + 5, viewport->height());
    MoveOver(viewport, QPoint(last.center().x(), last.bottom() + 5));
    // Qt hides a tooltip after a short delay, so the test polls instead of checking once.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

TEST_F(PanelCommandsTest, ARefusedCountGoesBackEverywhere)
{
    // A block position over the constructions of this window and of a second one.
    auto second = std::make_unique<TForm2>(nullptr, PvcParams());
    second->CSpinEdit1->setValue(3);
    second->PositionButton = std::make_unique<FakeSpeedPos>(2, 3, &Released);
    second->Loading = 0;
    TMainFrame *other = AddRectangle(*second);
    auto block = std::make_unique<TForm2>(nullptr, PvcParams());
    block->CSpinEdit1->setValue(3);
    block->PositionButton = std::make_unique<FakeSpeedPos>(3, 3, &Released);
    block->Loading = 0;
    block->BlockPosition = 1;
    // The block links frames that the other two windows hold, so one count change concerns several
    // windows. The block is declared last and so is destroyed first.
    block->BlockManager->LinkFrame(Frame);
    block->BlockManager->LinkFrame(other);

    const struct {
        const char *name;
        TForm2 *window;
    } cases[] = {
        {"position with two constructions", Window.get()},
        {"block position", block.get()},
    };
    // Gives the first window its second construction, which the loop reaches as BlockFrames()[1].
    AddRectangle(*Window);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (TMainFrame *frame : {Frame, other, Window->BlockFrames()[1]}) {
            frame->Bars[0]->Fittings[0]->MarkerValue = 3;
            frame->Modified = 0;
        }
        // The main window will refuse the new count.
        Main.Allow = false;
        Main.CountText = QStringLiteral("3");

        // The value must really change for the spin box to signal it: 3 to 5 here, and the
        // rollback to 3 lets the second case do the same.
        c.window->CSpinEdit1->setValue(5);

        // All three windows are checked, although only one was changed, because they share
        // constructions.
        for (TForm2 *window : {Window.get(), second.get(), block.get()}) {
            EXPECT_EQ(window->PositionButton->ItemCount(), 3);
            EXPECT_EQ(window->CSpinEdit1->value(), 3);
        }
        for (TMainFrame *frame : c.window->BlockFrames()) {
            // The marker must read 3 again, not 5, and the frame must not count as modified by the
            // attempt.
            EXPECT_EQ(Marker(frame), 3);
            EXPECT_EQ(frame->Modified, 0);
        }
        EXPECT_EQ(Main.CountText, QStringLiteral("3"));
    }
}
