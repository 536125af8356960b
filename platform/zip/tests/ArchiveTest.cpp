/*
 * Checks the archive class from outside: names in each code page, fixed dates, compression levels,
 * edits, refusals and encryption. Most tests build an archive from sampleEntries, take its bytes
 * and open them again in a second Archive, so that nothing is merely remembered by the first.
 * centralDirectory reads header fields without libzip, and the unzip program serves as a second
 * reader, which has to be installed for those tests. Several tests use entry positions, so the
 * order of sampleEntries matters.
 */
#include "platform/zip/Archive.h"
#include "platform/zip/RawDeflate.h"
#include "platform/zip/tests/CentralDirectory.h"

#include "platform/text/Encoding.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>

using namespace vh::zip;
using vh::zip::test::centralDirectory;
using vh::zip::test::StoredEntry;

namespace {

// Bit 11 of an entry's general purpose flags says that its name is UTF-8.
constexpr quint16 kUtf8NameFlag = 0x0800;

QByteArray compressible(int size)
{
    QByteArray data;
    while (data.size() < size)
        data += "Рама 1200x1400, створка поворотно-откидная; ";
    // Whole phrases are added until the size is reached, then the excess is cut. The cut counts
    // bytes and may split a Cyrillic letter, so the result is to be compared as bytes, not as
    // text.
    return data.left(size);
}

struct NamedEntry {
    QString name;
    QByteArray data;
};

const QList<NamedEntry> &sampleEntries()
{
    // Tests refer to these by position, such as 2 for the drawing, and take indexes 4 and -1 as
    // out of range. The second entry gives its length, since it begins with a NUL at which a plain
    // C string would end. The last one covers empty content.
    static const QList<NamedEntry> entries = {
        {QStringLiteral("WINDATA"), compressible(5000)},
        {QStringLiteral("Чертёж №1.dxf"), QByteArray("\x00\x01\x02\xff", 4)},
        {QStringLiteral("Схема окна.jpg"), compressible(300)},
        {QStringLiteral("пусто"), QByteArray()},
    };
    return entries;
}

QByteArray buildSample(NameCodePage names, int level = Fastest)
{
    Archive archive(names);
    for (const NamedEntry &e : sampleEntries())
        archive.add(e.name, e.data, level);
    return archive.bytes();
}

// Pairs a code page with a separate encoder for the expected raw bytes, and tells whether names
// outside ASCII must carry the UTF-8 flag.
struct CodePageCase {
    NameCodePage codePage;
    QByteArray (*encode)(const QString &);
    bool utf8Flag;
};

// toUtf8 is a member function, so it needs this wrapper to fit the function pointer in
// CodePageCase.
QByteArray utf8(const QString &s) { return s.toUtf8(); }

class NameCodePageTest : public testing::TestWithParam<CodePageCase> {};

TEST_P(NameCodePageTest, RoundTripKeepsNamesContentsAndRawNameBytes)
{
    const CodePageCase &c = GetParam();
    const QByteArray bytes = buildSample(c.codePage);

    const QList<StoredEntry> stored = centralDirectory(bytes);
    ASSERT_EQ(stored.size(), sampleEntries().size());
    for (int i = 0; i < stored.size(); ++i) {
        const QString &name = sampleEntries()[i].name;
        EXPECT_EQ(stored[i].rawName, c.encode(name)) << name.toStdString();
        // Latin-1 and the tested code pages agree on ASCII, so "WINDATA" gives equal bytes and
        // counts as ASCII. Cyrillic letters have no Latin-1 form and make the two differ.
        const bool nonAscii = c.encode(name) != name.toLatin1();
        // The flag is expected for UTF-8 names beyond ASCII; "WINDATA" goes without it even in a
        // UTF-8 archive.
        EXPECT_EQ((stored[i].flags & kUtf8NameFlag) != 0, c.utf8Flag && nonAscii) << name.toStdString();
    }

    Archive read(bytes, c.codePage);
    const QList<EntryInfo> entries = read.entries();
    ASSERT_EQ(entries.size(), sampleEntries().size());
    for (int i = 0; i < entries.size(); ++i) {
        const NamedEntry &expected = sampleEntries()[i];
        EXPECT_EQ(entries[i].index, i);
        EXPECT_EQ(entries[i].name, expected.name);
        EXPECT_EQ(entries[i].size, expected.data.size());
        // Names and positions must lead to the same entry, so each content is extracted both ways.
        EXPECT_EQ(read.indexOf(expected.name), i);
        EXPECT_EQ(read.extract(expected.name), expected.data);
        EXPECT_EQ(read.extract(i), expected.data);
    }
    EXPECT_EQ(read.bytes(), bytes) << "an archive read but not changed is given back as it was";
}

INSTANTIATE_TEST_SUITE_P(CodePages, NameCodePageTest,
                         testing::Values(CodePageCase{NameCodePage::Cp866, &vh::text::toCp866, false},
                                         CodePageCase{NameCodePage::Cp1251, &vh::text::toCp1251, false},
                                         CodePageCase{NameCodePage::Utf8, &utf8, true}));

TEST(ArchiveTest, EntriesCarryTheArchiveAttributeAndAFixedDateWhateverTheTimeZone)
{
    const char *oldTz = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the pointer that getenv gave. The pointer
    // itself still tells an unset TZ from an empty one.
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the new zone before the archive is built.
    tzset();
    const QByteArray utc = buildSample(NameCodePage::Cp866);
    setenv("TZ", "America/Sao_Paulo", 1); // daylight saving in January
    tzset();
    const QByteArray southern = buildSample(NameCodePage::Cp866);
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The zone belongs to the whole process, so it is put back before the checks and before other
    // tests run.
    tzset();

    EXPECT_EQ(utc, southern);
    EXPECT_EQ(utc, buildSample(NameCodePage::Cp866));
    for (const StoredEntry &e : centralDirectory(utc)) {
        // The high byte names the system the entry was made on, and 0 is DOS. It decides how the
        // external attributes are read: 0x20 is the DOS archive attribute.
        EXPECT_EQ(e.madeBy >> 8, 0) << "made on DOS";
        EXPECT_EQ(e.externalAttributes, 0x20u);
        EXPECT_EQ(e.dosTime, 0);
        // A DOS date holds the years since 1980 from bit 9, the month from bit 5 and the day
        // below. Here 0, 1 and 1 give 33, which is 1 January 1980.
        EXPECT_EQ(e.dosDate, (1 << 5) | 1);
        // Extra fields could carry further timestamps, so there must be none.
        EXPECT_EQ(e.extraLength, 0);
    }
    // The date reads back as the local time it was written as.
    for (const EntryInfo &entry : Archive(utc, NameCodePage::Cp866).entries())
        EXPECT_EQ(entry.modified, QDateTime(QDate(1980, 1, 1), QTime(0, 0))) << entry.name.toStdString();
}

TEST(ArchiveTest, StoredKeepsTheBytesAndDeflateShrinksThem)
{
    const QByteArray data = compressible(20000);
    Archive archive(NameCodePage::Cp1251);
    archive.add(QStringLiteral("stored"), data, Stored);
    archive.add(QStringLiteral("fastest"), data, Fastest);
    archive.add(QStringLiteral("best"), data, Best);
    const QByteArray bytes = archive.bytes();

    const QList<StoredEntry> stored = centralDirectory(bytes);
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0].method, 0);
    EXPECT_EQ(stored[0].compressedSize, quint32(data.size()));
    EXPECT_EQ(stored[1].method, 8);
    // For 20000 bytes of repeated text the fastest level has to give fewer than 2000.
    EXPECT_LT(stored[1].compressedSize, quint32(data.size() / 10));
    EXPECT_EQ(stored[2].method, 8);
    EXPECT_LE(stored[2].compressedSize, stored[1].compressedSize);

    const QList<EntryInfo> entries = archive.entries();
    EXPECT_EQ(entries[0].compressedSize, data.size());
    EXPECT_EQ(entries[1].compressedSize, qint64(stored[1].compressedSize));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(archive.extract(i), data);

    EXPECT_THROW(archive.add(QStringLiteral("x"), data, 10), Error);
    EXPECT_THROW(archive.add(QStringLiteral("x"), data, -1), Error);
    // A refused add must leave no entry behind in the bytes written afterwards.
    EXPECT_FALSE(Archive(archive.bytes(), NameCodePage::Cp1251).contains(QStringLiteral("x")));
}

