#include "platform/win/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vh::win::IniFile;
using vh::win::IniFileError;

namespace {

// Rows written as sections "0", "1" come back in order, with Cyrillic text as Windows-1251 bytes
// and CRLF line ends; missing keys read as 0 and empty.
TEST(IniFile, WritesAndReadsBackRowsAsWindowsProfileText)
{
    IniFile ini;
    ini.writeInteger("0", "COMPON_ID", 9002);
    ini.writeString("0", "PURP", "Петли");
    ini.writeInteger("1", "DW", -15);
    ini.writeInteger("0", "COMPON_ID", 9003); // rewritten in place
    const QByteArray bytes = ini.bytes();
    EXPECT_EQ(bytes, QByteArray("[0]\r\nCOMPON_ID=9003\r\nPURP=\xCF\xE5\xF2\xEB\xE8\r\n\r\n[1]\r\nDW=-15\r\n"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("zone.bfed");
    ini.save(path);
    const IniFile read = IniFile::load(path);
    EXPECT_EQ(read.sections(), (QStringList{"0", "1"}));
    EXPECT_EQ(read.readInteger("0", "compon_id"), 9003);
    EXPECT_EQ(read.readString("0", "PURP"), "Петли");
    EXPECT_EQ(read.readInteger("1", "DW"), -15);
    EXPECT_EQ(read.readInteger("1", "DH"), 0);
    EXPECT_EQ(read.readString("1", "PURP"), "");
    EXPECT_EQ(read.readString("7", "PURP"), "");
    EXPECT_TRUE(IniFile::load(dir.filePath("missing.bfed")).sections().isEmpty());
}

// What Windows accepts of a hand-written file reads the same here.
TEST(IniFile, ReadsTheLooseFormsOfProfileText)
{
    const IniFile ini = IniFile::parse("; comment\n\n [ 0 ] \nDW = 5\nDW=6\n[1]\r\nPURP=a=b\n[0]\nDH=7\n");
    EXPECT_EQ(ini.sections(), (QStringList{"0", "1"}));
    EXPECT_EQ(ini.readInteger("0", "DW"), 5);
    EXPECT_EQ(ini.readInteger("0", "DH"), 0) << "a repeated section is not merged";
    EXPECT_EQ(ini.readString("1", "PURP"), "a=b");
}

// Damaged or foreign files are refused rather than read in part.
TEST(IniFile, RefusesWhatIsNoProfileFile)
{
    const QByteArray refused[] = {
        QByteArray("KEY=1\n[0]\n"),           // a key outside any section
        QByteArray("[0]\nno equals sign\n"),  // neither key nor section
        QByteArray("[0]\n=5\n"),              // a key without a name
        QByteArray("[0]\nDW=1\0\n", 9),       // a zero byte
        QByteArray("\x89PNG\r\n\x1a\n....."), // a picture
        QByteArray(IniFile::MaxBytes + 1, ';'),
    };
    for (const QByteArray &bytes : refused)
        EXPECT_THROW(IniFile::parse(bytes), IniFileError) << bytes.left(20).toStdString();

    const IniFile ini = IniFile::parse("[0]\nDW=12a\nDH=99999999999\n");
    EXPECT_THROW(ini.readInteger("0", "DW"), IniFileError);
    EXPECT_THROW(ini.readInteger("0", "DH"), IniFileError);

    IniFile written;
    EXPECT_THROW(written.writeString("0", "PURP", "two\r\nlines"), IniFileError);
    EXPECT_THROW(written.writeString("0", "A=B", "x"), IniFileError);
    EXPECT_TRUE(written.sections().isEmpty());
}

} // namespace
