#include "platform/zip/Archive.h"
#include "platform/zip/tests/CentralDirectory.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>

using namespace vh::zip;
using vh::zip::test::centralDirectory;
using vh::zip::test::StoredEntry;

namespace {

const QByteArray kContent = "Заполнение: стеклопакет 4-16-4, одна камера.";

QByteArray storedArchive()
{
    Archive archive(NameCodePage::Cp866);
    archive.add(QStringLiteral("GRAPH"), kContent, Stored);
    archive.add(QStringLiteral("DEKOR"), "decor", Fastest);
    return archive.bytes();
}

void expectRefused(const QByteArray &bytes, const char *messagePart)
{
    try {
        Archive archive(bytes, NameCodePage::Cp866);
        FAIL() << "opened, expected: " << messagePart;
    } catch (const Error &e) {
        EXPECT_NE(std::string(e.what()).find(messagePart), std::string::npos) << e.what();
    }
}

TEST(ArchiveDamageTest, DamagedArchivesAreRefusedWithLibzipsMessage)
{
    const QByteArray good = storedArchive();
    expectRefused("это не архив, а просто текст без оглавления", "Not a zip archive");
    expectRefused(good.left(good.size() - 5), "Not a zip archive");

    QByteArray badDirectory = good;
    badDirectory[centralDirectory(good)[0].recordOffset] = 'X';
    expectRefused(badDirectory, "Not a zip archive");
}

TEST(ArchiveDamageTest, DamagedEntryDataIsNotExtracted)
{
    QByteArray damaged = storedArchive();
    const int at = damaged.indexOf(kContent);
    ASSERT_GE(at, 0);
    damaged[at + 3] = static_cast<char>(damaged[at + 3] ^ 0x5a);

    Archive archive(damaged, NameCodePage::Cp866);
    EXPECT_EQ(archive.extract(QStringLiteral("DEKOR")), QByteArray("decor"));
    try {
        archive.extract(QStringLiteral("GRAPH"));
        FAIL() << "damaged data was extracted";
    } catch (const Error &e) {
        EXPECT_NE(std::string(e.what()).find("CRC error"), std::string::npos) << e.what();
    }
}

TEST(ArchiveDamageTest, TraditionalPkwareEncryptionIsRefused)
{
    // The encryption bit is all that marks a traditionally encrypted entry.
    QByteArray marked = storedArchive();
    const StoredEntry entry = centralDirectory(marked)[1];
    marked[entry.recordOffset + 8] = static_cast<char>(marked[entry.recordOffset + 8] | 1);
    marked[int(entry.localHeaderOffset) + 6] = static_cast<char>(marked[int(entry.localHeaderOffset) + 6] | 1);
    expectRefused(marked, "Encrypted archives are not supported (entry \"DEKOR\")");
}

TEST(ArchiveDamageTest, AesEncryptionIsRefused)
{
    if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        GTEST_SKIP() << "this libzip cannot write AES entries";

    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_source_keep(target);
    zip_t *za = zip_open_from_source(target, ZIP_TRUNCATE, nullptr);
    ASSERT_NE(za, nullptr);
    static const char content[] = "secret";
    zip_source_t *data = zip_source_buffer(za, content, std::strlen(content), 0);
    const zip_int64_t index = zip_file_add(za, "WINDATA", data, 0);
    ASSERT_GE(index, 0);
    ASSERT_EQ(zip_file_set_encryption(za, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, "password"), 0);
    ASSERT_EQ(zip_close(za), 0);

    zip_stat_t stat;
    ASSERT_EQ(zip_source_stat(target, &stat), 0);
    QByteArray bytes(static_cast<int>(stat.size), Qt::Uninitialized);
    ASSERT_EQ(zip_source_open(target), 0);
    ASSERT_EQ(zip_source_read(target, bytes.data(), stat.size), static_cast<zip_int64_t>(stat.size));
    zip_source_close(target);
    zip_source_free(target);

    expectRefused(bytes, "Encrypted archives are not supported (entry \"WINDATA\")");
}

} // namespace
