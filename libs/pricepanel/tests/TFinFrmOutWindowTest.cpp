/*
 * Drives a price panel through its full, collapsed and mini states and checks what it shows, where
 * it stands and what it reports. The designer's side is a set of lambdas that append to one list
 * of calls, so a test compares the order of the reports as well as their number. googletest builds
 * a new fixture for each test, so state carries over just between the rows of a table, which share
 * one panel.
 */
#include "libs/pricepanel/PanelLayout.h"
#include "libs/pricepanel/TFinFrmOut.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace vh::pricepanel;

namespace {

constexpr QPoint MinCorner(10, 700); // where GetPosMin puts the bottom-left corner
constexpr QPoint MaxCorner(10, 80);  // where GetPosMax puts the top-left corner
constexpr int MaxBottom = 690;

// The panel placed by the designer's two position callbacks, with the others recorded.
class WindowTest : public ::testing::Test {
protected:
    WindowTest()
    {
        panel.GetPosMin = [] { return MinCorner; };
        panel.GetPosMax = [](int &bottom) {
            bottom = MaxBottom;
            return MaxCorner;
        };
        panel.ShowOrderInfo = [this] { calls << "ShowOrderInfo"; };
        panel.HideOrderInfo = [this] { calls << "HideOrderInfo"; };
        panel.ShowSelDops = [this](int x, int y) { calls << QString("ShowSelDops(%1,%2)").arg(x).arg(y); };
        panel.SetCurrentPeriodOut = [this](int id) { calls << QString("SetCurrentPeriodOut(%1)").arg(id); };
        panel.SetUseAllPricePeriod = [this](bool all) { calls << QString("SetUseAllPricePeriod(%1)").arg(all); };
        // The request is recorded even when it is refused, and the answer follows rightGranted at
        // that moment, so a test can change it between two clicks.
        panel.CheckUsrRght = [this](int right) {
            calls << QString("CheckUsrRght(%1)").arg(right);
            return rightGranted;
        };
        panel.cursorPosition = [this] { return cursor; };
    }

    // Clears the list last, so what the transition itself reported stays out of the comparison.
    // The panel starts from whichever state it was left in.
    void enterState(PanelState state)
    {
        switch (state) {
        case PanelState::Full:
            panel.ExpandAll();
            break;
        case PanelState::Collapsed:
            panel.Collapse();
            break;
        case PanelState::Mini:
            panel.Minimize();
            break;
        }
        calls.clear();
    }

    // QRect::bottom() is the last row inside the rectangle, one less than the edge: a frame with
    // top 600 and height 100 gives 699, and the added 1 makes the 700 of MinCorner.
    QPoint bottomLeft() const { return QPoint(panel.frameGeometry().left(), panel.frameGeometry().bottom() + 1); }

    vh::ui::ScriptedUi ui;
    TFinFrmOut panel;
    QStringList calls;
    bool rightGranted = true;
    QPoint cursor{-1000, -1000};
};

const char *name(PanelState state)
{
    switch (state) {
    case PanelState::Full:
        return "full";
    case PanelState::Collapsed:
        return "collapsed";
    case PanelState::Mini:
        break;
    }
    return "mini";
}

} // namespace

