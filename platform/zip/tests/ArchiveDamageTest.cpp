/*
 * Checks that damaged, falsely sized or encrypted archives are refused with the expected Russian
 * text. Most tests build a good archive in memory, change single bytes or sizes at offsets that
 * centralDirectory finds, and search the text of the Error that follows. Some faults must show at
 * opening, which is all expectRefused does; others show at extraction, and refusal accepts either.
 */
#include "platform/zip/Archive.h"
#include "platform/zip/tests/CentralDirectory.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QtEndian>

#include <cstring>

using namespace vh::zip;
using vh::zip::test::centralDirectory;
using vh::zip::test::StoredEntry;

namespace {

const QByteArray kContent = "Заполнение: стеклопакет 4-16-4, одна камера.";

QByteArray storedArchive()
{
    Archive archive(NameCodePage::Cp866);
    // Stored without compression, so that a test can find the content in the archive byte for
    // byte. The tests count on this order: GRAPH is entry 0, DEKOR is entry 1.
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
    expectRefused("это не архив, а просто текст без оглавления", "это не ZIP-архив");
    // The end record takes the last 22 bytes; with 5 cut off, 17 remain and no complete record is
    // found.
    expectRefused(good.left(good.size() - 5), "это не ZIP-архив");

    QByteArray badDirectory = good;
    // Spoils the first byte of the first directory record's signature. The end record stays whole,
    // so the fault is met where it points.
    badDirectory[centralDirectory(good)[0].recordOffset] = 'X';
    expectRefused(badDirectory, "это не ZIP-архив");
}

TEST(ArchiveDamageTest, DamagedEntryDataIsNotExtracted)
{
    QByteArray damaged = storedArchive();
    const int at = damaged.indexOf(kContent);
    ASSERT_GE(at, 0);
    // XOR with a nonzero value is sure to change the byte, and CRC-32 detects any change within
    // one byte. The lengths stay right, so the checksum is what fails.
    damaged[at + 3] = static_cast<char>(damaged[at + 3] ^ 0x5a);

    Archive archive(damaged, NameCodePage::Cp866);
    // Damage to one entry must not stop the archive from opening or the other entry from being
    // read.
    EXPECT_EQ(archive.extract(QStringLiteral("DEKOR")), QByteArray("decor"));
    try {
        archive.extract(QStringLiteral("GRAPH"));
        FAIL() << "damaged data was extracted";
    } catch (const Error &e) {
        EXPECT_NE(std::string(e.what()).find("контрольная сумма не совпадает"), std::string::npos) << e.what();
    }
}

// The archive with the sizes of one entry rewritten in both its headers.
QByteArray withClaimedSize(QByteArray bytes, int entry, quint32 size)
{
    // The archive is taken by value, so the caller's bytes stay as they were. The uncompressed
    // size is 4 bytes at offset 24 of the directory record and at offset 22 of the local header;
    // the compressed size is left alone, so claim and data disagree.
    const StoredEntry stored = centralDirectory(bytes)[entry];
    qToLittleEndian(size, bytes.data() + stored.recordOffset + 24);
    qToLittleEndian(size, bytes.data() + stored.localHeaderOffset + 22);
    return bytes;
}

// The text of the archive error the entry gives, at opening or extraction; none when it extracts.
std::string refusal(const QByteArray &bytes, const QString &name)
{
    try {
        Archive(bytes, NameCodePage::Cp866).extract(name);
        // An empty text stands for success, so a later search for a message in it fails the test.
        return {};
    } catch (const Error &e) {
        return e.what();
    }
}

TEST(ArchiveDamageTest, ClaimedSizesBeyondTheCompressedDataAreRefused)
{
    const QByteArray good = storedArchive();
    const quint32 deflated = centralDirectory(good)[1].compressedSize;
    const std::string doesNotFit = "размер не соответствует сжатым данным";
    const std::string doesNotMatch = "размер не совпадает с оглавлением архива";
    struct Case {
        const char *what;
        QString name;
        int entry;
        quint64 size;
        std::string message;
    };
    // Deflate gives at most 258 bytes for 2 bits, that is 1032 bytes for each compressed byte. For
    // 7 compressed bytes a claim of 7225 is impossible and gets the first message, while 7224 is
    // possible and fails on comparison with the real data. The products are 64-bit, so they can't
    // wrap before the comparison of cases.
    const Case cases[] = {
        {"stored, 2 GiB claimed from a few bytes", "GRAPH", 0, 0x7ffffff0, doesNotFit},
        {"stored, one byte more than it holds", "GRAPH", 0, quint64(kContent.size()) + 1, doesNotFit},
        {"deflated, beyond what deflate can unpack", "DEKOR", 1, deflated * 1032ull + 1, doesNotFit},
        {"deflated, 4 GiB less one", "DEKOR", 1, 0xfffffffe, doesNotFit},
        {"deflated, possible but not what the data gives", "DEKOR", 1, deflated * 1032ull, doesNotMatch},
        {"stored, less than it holds", "GRAPH", 0, quint64(kContent.size()) - 1, doesNotMatch},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = refusal(withClaimedSize(good, c.entry, quint32(c.size)), c.name);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST(ArchiveDamageTest, OneArchiveGivesNoMoreThanTheOverallLimit)
{
    // Noise hardly deflates, so its entry may claim up to about 1032 times its 80 KiB: more
    // than the limit, without anyone having to pack that much.
    QByteArray noise(80 * 1024, Qt::Uninitialized);
    // A fixed seed gives the same noise on every run. The top byte is taken because the low bits
    // of such a generator repeat after short periods.
    quint32 state = 12345;
    for (char &c : noise) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    const QByteArray first(256 * 1024, 'a');
    Archive written(NameCodePage::Cp866);
    written.add(QStringLiteral("WINDATA"), first, Fastest);
    written.add(QStringLiteral("MONTAGE"), noise, Fastest);
    const QByteArray bytes = written.bytes();
    const std::string overLimit = "архив дал бы больше";

    EXPECT_NE(refusal(withClaimedSize(bytes, 1, quint32(MaxExtracted) + 1), QStringLiteral("MONTAGE")).find(overLimit),
              std::string::npos)
        << "one entry over the limit";

    // With the first entry's 262144 bytes the two claims add up to MaxExtracted + 1, though each
    // one alone is within the limit.
    const QByteArray restClaimed = withClaimedSize(bytes, 1, quint32(MaxExtracted - first.size()) + 1);
    Archive archive(restClaimed, NameCodePage::Cp866);
    // Has to run first on the same Archive: what it extracts counts towards the limit that the
    // next entry then exceeds.
    EXPECT_EQ(archive.extract(QStringLiteral("WINDATA")), first);
    try {
        archive.extract(QStringLiteral("MONTAGE"));
        FAIL() << "extracted beyond the limit";
    } catch (const Error &e) {
        EXPECT_NE(std::string(e.what()).find(overLimit), std::string::npos) << e.what();
    }
    // refusal opens a new Archive, whose count starts from nothing.
    EXPECT_NE(refusal(restClaimed, QStringLiteral("MONTAGE")).find("размер не совпадает"), std::string::npos)
        << "alone it is within the limit and fails only on its data";
}

TEST(ArchiveDamageTest, TraditionalPkwareEncryptionIsRefused)
{
    // The encryption bit is all that marks a traditionally encrypted entry.
    QByteArray marked = storedArchive();
    const StoredEntry entry = centralDirectory(marked)[1];
    // The flags lie at offset 8 of the directory record and at offset 6 of the local header. Both
    // are marked so that the headers agree.
    marked[entry.recordOffset + 8] = static_cast<char>(marked[entry.recordOffset + 8] | 1);
    marked[int(entry.localHeaderOffset) + 6] = static_cast<char>(marked[int(entry.localHeaderOffset) + 6] | 1);
    expectRefused(marked, "Зашифрованные архивы не поддерживаются (файл \"DEKOR\")");
}

TEST(ArchiveDamageTest, AesEncryptionIsRefused)
{
    if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        GTEST_SKIP() << "this libzip cannot write AES entries";

    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    // zip_close releases the archive's hold on the source. This extra reference keeps the buffer
    // alive to be read afterwards, until zip_source_free.
    zip_source_keep(target);
    zip_t *za = zip_open_from_source(target, ZIP_TRUNCATE, nullptr);
    ASSERT_NE(za, nullptr);
    // libzip reads this buffer in zip_close and does not copy it before, so it must live until
    // then.
    static const char content[] = "secret";
    zip_source_t *data = zip_source_buffer(za, content, std::strlen(content), 0);
    const zip_int64_t index = zip_file_add(za, "WINDATA", data, 0);
    ASSERT_GE(index, 0);
    ASSERT_EQ(zip_file_set_encryption(za, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, "password"), 0);
    ASSERT_EQ(zip_close(za), 0);

    // The size is known once zip_close has written the archive into the source.
    zip_stat_t stat;
    ASSERT_EQ(zip_source_stat(target, &stat), 0);
    QByteArray bytes(static_cast<int>(stat.size), Qt::Uninitialized);
    ASSERT_EQ(zip_source_open(target), 0);
    ASSERT_EQ(zip_source_read(target, bytes.data(), stat.size), static_cast<zip_int64_t>(stat.size));
    zip_source_close(target);
    zip_source_free(target);

    expectRefused(bytes, "Зашифрованные архивы не поддерживаются (файл \"WINDATA\")");
    EXPECT_THROW(Archive(bytes, NameCodePage::Cp866, "password"), Error) << "only the traditional scheme is read";
}

} // namespace