// Entries are deflated through a stream kept from one entry to the next. Whatever came
// before, each entry gives the same bytes and Debian's unzip, a reader written apart from
// libzip and zlib's users here, checks and unpacks every one, at every level, from a few bytes
// to more than the deflate window and beyond what is deflated here.
TEST(ArchiveTest, EveryEntryDeflatesAloneWhateverCameBefore)
{
    QByteArray mixed;
    quint32 seed = 12345;
    while (mixed.size() < 300000) {
        seed = seed * 1103515245u + 12345u;
        // The top four bits are below 4 in about a quarter of the steps, which add 0 to 255 bytes
        // of repeated text; the other steps add one noise byte. Deflate thus meets both matches
        // and literals, over far more than its 32 KiB window.
        mixed += (seed >> 28) < 4 ? compressible(int(seed >> 20 & 0xff)) : QByteArray(1, char(seed >> 16));
    }
    struct Case {
        const char *name;
        QByteArray data;
    };
    // The last case is one byte over MaxOwnDeflate, a size that rawDeflate refuses, so the archive
    // has to compress it another way.
    const QList<Case> cases = {
        {"tiny", QByteArray("x")},
        {"text", compressible(5000)},
        {"mixed", mixed},
        {"beyond", compressible(int(MaxOwnDeflate) + 1)},
    };
    const auto build = [&cases](int level) {
        Archive archive(NameCodePage::Cp1251);
        for (const Case &c : cases)
            archive.add(QString::fromLatin1(c.name), c.data, level);
        return archive.bytes();
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const int level : {Fastest, 6, Best}) {
        SCOPED_TRACE(level);
        const QByteArray bytes = build(level);
        // The sum swaps Fastest and Best, and turns 6 into another level. These builds use their
        // own streams between two builds of the tested level, which must come out the same.
        EXPECT_EQ(build(Best + Fastest - level), build(Best + Fastest - level)) << "other levels in between";
        EXPECT_EQ(build(level), bytes) << "the same entries give the same bytes";
        for (const StoredEntry &entry : centralDirectory(bytes))
            EXPECT_EQ(entry.method, 8);

        const QString path = dir.filePath(QStringLiteral("level%1.zip").arg(level));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the bytes to disk before another process reads them.
        file.close();
        QProcess test;
        // -t unpacks every entry and checks its CRC without writing files; exit code 0 means that
        // no fault was found.
        test.start(QStringLiteral("unzip"), {QStringLiteral("-tqq"), path});
        ASSERT_TRUE(test.waitForFinished(30000));
        EXPECT_EQ(test.exitCode(), 0) << test.readAllStandardOutput().toStdString();
        for (const Case &c : cases) {
            QProcess unzip;
            // -p writes the bare content to standard output, so it can be compared byte for byte.
            unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QString::fromLatin1(c.name)});
            ASSERT_TRUE(unzip.waitForFinished(30000));
            EXPECT_TRUE(unzip.readAllStandardOutput() == c.data) << c.name;
            EXPECT_EQ(Archive(bytes, NameCodePage::Cp1251).extract(QString::fromLatin1(c.name)), c.data) << c.name;
        }
    }
}

