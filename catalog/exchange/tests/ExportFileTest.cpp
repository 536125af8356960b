/*
 * Checks what OpenExportWorkbook returns for a new, an existing, an old-format and a damaged file.
 * Each case either yields a book with the expected number of sheets or throws vh::xlsx::Error with
 * the expected text.
 */
#include "catalog/exchange/ExportFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ExportFile, StartsFromTheFilesOwnSheetsOrNone)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("prices.xlsx");
    vh::xlsx::Workbook saved;
    saved.addSheet("Моя таблица").setText(1, 1, "своё");
    vh::xlsx::writeWorkbook(saved, existing);
    // The name ends in .xlsx, so the refusal has to come from the content and not from the
    // extension.
    QFile damaged(dir.filePath("damaged.xlsx"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a workbook");
    damaged.close();

    struct Case {
        QString path;
        int sheets; // -1: refused
        const char *refusal;
    };
    const Case cases[] = {
        {dir.filePath("new.xlsx"), 0, ""},
        {existing, 1, ""},
        {dir.filePath("old.xls"), -1, "Формат .xls не поддерживается: сохраните книгу в формате .xlsx"},
        {dir.filePath("OLD.XLS"), -1, "Формат .xls не поддерживается: сохраните книгу в формате .xlsx"},
        {damaged.fileName(), -1, "Книга повреждена"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            const vh::xlsx::Workbook book = OpenExportWorkbook(c.path);
            // A file that should be refused but opens fails here as well, since a sheet count is
            // never -1.
            EXPECT_EQ(static_cast<int>(book.sheets.size()), c.sheets);
            if (c.sheets == 1) {
                EXPECT_EQ(book.sheets[0].find(1, 1)->text.toStdString(), "своё");
            }
        } catch (const vh::xlsx::Error &e) {
            EXPECT_EQ(c.sheets, -1) << e.what();
            // Only the beginning is compared, which leaves room for details after the fixed text.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(c.refusal))) << e.what();
        }
    }
}

} // namespace
