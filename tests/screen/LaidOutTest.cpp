// The shared layout check, on small windows that show each fault it names and on one that has
// none: a check that sees nothing would pass every window.
#include "platform/ui/testing/LaidOut.h"
#include "tests/screen/support/XInput.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace vh::screen;

// Each row builds its controls in a fresh window, which is shown and then measured. An empty
// fragment demands no faults, any other demands exactly one fault containing it, so a second
// complaint about the same window fails too.
TEST(CrampedControlsTest, EachFaultIsNamedAndALaidOutWindowHasNone)
{
    const QString longText = QStringLiteral("Нет штапика для выбранного размера стеклопакета");
    const struct {
        const char *what;
        std::function<void(QWidget &)> build;
        const char *fault; // empty: none expected
    } cases[] = {
        {"laid out",
         [&](QWidget &w) {
             // Giving the layout its window lets it raise the window's minimum size to fit the
             // long texts, even beyond the 200 by 150 set below. The window also becomes owner of
             // the added widgets.
             auto *layout = new QVBoxLayout(&w);
             layout->addWidget(new QLabel(longText));
             layout->addWidget(new QPushButton(QStringLiteral("&Добавить >>")));
             layout->addWidget(new QCheckBox(longText));
             layout->addWidget(new QGroupBox(longText));
             layout->addWidget(new QTableWidget(0, 2));
         },
         ""},
        {"a panel squeezed to nothing",
         [](QWidget &w) {
             auto *layout = new QHBoxLayout(&w);
             layout->addWidget(new QPushButton(QStringLiteral("OK")));
             auto *panel = new QWidget;
             // The layout can then give the panel no width while its height stays open, which is
             // why the expected fragment stops after "0 x".
             panel->setMaximumWidth(0);
             // This label must not add a fault of its own, since one is expected for the whole
             // window.
             new QLabel(QStringLiteral("Система"), panel);
             layout->addWidget(panel);
         },
         "no size (0 x"},
        {"a label cut off",
         [&](QWidget &w) { (new QLabel(longText, &w))->setGeometry(0, 0, 60, 20); },
         "needs"},
        {"a button's text cut off",
         [&](QWidget &w) { (new QPushButton(longText, &w))->setGeometry(0, 0, 60, 24); },
         "needs"},
        {"a check box's text cut off",
         [&](QWidget &w) { (new QCheckBox(QStringLiteral("Показать все"), &w))->setGeometry(0, 0, 40, 20); },
         "needs"},
        {"a child beyond its parent's edge",
         [](QWidget &w) { (new QLabel(QStringLiteral("1"), &w))->setGeometry(190, 0, 40, 20); },
         "reaches out of its parent"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto window = std::make_unique<QWidget>();
        // The last case relies on this width: its label starts at 190 and is 40 wide, so it ends
        // at 230, 30 past the edge.
        window->resize(200, 150);
        // Children are added before the show, as Qt doesn't show those added to a visible parent
        // by itself.
        c.build(*window);
        window->show();
        ASSERT_TRUE(WaitExposed(*window));
        const QStringList faults = vh::test::CrampedControls(window.get());
        if (*c.fault == 0) {
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        } else {
            // Stops here on an empty list, before the first element is read.
            ASSERT_EQ(faults.size(), 1) << faults.join(u'\n').toStdString();
            EXPECT_TRUE(faults[0].contains(QLatin1String(c.fault))) << faults[0].toStdString();
        }
    }
}

} // namespace
