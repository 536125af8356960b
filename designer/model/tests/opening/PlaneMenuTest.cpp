// Clicks on an opening: selection, the design window's menu items for it, and the clicks of the
// decor layout mode.
#include "designer/model/muntin/DImpost.h"
#include "designer/model/MouseButton.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/PlaneTestSupport.h"

#include <QAction>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Right and left clicks on a glazed opening are sent to the plane, and the tests check which menu
// entries end up visible, how the selection flag changes and how the decor mode answers. A fake
// window holds the menu and the switches that a test sets before the click; the plane reads them
// during the click and leaves its result in the same menu. The order is therefore set up, click,
// then read the menu. Entries are identified by object name, so the names in this table have to
// match the expected lists exactly.
const std::pair<const char *, const char *> MenuItems[] = {
    {"N65", "Выровнять доборником по створке"},
    {"N26", "Выровнять по свету"},
    {"N17", "Стекло/заполнение"},
    {"N63", "Копировать"},
    {"N59", "Доборник"},
    {"miShprosEdit", "Редактировать шпрос"},
    {"miShprosDel", "Удалить шпрос"},
    {"miShprosVirav", "Выровнять шпрос"},
    {"miNotWrk", "Исключить из работы"},
    {"miInWrk", "Включить в работу"},
    {"miShtpDis", "Исключить ШТАПИК из работы"},
    {"miShtpEn", "Включить ШТАПИК в работу"},
    {"DXF1", "DXF"},
    {"N51", "Цвет штапика"},
    {"N55", "Напоминание по стеклопакету"},
    {"N57", "Удалить москитную сетку"},
    {"N71", "Москитную сетку на весь проем"},
    {"N72", "Москитную сетку на основную створку"},
    {"N62", "Установить размеры декора"},
    {"N61", "Удалить декор"},
    {"N3", "Удалить"},
    {"N60", "Проверить возможность открывания"},
    {"miGoToPos", "Перейти к позиции"},
};

// A design window with the opening's menu, its selection and its switches as the test sets them.
class MenuWindow final : public FakeDesignWindow {
public:
    // The menu is filled once per window and used again for later clicks, so a click also has to
    // hide what an earlier one showed. Besides the known entries it gets a separator, made with
    // the caption "-", and N99, which appears in no expected list and so has to be hidden after a
    // right click.
    MenuWindow()
    {
        for (const auto &[name, caption] : MenuItems)
            Menu.Add(QString::fromLatin1(name), QString::fromUtf8(caption));
        Menu.Add(QStringLiteral("Sep1"), QStringLiteral("-"));
        Menu.Add(QStringLiteral("N99"), QStringLiteral("Чужой пункт"));
    }
    int32_t Material() const override { return MaterialKind; }
    int SelectedObjectCount() const override { return SelectedCount; }
    QList<TPlane *> SelectedPlanes() const override { return Planes; }
    bool AnyWindowModified() const override { return AnyModified; }
    vh::gdi::TPoint GetInsetOrigin(int, int) const override { return {2000, 0}; }
    void CloseDecorEditing() override { ++DecorClosed; }

    // Names come back in menu order, without separators. The tests sort both this list and their
    // expected one before comparing, so the order of entries is not checked.
    QStringList Shown() const
    {
        QStringList shown;
        for (QAction *item : Menu.Items())
            if (item->isVisible() && !item->isSeparator())
                shown << item->objectName();
        return shown;
    }

    int32_t MaterialKind = 1;
    int SelectedCount = 0;
    QList<TPlane *> Planes;
    bool AnyModified = false;
    int DecorClosed = 0;
};

