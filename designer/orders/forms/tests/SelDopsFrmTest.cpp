#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/core/LocalSettings.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/orders/tests/items/SelDopsFixture.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "designer/ui/dialogs/DopCnstr.h"
#include "designer/util/MoneyText.h"
#include "platform/text/Numbers.h"
#include "platform/ui/DataSetGroupModel.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Group = TSelDopsFrm::TNavGroup;

class SelDopsFrmTest : public vh::test::SelDopsFixtureOf<TSelDopsFrm> {
protected:
    // The numeric keypad's "+" as the application delivers it to the focused widget.
    void keypadPlus(QEvent::Type type, bool autoRepeat = false)
    {
        QKeyEvent key(type, Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"), autoRepeat);
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : store.get();
        QApplication::sendEvent(target, &key);
    }
    // The texts of the list's group rows and of their lines' first column, in the shown order.
    QStringList shownRows()
    {
        const vh::ui::DataSetGroupModel &m = *store->DopGroups;
        QStringList rows;
        for (int g = 0; g < m.rowCount(); ++g) {
            const QModelIndex group = m.index(g, 0);
            rows << "[" + m.data(group).toString() + "]";
            for (int r = 0; r < m.rowCount(group); ++r)
                rows << m.data(m.index(r, 0, group)).toString();
        }
        return rows;
    }
};

} // namespace

// The order's lines grouped by kind, each group's lines by position descending, with the sums of
// the groups and of all lines; the lines of positions on green.
TEST_F(SelDopsFrmTest, TheListGroupsTheLinesWithTheirSums)
{
    TSelDopsFrm &w = createStore();
    addLine({{"PURP", "PDK1"},
             {"GROUP", "Подоконники"},
             {"CHARACT", "Подоконник 1"},
             {"POS", 0},
             {"CNT", 2},
             {"CNT_SUMM", 2},
             {"COST_PROD", 100.5}});
    addLine({{"PURP", "ZPDK"},
             {"GROUP", "Подоконники"},
             {"CHARACT", "Заглушка"},
             {"POS", 3},
             {"CNT", 4},
             {"CNT_SUMM", 0},
             {"COST_PROD", 20}});
    addLine({{"PURP", "OTKS"},
             {"GROUP", "Откосы"},
             {"CHARACT", "Откос"},
             {"POS", 1},
             {"CNT", 2},
             {"CNT_SUMM", 0},
             {"COST_PROD", 10}});
    const vh::ui::DataSetGroupModel &m = *w.DopGroups;
    const QString money = host.CurrencyFormat();
    const auto group = [&money](const char *name, long double sum, int pieces) {
        return QStringLiteral("[%1 (%2; %3 шт)]")
            .arg(QString::fromUtf8(name), vh::text::formatFloat(money, sum))
            .arg(pieces);
    };
    // The slopes and the cap add no pieces.
    EXPECT_EQ(shownRows(), QStringList({group("Откосы", 10, 0), "Откос", group("Подоконники", 120.5L, 2), "Заглушка",
                                        "Подоконник 1"}));
    EXPECT_EQ(w.cxDopLstFooter->text(), vh::text::formatFloat(money, 130.5L));

    const QModelIndex sills = m.index(1, 0);
    EXPECT_EQ(m.data(m.index(0, 0, sills), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 153)) << "position 3";
    EXPECT_FALSE(m.data(m.index(1, 0, sills), Qt::BackgroundRole).isValid()) << "a line of the order";

    // Transferred lines are written red; TRANS 0 or empty keeps the normal text.
    const struct {
        const char *trans;
        bool red;
    } cases[] = {{"17", true}, {"0", false}, {nullptr, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trans ? c.trans : "empty");
        ASSERT_TRUE(w.DopInf.locate("CHARACT", QStringLiteral("Заглушка")));
        w.DopInf.edit();
        if (c.trans)
            w.DopInf.fieldByName("TRANS").setAsString(QLatin1String(c.trans));
        else
            w.DopInf.fieldByName("TRANS").clear();
        w.DopInf.post();
        const QModelIndex cap = m.index(0, 2, m.index(1, 0));
        const QVariant text = m.data(cap, Qt::ForegroundRole);
        EXPECT_EQ(text.isValid() && text.value<QColor>() == QColor(Qt::red), c.red);
        EXPECT_EQ(m.data(cap, Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 153)) << "still green";
    }
}

