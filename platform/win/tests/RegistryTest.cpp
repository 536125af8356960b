/*
 * Runs Registry against an INI file in a temporary directory, which the fixture names through an
 * environment variable. The tests either write that file by hand and read it through a Registry,
 * or write through one object and read with another. Writing needs a key opened through OpenKey
 * and not yet closed; a key opened read-only refuses it. Errors in values and writes arrive as
 * RegistryError, while a key that cannot be opened is reported by a false result.
 */
#include "platform/win/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using vh::win::Registry;
using vh::win::RegistryError;

namespace {
const QString DealerKey = QStringLiteral("\\SOFTWARE\\Orvell\\Dealer");

// Each test gets a new directory and so starts without a registry file. The variable belongs to
// the whole process, so it is unset before the directory goes away; otherwise later code would be
// sent to a path that no longer exists.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        useFile(dir.filePath(QStringLiteral("registry.ini")));
    }
    void TearDown() override { qunsetenv("ORV_REGISTRY_FILE"); }

    void useFile(const QString &path) { qputenv("ORV_REGISTRY_FILE", QFile::encodeName(path)); }
    // Asks Registry for the path, so the text lands where the code under test looks. The file
    // closes on return, which flushes the text before a Registry reads it.
    void writeFile(const QByteArray &text)
    {
        QFile f(Registry::FilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir dir;
};
} // namespace

TEST_F(RegistryTest, ReadsTheKeysAnInstallerWrites)
{
    // The first part of a key path is the INI section, and the rest is joined to the value name:
    // Server in \SOFTWARE\Orvell\Dealer is the entry Orvell\Dealer\Server under [SOFTWARE].
    writeFile("[SOFTWARE]\n"
              "Orvell\\Dealer\\Server=srv1\n"
              "Orvell\\Dealer\\DataBase=/data/orders.fdb\n"
              "Orvell\\Dealer\\ConstrPath=/opt/Оконщик\n"
              "Orvell\\DBPath=/prices/\n");
    Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(DealerKey));
    EXPECT_EQ(reg.CurrentPath(), DealerKey);
    EXPECT_EQ(reg.ReadString(QStringLiteral("Server")) + ':' + reg.ReadString(QStringLiteral("DataBase")),
              QStringLiteral("srv1:/data/orders.fdb"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("ConstrPath")), QStringLiteral("/opt/Оконщик"));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("ZariviVazPropPath")));
    // A missing string reads as empty, whereas ReadInteger and ReadBinaryData throw for a missing
    // value.
    EXPECT_EQ(reg.ReadString(QStringLiteral("ZariviVazPropPath")), QString());

    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Orvell")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("DBPath")), QStringLiteral("/prices/"));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Dealer"), false)); // relative to the open key
    EXPECT_EQ(reg.ReadString(QStringLiteral("Server")), QStringLiteral("srv1"));
}

TEST_F(RegistryTest, MissingKeyOpensOnlyWhenItMayBeCreated)
{
    const QString printKey = QStringLiteral("\\SOFTWARE\\Orvell\\PrintOptions");
    Registry reg; // no file at all yet
    EXPECT_FALSE(reg.KeyExists(DealerKey));
    EXPECT_FALSE(reg.OpenKeyReadOnly(DealerKey));
    EXPECT_FALSE(reg.OpenKey(printKey, false));
    // Failed opens leave no key current.
    EXPECT_EQ(reg.CurrentPath(), QString());
    ASSERT_TRUE(reg.OpenKey(printKey, true));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Options")));
    reg.WriteBinaryData(QStringLiteral("Options"), QByteArray(84, '\0'));
    EXPECT_TRUE(Registry().KeyExists(printKey));
    // The parent exists too, although only the deeper key was given a value.
    EXPECT_TRUE(Registry().KeyExists(QStringLiteral("\\SOFTWARE\\Orvell")));
}

