/*
 * Checks the Russian wording of archive errors at two levels: libzipText called directly with
 * codes or a zip_error_t, and the Error that Archive throws for a damaged entry. The last test
 * builds an archive in memory, finds the entry through centralDirectory and breaks its data. A
 * search for two Latin letters in a row shows whether a library's English text slipped through.
 */
#include "platform/zip/Archive.h"
#include "platform/zip/LibzipText.h"
#include "platform/zip/tests/CentralDirectory.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <QRegularExpression>
#include <QtEndian>

using namespace vh::zip;

namespace {

TEST(LibzipTextTest, LibzipsAndZlibsCodesReadInRussian)
{
    struct Case {
        int zipCode;
        // zlib's own code in the ZIP_ER_ZLIB rows, 0 in the others.
        int detail;
        QString text;
    } cases[] = {
        {ZIP_ER_NOZIP, 0, "это не ZIP-архив"},
        {ZIP_ER_CRC, 0, "контрольная сумма не совпадает, данные повреждены"},
        {ZIP_ER_ZLIB, Z_DATA_ERROR, "ошибка сжатия: сжатые данные повреждены"},
        {ZIP_ER_ZLIB, Z_MEM_ERROR, "ошибка сжатия: недостаточно памяти"},
        {ZIP_ER_ZLIB, 77, "ошибка сжатия: ошибка сжатия 77"},
        {ZIP_ER_WRONGPASSWD, 0, "пароль не подходит"},
        {ZIP_ER_EOF, 0, "архив оборван"},
        {99, 0, "ошибка архива 99"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zipCode);
        EXPECT_EQ(libzipText(c.zipCode, c.detail).toStdString(), c.text.toStdString());
    }

    // Every code libzip has: a wording of its own, with no English word in it.
    const QRegularExpression english(QStringLiteral("[A-Za-z]{2,}"));
    // A code without a wording would give the numbered fallback, as 99 does above.
    for (int code = ZIP_ER_OK; code <= ZIP_ER_CANCELLED; ++code) {
        const QString text = libzipText(code);
        SCOPED_TRACE(text.toStdString());
        EXPECT_NE(text, QStringLiteral("ошибка архива %1").arg(code)) << code;
        // "ZIP" would match the pattern, so it is removed first, from a copy because remove edits
        // in place.
        EXPECT_FALSE(english.match(QString(text).remove(QStringLiteral("ZIP"))).hasMatch()) << code;
    }
}

TEST(LibzipTextTest, ASystemErrorIsNamedByItsNumber)
{
    zip_error_t error;
    zip_error_init_with_code(&error, ZIP_ER_READ);
    // For a system error the init call takes the current errno, so the number is fixed here.
    error.sys_err = 5;
    EXPECT_EQ(libzipText(&error).toStdString(), "ошибка чтения (системная ошибка 5)");
    zip_error_fini(&error);
}

// Where libzip's own text ("Zlib error: ...", "CRC error") reached the user, a damaged entry now says
// in Russian what failed and why.
TEST(LibzipTextTest, ADamagedDeflatedEntryIsRefusedInRussian)
{
    Archive written(NameCodePage::Cp866);
    written.add(QStringLiteral("WINDATA"), QByteArray(4000, 'x') + "окно", Best);
    QByteArray bytes = written.bytes();
    const auto entry = test::centralDirectory(bytes)[0];
    const char *local = bytes.constData() + entry.localHeaderOffset;
    // Both lengths come from the local header, whose extra field may differ from the central
    // record's. With the 7-byte name and no extra field the data starts 37 bytes in.
    const qsizetype data = qsizetype(entry.localHeaderOffset) + 30 + qFromLittleEndian<quint16>(local + 26) +
                           qFromLittleEndian<quint16>(local + 28); // past the local header, name and extra field
    // The low three bits of 0xff mean a final block of the reserved type 3.
    bytes[data] = static_cast<char>(0xff); // no valid deflate block starts so
    try {
        Archive(bytes, NameCodePage::Cp866).extract(QStringLiteral("WINDATA"));
        FAIL() << "a damaged entry was extracted";
    } catch (const Error &e) {
        const QString text = QString::fromStdString(e.what());
        EXPECT_TRUE(text.startsWith(QStringLiteral("Файл №0 архива не извлекается: "))) << e.what();
        EXPECT_TRUE(text.contains(QStringLiteral("повреждены"))) << e.what();
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")))) << e.what();
    }
}

} // namespace
