/*
 * Checks that a named mutex counts as existing only while an object holds it, and that odd names
 * keep their lock file in the same folder. Ownership is taken in the constructor and given up in
 * the destructor, so the inner braces decide when the name is free again.
 */
#include "platform/win/NamedMutex.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using vh::win::NamedMutex;

namespace {
// The process id keeps test runs going on at the same time from holding each other's names.
QString uniqueName(const char *tag)
{
    return QStringLiteral("VH_TEST_%1_%2").arg(QLatin1String(tag)).arg(QCoreApplication::applicationPid());
}
} // namespace

TEST(NamedMutex, ExistsExactlyWhileSomeoneHoldsIt)
{
    const QString name = uniqueName("HOLD");
    EXPECT_FALSE(NamedMutex::exists(name));
    {
        NamedMutex holder(name);
        ASSERT_TRUE(holder.isOwned());
        EXPECT_TRUE(NamedMutex::exists(name));
        NamedMutex second(name);
        EXPECT_FALSE(second.isOwned());
        EXPECT_TRUE(NamedMutex::exists(name));
    }
    EXPECT_FALSE(NamedMutex::exists(name)); // the lock file is left behind, unlocked
    {
        NamedMutex again(name);
        EXPECT_TRUE(again.isOwned());
    }
    QFile::remove(NamedMutex::lockFilePath(name));
}

TEST(NamedMutex, AnyNameIsOneFileInTheRuntimeFolder)
{
    const QString plain = NamedMutex::lockFilePath(QStringLiteral("VH_CONSTR_FROM_ORVELL"));
    EXPECT_TRUE(plain.endsWith(QStringLiteral("/VH_CONSTR_FROM_ORVELL.lock")));
    // Separators and ".." in a name must not lead out of the folder a plain name gets.
    const QFileInfo odd(NamedMutex::lockFilePath(QStringLiteral("Global\\../x/y")));
    EXPECT_EQ(odd.absolutePath(), QFileInfo(plain).absolutePath());
}
