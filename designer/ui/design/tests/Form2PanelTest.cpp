/*
 * Drives the controls of a design window and checks what reaches its constructions, its position
 * button, the main window and the rows of additional items. A test changes a control or calls a
 * click method, then reads the result back through construction pointers kept by the fixture.
 * PanelTest supplies a window with one construction; ExtrasTest adds local settings, fake
 * additional items and a sash that the canvas holds as current. Dialogs and message boxes are
 * scripted, so their answers must be set before the action that raises them. The window's Modified
 * flag is put back to 0 after each added construction, so a later nonzero value comes from the
 * action under test.
 */
#include "designer/core/LocalSettings.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SelDopsLink.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/ui/design/tests/FakeSelDops.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QTest>
#include <QValidator>
#include <gtest/gtest.h>
#include <map>

namespace {

// The extra-colour dialog answering with new colours and names.
class ColorDialogs final : public TDesignDialogs {
public:
    bool EditExtraColors(QWidget *, int32_t, int32_t, TExtraColors &colors) override
    {
        // Four different ids let the test see a mix-up: they are expected in ColDopWOTL,
        // ColDopWOTLRal, ColDopWOTLZagl and ColDopUplt, in that order.
        colors.Ids = {1, 2, 3, 4};
        colors.UpltName = QStringLiteral("Чёрный");
        colors.WotlName = QStringLiteral("Коричневый");
        colors.WotlZaglName = QStringLiteral("Серый");
        return true;
    }
};

// The manual hardware dialog: on OK every sash gets one line of its own.
class HardwareDialogs final : public TDesignDialogs {
public:
    bool EditSashHardware(QWidget *, const std::vector<TMainFrame *> &sashes) override
    {
        // Noted before Ok is looked at, so a test can check which sashes were offered on Cancel as
        // well.
        Sashes = sashes;
        if (Ok)
            for (size_t i = 0; i < sashes.size(); ++i)
                sashes[i]->InfoLines = {QStringLiteral("Петля %1").arg(i + 1)};
        return Ok;
    }
    bool Ok = true;
    // Not owned: these point at the sashes of the latest call and are valid only while their
    // construction keeps them.
    std::vector<TMainFrame *> Sashes;
};

TDesignParams Params(int32_t mat = 1)
{
    TDesignParams p;
    p.Mat = mat;
    return p;
}

// A design window whose position button counts 3, with one rectangle.
struct PanelTest : testing::Test {
    // Runs after all members are initialised, so Window is ready to take the construction here.
    PanelTest() { Frame = AddFrame(*Window); }

    TMainFrame *AddFrame(TForm2 &window)
    {
        // AddFrame puts the new construction at the end of the block, which is why last() on the
        // next line finds it, also when the window already has others.
        window.BlockManager->AddFrame(TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, &window, 1, 1, TGlassDescr{}, 1));
        TMainFrame *frame = window.BlockFrames().last();
        // Marker() reads Fittings[0] of bar 0 without a check, so the bar needs at least one
        // fitting.
        frame->Bars[0]->Fittings.append(std::make_unique<TFittings>(frame->Bars[0]));
        // Adding a construction must not count as an edit, or the later checks of Modified would
        // prove nothing.
        window.Modified = 0;
        return frame;
    }
    std::unique_ptr<TForm2> MakeWindow(int32_t count, TDesignDialogs *dialogs = nullptr, int32_t mat = 1)
    {
        auto window = std::make_unique<TForm2>(nullptr, Params(mat), dialogs);
        // The count goes in before the position button is attached, and Loading is cleared last,
        // so the tests start from a finished window whose spin box and button agree.
        window->CSpinEdit1->setValue(count);
        // The button gets the address of Released, so Released must outlive the window that owns
        // the button.
        window->PositionButton = std::make_unique<FakeSpeedPos>(1, count, &Released);
        window->Loading = 0;
        return window;
    }
    static int32_t Marker(const TMainFrame *frame) { return frame->Bars[0]->Fittings[0]->MarkerValue; }
    int32_t ButtonCount(const TForm2 &window) const { return window.PositionButton->ItemCount(); }