TEST_F(SelDopsFrmTest, PreparingTheWindowForAPosition)
{
    TSelDopsFrm &w = createStore();
    QListWidget list;
    w.ShowForPosition(1, 4, 3, &list, "9016@");
    EXPECT_EQ(w.FMode, 1);
    EXPECT_EQ(w.FPos, 4);
    EXPECT_EQ(w.FPosCount, 3);
    EXPECT_FALSE(w.GroupVisible(Group::Gls)) << "no glass units for a position";
    EXPECT_TRUE(w.pnDop->isHidden());
    EXPECT_EQ(w.FOutColor, "9016");
    EXPECT_TRUE(w.FHasOutColor);
    EXPECT_FALSE(w.FHasInColor);
    EXPECT_EQ(w.ActiveGroup(), Group::DopProf);
    EXPECT_EQ(w.PControl->currentWidget(), w.TS_Dop_All);

    w.ShowForPosition(1, 4, 3, nullptr, "");
    EXPECT_TRUE(w.GroupVisible(Group::Gls));
    EXPECT_TRUE(w.FOutColor.isEmpty());
    w.ShowForPosition(0, 0, -1, nullptr, "");
    EXPECT_FALSE(w.pnDop->isHidden());
    EXPECT_EQ(w.FPos, 0);

    // A line added in mode 1 is echoed into the position's list with its LOC_ID.
    w.ShowForPosition(1, 4, 3, &list, "");
    const int32_t id = addLine({{"PURP", "PROF"}, {"CNT", 3}});
    w.EchoToPositionList("Профиль");
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), "Профиль 3 шт.");
    EXPECT_EQ(list.item(0)->data(Qt::UserRole).toInt(), id);

    // A list that went with its design window takes nothing.
    auto gone = std::make_unique<QListWidget>();
    w.ShowForPosition(1, 4, 3, gone.get(), "");
    gone.reset();
    w.FEditing = true;
    w.EchoToPositionList("Профиль");
    EXPECT_FALSE(w.FEditing);
}