// Minimise goes down one state at a time and stops at mini; maximise goes up, but from full it
// steps back to collapsed. Order info is reported when full is entered or left, so a move between
// collapsed and mini gives an empty list.
TEST_F(WindowTest, CaptionButtonsStepThroughTheStatesAndTellTheDesigner)
{
    using enum PanelState;
    constexpr int Min = TFinFrmOut::ScMinimize, Max = TFinFrmOut::ScMaximize;
    struct Case {
        PanelState from;
        std::vector<int> commands;
        PanelState to;
        QStringList calls;
    };
    // The low four bits of a Windows system command are reserved for the system, so Min | 0x2 has
    // to act as a plain minimise. From full, two minimises give one HideOrderInfo, since the
    // second goes from collapsed to mini.
    const Case cases[] = {
        {Full, {Min}, Collapsed, {"HideOrderInfo"}},
        {Full, {Min, Min}, Mini, {"HideOrderInfo"}},
        {Full, {Min, Min, Min}, Mini, {"HideOrderInfo"}},
        {Mini, {Max}, Collapsed, {}},
        {Mini, {Max, Max}, Full, {"ShowOrderInfo"}},
        {Full, {Max}, Collapsed, {"HideOrderInfo"}},
        {Collapsed, {Min | 0x2}, Mini, {}},
        {Collapsed, {0xF010, 0xF000, 0xF120, 0xF060}, Collapsed, {}}, // move, size, restore, close
        {Full, {0xF060}, Full, {}},
    };
    for (const Case &c : cases) {
        enterState(c.from);
        for (int command : c.commands)
            panel.SysCommand(command);
        EXPECT_EQ(panel.state(), c.to) << name(c.from) << " " << c.commands.size();
        EXPECT_EQ(calls, c.calls) << name(c.from) << " " << c.commands.size();
    }
    enterState(Collapsed);
    panel.SysCommand(Max);
    EXPECT_EQ(panel.focusWidget(), panel.rowBox(PriceRow::Win));
}

// Each call takes one step, so the pair need not end where it began. From full, maximise collapses
// and minimise goes on to mini; from collapsed, maximise expands and minimise collapses again,
// with both order info calls; from mini the panel goes up to collapsed and back.
TEST_F(WindowTest, MaximiseThenMinimiseFromTheDesignerEndsAsEachStateAllows)
{
    using enum PanelState;
    struct Case {
        PanelState from;
        PanelState to;
        QStringList calls;
    };
    const Case cases[] = {
        {Full, Mini, {"HideOrderInfo"}},
        {Collapsed, Collapsed, {"ShowOrderInfo", "HideOrderInfo"}},
        {Mini, Mini, {}},
    };
    for (const Case &c : cases) {
        enterState(c.from);
        panel.showMaximized();
        panel.showMinimized();
        EXPECT_EQ(panel.state(), c.to) << name(c.from);
        EXPECT_EQ(calls, c.calls) << name(c.from);
        // Both calls are turned into the panel's own states, so Qt must not be left holding the
        // window as minimised or maximised.
        EXPECT_FALSE(panel.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) << name(c.from);
    }
}

// The collapsed and mini windows are placed by their bottom-left corner, the full one by its
// top-left corner and its bottom. One panel passes through all three, so going back to full must
// also undo the narrow sizes of mini.
TEST_F(WindowTest, EachStateSetsItsSizesAndPlacesTheWindowByTheDesignersPoints)
{
    using namespace layout;
    panel.Collapse();
    EXPECT_EQ(panel.width(), FullWidth);
    EXPECT_EQ(panel.height(), panel.P_OrdCost->height());
    EXPECT_EQ(bottomLeft(), MinCorner);
    EXPECT_EQ(panel.B_CalcPrice->width(), ButtonWidth);
    EXPECT_EQ(panel.T_TOTAL->geometry().left(), TotalLeft);
    EXPECT_EQ(panel.T_TOTAL->width(), TotalWidth);
    EXPECT_EQ(panel.T_TOTAL_curr->geometry().left(), TotalLeft);
    EXPECT_EQ(panel.T_TOTAL_curr->width(), TotalWidth);
    EXPECT_FALSE(panel.L_Total->isHidden());
    EXPECT_TRUE(panel.P_CostWin->isHidden());
    EXPECT_TRUE(panel.P_CostPeriod->isHidden());
    EXPECT_TRUE(panel.isVisible());

    panel.Minimize();
    EXPECT_EQ(panel.width(), MiniWidth);
    EXPECT_EQ(bottomLeft(), MinCorner);
    EXPECT_EQ(panel.B_CalcPrice->width(), MiniButtonWidth);
    EXPECT_EQ(panel.T_TOTAL->geometry().left(), MiniTotalLeft);
    EXPECT_EQ(panel.T_TOTAL->width(), MiniTotalWidth);
    EXPECT_EQ(panel.T_TOTAL_curr->geometry().left(), MiniTotalLeft);
    EXPECT_EQ(panel.T_TOTAL_curr->width(), MiniTotalWidth);
    EXPECT_TRUE(panel.L_Total->isHidden());

    panel.ExpandAll();
    EXPECT_EQ(panel.width(), FullWidth);
    EXPECT_EQ(panel.frameGeometry().topLeft(), MaxCorner);
    EXPECT_EQ(panel.frameGeometry().bottom() + 1, MaxBottom);
    EXPECT_EQ(panel.T_TOTAL->geometry().left(), TotalLeft);
    for (QWidget *group :
         {panel.P_CostPeriod, panel.P_CostWin, panel.P_CostDop, panel.P_CostMont, panel.P_CostServ, panel.P_AllDop})
        EXPECT_FALSE(group->isHidden()) << group->objectName().toStdString();
    EXPECT_TRUE(panel.P_LaminWarn->isHidden());
}

