/*
 * Checks the packet writer and reader against one packet spelled out by hand. fillSample builds
 * two rows and samplePacket holds the same rows as bytes, so the two must change together. The
 * damage test patches that packet at fixed offsets, which move when a column or a value of the
 * first row changes its width. The last test overwrites random bytes of it and accepts either a
 * load or a FormatError.
 */
#include "platform/binary/BinaryIO.h"
#include "platform/dataset/ClientDataPacket.h"
#include "platform/dataset/MemDataSet.h"

#include <gtest/gtest.h>

#include <random>

using namespace vh::db;
using vh::bin::FormatError;

namespace {

// A column of each type the packets carry.
void defineColumns(MemDataSet &ds)
{
    ds.addFieldDef(FieldDef{QStringLiteral("S"), FieldType::SmallInt, 0, 0, true});
    ds.addFieldDef(QStringLiteral("I"), FieldType::Integer);
    ds.addFieldDef(QStringLiteral("B"), FieldType::BigInt);
    // Eight bytes of storage and scale 2; in the packet this column becomes a 34-byte BCD with a
    // WIDTH of 18 (0x12) and DECIMALS of 2.
    ds.addFieldDef(FieldDef{QStringLiteral("N"), FieldType::Numeric, 8, 2, false});
    ds.addFieldDef(QStringLiteral("D"), FieldType::Double);
    ds.addFieldDef(QStringLiteral("C"), FieldType::VarChar, 10);
    ds.addFieldDef(QStringLiteral("DT"), FieldType::Date);
    ds.addFieldDef(QStringLiteral("T"), FieldType::Time);
    ds.addFieldDef(QStringLiteral("TS"), FieldType::Timestamp);
    ds.addFieldDef(QStringLiteral("M"), FieldType::Blob);
    ds.createDataSet();
}

// Values go to the fields by position, and a default Value() stands for NULL.
void appendRow(MemDataSet &ds, const std::vector<Value> &values)
{
    ds.append();
    for (size_t i = 0; i < values.size(); ++i)
        ds.field(static_cast<int>(i)).setValue(values[i]);
    ds.post();
}

// As milliseconds since midnight this is 49530250, or 0x02F3C58A, stored low byte first as
// 8AC5F302.
const QTime kTime(13, 45, 30, 250);
const QDate kDate(2026, 12, 14);

void fillSample(MemDataSet &ds)
{
    defineColumns(ds);
    appendRow(ds, {Value(-2), Value(100000), Value(qint64(5000000000)), Value::scaled(1234567, 2), Value(0.5),
                   Value(QStringLiteral("Окно")), Value(kDate), Value(kTime), Value(QDateTime(kDate, kTime)),
                   Value(QByteArray("\x00\xff", 2))});
    // The edge cases: a NULL, an empty text and an empty blob that are not NULL, the first day,
    // midnight, and a numeric whose digits start with zeros.
    appendRow(ds, {Value(7), Value(), Value(qint64(-1)), Value::scaled(-5, 2), Value(-2.25), Value(QStringLiteral("")),
                   Value(QDate(1, 1, 1)), Value(QTime(0, 0)), Value(QDateTime(QDate(1, 1, 1), QTime(0, 0))),
                   Value(QByteArray("", 0))});
}

// The packet of fillSample, byte by byte.
QByteArray samplePacket()
{
    QByteArray p = QByteArray::fromHex(
        "96 19 E0 BD  01000000  12000000  0A00  02000000  03000000  0000"
        "01 53  0200 0100 0400 0000"                                  // S smallint, required
        "01 49  0400 0100 0000 0000"                                  // I integer
        "01 42  0800 0100 0000 0000"                                  // B bigint
        "01 4E  2200 0500 0000 0200"                                  // N numeric(18,2)
        "  05 5749445448 0200 0200 1200  08 444543494D414C53 0200 0200 0200"
        "01 44  0800 0400 0000 0000"                                  // D double
        "01 43  0100 4900 0000 0100  05 5749445448 0200 0200 0A00"   // C varchar(10)
        "02 4454 0400 0600 0000 0000"                                 // DT date
        "01 54  0400 0700 0000 0000"                                  // T time
        "02 5453 0800 0800 0000 0000"                                 // TS timestamp
        "01 4D  0400 4B00 0000 0100  07 53554254595045 0600 0900 42696E617279" // M blob
        "0000");                                                      // no dataset properties
    // Bytes 22 and 23 hold the offset of the first row, low byte first. They can be filled only
    // here, when the descriptors are complete and no row has been added.
    p[22] = static_cast<char>(p.size());
    p[23] = static_cast<char>(p.size() >> 8);
    p += QByteArray::fromHex(
        "00 000000  FEFF  A0860100  00F2052A01000000"
        "  0702 12345670 00000000000000000000000000000000000000000000000000000000"
        "  000000000000E03F  04 CEEAEDEE  7C4A0B00  8AC5F302  00C52A10C612CD42  02000000 00FF"
        "00 040000  0700  FFFFFFFFFFFFFFFF"
        "  0382 0050 000000000000000000000000000000000000000000000000000000000000"
        "  00000000000002C0  00  01000000  00000000  0000000070999441  00000000");
    return p;
}

TEST(ClientDataPacketTest, WritesTheGoldenBytesOfEveryColumnTypeAndReadsThemBack)
{
    MemDataSet source;
    fillSample(source);
    const QByteArray packet = ClientDataPacket::save(source);
    // Compared as spaced hex so that a failure shows which bytes differ.
    EXPECT_EQ(packet.toHex(' ').toStdString(), samplePacket().toHex(' ').toStdString());

    MemDataSet read;
    // Loads the hand-written bytes and not the writer's output, so an error made alike by writer
    // and reader cannot cancel out.
    ClientDataPacket::load(samplePacket(), read);
    read.open();
    ASSERT_EQ(read.recordCount(), 2);
    ASSERT_EQ(read.fieldCount(), 10);
    EXPECT_TRUE(read.field(0).required());
    EXPECT_EQ(read.field(3).scale(), 2);
    EXPECT_EQ(read.field(5).size(), 10);
    source.first();
    read.first();
    for (int row = 0; row < 2; ++row, source.next(), read.next())
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(read.field(i).dataType(), source.field(i).dataType()) << i;
            EXPECT_EQ(read.field(i).value(), source.field(i).value()) << "row " << row << " field " << i;
        }
    read.first();
    read.next();
    // The NULL comes from the row's bits, the empty text from a length byte of 0; the reader has
    // to keep them apart.
    EXPECT_TRUE(read.field(1).isNull());
    EXPECT_FALSE(read.field(5).isNull()) << "an empty text is not a NULL";
}