TEST_F(RegistryTest, WrittenValuesReachTheFileWithTheirTypes)
{
    // Six bytes and 78 zeros make 84. The zeros inside and at the end must come back, so the value
    // cannot be handled as zero-terminated text.
    const QByteArray options = QByteArray::fromHex("0100000000ff") + QByteArray(78, '\0');
    {
        Registry reg;
        ASSERT_TRUE(reg.OpenKey(DealerKey, true));
        reg.WriteString(QStringLiteral("Security"), QStringLiteral("srv1:security.fdb"));
        reg.WriteInteger(QStringLiteral("Count"), -7);
        reg.WriteBinaryData(QStringLiteral("Options"), options);
    }
    Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(DealerKey));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Security")), QStringLiteral("srv1:security.fdb"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Count")), -7);
    EXPECT_EQ(reg.ReadBinaryData(QStringLiteral("Options")), options);
}

TEST_F(RegistryTest, ValueOfAnotherTypeOrMissingIsAnError)
{
    writeFile("[SOFTWARE]\n"
              "Orvell\\Text=abc\n"
              "Orvell\\Number=12\n"
              "Orvell\\Bytes=@ByteArray(\\x1\\0)\n");
    Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Orvell")));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Number")), 12);
    EXPECT_EQ(reg.ReadBinaryData(QStringLiteral("Bytes")), QByteArray("\x01\x00", 2));

    // Each call waits in a lambda so that it runs inside EXPECT_THROW and a failure can name its
    // index.
    const std::vector<std::function<void()>> refused = {
        [&] { reg.ReadInteger(QStringLiteral("Missing")); },
        [&] { reg.ReadInteger(QStringLiteral("Text")); },
        [&] { reg.ReadInteger(QStringLiteral("Bytes")); },
        [&] { reg.ReadBinaryData(QStringLiteral("Missing")); },
        [&] { reg.ReadBinaryData(QStringLiteral("Text")); },
        [&] { reg.ReadString(QStringLiteral("Bytes")); },
    };
    for (size_t i = 0; i < refused.size(); ++i)
        EXPECT_THROW(refused[i](), RegistryError) << "case " << i;
}

TEST_F(RegistryTest, WritesNeedAKeyOpenForWriting)
{
    writeFile("[SOFTWARE]\nOrvell\\Dealer\\Server=srv1\n");
    Registry reg;
    EXPECT_THROW(reg.WriteString(QStringLiteral("Server"), QStringLiteral("x")), RegistryError);
    ASSERT_TRUE(reg.OpenKeyReadOnly(DealerKey));
    EXPECT_THROW(reg.WriteString(QStringLiteral("Server"), QStringLiteral("x")), RegistryError);
    // This open allows writing, so the refusal that follows comes from CloseKey alone and not from
    // a read-only key.
    ASSERT_TRUE(reg.OpenKey(DealerKey, false));
    reg.CloseKey();
    EXPECT_THROW(reg.WriteString(QStringLiteral("Server"), QStringLiteral("x")), RegistryError);
    Registry check;
    ASSERT_TRUE(check.OpenKeyReadOnly(DealerKey));
    EXPECT_EQ(check.ReadString(QStringLiteral("Server")), QStringLiteral("srv1"));
}

TEST_F(RegistryTest, ValueNameCannotReachAnotherKey)
{
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\Orvell"), true));
    // Both separators stay part of the value name: the values read back under the same names, yet
    // no key Dealer comes into being. Otherwise a value name could overwrite values of a subkey.
    reg.WriteString(QStringLiteral("Dealer\\Server"), QStringLiteral("a"));
    reg.WriteString(QStringLiteral("Dealer/DataBase"), QStringLiteral("b"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Dealer\\Server")), QStringLiteral("a"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Dealer/DataBase")), QStringLiteral("b"));
    EXPECT_FALSE(reg.KeyExists(DealerKey));
}

TEST_F(RegistryTest, UnwritableFileIsAnError)
{
    const QString blocker = dir.filePath(QStringLiteral("plain-file"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // A plain file stands where a directory is needed, so the registry file cannot be created even
    // by root, whom permission bits would not stop. Opening the key still succeeds; the error
    // shows at the write.
    useFile(blocker + QStringLiteral("/registry.ini"));
    Registry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\Orvell"), true));
    EXPECT_THROW(reg.WriteString(QStringLiteral("DBPath"), QStringLiteral("/prices/")), RegistryError);
}