// A glazed rectangle (0, 0) to (1000, 500) in a frame shown in the window.
struct MenuOpening {
    // The plane is glazed and the frame tied to the window before a test clicks, because the popup
    // is looked for in this window's menu.
    MenuOpening()
    {
        Plane = Shapes::Rectangle(f);
        TGlassDescr glass;
        glass.PckTp = 1;
        Plane->SetGlassDescr(glass);
        f.Frame.OwnerForm = &Window;
    }
    // The click lands at (500, 250), the middle of the 1000 by 500 opening. The returned names
    // reflect the state at this click, so switches have to be set before calling.
    QStringList RightClick()
    {
        EXPECT_TRUE(Plane->ShowPopupMenu(500, 250, MouseButton::Right, Qt::NoModifier));
        return Window.Shown();
    }
    // A muntin set with one junction at the point.
    TShpros *AddMuntins(TGeoPoint junction)
    {
        TShpros *set = f.Frame.Shpros.append(std::make_unique<TShpros>());
        set->Juncs->Items.push_back({.Pos = junction});
        return set;
    }
    // A horizontal decorative bar across the frame at that height, its middle at x = 500.
    void AddDecor(double y)
    {
        auto bar = TDImpost::Create(&f.Frame, TDImpost::DecorRole, 7, 50, TDecorSide::Both);
        SetStraight(*bar, {0, y}, {1000, y}, {0, y - 20}, {0, y + 20}, {1000, y + 20}, {1000, y - 20});
        f.Frame.Bars.append(std::move(bar));
    }
    // Members are destroyed in reverse order, so the frame and its muntin sets go before the
    // window. Clearing the list first keeps the window from holding pointers to destroyed sets.
    ~MenuOpening() { Window.ShprosSets.clear(); }
    MenuWindow Window; // outlives the frame, which forgets itself in its window when destroyed
    OpeningFixture f;
    TPlane *Plane = nullptr;
};

// The fixture's construction has its own position window: "Перейти к позиции" goes there.
const QStringList Always = {"N17", "N63", "DXF1", "N51", "N55", "miGoToPos"};

} // namespace

