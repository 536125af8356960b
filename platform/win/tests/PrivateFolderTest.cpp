/*
 * Plants something at a path, calls ensurePrivateFolder on it and reads the answer: an empty
 * string means the folder can be used, other text is the error. A table drives the cases that need
 * no special rights; a folder of another owner and a missing parent have tests of their own. Each
 * case works in its own temporary directory, so nothing planted reaches the next one.
 */
#include "platform/win/PrivateFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using vh::win::ensurePrivateFolder;

namespace {
// lstat does not follow a symlink, so a link at the path would show as a link and fail the
// comparison with S_IFDIR | 0700. Gives 0 when the path cannot be examined.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}
} // namespace

// What lies at the folder's place before the call, and whether the folder is then accepted.
TEST(PrivateFolder, AcceptsOnlyARealFolderOfThisUserClosedToOthers)
{
    struct Case {
        const char *name;
        std::function<void(const QString &path, const QString &root)> plant;
        bool usable;
    };
    // The mode is set by chmod because mkdir takes the umask off the mode it is given: 0777 under
    // a umask of 022 would come out as 0755.
    const auto mkdirMode = [](mode_t mode) {
        return [mode](const QString &path, const QString &) {
            ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), 0700), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        };
    };
    const Case cases[] = {
        {"missing", [](const QString &, const QString &) {}, true},
        {"own folder 0700", mkdirMode(0700), true},
        {"group may enter", mkdirMode(0750), false},
        {"everybody may write", mkdirMode(01777), false},
        {"symlink to a private folder",
         [](const QString &path, const QString &root) {
             ASSERT_EQ(::mkdir(QFile::encodeName(root + "/target").constData(), 0700), 0);
             ASSERT_TRUE(QFile::link(root + "/target", path));
         },
         false},
        {"dangling symlink",
         [](const QString &path, const QString &root) { ASSERT_TRUE(QFile::link(root + "/nowhere", path)); }, false},
        {"plain file",
         [](const QString &path, const QString &) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString path = root.filePath("private");
        c.plant(path, root.path());
        const QString error = ensurePrivateFolder(path);
        EXPECT_EQ(error.isEmpty(), c.usable) << error.toStdString();
        if (c.usable)
            EXPECT_EQ(modeOf(path), mode_t(S_IFDIR | 0700));
        else
            EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
}

TEST(PrivateFolder, AFolderOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    QTemporaryDir root;
    const QString path = root.filePath("theirs");
    ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), 0700), 0);
    // The mode is 0700 as in the accepted case, which leaves the owner as the reason for the
    // refusal.
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    EXPECT_FALSE(ensurePrivateFolder(path).isEmpty());
}

TEST(PrivateFolder, AMissingParentIsAnErrorNotCreated)
{
    QTemporaryDir root;
    const QString path = root.filePath("no/such");
    // Only the last part of the path may be created: with "no" missing the call fails and leaves
    // it missing.
    EXPECT_FALSE(ensurePrivateFolder(path).isEmpty());
    EXPECT_FALSE(QFile::exists(root.filePath("no")));
}
