#include "platform/ui/WidgetApplication.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The display the fixture (display.sh) chose; none when the program runs without it.
QByteArray FixtureDisplay()
{
    QFile state(qEnvironmentVariable("ORV_SCREEN_STATE"));
    if (state.fileName().isEmpty() || !state.open(QIODevice::ReadOnly))
        return {};
    while (!state.atEnd()) {
        const QByteArray line = state.readLine().trimmed();
        if (line.startsWith("DISPLAY="))
            return line.mid(8);
    }
    return {};
}

} // namespace

// The screen tests draw on a real X display under a window manager, with the programs' own
// application object and message boxes, as a user meets them.
int main(int argc, char **argv)
{
    const QByteArray display = FixtureDisplay();
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("no X display: run the screen tests through CTest, which starts one\n", stderr);
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // As in every test program: the engine's lock folder lasts as long as the program.
    QTemporaryDir lockFolder;
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lockFolder.path()));
    // Each program sets its own title when it starts.
    vh::ui::WidgetApplication app(argc, argv, QString());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
