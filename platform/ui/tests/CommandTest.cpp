/*
 * Checks the rule that a Command is enabled only while it is wanted and has a handler, and that
 * handlers vanish with their receiver. The last test covers setEntryEnabled, which must work for
 * commands and plain actions alike.
 */
#include "platform/ui/Command.h"

#include <QMenu>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

using vh::ui::Command;

TEST(Command, IsEnabledOnlyWhileWantedAndHandled)
{
    struct Case {
        bool wanted;
        int handlers;
        bool enabled;
    } cases[] = {{true, 0, false}, {false, 0, false}, {true, 1, true}, {false, 1, false}, {true, 2, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "wanted " << c.wanted << ", handlers " << c.handlers);
        // Put in a menu and a tool bar, which connect to the command themselves: they are no handlers.
        QMenu menu;
        QToolBar bar;
        // The menu owns the command, so each case starts with a new one.
        auto *command = new Command("Создать", &menu);
        menu.addAction(command);
        bar.addAction(command);
        QObject receiver;
        int runs = 0;
        // One receiver may be given several handlers, and each counts.
        for (int i = 0; i < c.handlers; ++i)
            command->handle(&receiver, [&] { ++runs; });
        command->setWanted(c.wanted);
        EXPECT_EQ(command->isEnabled(), c.enabled);
        EXPECT_EQ(command->wanted(), c.wanted);
        command->trigger();
        // A disabled command must run nothing: wanted with two handlers gives 2 runs, unwanted
        // with one gives 0.
        EXPECT_EQ(runs, c.enabled ? c.handlers : 0);
    }
}

TEST(Command, KeepsTheWantedStateUntilAHandlerArrivesAndDropsItWhenTheReceiverGoes)
{
    Command command("Открыть", nullptr);
    command.setWanted(true);
    EXPECT_FALSE(command.isEnabled());
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    command.handle(first.get(), [] {});
    EXPECT_TRUE(command.isEnabled());
    command.handle(second.get(), [] {});
    // Destroying the receiver is all that happens here; no call takes the handler away.
    first.reset();
    EXPECT_TRUE(command.isEnabled()) << "one handler is left";
    second.reset();
    EXPECT_FALSE(command.handled());
    EXPECT_FALSE(command.isEnabled());
    // The wish outlives the handlers, so a later one could enable the command again.
    EXPECT_TRUE(command.wanted());
}

TEST(Command, AnEntryThatIsNoCommandIsSwitchedAsItIs)
{
    QMenu menu;
    // A submenu's entry is a plain QAction that Qt makes, with no wanted state.
    QAction *sub = menu.addMenu("Отчеты")->menuAction();
    auto *command = new Command("Сводный", &menu);
    QObject receiver;
    command->handle(&receiver, [] {});
    // Off comes first, so that switching on is a real change.
    for (bool enabled : {false, true}) {
        vh::ui::setEntryEnabled(sub, enabled);
        vh::ui::setEntryEnabled(command, enabled);
        EXPECT_EQ(sub->isEnabled(), enabled);
        EXPECT_EQ(command->isEnabled(), enabled);
        EXPECT_EQ(command->wanted(), enabled);
    }
}