TEST(ClientDataPacketTest, DamagedPacketsAreRefusedWithOneErrorAndChangeNothing)
{
    const QByteArray good = samplePacket();
    // The casts matter because a plain char of 0x80 or more can be negative and would spoil the
    // sum. Within the first row the status is at 0, the field bits at 1, the BCD at 18 with its
    // digits from 20, the text length at 60, the day at 65 and the time at 69.
    const int rowsAt = static_cast<uint8_t>(good[22]) | static_cast<uint8_t>(good[23]) << 8;
    // Overwrites as many bytes as it is given, so the packet keeps its length and later offsets
    // stay valid.
    auto patched = [&](int at, const QByteArray &bytes) { return QByteArray(good).replace(at, bytes.size(), bytes); };
    const struct {
        const char *what;
        QByteArray packet;
    } cases[] = {
        {"empty", QByteArray()},
        {"another signature", patched(0, "VHMD")},
        {"cut in the header", good.left(30)},
        {"cut in a row", good.left(good.size() - 3)},
        {"a byte too many", good + '\0'},
        {"field count beyond the bytes", patched(12, QByteArray::fromHex("FFFF"))},
        {"record count beyond the bytes", patched(14, QByteArray::fromHex("FFFFFF7F"))},
        {"negative record count", patched(14, QByteArray::fromHex("FFFFFFFF"))},
        {"header size inside the fields", patched(22, QByteArray::fromHex("1000"))},
        {"header size past the end", patched(22, QByteArray::fromHex("FFFF"))},
        {"unknown field type", patched(28, QByteArray::fromHex("0F00"))},
        {"integer of three bytes", patched(26, QByteArray::fromHex("0300"))},
        {"status bits 3", patched(rowsAt + 1, QByteArray::fromHex("03"))},
        {"BCD digit above 9", patched(rowsAt + 20, QByteArray::fromHex("FA"))},
        {"BCD of 70 digits", patched(rowsAt + 18, QByteArray::fromHex("46"))},
        {"text longer than the packet", patched(rowsAt + 60, QByteArray::fromHex("FF"))},
        {"day 0", patched(rowsAt + 65, QByteArray::fromHex("00000000"))},
        {"time of a whole day", patched(rowsAt + 69, QByteArray::fromHex("005C2605"))},
    };
    for (const auto &c : cases) {
        MemDataSet target;
        // The target's one field and one row differ from the packet's ten and two, so a partial
        // load would show in the counts below.
        target.addFieldDef(QStringLiteral("KEEP"), FieldType::Integer);
        target.createDataSet();
        appendRow(target, {Value(1)});
        try {
            ClientDataPacket::load(c.packet, target);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const FormatError &e) {
            // The fixed opening of the message is 23 characters long; the detail after it may vary
            // by case.
            EXPECT_EQ(QString::fromUtf8(e.what()).left(23), QStringLiteral("Пакет данных повреждён:")) << c.what;
        }
        EXPECT_EQ(target.fieldCount(), 1) << c.what;
        EXPECT_EQ(target.recordCount(), 1) << c.what;
    }
}

TEST(ClientDataPacketTest, RandomBytesNeverCrash)
{
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 random(42);
    const QByteArray good = samplePacket();
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = good;
        // Rounds take one to four overwrites in turn; a draw may hit the same place twice or write
        // the byte already there.
        for (int flips = 1 + round % 4; flips > 0; --flips)
            bytes[static_cast<int>(random() % bytes.size())] = static_cast<char>(random());
        MemDataSet target;
        // Both outcomes pass, since some damage still leaves a readable packet. Only FormatError
        // is caught, so an exception of another type fails the test.
        try {
            ClientDataPacket::load(bytes, target);
        } catch (const FormatError &) {
        }
    }
}

} // namespace
