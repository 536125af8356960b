/*
 * Loads a real shared library through DynamicLibrary, calls a function found in it by name, and
 * follows the loaded state through a move and an explicit free. A second test covers paths that
 * cannot be loaded.
 */
#include "platform/win/DynamicLibrary.h"

#include <gtest/gtest.h>

using vh::win::DynamicLibrary;

namespace {
using Twice = int32_t (*)(int32_t);
const QString Plugin = QStringLiteral(SAMPLE_PLUGIN_FILE);
} // namespace

TEST(DynamicLibrary, LoadsAPlugInByPathAndFindsItsNames)
{
    DynamicLibrary lib;
    ASSERT_TRUE(lib.load(Plugin)) << lib.errorString().toStdString();
    const auto twice = lib.function<Twice>("SampleTwice");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice(21), 42);
    EXPECT_EQ(lib.symbol("NoSuchName"), nullptr);

    // The move hands the library over: the source no longer finds a name it found before, while
    // the target finds it until free().
    DynamicLibrary moved(std::move(lib));
    EXPECT_FALSE(lib.isLoaded());
    EXPECT_EQ(lib.symbol("SampleTwice"), nullptr);
    EXPECT_NE(moved.symbol("SampleTwice"), nullptr);
    moved.free();
    EXPECT_FALSE(moved.isLoaded());
    EXPECT_EQ(moved.symbol("SampleTwice"), nullptr);
}

TEST(DynamicLibrary, MissingOrInvalidFileDoesNotLoad)
{
    DynamicLibrary lib;
    EXPECT_FALSE(lib.load(QStringLiteral("/nonexistent/PlugIns/round.gmt")));
    EXPECT_FALSE(lib.errorString().isEmpty());
    EXPECT_FALSE(lib.load(QStringLiteral(__FILE__))); // not a shared library
    EXPECT_FALSE(lib.isLoaded());
}