TEST(ArchiveTest, EditsAnOpenedArchiveAndKeepsWorkingAfterTakingItsBytes)
{
    Archive archive(buildSample(NameCodePage::Cp866), NameCodePage::Cp866);
    archive.remove(QStringLiteral("Чертёж №1.dxf"));
    archive.replace(QStringLiteral("WINDATA"), "новые данные");
    // Taking the bytes must leave the archive open to edits. It now holds WINDATA, the drawing and
    // "пусто", at positions 0, 1 and 2.
    const QByteArray midway = archive.bytes();
    // No entry has this name yet, so replace adds one at the end, at position 3.
    archive.replace(QStringLiteral("MONTAGE"), "монтаж");
    archive.rename(QStringLiteral("Схема окна.jpg"), QStringLiteral("UNPROJ.jpg"));
    // "пусто" was at 3 in the sample and moved to 2 when the entry before it was removed. MONTAGE
    // then moves from 3 to 2, where it is read below.
    archive.remove(2); // "пусто"

    Archive read(archive.bytes(), NameCodePage::Cp866);
    QStringList names;
    for (const EntryInfo &e : read.entries())
        names << e.name;
    EXPECT_EQ(names, (QStringList{"WINDATA", "UNPROJ.jpg", "MONTAGE"}));
    EXPECT_EQ(read.extract(QStringLiteral("WINDATA")), QByteArray("новые данные"));
    EXPECT_EQ(read.extract(QStringLiteral("UNPROJ.jpg")), sampleEntries()[2].data);
    EXPECT_EQ(read.extract(2), QByteArray("монтаж"));

    // The earlier bytes are a snapshot: the later edits don't reach them.
    EXPECT_EQ(Archive(midway, NameCodePage::Cp866).count(), 3);
}