// The mini panel shows its totals whole, whatever the amount: it widens to the right of the
// designer's point, and narrows again to its own width for a short total.
TEST_F(WindowTest, TheMiniPanelShowsItsWholeTotal)
{
    using namespace layout;
    const auto fits = [](const TCurrencyEdit &edit) {
        return edit.fontMetrics().horizontalAdvance(edit.text()) + 4 <= edit.contentsRect().width();
    };
    // The value is set after the panel has gone mini, so the width has to follow setValue. Zero
    // comes last, on a panel that still holds the long amount.
    for (const long double total : {6422.0L, 1234567.89L, 0.0L}) {
        SCOPED_TRACE(double(total));
        enterState(PanelState::Mini);
        panel.T_TOTAL->setValue(total);
        EXPECT_TRUE(fits(*panel.T_TOTAL)) << panel.T_TOTAL->text().toStdString();
        EXPECT_LE(panel.T_TOTAL->geometry().right(), panel.P_OrdCost->width());
        EXPECT_EQ(bottomLeft(), MinCorner);
        EXPECT_GE(panel.width(), MiniWidth);
        EXPECT_LT(panel.width(), FullWidth);
    }
    // Collapsed again, the totals take their place of the wide panel.
    panel.Collapse();
    EXPECT_EQ(panel.width(), FullWidth);
    EXPECT_EQ(panel.T_TOTAL->width(), TotalWidth);
}

// The day is passed in, so the result does not depend on when the test runs. 1 April has its own
// caption in both widths; 4 January has the same two numbers swapped, which would show a mix-up of
// day and month.
TEST_F(WindowTest, CaptionsFollowTheDayInTheFullAndMiniStates)
{
    struct Case {
        QDate day;
        QString full;
        QString mini;
    };
    const Case cases[] = {
        {QDate(2027, 4, 1), "Мне повезет", "Пвзт"},
        {QDate(2027, 4, 2), "Расчет цены", "Р-т"},
        {QDate(2028, 1, 4), "Расчет цены", "Р-т"},
    };
    for (const Case &c : cases) {
        panel.FormCreate(c.day);
        EXPECT_EQ(panel.B_CalcPrice->text(), c.full);
        panel.Minimize();
        EXPECT_EQ(panel.B_CalcPrice->text(), c.mini);
        panel.ExpandAll();
        EXPECT_EQ(panel.B_CalcPrice->text(), c.full);
    }
}

