/*
 * Exercises the file helpers on a real disk: the extension check, the private temporary folder,
 * and whole-file reading and writing. TempFileTest points TMPDIR at a fresh folder, and the
 * helpers under test must then build their folder inside it. Results are checked from outside
 * through file modes, contents and directory listings. Refusals are checked twice: by the empty or
 * false result, and by the absence of any file written elsewhere.
 */
#include "designer/util/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contentOf(const QString &path)
{
    // A file that cannot be opened reads as empty here, so tests of empty files use ReadWholeFile,
    // which tells the two apart.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file type and permission bits of path itself (a link is not followed).
mode_t modeOf(const QString &path)
{
    struct stat st {};
    // A failed lstat gives 0, which matches none of the modes the tests expect, so a missing path
    // fails the comparison.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// The user's temporary folder is pointed at a fresh folder for each test.
class TempFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test writes below an unusable root.
        ASSERT_TRUE(root.isValid());
        saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", root.path().toLocal8Bit());
    }
    // The environment belongs to the whole process, so the old value goes back before another test
    // runs.
    void TearDown() override { qputenv("TMPDIR", saved); }

    // Where the designer's folder belongs in the fresh temporary folder.
    QString folder() const { return root.path() + QStringLiteral("/_Orvell-%1").arg(::geteuid()); }

    // Deletes its folder and everything in it when the fixture is destroyed.
    QTemporaryDir root;
    QByteArray saved;
};

} // namespace

TEST(IsPictureFile, ComparesTheWholeExtension)
{
    struct Case {
        QString name;
        bool picture;
    };
    // Letter case is ignored and only the part after the last dot counts: "photo.jpg.zip" is
    // judged by "zip".
    const Case cases[] = {
        {"A.JPG", true},
        {"b.tiff", true},
        {"/home/u/план.Png", true},
        {"scan.jpeg", true},
        {"c.txt", false},
        {"noextension", false},
        {"name.", false},
        {"part.jp", false},   // a fragment of ".jpg" is not a picture extension
        {"part.if", false},
        {"photo.jpg.zip", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsPictureFile(c.name), c.picture) << c.name.toStdString();
}

TEST_F(TempFileTest, WritesRawBytesIntoTheDesignerTempFolder)
{
    // The explicit length keeps the leading zero byte. With 0xFF and the CR LF pair, the data
    // would show any text or line-end conversion.
    const QByteArray data("\x00\x01\xff\r\n", 5);
    const QString path = WriteTempFile("Чертёж 1.dwg", data);
    EXPECT_EQ(path, folder() + "/Чертёж 1.dwg");
    EXPECT_EQ(contentOf(path), data);

    // A second write replaces the file.
    EXPECT_EQ(WriteTempFile("Чертёж 1.dwg", "ab"), path);
    EXPECT_EQ(contentOf(path), "ab");

    const std::optional<QByteArray> read = ReadWholeFile(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, "ab");
}

TEST_F(TempFileTest, TheFolderAndTheFilesAreTheUsersAlone)
{
    const QString path = WriteTempFile("a.txt", "x");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(TempFolder(), folder());
    // The whole mode is compared, so the type must be right and no permission beyond the owner's
    // may be set.
    EXPECT_EQ(modeOf(folder()), mode_t(S_IFDIR | 0700));
    EXPECT_EQ(modeOf(path), mode_t(S_IFREG | 0600));

    // An older file open to others is replaced by a new private one.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
    EXPECT_EQ(WriteTempFile("a.txt", "y"), path);
    EXPECT_EQ(modeOf(path), mode_t(S_IFREG | 0600));
    EXPECT_EQ(contentOf(path), "y");
}

// Whatever sits at the folder's place when it is not the user's private folder: nothing is written.
TEST_F(TempFileTest, AFolderThatIsNotTheUsersOwnIsRefused)
{
    struct Case {
        const char *name;
        // Puts an obstacle at the path where the designer's folder belongs; elsewhere is a second
        // folder for a link to point to.
        std::function<void(const QString &folder, const QString &elsewhere)> plant;
    };
    const Case cases[] = {
        {"folder open to everybody",
         [](const QString &folder, const QString &) {
             ASSERT_TRUE(QDir().mkdir(folder));
             // The mode is set by chmod because mkdir applies the process umask, which could strip
             // the very bits under test.
             ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
         }},
        {"folder open to the group",
         [](const QString &folder, const QString &) {
             ASSERT_TRUE(QDir().mkdir(folder));
             ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0770), 0);
         }},
        {"symlink to another folder",
         [](const QString &folder, const QString &elsewhere) { ASSERT_TRUE(QFile::link(elsewhere, folder)); }},
        {"plain file", [](const QString &folder, const QString &) {
             QFile f(folder);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh folders for each row keep one obstacle from hiding the next. TMPDIR changes within
        // the test, so the folder must be looked up anew on each call.
        QTemporaryDir temp, elsewhere;
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        const QString planted = temp.path() + QStringLiteral("/_Orvell-%1").arg(::geteuid());
        // The link's target is itself private, so a refusal can only come from the link and not
        // from the target's mode.
        ASSERT_EQ(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0700), 0);
        c.plant(planted, elsewhere.path());
        EXPECT_EQ(TempFolder(), QString());
        EXPECT_EQ(WriteTempFile("a.txt", "x"), QString());
        EXPECT_FALSE(QFile::exists(planted + "/a.txt"));
        // A write through the planted link would land here.
        EXPECT_FALSE(QFile::exists(elsewhere.filePath("a.txt")));
    }
}

