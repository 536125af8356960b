#include "platform/ui/DeferredList.h"
#include "platform/ui/DeferredMenu.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using vh::ui::DeferredList;
using vh::ui::DeferredMenu;
using vh::ui::DeferredParts;

namespace {

QStringList texts(const DeferredList &list)
{
    QStringList result;
    for (int i = 0; i < list.count(); ++i)
        result << list.item(i)->text();
    return result;
}

// A window part with one deferred list; the parts make it when asked.
struct DeferredWindow {
    QWidget window;
    int builds = 0;
    // Runs later than construction, so it may assign to list and menu although they are declared
    // below. Both are made in one go: asking for either builds the two.
    DeferredParts parts{[this] {
        ++builds;
        list = new QListWidget(&window);
        menu = new QMenu(&window);
    }};
    // The parts must be declared before the list and menu that are constructed from them, and the
    // window before all three.
    DeferredList list{parts};
    DeferredMenu menu{parts, &window};
};

} // namespace

TEST(DeferredList, KeepsItsItemsUntilTheWidgetIsMadeAndHandsThemOverInOrder)
{
    DeferredWindow w;
    w.list.addItems({"a", "b", "c"});
    auto *d = new QListWidgetItem(QStringLiteral("d"));
    w.list.addItem(d);
    EXPECT_EQ(w.list.row(d), 3);
    // A taken item belongs to the caller, hence the unique_ptr. An index out of range gives null
    // instead of failing.
    std::unique_ptr<QListWidgetItem> taken(w.list.takeItem(1));
    EXPECT_EQ(taken->text(), "b");
    EXPECT_EQ(w.list.takeItem(9), nullptr);
    EXPECT_EQ(w.list.currentItem(), nullptr);
    EXPECT_EQ(texts(w.list), QStringList({"a", "c", "d"}));
    EXPECT_EQ(w.builds, 0) << "the item calls answer without making the widget";

    // The conversion to a pointer is what triggers the build.
    QListWidget *widget = w.list; // any use of the widget makes the parts
    ASSERT_TRUE(widget);
    EXPECT_EQ(w.builds, 1);
    EXPECT_EQ(widget->count(), 3);
    // Comparing pointers proves that items move into the widget rather than being copied, so a
    // pointer kept by a caller stays valid.
    EXPECT_EQ(widget->item(2), d) << "the same items, now the widget's";
    EXPECT_EQ(w.list.row(d), 2);

    w.list.addItem(QStringLiteral("e"));
    EXPECT_EQ(widget->item(3)->text(), "e");
    w.list.clear();
    EXPECT_EQ(widget->count(), 0);
    EXPECT_EQ(w.builds, 1);
}

TEST(DeferredList, TheMadeWidgetTakesTheVisibilitySetBefore)
{
    for (const bool visible : {false, true}) {
        DeferredWindow w;
        w.list.setVisible(visible);
        // The arrow also builds the widget. isHidden is asked because isVisible would be false for
        // any child of a window that was never shown.
        EXPECT_EQ(w.list->isHidden(), !visible) << visible;
    }
    DeferredWindow untouched;
    EXPECT_FALSE(untouched.list->isHidden());
}

TEST(DeferredList, ClearingBeforeTheWidgetFreesTheKeptItems)
{
    DeferredWindow w;
    w.list.addItems({"a", "b"});
    w.list.clear();
    EXPECT_EQ(w.list.count(), 0);
    EXPECT_EQ(w.list.item(0), nullptr);
    EXPECT_EQ(w.list->count(), 0);
}

TEST(DeferredMenu, ItsItemsAreTheWindowsUntilTheMenuIsMadeAndThenItsOwnInOrder)
{
    DeferredWindow w;
    QAction *first = w.menu.addAction(QStringLiteral("First"), QStringLiteral("one"));
    QAction *second = w.menu.addAction(QStringLiteral("Second"), QStringLiteral("two"));
    // The window owns the actions before there is a menu, and the pointers stay the same after it
    // is made.
    EXPECT_EQ(first->parent(), &w.window);
    EXPECT_EQ(w.menu.action(QStringLiteral("Second")), second);
    EXPECT_EQ(w.menu.action(QStringLiteral("None")), nullptr);
    EXPECT_EQ(w.menu.actions(), QList<QAction *>({first, second}));
    EXPECT_EQ(w.builds, 0);

    QMenu *made = w.menu;
    ASSERT_TRUE(made);
    EXPECT_EQ(made->actions(), QList<QAction *>({first, second}));
    QAction *third = w.menu.addAction(QStringLiteral("Third"), QStringLiteral("three"));
    EXPECT_EQ(made->actions().last(), third);
    EXPECT_EQ(w.menu.action(QStringLiteral("First")), first);
    EXPECT_EQ(w.builds, 1);
}
