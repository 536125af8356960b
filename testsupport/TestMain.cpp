#include "testsupport/RunLockFolder.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test program gets a Qt application object, so fonts, images and events work headless.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    const vh::test::RunLockFolder lockFolder;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