// Keypad "+" walks the groups on its release and its automatic repeats, from the last back to
// the first, passing a hidden group; its first press, other keys and a hidden window do nothing.
TEST_F(SelDopsFrmTest, KeypadPlusCyclesTheGroups)
{
    TSelDopsFrm &w = createStore();
    w.show();
    w.ActivateGroup(Group::DopProf, true);
    keypadPlus(QEvent::KeyPress);
    EXPECT_EQ(w.ActiveGroup(), Group::DopProf);
    keypadPlus(QEvent::KeyRelease);
    EXPECT_EQ(w.ActiveGroup(), Group::DopFur);
    keypadPlus(QEvent::KeyPress, true);
    EXPECT_EQ(w.ActiveGroup(), Group::Vodootliv);
    EXPECT_EQ(w.PControl->currentWidget(), w.TS_Vod_Zag) << "the group's handler ran";
    QKeyEvent plain(QEvent::KeyRelease, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
    QApplication::sendEvent(&w, &plain);
    EXPECT_EQ(w.ActiveGroup(), Group::Vodootliv) << "the main keyboard's plus";

    w.ActivateGroup(Group::ngOtks, false);
    keypadPlus(QEvent::KeyRelease);
    EXPECT_EQ(w.ActiveGroup(), Group::DopProf) << "from the last group too";

    QListWidget list;
    w.ShowForPosition(1, 2, 1, &list, "");
    w.ActivateGroup(Group::MaskNet, false);
    keypadPlus(QEvent::KeyRelease);
    EXPECT_EQ(w.ActiveGroup(), Group::ngOtks) << "the hidden glass group is passed";

    w.hide();
    EXPECT_EQ(host.PanelRaised, 1) << "hiding brings the price panel back";
    keypadPlus(QEvent::KeyRelease);
    EXPECT_EQ(w.ActiveGroup(), Group::ngOtks);
}

TEST_F(SelDopsFrmTest, DeletingFromTheList)
{
    TSelDopsFrm &w = createStore();
    const int32_t valve = addLine({{"PURP", "VEVA"}, {"POS", 0}});
    const int32_t ofPosition = addLine({{"PURP", "PROF"}, {"POS", 2}});
    const int32_t own = addLine({{"PURP", "PROF"}, {"POS", 0}});
    ui.answer(vh::ui::IdOk);
    w.LocateItem(valve);
    w.N1->trigger();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Вентиляционные клапаны можно удалить только на чертеже");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Information);
    w.LocateItem(ofPosition);
    w.N1->trigger();
    w.LocateItem(own);
    w.N1->trigger();
    EXPECT_EQ(w.DopInf.recordCount(), 2);
    EXPECT_TRUE(w.LocateItem(valve));
    EXPECT_TRUE(w.LocateItem(ofPosition));
    EXPECT_FALSE(w.LocateItem(own));
}

// "Состав конструктива" is offered on a composite line and shows its components read only:
// description, painting, count and price.
TEST_F(SelDopsFrmTest, CompositionOfACompositeLine)
{
    TSelDopsFrm &w = createStore();
    const int32_t plain = addLine({{"PURP", "PROF"}, {"POS", 0}});
    const int32_t composite = addLine({{"PURP", "PROF"}, {"POS", 0}});
    for (const char *descr : {"Уголок", "Заглушка"}) {
        w.LocateItem(composite);
        w.ConstrInf.append();
        w.ConstrInf.fieldByName(QStringLiteral("LOC_ID")).setAsInteger(composite);
        w.ConstrInf.fieldByName(QStringLiteral("DESCR")).setAsString(QString::fromUtf8(descr));
        w.ConstrInf.fieldByName(QStringLiteral("CNT")).setAsInteger(2);
        w.ConstrInf.post();
    }
    const auto offered = [&w](int32_t locId) {
        w.LocateItem(locId);
        emit w.cxDopLst->customContextMenuRequested(QPoint());
        w.PopupMenu1->hide();
        return w.N3->isVisible();
    };
    EXPECT_FALSE(offered(plain));
    ASSERT_TRUE(offered(composite));
    EXPECT_TRUE(w.N3->isEnabled());

    QStringList shown;
    ui.answerModal(vh::ui::mrOk, [&shown](QObject *form) {
        auto *view = qobject_cast<TfmDopCnstr *>(form);
        ASSERT_TRUE(view);
        const QAbstractItemModel &m = *view->cxGrid1->model();
        for (int c = 0; c < m.columnCount(); ++c)
            shown << m.headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < m.rowCount(); ++r)
            shown << m.index(r, 0).data().toString();
        EXPECT_EQ(view->cxGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    });
    w.N3->trigger();
    EXPECT_EQ(shown, (QStringList{"Описание", "Покраска", "Кол-во", "Цена", "Уголок", "Заглушка"}));
}

namespace {

// A design window of position 1 (count 3) with a rectangle and a turn sash, the canvas's current
// construction, over the real additional-items window; the default net type is 7.
class NetsTest : public SelDopsFrmTest {
protected:
    void SetUp() override
    {
        SelDopsFrmTest::SetUp();
        createStore();
        SelDopsFrm = store.get();
        Settings.NewSettingsDocument();
        Settings.SetDefsInt(QStringLiteral("mnet_id"), 7);
        LocalSettings = &Settings;
        Main.NoFirst = true;
        Main.Draw = &Draw;
        Window = std::make_unique<TForm2>(nullptr, PvcParams(1, 1));
        Window->CSpinEdit1->setValue(3);
        Window->PositionButton = std::make_unique<FakeSpeedPos>(1, 3, &Released);
        Window->Loading = 0;
        Window->PosNumber = 1;
        Window->BlockManager->AddFrame(
            TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, Window.get(), 1, 1, TGlassDescr{}, 1));
        Frame = Window->BlockFrames().last();
        Sash = Frame->Sashes.append(std::make_unique<TMainFrame>());
        Sash->KindCode = TFrameKind::TurnL;
        Sash->ParentFrame = Frame;
        Draw.ActiveFrame = Sash;
    }
    void TearDown() override
    {
        Frame->Sashes.clear();
        Window.reset();
        SelDopsFrm = nullptr;
        LocalSettings = nullptr;
        SelDopsFrmTest::TearDown();
    }

    TLocalSettings Settings{QStringLiteral("ordersnets")};
    DesignMainWindow Main;
    GlobalProfiles Profiles;
    TDirectDraw Draw;
    bool Released = false;
    std::unique_ptr<TForm2> Window;
    TMainFrame *Frame = nullptr;
    TMainFrame *Sash = nullptr;
};

} // namespace

// The design window's net button adds a net line, and takes it away again; a net in production
// needs right 57, is kept with the window's message when the right is refused and is recorded
// as deleted when it goes.
TEST_F(NetsTest, TheNetButtonAddsAndRemovesTheLine)
{
    TSelDopsFrm &w = *store;
    Window->SpeedButton9Click();
    const int32_t locId = Sash->MosNetItemId;
    ASSERT_TRUE(w.LocateItem(locId));
    EXPECT_EQ(w.DopInf.fieldByName("PURP").asString(), "MSKP");
    EXPECT_EQ(w.DopInf.fieldByName("ID").asInteger(), 7);
    EXPECT_EQ(w.DopInf.fieldByName("POS").asInteger(), 1);
    EXPECT_EQ(w.DopInf.fieldByName("CNT").asInteger(), 3);
    EXPECT_EQ(w.DopInf.fieldByName("GROUP").asString(), "Москитные сетки");

    w.DopInf.edit();
    w.DopInf.fieldByName("TRANS").setAsInteger(12);
    w.DopInf.post();
    host.GrantRights = false;
    ui.answer(vh::ui::IdOk);
    Window->SpeedButton9Click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text,
              "У Вас нет прав на изменение/удаление элемента находящегося в задании на изготовление.");
    EXPECT_EQ(Sash->MosNetItemId, locId);
    EXPECT_EQ(host.AskedRights, QList<int32_t>({57}));

    host.GrantRights = true;
    Window->SpeedButton9Click();
    EXPECT_EQ(Sash->MosNetItemId, -1);
    EXPECT_FALSE(w.LocateItem(locId));
    EXPECT_EQ(w.DelInf.recordCount(), 1) << "a net in production is recorded";

    Window->SpeedButton9Click();
    EXPECT_GT(Sash->MosNetItemId, locId) << "a new line, never the old LOC_ID";
}