TEST(ArchiveTest, ArchiveWithoutEntriesHasNoBytesAndNoBytesOpenEmpty)
{
    Archive made(NameCodePage::Utf8);
    EXPECT_TRUE(made.bytes().isEmpty());

    // No bytes at all count as an empty archive, unlike bytes that hold something other than a
    // ZIP, which are refused.
    Archive opened(QByteArray(), NameCodePage::Utf8);
    EXPECT_EQ(opened.count(), 0);
    opened.add(QStringLiteral("a.txt"), "a");
    EXPECT_EQ(Archive(opened.bytes(), NameCodePage::Utf8).extract(0), QByteArray("a"));

    // Removing the last entry must lead back to no bytes, not to a ZIP with an empty directory.
    opened.remove(0);
    EXPECT_TRUE(opened.bytes().isEmpty());
}

TEST(ArchiveTest, MissingEntriesAndNamesInUseAreRefused)
{
    Archive archive(buildSample(NameCodePage::Cp1251), NameCodePage::Cp1251);
    EXPECT_EQ(archive.indexOf(QStringLiteral("TRANSOMS")), -1);
    EXPECT_FALSE(archive.contains(QStringLiteral("windata"))) << "names are matched exactly";
    try {
        archive.extract(QStringLiteral("TRANSOMS"));
        FAIL() << "a missing entry was extracted";
    } catch (const Error &e) {
        EXPECT_NE(std::string(e.what()).find("В архиве нет файла \"TRANSOMS\""), std::string::npos) << e.what();
    }
    // The sample has positions 0 to 3, so these two lie just outside either end.
    EXPECT_THROW(archive.extract(4), Error);
    EXPECT_THROW(archive.extract(-1), Error);
    EXPECT_THROW(archive.remove(QStringLiteral("TRANSOMS")), Error);
    EXPECT_THROW(archive.rename(QStringLiteral("TRANSOMS"), QStringLiteral("X")), Error);
    try {
        archive.add(QStringLiteral("Схема окна.jpg"), "другая");
        FAIL() << "a second entry of the same name was added";
    } catch (const Error &e) {
        EXPECT_NE(std::string(e.what()).find("файл с таким именем уже есть"), std::string::npos) << e.what();
    }
    EXPECT_THROW(archive.rename(QStringLiteral("WINDATA"), QStringLiteral("пусто")), Error);
    // After all the refused calls the entry still has its first content, not the one that the
    // second add offered.
    EXPECT_EQ(Archive(archive.bytes(), NameCodePage::Cp1251).extract(QStringLiteral("Схема окна.jpg")),
              sampleEntries()[2].data);
}