// QWidget::close() returns false when the close event is refused, so the panel has to refuse it as
// well as leave out the button.
TEST_F(WindowTest, HasNoCloseButtonAndStaysOpen)
{
    panel.ExpandAll();
    EXPECT_FALSE(panel.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(panel.close());
    EXPECT_TRUE(panel.isVisible());
}

// Entering makes the panel opaque and starts the timer; a tick then looks at the pointer and
// either fades the panel and stops the timer or leaves both as they are. The tick is called
// directly, so the test does not wait out the 1000 ms.
TEST_F(WindowTest, HoveringMakesThePanelOpaqueAndLeavingFadesItUnlessFull)
{
    struct Case {
        PanelState state;
        bool cursorInside;
        int opacity;
        bool timerRuns;
    };
    // Full stays opaque with the pointer outside, and its timer keeps running. Opacity is on a
    // scale of 255: 40 / 255.0 is about 0.157, and multiplying back and rounding gives 40 again.
    const Case cases[] = {
        {PanelState::Collapsed, false, 40, false},
        {PanelState::Collapsed, true, 255, true},
        {PanelState::Mini, false, 40, false},
        {PanelState::Full, false, 255, true},
    };
    for (const Case &c : cases) {
        enterState(c.state);
        // Dimmed by hand first, as a panel that was opaque already would prove nothing about the
        // enter event.
        panel.setWindowOpacity(40 / 255.0);
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&panel, &enter);
        EXPECT_EQ(qRound(panel.windowOpacity() * 255), 255);
        EXPECT_TRUE(panel.ATimer->isActive());
        EXPECT_EQ(panel.ATimer->interval(), 1000);

        cursor = c.cursorInside ? panel.frameGeometry().center() : QPoint(-1000, -1000);
        panel.ATimerTimer();
        EXPECT_EQ(qRound(panel.windowOpacity() * 255), c.opacity) << name(c.state);
        EXPECT_EQ(panel.ATimer->isActive(), c.timerRuns) << name(c.state);
    }

    panel.Collapse();
    panel.ATimerTimer();
    EXPECT_EQ(qRound(panel.windowOpacity() * 255), 40);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent to the child and not to the window: a move over P_OrdCost must make the whole panel
    // opaque too.
    QCoreApplication::sendEvent(panel.P_OrdCost, &move);
    EXPECT_EQ(qRound(panel.windowOpacity() * 255), 255);
}