    DesignMainWindow Main;
    // Initialised for its side effect on Main. Members are initialised in declaration order, so
    // this must stay after Main and before Window, whose construction has to find NoFirst already
    // set.
    const bool NoFirstFrame = Main.NoFirst = true; // the test adds the constructions
    GlobalProfiles Profiles;
    vh::ui::ScriptedUi Ui;
    bool Released = false;
    // Declared after Main, Profiles, Ui and Released, so it is destroyed before them.
    std::unique_ptr<TForm2> Window = MakeWindow(3);
    // Not owned; the window's block keeps the construction. Set in the constructor body, not by an
    // initialiser.
    TMainFrame *Frame;
};

TEST_F(PanelTest, MinusTypedIntoTheCountHasNoEffect)
{
    QLineEdit *line = Window->CSpinEdit1->findChild<QLineEdit *>();
    // With the whole text selected, a minus that got through would replace the 3, so the unchanged
    // text shows that the key was swallowed.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Minus, Qt::NoModifier);
    EXPECT_EQ(line->text(), QStringLiteral("3"));
    EXPECT_EQ(ButtonCount(*Window), 3);
    // Other keys go through.
    QTest::keyClick(line, Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(Window->CSpinEdit1->value(), 4);
    EXPECT_EQ(ButtonCount(*Window), 4);
}

TEST_F(PanelTest, CountOfAPositionInProductionIsRefused)
{
    // Showing this label is all the test does to put the position in production; the count handler
    // is expected to take its state from there.
    Window->Label7->show();
    QLineEdit *line = Window->CSpinEdit1->findChild<QLineEdit *>();
    line->selectAll();
    Ui.answer(vh::ui::IdOk);
    QTest::keyClick(line, Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(Window->CSpinEdit1->value(), 3);
    ASSERT_EQ(Ui.messages().size(), 1);
    EXPECT_EQ(Ui.messages()[0].text,
              QStringLiteral("Окна позиции в производстве! Редактирование количества окон в позиции не возможно!"));
}

TEST_F(PanelTest, CountChangeAcceptedOrRefused)
{
    struct Case {
        bool allow;
        int32_t button, spin, marker, mainText;
    } cases[] = {{true, 5, 5, 5, 5}, {false, 3, 3, 3, 3}};
    for (const Case &c : cases) {
        // A fresh window for each case, as an accepted change would leave the next case starting
        // from 5 instead of 3.
        auto window = MakeWindow(3);
        TMainFrame *frame = AddFrame(*window);
        frame->Bars[0]->Fittings[0]->MarkerValue = 3;
        Main.Allow = c.allow;
        Main.CountText = QStringLiteral("3");
        // Raises the count from 3 to 5. If Main.Allow is set, the button, the spin box, the marker
        // and the main window's text all become 5; if not, all four read 3, so the spin box has to
        // be put back as well.
        window->CSpinEdit1->setValue(5);
        EXPECT_EQ(ButtonCount(*window), c.button) << c.allow;
        EXPECT_EQ(window->CSpinEdit1->value(), c.spin) << c.allow;
        EXPECT_EQ(Marker(frame), c.marker) << c.allow;
        EXPECT_EQ(Main.CountText, QString::number(c.mainText)) << c.allow;
        EXPECT_EQ(frame->Modified, c.allow ? 1 : 0) << c.allow;
        // Expected in both cases: the window is marked modified even when the count returns to 3,
        // while the construction is marked only on acceptance.
        EXPECT_TRUE(window->Modified);
    }
    // An ordinary window adds no items to the check.
    EXPECT_EQ(Main.Checked.back(), std::make_pair(0, 0));
}

TEST_F(PanelTest, BlockPositionCountReachesTheWindowsOfItsConstructions)
{
    auto second = MakeWindow(3);
    TMainFrame *other = AddFrame(*second);
    // Declared after second, so it is destroyed first, while the linked constructions still exist
    // in the windows they were added to.
    auto block = MakeWindow(3);
    block->BlockPosition = 1;
    block->BlockManager->LinkFrame(Frame);
    block->BlockManager->LinkFrame(other);
    // Set on the block window alone; the other two windows must follow through the linked
    // constructions, from 3 to 4.
    block->CSpinEdit1->setValue(4);
    for (TForm2 *window : {Window.get(), second.get(), block.get()}) {
        EXPECT_EQ(ButtonCount(*window), 4);
        EXPECT_EQ(window->CSpinEdit1->value(), 4);
    }
    EXPECT_EQ(Marker(Frame), 4);
    EXPECT_EQ(Marker(other), 4);
    // One more item of each of the two PVC constructions.
    EXPECT_EQ(Main.Checked.back(), std::make_pair(2, 0));
}

TEST_F(PanelTest, DrainageChecksGiveTheMode)
{
    // Clicks in order: 'N' toggles "Нет", 'R' toggles "Обратный"; -1 marks the mode untouched.
    struct Case {
        // For example, "RNN": R gives mode 1, the first N switches to 2 and clears the reverse
        // box, the second N clears its own box and leaves mode 0.
        const char *clicks;
        int32_t mode;
        bool none, reverse;
    } cases[] = {
        {"N", 2, true, false},  {"R", 1, false, true}, {"NR", 1, false, true},
        {"RN", 2, true, false}, {"NN", 0, false, false}, {"RNN", 0, false, false},
    };
    for (const Case &c : cases) {
        // The boxes keep their state from the previous case, so both are cleared first. The mode
        // is then preset to -1, so a case that expects 0 fails if the clicks write nothing.
        Window->SetDrainageChecks(0);
        Frame->DrainageMode = -1;
        for (const char *k = c.clicks; *k; ++k)
            (*k == 'N' ? Window->chNoDrenag : Window->chReverseDrenag)->click();
        EXPECT_EQ(Frame->DrainageMode, c.mode) << c.clicks;
        EXPECT_EQ(Window->chNoDrenag->isChecked(), c.none) << c.clicks;
        EXPECT_EQ(Window->chReverseDrenag->isChecked(), c.reverse) << c.clicks;
    }
    // The model's own setting writes nothing back.
    Frame->DrainageMode = -1;
    Window->SetDrainageChecks(1);
    EXPECT_TRUE(Window->chReverseDrenag->isChecked());
    EXPECT_EQ(Frame->DrainageMode, -1);
}

TEST_F(PanelTest, MarkingReachesEveryConstruction)
{
    // Frame is already in the window, so the marking has two constructions to reach.
    TMainFrame *second = AddFrame(*Window);
    Window->Edit2->setText(QStringLiteral("М7"));
    for (TMainFrame *frame : {Frame, second}) {
        EXPECT_EQ(frame->Marking, QStringLiteral("М7"));
        EXPECT_TRUE(frame->Modified);
    }
    EXPECT_TRUE(Window->Modified);
}

TEST_F(PanelTest, ExtraPriceTakesTwoDecimalsAtMost)
{
    const struct {
        const char *text;
        bool accepted;
    } cases[] = {{"12", true},    {"12,5", true}, {"12.55", true}, {"12,555", false},
                 {"12,", true},   {",5", false},  {"-1", false},   {"1a", false}};
    for (const auto &c : cases) {
        // validate() takes its text by non-const reference and may change it, so it works on a
        // copy of the case's text.
        QString text = QString::fromUtf8(c.text);
        int pos = 0;
        // Comparing with Acceptable makes an Intermediate answer count as refused too. Both comma
        // and point are taken as the separator, and "12," passes with no decimals after it.
        EXPECT_EQ(Window->edAddPrice->validator()->validate(text, pos) == QValidator::Acceptable, c.accepted) << c.text;
    }
    Window->edAddPrice->setText(QStringLiteral("5"));
    EXPECT_TRUE(Window->Modified);
    EXPECT_TRUE(Window->BlockManager->PricesShown());
}

TEST_F(PanelTest, ManualHardwareWritesBackOnlyOnOk)
{
    HardwareDialogs dialogs;
    for (const bool ok : {false, true}) {
        auto window = MakeWindow(1, &dialogs);
        TMainFrame *frame = AddFrame(*window);
        for (int i = 0; i < 2; ++i) {
            // The list owns the sash and append returns a plain pointer to it; the link to the
            // parent is set by hand on the next line.
            TMainFrame *sash = frame->Sashes.append(std::make_unique<TMainFrame>());
            sash->ParentFrame = frame;
            // A nonzero start value shows the write-back: OK resets the handle id to 0, Cancel
            // leaves the 5.
            sash->KitKey.HandleId = 5;
        }
        dialogs.Ok = ok;
        window->HandFurClick();
        ASSERT_EQ(dialogs.Sashes.size(), 2u);
        EXPECT_EQ(dialogs.Sashes[0], frame->Sashes[0]);
        // The dialog writes one info line for each of the two sashes, so OK gives two rows in the
        // list.
        EXPECT_EQ(window->ListView2->count(), ok ? 2 : 0) << ok;
        EXPECT_EQ(frame->Sashes[1]->KitKey.HandleId, ok ? 0 : 5) << ok;
        EXPECT_EQ(bool(window->Modified), ok);
        frame->Sashes.clear();
    }
    // Outside the main edit mode nothing opens.
    dialogs.Sashes.clear();
    auto window = MakeWindow(1, &dialogs);
    AddFrame(*window);
    window->EditMode = TEditMode::Measuring;
    window->HandFurClick();
    EXPECT_TRUE(dialogs.Sashes.empty());
}

// An item painted into an image of 200 x 24 pixels.
QImage PaintFurInfo(TForm2 &window, int row, bool selected)
{
    QImage image(200, 24, QImage::Format_RGB32);
    // Blue is none of the expected backgrounds, so a pixel the delegate leaves unpainted fails the
    // comparison.
    image.fill(Qt::blue);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = selected ? QStyle::State_Selected : QStyle::State_None;
    // The delegate is called directly with a hand-made option, so the list need not be shown and
    // the selection need not be changed.
    window.FurInf->itemDelegate()->paint(&painter, option, window.FurInf->model()->index(row, 0));
    return image;
}

TEST_F(PanelTest, FurInfLinesOnOneLineInTheirColours)
{
    // The entries are told apart by the addresses of these constructions. They are added in the
    // order good, bad, plain, giving rows 0, 1 and 2.
    TMainFrame good, bad, plain;
    Window->SetFurInfoItem(&good, QStringLiteral("Фурнитура\r\nподобрана"), false);
    Window->SetFurInfoItem(&bad, QStringLiteral("Ошибка\r\nподбора"), true);
    Window->SetFurInfoItem(&plain, QStringLiteral("Фурнитураподобрана"), false);
    struct Case {
        int row;
        bool selected;
        QColor back;
    } cases[] = {{0, false, QColor(128, 255, 128)}, {0, true, QColor(0, 128, 0)},
                 {1, false, QColor(255, 128, 128)}, {1, true, QColor(255, 0, 0)}};
    for (const Case &c : cases) {
        const QImage image = PaintFurInfo(*Window, c.row, c.selected);
        EXPECT_EQ(image.pixelColor(1, 1), c.back) << c.row << c.selected;
        // The last pixel of the 200 x 24 image; together with (1, 1) it shows that the background
        // reaches the far corner of the item.
        EXPECT_EQ(image.pixelColor(199, 23), c.back) << c.row << c.selected;
        // The text starts 5 pixels in.
        for (int y = 0; y < 24; ++y)
            EXPECT_EQ(image.pixelColor(4, y), c.back) << c.row << c.selected << y;
    }
    // The line breaks are dropped: the text is drawn as the one without them.
    EXPECT_EQ(PaintFurInfo(*Window, 0, false), PaintFurInfo(*Window, 2, false));
    // The selected text is white, the other black.
    const auto hasColour = [](const QImage &image, QColor colour) {
        // Looks for an exact match, so the blended edge pixels of smoothed text do not count; one
        // fully covered pixel is enough.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasColour(PaintFurInfo(*Window, 1, true), Qt::white));
    EXPECT_TRUE(hasColour(PaintFurInfo(*Window, 1, false), Qt::black));

    int index = -1;
    EXPECT_EQ(Window->FindFurInfoItem(&bad, &index), Window->FurInf->item(1));
    EXPECT_EQ(index, 1);
    Window->RemoveFurInfoItem(&bad);
    EXPECT_EQ(Window->FindFurInfoItem(&bad), nullptr);
    EXPECT_EQ(Window->FurInf->count(), 2);
}

TEST_F(PanelTest, ExtraColoursOfPvcChangeOnlyTheGasketCaption)
{
    ColorDialogs dialogs;
    for (const int32_t mat : {1, 2}) {
        auto window = MakeWindow(1, &dialogs, mat);
        TMainFrame *frame = AddFrame(*window);
        // A known old caption, so that a label left alone can be told from one that was rewritten.
        window->lbClWotl->setText(QStringLiteral("было"));
        window->lbClWotlZagl->setText(QStringLiteral("было"));
        window->btColorsDopClick();
        EXPECT_EQ(window->lbClUplt->text(), QStringLiteral("Чёрный")) << mat;
        EXPECT_EQ(window->lbClWotl->text(), mat == 1 ? QStringLiteral("было") : QStringLiteral("Коричневый")) << mat;
        EXPECT_EQ(window->lbClWotlZagl->text(), mat == 1 ? QStringLiteral("было") : QStringLiteral("Серый")) << mat;
        // The ids are stored for both materials; for material 1 just the two other captions stay
        // as they were.
        EXPECT_EQ((std::array<int32_t, 4>{window->ColDopWOTL, window->ColDopWOTLRal, window->ColDopWOTLZagl, window->ColDopUplt}),
                  (std::array<int32_t, 4>{1, 2, 3, 4})) << mat;
        EXPECT_TRUE(frame->Modified);
        EXPECT_TRUE(window->BlockManager->PricesShown());
    }
}

// The window with the additional-items window and a sash, the canvas's current construction.
struct ExtrasTest : PanelTest {
    ExtrasTest()
    {
        Settings.NewSettingsDocument();
        // The default net type; the row added by the net button must carry this 7 as its article.
        Settings.SetDefsInt(QStringLiteral("mnet_id"), 7);
        LocalSettings = &Settings;
        Main.Draw = &Draw;
        Sash = Frame->Sashes.append(std::make_unique<TMainFrame>());
        Sash->KindCode = TFrameKind::TurnL;
        Sash->ParentFrame = Frame;
        Draw.ActiveFrame = Sash;
        Window->Modified = 0;
    }
    ~ExtrasTest() override
    {
        // This body runs before Settings and Draw are destroyed, while the base's Window lives on
        // after them. The sash is removed and the global settings pointer cleared here, so neither
        // outlasts what it depends on.
        Frame->Sashes.clear();
        LocalSettings = nullptr;
    }

    TLocalSettings Settings{QStringLiteral("b85panel")};
    FakeSelDops Dops;
    TDirectDraw Draw;
    // Not owned; Frame's list of sashes keeps it.
    TMainFrame *Sash;
};

TEST_F(ExtrasTest, NetButtonAddsThenRemovesTheNet)
{
    Window->SpeedButton9Click();
    ASSERT_EQ(Dops.Rows.size(), 1u);
    // The sash holds the key of its row in Dops.Rows, and -1 when it has no net. The button adds
    // or removes according to this, so the steps below build on each other.
    const int32_t locId = Sash->MosNetItemId;
    EXPECT_EQ(Dops.Rows.at(locId).Purpose, QStringLiteral("MSKP"));
    EXPECT_EQ(Dops.Rows.at(locId).Article, 7);
    EXPECT_EQ(Sash->MosNetType, 7);
    EXPECT_TRUE(Window->BlockManager->ChangeFlags & TBlockChange::AdditionalItems);
    EXPECT_TRUE(Main.Log.contains(QStringLiteral("Произошло изменение москитки")));

    // Refused by the production-task check: the net stays.
    Dops.Refuse = true;
    Ui.answer(vh::ui::IdOk);
    Window->SpeedButton9Click();
    ASSERT_EQ(Ui.messages().size(), 1);
    EXPECT_EQ(Ui.messages()[0].text,
              QStringLiteral("У Вас нет прав на изменение/удаление элемента находящегося в задании на изготовление."));
    EXPECT_EQ(Sash->MosNetItemId, locId);
    EXPECT_EQ(Dops.Rows.size(), 1u);

    Dops.Refuse = false;
    Window->SpeedButton9Click();
    EXPECT_EQ(Sash->MosNetItemId, -1);
    EXPECT_TRUE(Dops.Rows.empty());
}

TEST_F(ExtrasTest, NetWithoutDefaultTypeIsRefused)
{
    TLocalSettings empty(QStringLiteral("b85empty"));
    // A new document without mnet_id, so the button finds no default net type.
    empty.NewSettingsDocument();
    LocalSettings = &empty;
    Ui.answer(vh::ui::IdOk);
    Window->SpeedButton9Click();
    ASSERT_EQ(Ui.messages().size(), 1);
    EXPECT_EQ(Ui.messages()[0].text, QStringLiteral("Не настроены москитные сетки использующиеся по умолчанию."));
    EXPECT_EQ(Sash->MosNetItemId, -1);
    EXPECT_TRUE(Dops.Rows.empty());
    // The local settings end with this test body, so the global pointer must go back to the
    // fixture's before that.
    LocalSettings = &Settings;
}

TEST_F(ExtrasTest, DelDopItemsActsOnlyOnItsLists)
{
    Dops.Rows[100] = {5, QStringLiteral("DOP"), 0};
    auto *item = new QListWidgetItem(QStringLiteral("Подоконник"), Window->LstAllDops);
    // The row's id in the item's data is the link between the list line and Dops.Rows.
    item->setData(Qt::UserRole, 100);
    Window->LstAllDops->setCurrentItem(item);
    // The delete command acts on the list named here, not on the one with a current item: with
    // FurInf as the source, the selected line in LstAllDops must stay.
    Window->DelDopItemsSource = Window->FurInf;
    Window->N58Click();
    EXPECT_EQ(Dops.Deletes, 0);
    EXPECT_EQ(Window->LstAllDops->count(), 1);
    EXPECT_FALSE(Window->Modified);

    Window->DelDopItemsSource = Window->LstAllDops;
    Window->N58Click();
    EXPECT_EQ(Dops.Deletes, 1);
    EXPECT_EQ(Window->LstAllDops->count(), 0);
    EXPECT_TRUE(Window->Modified);
    EXPECT_TRUE(Window->BlockManager->PricesShown());
}

TEST_F(ExtrasTest, SubProfileBesideADoorUnchecksItselfSilently)
{
    Sash->OpeningType = TOpeningType::LightDoor;
    // Checking the box runs its handler, which finds the door sash and clears the box again before
    // any row is added.
    Window->UsePodstav->setChecked(true);
    EXPECT_FALSE(Window->UsePodstav->isChecked());
    EXPECT_TRUE(Dops.Rows.empty());
    EXPECT_TRUE(Ui.messages().isEmpty());
    EXPECT_FALSE(Window->Modified);
    EXPECT_EQ(Frame->SubProfItemId, -1);
}

TEST_F(ExtrasTest, SubProfileRowsFollowTheCheckBox)
{
    Window->UsePodstav->setChecked(true);
    ASSERT_NE(Frame->SubProfItemId, -1);
    EXPECT_EQ(Dops.Rows.at(Frame->SubProfItemId).Purpose, QStringLiteral("PODS"));
    EXPECT_TRUE(Window->BlockManager->ChangeFlags & TBlockChange::AdditionalItems);
    // Unchecking removes the row without any rights check.
    Dops.Refuse = true;
    Window->UsePodstav->setChecked(false);
    EXPECT_EQ(Frame->SubProfItemId, -1);
    // The construction's own sub-profile data is reset along with the row id.
    EXPECT_EQ(Frame->SubProf.ID, -1);
    EXPECT_TRUE(Dops.Rows.empty());
    EXPECT_TRUE(Main.Log.contains(QStringLiteral("Произошло удаление подставочника")));
    // The model's unchecking adds or removes nothing.
    Window->CheckSubProfile();
    EXPECT_TRUE(Dops.Rows.empty());
    Window->UncheckSubProfile();
    EXPECT_FALSE(Window->SubProfileChecked());
}

TEST_F(ExtrasTest, ChangedDigestMarksTheExtrasChanged)
{
    for (const bool changed : {false, true}) {
        auto window = MakeWindow(1);
        AddFrame(*window);
        // When set, the fake adds an item while it is shown, so the extras differ before and after
        // the call; otherwise the click must leave no trace.
        Dops.AddOnShow = changed;
        window->BPosDopClick();
        EXPECT_EQ(bool(window->BlockManager->ChangeFlags & TBlockChange::AdditionalItems), changed);
        EXPECT_EQ(bool(window->Modified), changed);
        EXPECT_EQ(window->BlockManager->PricesShown(), changed);
    }
    // One entry for each showing: the extras window was opened in both passes, each time in mode
    // 1, also when nothing changed.
    EXPECT_EQ(Dops.Modes, (QList<int>{1, 1}));
}

} // namespace