TEST(ArchiveTest, ArchiveHoldingTwoEntriesOfOneNameOpensAndFindsTheFirst)
{
    Archive made(NameCodePage::Cp866);
    made.add(QStringLiteral("план.pdf"), "first");
    made.add(QStringLiteral("плаН.pdf"), "second");
    QByteArray bytes = made.bytes();
    // Older archives may hold one name twice; make the second name equal the first.
    const StoredEntry second = centralDirectory(bytes)[1];
    // In CP866 each letter is one byte, so the letter's position is also its byte offset and the
    // name keeps its length.
    const int letter = 3; // "Н", the letter that differs
    const char lower = vh::text::toCp866(QStringLiteral("н"))[0];
    // The name follows 46 fixed bytes in the directory record and 30 in the local header. Both
    // copies change, so the headers still agree; the CRC covers the content alone and stays valid.
    bytes[second.recordOffset + 46 + letter] = lower;
    bytes[int(second.localHeaderOffset) + 30 + letter] = lower;

    Archive read(bytes, NameCodePage::Cp866);
    ASSERT_EQ(read.count(), 2);
    EXPECT_EQ(read.entries()[1].name, QStringLiteral("план.pdf"));
    EXPECT_EQ(read.extract(QStringLiteral("план.pdf")), QByteArray("first"));
    // By name the first entry is found, so the second is reached by its position.
    EXPECT_EQ(read.extract(1), QByteArray("second"));
}

} // namespace

namespace {

const QByteArray kPassword = "qmelwo47261850374128unxe";

QByteArray encryptedSample()
{
    // The password is given once, to the constructor, and applies to each entry added after that.
    Archive archive(NameCodePage::Cp866, kPassword);
    for (const NamedEntry &e : sampleEntries())
        archive.add(e.name, e.data, Fastest);
    return archive.bytes();
}

} // namespace

TEST(ArchiveTest, PasswordEncryptsEveryEntryAndReadsThemBack)
{
    const QByteArray bytes = encryptedSample();
    // Bit 0 of the flags marks an encrypted entry. The empty entry must carry it too.
    for (const StoredEntry &entry : centralDirectory(bytes))
        EXPECT_TRUE(entry.flags & 1) << "entry not marked encrypted";
    EXPECT_EQ(bytes.indexOf(compressible(300).left(40)), -1) << "plain text left in the archive";

    Archive read(bytes, NameCodePage::Cp866, kPassword);
    ASSERT_EQ(read.count(), sampleEntries().size());
    for (const NamedEntry &e : sampleEntries())
        EXPECT_EQ(read.extract(e.name), e.data) << e.name.toStdString();
}

TEST(ArchiveTest, EncryptedArchiveWithoutOrWithAnotherPasswordIsRefused)
{
    const QByteArray bytes = encryptedSample();
    // Without a password the opening itself fails. With another one the archive opens, and the
    // fault shows when an entry is extracted.
    EXPECT_THROW(Archive(bytes, NameCodePage::Cp866), Error);
    Archive wrong(bytes, NameCodePage::Cp866, "qmelwo47261850374128unxf");
    EXPECT_THROW(wrong.extract(QStringLiteral("WINDATA")), Error);
}

// Debian's unzip is a reader written apart from libzip: it must take the names and the password.
TEST(ArchiveTest, EncryptedArchiveIsReadByUnzipWithThePassword)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("package.zip"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encryptedSample());
    file.close();

    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-P"), QString::fromLatin1(kPassword), QStringLiteral("-p"),
                                          path, QStringLiteral("WINDATA")});
    ASSERT_TRUE(unzip.waitForFinished(10000)) << "unzip did not run (scripts/install-deps.sh installs it)";
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().toStdString();
    EXPECT_EQ(unzip.readAllStandardOutput(), compressible(5000));

    // Every entry, the Cyrillic names and the empty one included, decrypts and passes its check.
    QProcess test;
    test.start(QStringLiteral("unzip"), {QStringLiteral("-tqq"), QStringLiteral("-P"), QString::fromLatin1(kPassword), path});
    ASSERT_TRUE(test.waitForFinished(10000));
    EXPECT_EQ(test.exitCode(), 0) << test.readAllStandardOutput().toStdString();
}