TEST(PlaneMenu, ItemsForOneOpening)
{
    struct Case {
        const char *name;
        std::function<void(MenuOpening &)> setUp;
        QStringList extra; // shown besides the items every opening shows
    };
    // Several cases pair a switch with the condition that makes it count. A net adds N57 on a sash
    // but nothing on the outer frame, and an excluded opening offers miInWrk only when the window
    // is unprojected.
    const Case cases[] = {
        {"an opening of the outer frame", [](MenuOpening &) {}, {}},
        {"an opening of a sash", [](MenuOpening &o) { o.f.Frame.KindCode = TFrameKind::TurnL; }, {"N3", "N60"}},
        {"a sash with a net", [](MenuOpening &o) {
             o.f.Frame.KindCode = TFrameKind::TiltTurnR;
             o.f.Frame.MosNetItemId = 4;
         },
         {"N57", "N3", "N60"}},
        {"a net on the outer frame offers nothing", [](MenuOpening &o) { o.f.Frame.MosNetItemId = 4; }, {}},
        {"wood", [](MenuOpening &o) { o.Window.MaterialKind = 2; }, {"N59"}},
        {"wood-aluminium", [](MenuOpening &o) { o.Window.MaterialKind = 3; }, {"N59"}},
        {"unprojected", [](MenuOpening &o) { o.Window.Unprojected = 1; }, {"miNotWrk", "miShtpDis"}},
        {"unprojected and excluded", [](MenuOpening &o) {
             o.Window.Unprojected = 1;
             o.Plane->Excluded = 1;
             o.Plane->BeadExcluded = 1;
         },
         {"miInWrk", "miShtpEn"}},
        {"excluded but projected", [](MenuOpening &o) { o.Plane->Excluded = 1; }, {}},
        {"a muntin set in the opening", [](MenuOpening &o) { o.AddMuntins({100, 100}); },
         {"miShprosEdit", "miShprosDel"}},
        {"a muntin set elsewhere", [](MenuOpening &o) { o.AddMuntins({1500, 100}); }, {}},
        {"muntins with two sets picked", [](MenuOpening &o) {
             o.Window.ShprosSets = {o.AddMuntins({100, 100}), o.AddMuntins({1500, 100})};
         },
         {"miShprosEdit", "miShprosDel", "miShprosVirav"}},
        {"a decorative bar in the opening", [](MenuOpening &o) { o.AddDecor(250); }, {"N62", "N61"}},
        {"a decorative bar outside it", [](MenuOpening &o) { o.AddDecor(800); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh opening and window for each case keep switches, muntins and popups from leaking
        // into the next one.
        MenuOpening o;
        c.setUp(o);
        QStringList expected = c.extra + Always;
        QStringList shown = o.RightClick();
        expected.sort();
        shown.sort();
        EXPECT_EQ(shown, expected);
        // Only the kind of object stored in the tag is checked here, a plane, not which plane it
        // is.
        EXPECT_TRUE(std::holds_alternative<TPlane *>(o.Window.Menu.Tag));
        // An assertion is needed because the next check reads the first popup. The click at (500,
        // 250) must open it at (1500, 750), so the fake window shifts points by 1000 and 500 on
        // the way to the screen.
        ASSERT_EQ(o.Window.Menu.Popups.size(), 1u);
        EXPECT_EQ(o.Window.Menu.Popups[0], (vh::gdi::TPoint{1500, 750})) << "at the screen point";
        EXPECT_TRUE(o.Window.Menu.Item(QStringLiteral("Sep1"))->isVisible()) << "separators stay";
    }

    MenuOpening o;
    // Unsaved designs leave N55 in the menu but disable it, which the list of visible names cannot
    // reveal, so the action itself is asked.
    o.Window.AnyModified = true;
    o.RightClick();
    EXPECT_FALSE(o.Window.Menu.Item(QStringLiteral("N55"))->isEnabled()) << "only without unsaved designs";
}

TEST(PlaneMenu, InABlockWindowAConstructionWithoutItsOwnWindowOffersNoWayToAPosition)
{
    MenuWindow block; // outlives the frame, as the fixture's own window does
    MenuOpening o;
    block.EditMode = TEditMode::BlockLayout;
    // The frame is detached from the fixture's own window and shown in the block window instead.
    // The popup must then appear in the block window's menu, which is why the checks read that
    // one.
    o.f.Frame.OwnerWindow = &block;
    o.f.Frame.ShownInOwnerWindow = 1;
    o.f.Frame.OwnerForm = nullptr;
    ASSERT_TRUE(o.Plane->ShowPopupMenu(500, 250, MouseButton::Right, Qt::NoModifier));
    ASSERT_EQ(block.Menu.Popups.size(), 1u);
    EXPECT_FALSE(block.Shown().contains(QStringLiteral("miGoToPos")));
    // An item that belongs to every opening must still be there, so the missing miGoToPos cannot
    // be explained by an empty menu.
    EXPECT_TRUE(block.Shown().contains(QStringLiteral("N17")));
}

TEST(PlaneMenu, ItemsForSeveralSelectedObjects)
{
    MenuOpening o;
    TPlane *other = Shapes::Rectangle(o.f);
    // The count and the list of planes are separate answers of the window. Two objects are
    // selected here, and both are planes until the list is shortened below, while the count stays
    // 2.
    o.Window.SelectedCount = 2;
    o.Window.Planes = {o.Plane, other};
    o.Window.Unprojected = 1;
    other->Excluded = 1;
    QStringList shown = o.RightClick();
    shown.sort();
    // One plane is excluded and the other is not, so both miInWrk and miNotWrk are offered.
    // Entries for a single opening, such as N63 and DXF1, disappear.
    EXPECT_EQ(shown, (QStringList{"N17", "N26", "miInWrk", "miNotWrk"}));

    o.Window.Planes = {o.Plane}; // a bar is selected too
    shown = o.RightClick();
    shown.sort();
    // With the excluded plane gone from the list, miInWrk goes too, and N26 is no longer offered
    // for a single plane. The count of 2 still keeps the single-opening entries away.
    EXPECT_EQ(shown, (QStringList{"N17", "miNotWrk"}));

    // Both junctions lie inside the opening, yet only miShprosVirav is added; the edit and delete
    // entries for muntins stay hidden while several objects are selected.
    o.Window.ShprosSets = {o.AddMuntins({100, 100}), o.AddMuntins({300, 100})};
    shown = o.RightClick();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"N17", "miNotWrk", "miShprosVirav"})) << "muntins of two sets picked";
}