// Seventeen steps go once round and come back to E_WINPRICE, so the wrap is covered. Each key goes
// to the widget that has the focus by then, alternating Enter and Return.
TEST_F(WindowTest, EnterWalksTheTagsAndSkipsTheDisabledButton)
{
    panel.ExpandAll();
    panel.rowBox(PriceRow::Win)->setFocus();
    QStringList visited;
    for (int i = 0; i < 17; ++i) {
        QKeyEvent enter(QEvent::KeyPress, i % 2 ? Qt::Key_Return : Qt::Key_Enter, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.focusWidget(), &enter);
        visited << panel.focusWidget()->objectName();
    }
    EXPECT_EQ(visited.join(' '), "T_WINPRICE T_AL_WIN T_PACKAGE E_DOP T_DOP E_OTLIV T_OTLIV E_PODOK T_PODOK E_SETKI "
                                 "T_SETKI T_DEMONTAGE T_MONTAGE T_OTDELKA T_DELIVERY T_FLOOR E_WINPRICE");

    QKeyEvent tab(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(panel.focusWidget(), &tab);
    EXPECT_EQ(panel.focusWidget(), panel.rowBox(PriceRow::Win));
    EXPECT_FALSE(panel.FocusNextOnEnter(Qt::Key_Tab, 1));
}

// The second StorePeriods must neither replace nor extend the first: period 9 does not show up,
// and the long list later has three entries.
TEST_F(WindowTest, PeriodsFillTheListAndTheLabelAndTellTheDesigner)
{
    PricePeriodRecord records[] = {{1, true, true, false}, {2, true, true, true}, {3, true, false, false}};
    panel.StorePeriods({{"Январь", &records[0]}, {"Февраль", &records[1]}, {"Март", &records[2]}});
    PricePeriodRecord other{9, true, true, true};
    panel.StorePeriods({{"Другой", &other}});

    // No stored period has the id -1; the choice falls on record 2, the one in the first list with
    // its last flag set, and its own id is reported.
    panel.SetCurrentPeriod(-1);
    EXPECT_EQ(panel.cbPeriods->count(), 1);
    EXPECT_EQ(panel.cbPeriods->currentText(), "Февраль");
    EXPECT_EQ(panel.lbPeriod->text(), "Текущий");
    EXPECT_EQ(calls, QStringList({"SetCurrentPeriodOut(2)"}));

    // A refusal ends the click after the check: no other call is made and the short list stays.
    calls.clear();
    rightGranted = false;
    panel.cxButton3->click();
    EXPECT_EQ(calls, QStringList({"CheckUsrRght(56)"}));
    EXPECT_EQ(panel.cbPeriods->count(), 1);

    calls.clear();
    rightGranted = true;
    panel.cxButton3Click();
    EXPECT_EQ(panel.cbPeriods->count(), 3);
    EXPECT_EQ(panel.cbPeriods->currentText(), "Февраль");
    EXPECT_EQ(calls, QStringList({"CheckUsrRght(56)", "SetCurrentPeriodOut(2)", "SetUseAllPricePeriod(1)"}));

    calls.clear();
    panel.cbPeriods->setCurrentIndex(0);
    EXPECT_EQ(calls, QStringList({"SetCurrentPeriodOut(1)"}));
    EXPECT_EQ(panel.lbPeriod->text(), "Активен");

    // An id without a record empties the list, yet it is still reported as given. Just the last
    // call is compared, so others may come before it.
    calls.clear();
    panel.SetCurrentPeriod(42);
    EXPECT_EQ(panel.cbPeriods->count(), 0);
    EXPECT_EQ(panel.lbPeriod->text(), "Отключен");
    EXPECT_EQ(calls.last(), "SetCurrentPeriodOut(42)");
}

// While collapsed, the text is taken at once but the group stays hidden until the panel expands.
// In the full state the flag acts immediately both ways, and collapsing hides the group even with
// the flag set.
TEST_F(WindowTest, RemaindersWarningWaitsForTheNextFullExpand)
{
    panel.Collapse();
    panel.SetLaminOstInfo(true, "Стоимость изделий включает в себя стоимость остатков, составляющую 12,50");
    EXPECT_TRUE(panel.P_LaminWarn->isHidden());
    EXPECT_EQ(panel.LaminTxt->text(), "Стоимость изделий включает в себя стоимость остатков, составляющую 12,50");
    panel.ExpandAll();
    EXPECT_FALSE(panel.P_LaminWarn->isHidden());
    EXPECT_GT(panel.P_LaminWarn->y(), panel.P_AllDop->y());

    panel.SetLaminOstInfo(false, "");
    EXPECT_TRUE(panel.P_LaminWarn->isHidden());
    panel.SetLaminOstInfo(true, "x");
    EXPECT_FALSE(panel.P_LaminWarn->isHidden());
    panel.Collapse();
    EXPECT_TRUE(panel.P_LaminWarn->isHidden());
}

TEST_F(WindowTest, ChangeButtonOpensTheDesignersEditorAtTheGroupsCorner)
{
    panel.ExpandAll();
    const QPoint corner = panel.P_AllDop->mapToGlobal(QPoint(0, 0));
    panel.cxButton2->click();
    EXPECT_EQ(calls, QStringList({QString("ShowSelDops(%1,%2)").arg(corner.x()).arg(corner.y())}));
    EXPECT_EQ(panel.focusWidget(), panel.rowBox(PriceRow::Win));
}

// Three records go in as a byte stream and come out as two groups. Отливы adds COST_PROD as it
// stands, 100.5 + 50.0 = 150.50, without multiplying by CNT, and CNT_SUMM gives 2 + 1 = 3; with
// the 10.00 of Сетки the footer shows 160.50.
TEST_F(WindowTest, AdditionalItemsAreGroupedWithSumsAndPositionItemsInGreen)
{
    using namespace vh::db;
    MemDataSet host;
    host.addFieldDef("GROUP", FieldType::VarChar, 50);
    host.addFieldDef("CHARACT", FieldType::VarChar, 256);
    host.addFieldDef("CNT", FieldType::Integer);
    host.addFieldDef("COST_PROD", FieldType::Double);
    host.addFieldDef("CNT_SUMM", FieldType::Integer);
    host.addFieldDef("POS", FieldType::Integer);
    host.createDataSet();
    // Appended with the groups interleaved and Отлив 200 first, so the panel has to gather and
    // sort them. POS takes three cases that decide the colour: zero, null and a position.
    host.appendRecord({Value("Отливы"), Value("Отлив 200"), Value(2), Value(100.5), Value(2), Value(0)});
    host.appendRecord({Value("Сетки"), Value("Сетка"), Value(4), Value(10.0), Value(4), Value()});
    host.appendRecord({Value("Отливы"), Value("Отлив 150"), Value(1), Value(50.0), Value(1), Value(3)});
    const QByteArray stream = host.saveToBytes();
    ASSERT_TRUE(panel.SetDataSet(stream));

    const QAbstractItemModel *grid = panel.cxGrid1->model();
    const auto text = [grid](int group, int row, int column) {
        const QModelIndex parent = grid->index(group, 0);
        return row < 0 ? grid->data(parent).toString() : grid->data(grid->index(row, column, parent)).toString();
    };
    const auto background = [grid](int group, int row) {
        return grid->data(grid->index(row, 0, grid->index(group, 0)), Qt::BackgroundRole);
    };
    EXPECT_EQ(grid->headerData(0, Qt::Horizontal).toString() + "|" + grid->headerData(1, Qt::Horizontal).toString() +
                  "|" + grid->headerData(2, Qt::Horizontal).toString(),
              "Характеристика|К|Ц");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(text(0, -1, 0), "Отливы (150,50 уе; 3 шт)");
    EXPECT_EQ(text(1, -1, 0), "Сетки (10,00 уе; 4 шт)");
    EXPECT_EQ(text(0, 0, 0), "Отлив 150");
    EXPECT_EQ(text(0, 0, 2), "50,00");
    EXPECT_EQ(text(0, 1, 0), "Отлив 200");
    EXPECT_EQ(background(0, 0).value<QColor>(), QColor(0, 255, 153)); // position 3
    EXPECT_FALSE(background(0, 1).isValid());                         // position 0
    EXPECT_FALSE(background(1, 0).isValid());                         // no position
    EXPECT_EQ(panel.cxGrid1Footer->text(), "160,50 у.е.");
    EXPECT_EQ(panel.cxGrid1->selectionBehavior(), QAbstractItemView::SelectRows);

    // A stream cut in half and plain text are both refused, and the earlier groups and records
    // must survive the refusal.
    for (const QByteArray &damaged : {stream.left(stream.size() / 2), QByteArray("not a dataset")})
        EXPECT_FALSE(panel.SetDataSet(damaged));
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(panel.DopInf->recordCount(), 3);

    // A new format applies to the data already loaded. The quoted dot is literal text after руб,
    // while the dot in 0.00 marks the decimals.
    panel.SetCurrencyFormat(",0.00 руб'.'");
    EXPECT_EQ(text(0, 0, 2), "50,00 руб.");
    EXPECT_EQ(text(0, -1, 0), "Отливы (150,50 руб.; 3 шт)");
    EXPECT_EQ(panel.cxGrid1Footer->text(), "160,50 руб.");
}

TEST_F(WindowTest, CellsWhoseTextIsCutShowItAsAHint)
{
    using namespace vh::db;
    MemDataSet host;
    host.addFieldDef("GROUP", FieldType::VarChar, 50);
    host.addFieldDef("CHARACT", FieldType::VarChar, 256);
    host.createDataSet();
    // Eleven characters repeated 20 times make 220, too wide for the column but within the field's
    // 256.
    const QString longText = QString("Подоконник ").repeated(20);
    host.appendRecord({Value("Подоконники"), Value(longText)});
    host.appendRecord({Value("Подоконники"), Value("Короткий")});
    ASSERT_TRUE(panel.SetDataSet(host.saveToBytes()));
    panel.ExpandAll();
    QCoreApplication::processEvents(); // lays the grid out

    const QAbstractItemModel *grid = panel.cxGrid1->model();
    const QModelIndex group = grid->index(0, 0);
    const auto hintAt = [&](int row) {
        QToolTip::hideText();
        const QRect cell = panel.cxGrid1->visualRect(grid->index(row, 0, group));
        QHelpEvent help(QEvent::ToolTip, cell.center(), panel.cxGrid1->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(panel.cxGrid1->viewport(), &help);
        return QToolTip::text();
    };
    // Sorting has put the short text first although it was appended second, so row 0 must give no
    // hint and row 1 the whole text.
    ASSERT_EQ(grid->data(grid->index(0, 0, group)).toString(), "Короткий");
    EXPECT_EQ(hintAt(0), QString());
    EXPECT_EQ(hintAt(1), longText);
    EXPECT_FALSE(grid->data(grid->index(1, 0, group), Qt::BackgroundRole).isValid()); // no POS at all
    QToolTip::hideText();
}
