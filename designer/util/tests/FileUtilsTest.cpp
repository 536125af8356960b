#include "designer/util/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The user's temporary folder is pointed at a fresh folder for each test.
class TempFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", root.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("TMPDIR", saved); }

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
    const QByteArray data("\x00\x01\xff\r\n", 5);
    const QString path = WriteTempFile("Чертёж 1.dwg", data);
    EXPECT_EQ(path, root.path() + "/_Orvell/Чертёж 1.dwg");
    EXPECT_EQ(contentOf(path), data);

    // A second write replaces the file.
    EXPECT_EQ(WriteTempFile("Чертёж 1.dwg", "ab"), path);
    EXPECT_EQ(contentOf(path), "ab");

    const std::optional<QByteArray> read = ReadWholeFile(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, "ab");
}

TEST_F(TempFileTest, EmptyFilesAreWrittenAndRead)
{
    const QString path = WriteTempFile("empty.bin", QByteArray());
    ASSERT_FALSE(path.isEmpty());
    const std::optional<QByteArray> read = ReadWholeFile(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->isEmpty());
}

TEST_F(TempFileTest, NamesThatLeaveTheFolderAreRefused)
{
    const QString names[] = {"../escape.txt", "sub/file.txt", "..", ".", "", "..\\escape.txt", "/etc/x"};
    for (const QString &name : names)
        EXPECT_EQ(WriteTempFile(name, "x"), QString()) << name.toStdString();
    EXPECT_FALSE(QFile::exists(root.path() + "/escape.txt"));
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
    EXPECT_FALSE(ReadWholeFile(dir.path()).has_value());
}