TEST(PlaneMenu, SelectionByClicksAndClicksOutside)
{
    MenuOpening o;
    EXPECT_FALSE(o.Plane->ShowPopupMenu(-50, 250, MouseButton::Left, Qt::NoModifier)) << "outside the region";
    EXPECT_EQ(o.Plane->Selected, 0);
    // A plain left click toggles the flag, 0 to 1 and back to 0. With Shift the flag goes to 1 and
    // a second click leaves it there.
    EXPECT_TRUE(o.Plane->ShowPopupMenu(500, 250, MouseButton::Left, Qt::NoModifier));
    EXPECT_EQ(o.Plane->Selected, 1);
    EXPECT_TRUE(o.Plane->ShowPopupMenu(500, 250, MouseButton::Left, Qt::NoModifier));
    EXPECT_EQ(o.Plane->Selected, 0);
    EXPECT_TRUE(o.Plane->ShowPopupMenu(500, 250, MouseButton::Left, Qt::ShiftModifier));
    EXPECT_TRUE(o.Plane->ShowPopupMenu(500, 250, MouseButton::Left, Qt::ShiftModifier));
    EXPECT_EQ(o.Plane->Selected, 1) << "Shift only selects";
    EXPECT_TRUE(o.Window.Menu.Popups.empty());
}

TEST(PlaneMenu, DecorLayoutClickInTheInsetClosesDecorEditing)
{
    MenuOpening o;
    // Creating the list, even an empty one, is what puts the plane into decor editing; before that
    // DecorBarAt finds nothing.
    o.Plane->DecorBars.emplace();
    // (2000, 0) is the inset's corner: only points strictly inside it count.
    for (const auto &[x, y, closes] : {std::tuple{2100, 100, true}, std::tuple{2000, 100, false},
                                      std::tuple{2199, 199, true}, std::tuple{2200, 100, false},
                                      std::tuple{1500, 100, false}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        // The counter is reset for each point so that the check counts only the closings caused by
        // this click. The accepted points (2100, 100) and (2199, 199) against the refused x = 2200
        // put the inset's right edge at 2200.
        o.Window.DecorClosed = 0;
        EXPECT_EQ(o.Plane->HitTestDecor(x, y, MouseButton::Left, Qt::NoModifier), closes);
        EXPECT_EQ(o.Window.DecorClosed, closes ? 1 : 0);
    }
    EXPECT_FALSE(o.Plane->HitTestDecor(500, 250, MouseButton::Left, Qt::NoModifier)) << "no bar there";
    EXPECT_EQ(o.Window.DecorClosed, 0);
}

TEST(PlaneMenu, SectionRegionAndDecorBarAt)
{
    // The axis is 100 long and the region reaches 5 to each side, giving y from 45 to 55. An area
    // of 100 * 10 = 1000 equals that of the box, so the section fills it completely.
    const vh::gdi::Region section = TPlane::SectionRegion({10, 50}, {110, 50}, 5);
    EXPECT_EQ(section.boundingBox(), (vh::gdi::TRect{10, 45, 110, 55}));
    EXPECT_EQ(section.area(), 1000);

    MenuOpening o;
    EXPECT_EQ(o.Plane->DecorBarAt(500, 250), nullptr) << "no decor editing";
    o.Plane->DecorBars.emplace();
    o.Plane->DecorBars->append(o.f.Bars[0]);
    o.Plane->DecorBars->append(o.f.Bars[1]);
    const vh::gdi::TRect first = o.f.Bars[0]->GetRegion().boundingBox();
    const vh::gdi::TRect second = o.f.Bars[1]->GetRegion().boundingBox();
    // The middle of each bar's own box is used as the hit point. Finding the second bar shows that
    // the search goes on past the first, and the opening's centre lies on neither.
    EXPECT_EQ(o.Plane->DecorBarAt((first.Left + first.Right) / 2, (first.Top + first.Bottom) / 2), o.f.Bars[0]);
    EXPECT_EQ(o.Plane->DecorBarAt((second.Left + second.Right) / 2, (second.Top + second.Bottom) / 2), o.f.Bars[1]);
    EXPECT_EQ(o.Plane->DecorBarAt(500, 250), nullptr);
}