// The position's "Добавить" shows the window modally; a changed digest marks the position.
TEST_F(NetsTest, AChangedDigestMarksThePosition)
{
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        Window->Modified = 0;
        Window->BlockManager->ChangeFlags = 0;
        ui.answerModal(vh::ui::mrOk, [this, changed](QObject *form) {
            EXPECT_EQ(form, store.get());
            if (changed)
                addLine({{"PURP", "PROF"}, {"POS", 1}, {"CNT", 1}});
        });
        Window->BPosDopClick();
        EXPECT_EQ(store->FMode, 1);
        EXPECT_EQ(bool(Window->BlockManager->ChangeFlags & TBlockChange::AdditionalItems), changed);
        EXPECT_EQ(bool(Window->Modified), changed);
    }
}

// The construction model keeps a sash's net priced and sized through the window as its
// additional items: the demo net type 1, 800 × 1200 mm, 129 a net.
TEST_F(NetsTest, TheModelPricesTheNetThroughTheAdditionalItems)
{
    Settings.SetDefsInt(QStringLiteral("mnet_id"), 1);
    Window->SpeedButton9Click();
    TSelDopsFrm &w = *store;
    ASSERT_TRUE(w.LocateItem(Sash->MosNetItemId));
    EXPECT_EQ(w.DopInf.fieldByName("TRANSOM").asInteger(), Sash->SashNumber) << "the sash that carries it";

    TAdditionalItems &items = w;
    double sale = 0, purchase = 0;
    items.PriceNet(1, 3, 1200, 800, sale, purchase);
    EXPECT_DOUBLE_EQ(sale, 3 * 129.0);
    items.UpdateItem(Sash->MosNetItemId, 3, sale, purchase, 1200, 800);
    ASSERT_TRUE(w.LocateItem(Sash->MosNetItemId));
    EXPECT_DOUBLE_EQ(w.DopInf.fieldByName("COST_PROD").asFloat(), 3 * 129.0);
    EXPECT_EQ(w.DopInf.fieldByName("W").asInteger(), 800);
    EXPECT_EQ(w.DopInf.fieldByName("L").asInteger(), 1200);
    EXPECT_EQ(w.DopInf.fieldByName("CHARACT").asString(), "Сетка рамочная (Белый)(800x1200)");
}

// The mark-up edit is shown to a user who may give discounts while the mark-up applies to the
// items; what is typed is held within the user's limits before it becomes the order's mark-up.
TEST_F(SelDopsFrmTest, TheMarkupEdit)
{
    host.MarkupPercent = 10;
    host.MinCharge = 5;
    host.MaxCharge = 20;
    TSelDopsFrm &w = createStore();
    const struct {
        bool right, on, shown;
    } visibility[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto &v : visibility) {
        host.MarkupRight = v.right;
        host.MarkupOn = v.on;
        w.ShowForPosition(0, 0, -1, nullptr, QString());
        EXPECT_EQ(w.edNacen->isVisibleTo(&w), v.shown) << v.right << v.on;
    }
    EXPECT_EQ(w.edNacen->text(), FormatMoney(10));
    EXPECT_TRUE(host.MarkupsSet.isEmpty()) << "showing the order's mark-up sets nothing";

    const QString point = QLocale().decimalPoint();
    const struct {
        QString typed, shown;
        double markup;
    } cases[] = {{"3", FormatMoney(5), 5}, {"25", FormatMoney(20), 20}, {"12" + point + "5", "12" + point + "5", 12.5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        host.MarkupsSet.clear();
        w.edNacen->setText(c.typed);
        EXPECT_EQ(w.edNacen->text(), c.shown);
        ASSERT_EQ(host.MarkupsSet.size(), 1);
        EXPECT_EQ(host.MarkupsSet[0], qMakePair(true, c.markup));
    }
}