TEST_F(TempFileTest, ALinkPlantedInTheFolderIsReplacedNotFollowed)
{
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath("victim.txt");
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    // Asking for the folder creates it, which the links planted below need.
    ASSERT_FALSE(TempFolder().isEmpty());
    const QString links[] = {victim, elsewhere.filePath("new.txt")}; // to a file, and dangling
    for (const QString &target : links) {
        SCOPED_TRACE(target.toStdString());
        // QFile::link does not overwrite, so the file written in the previous round must go first.
        // In the first round there is nothing to remove.
        QFile::remove(folder() + "/a.txt");
        ASSERT_TRUE(QFile::link(target, folder() + "/a.txt"));
        const QString path = WriteTempFile("a.txt", "written");
        ASSERT_EQ(path, folder() + "/a.txt");
        // modeOf does not follow links, so a regular file here proves that the link itself was
        // replaced.
        EXPECT_EQ(modeOf(path), mode_t(S_IFREG | 0600));
        EXPECT_EQ(contentOf(path), "written");
    }
    EXPECT_EQ(contentOf(victim), "keep");
    // Following the dangling link would have created this file.
    EXPECT_FALSE(QFile::exists(elsewhere.filePath("new.txt")));
}

TEST_F(TempFileTest, EmptyFilesAreWrittenAndRead)
{
    const QString path = WriteTempFile("empty.bin", QByteArray());
    ASSERT_FALSE(path.isEmpty());
    const std::optional<QByteArray> read = ReadWholeFile(path);
    // An empty file gives a value holding no bytes; only a failure gives no value.
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->isEmpty());
}

TEST_F(TempFileTest, NamesThatLeaveTheFolderAreRefused)
{
    // The backslash name is refused too, though on Unix a backslash is an ordinary file name
    // character.
    const QString names[] = {"../escape.txt", "sub/file.txt", "..", ".", "", "..\\escape.txt", "/etc/x"};
    for (const QString &name : names)
        EXPECT_EQ(WriteTempFile(name, "x"), QString()) << name.toStdString();
    EXPECT_FALSE(QFile::exists(root.path() + "/escape.txt"));
    // The designer's own folder may exist by now, so only plain files directly in the root are
    // looked for.
    EXPECT_TRUE(QDir(root.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(TempFileTest, AMissingTemporaryFolderIsNotCreated)
{
    qputenv("TMPDIR", (root.path() + "/missing").toLocal8Bit());
    EXPECT_EQ(WriteTempFile("a.txt", "x"), QString());
    EXPECT_FALSE(QDir(root.path() + "/missing").exists());
}

TEST(ReadWholeFile, GivesNothingForAFileThatCannotBeOpened)
{
    EXPECT_FALSE(ReadWholeFile("/nonexistent/folder/file.bin").has_value());
    QTemporaryDir dir;
    // A folder exists but cannot be read as a file, so it also gives no value.
    EXPECT_FALSE(ReadWholeFile(dir.path()).has_value());
}

TEST(WriteWholeFile, ReplacesTheFileOrLeavesItAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.dxf");
    EXPECT_TRUE(WriteWholeFile(path, "first"));
    EXPECT_TRUE(WriteWholeFile(path, "second"));
    EXPECT_EQ(contentOf(path), QByteArray("second"));
    // The target's folder must already exist; it is not created on the way.
    EXPECT_FALSE(WriteWholeFile(dir.filePath("missing/a.dxf"), "x"));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/a.dxf")));
    EXPECT_FALSE(WriteWholeFile(dir.path(), "x")) << "a folder is no file";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.dxf"}) << "no temporary file left behind";
}
