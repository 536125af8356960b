/*
 * Table-driven check of how an archive entry name is reduced to a bare file name: the part after
 * the last slash, backslash or drive colon is kept, and nullopt is expected where no usable name
 * remains.
 */
#include "platform/zip/EntryName.h"

#include <gtest/gtest.h>

using vh::zip::safeFileName;

namespace {

struct SafeNameCase {
    QString entryName;
    // nullopt when the last part is empty, "." or "..", or the name holds a NUL.
    std::optional<QString> expected;
};

TEST(EntryNameTest, SafeFileNameNeverLeavesTheFolder)
{
    // Dots matter only as the whole last part: "..x" stays as it is, while "a/.." gives nullopt.
    const QList<SafeNameCase> cases = {
        {QStringLiteral("Чертёж.dxf"), QStringLiteral("Чертёж.dxf")},
        {QStringLiteral("UNPROJ.jpg"), QStringLiteral("UNPROJ.jpg")},
        {QStringLiteral("..x"), QStringLiteral("..x")},
        {QStringLiteral("a..b.txt"), QStringLiteral("a..b.txt")},
        {QStringLiteral("docs/plan.pdf"), QStringLiteral("plan.pdf")},
        {QStringLiteral("../x"), QStringLiteral("x")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("passwd")},
        {QStringLiteral("/etc/passwd"), QStringLiteral("passwd")},
        {QStringLiteral("..\\..\\win.ini"), QStringLiteral("win.ini")},
        {QStringLiteral("C:\\Windows\\win.ini"), QStringLiteral("win.ini")},
        {QStringLiteral("C:win.ini"), QStringLiteral("win.ini")},
        {QStringLiteral("\\\\server\\share\\f.txt"), QStringLiteral("f.txt")},
        {QString(), std::nullopt},
        {QStringLiteral("."), std::nullopt},
        {QStringLiteral(".."), std::nullopt},
        {QStringLiteral("dir/"), std::nullopt},
        {QStringLiteral("a/.."), std::nullopt},
        {QStringLiteral("C:"), std::nullopt},
        {QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"), std::nullopt},
    };
    for (const SafeNameCase &c : cases)
        EXPECT_EQ(safeFileName(c.entryName), c.expected) << c.entryName.toStdString();
}

} // namespace
