#include "platform/binary/BinaryIO.h"
#include "platform/dataset/ClientDataSetPacket.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/dataset/PacketBcd.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <optional>
#include <random>

using namespace vh::db;
using vh::bin::FormatError;

namespace {

// A packet written descriptor by descriptor, as the Windows programs write one.
struct Packet {
    vh::bin::BinaryWriter out;
    int headerSizeAt = 22;

    explicit Packet(uint16_t fields)
    {
        out.bytes("\x96\x19\xE0\xBD", 4);
        out.i32(1);
        out.i32(18);
        out.u16(fields);
        out.i32(0);
        out.i32(3);
        out.u16(0);
    }
    Packet &name(const char *n)
    {
        out.u8(static_cast<uint8_t>(qstrlen(n)));
        out.bytes(n, static_cast<int>(qstrlen(n)));
        return *this;
    }
    Packet &field(const char *n, uint16_t size, uint16_t type, uint16_t properties = 0)
    {
        name(n);
        out.u16(size);
        out.u16(type);
        out.u16(0);
        out.u16(properties);
        return *this;
    }
    // Ends the descriptors (no dataset properties) and notes where the records start.
    Packet &records()
    {
        out.u16(0);
        return header(out.size());
    }
    Packet &header(int size)
    {
        QByteArray &b = const_cast<QByteArray &>(out.buffer());
        b[headerSizeAt] = static_cast<char>(size & 0xFF);
        b[headerSizeAt + 1] = static_cast<char>((size >> 8) & 0xFF);
        return *this;
    }
    QByteArray bytes() const { return out.buffer(); }
};

// Every kind the installation and the dealer packages hold, and the auto-increment key.
void defineAll(MemDataSet &ds)
{
    ds.addFieldDef("LOC_ID", FieldType::Integer);
    ds.addFieldDef("SMALL", FieldType::SmallInt);
    ds.addFieldDef("BIG", FieldType::BigInt);
    ds.addFieldDef("USE", FieldType::Boolean);
    FieldDef money{QStringLiteral("COST"), FieldType::Numeric, 8, 4};
    ds.addFieldDef(money);
    ds.addFieldDef("RATE", FieldType::Double);
    ds.addFieldDef("DAY", FieldType::Date);
    ds.addFieldDef("AT", FieldType::Time);
    ds.addFieldDef("STAMP", FieldType::Timestamp);
    ds.addFieldDef("DESCR", FieldType::VarChar, 256);
    ds.addFieldDef("CODE", FieldType::VarChar, 4);
    ds.addFieldDef("PIC", FieldType::Blob);
    ds.addFieldDef("NOTE", FieldType::TextBlob);
    ds.createDataSet();
}

void appendRow(MemDataSet &ds, const std::vector<Value> &values)
{
    ds.append();
    for (size_t i = 0; i < values.size(); ++i)
        ds.field(static_cast<int>(i)).setValue(values[i]);
    ds.post();
}

const QTime kTime(13, 45, 30, 250);
const QDate kDate(2026, 12, 14);

// A column of each type the dealer packages carry, two rows: the second with a NULL, an empty
// text, an empty blob and the first day of the format.
void fillSample(MemDataSet &ds)
{
    ds.addFieldDef(FieldDef{QStringLiteral("S"), FieldType::SmallInt, 0, 0, true});
    ds.addFieldDef(QStringLiteral("I"), FieldType::Integer);
    ds.addFieldDef(QStringLiteral("B"), FieldType::BigInt);
    ds.addFieldDef(FieldDef{QStringLiteral("N"), FieldType::Numeric, 8, 2, false});
    ds.addFieldDef(QStringLiteral("D"), FieldType::Double);
    ds.addFieldDef(QStringLiteral("C"), FieldType::VarChar, 10);
    ds.addFieldDef(QStringLiteral("DT"), FieldType::Date);
    ds.addFieldDef(QStringLiteral("T"), FieldType::Time);
    ds.addFieldDef(QStringLiteral("TS"), FieldType::Timestamp);
    ds.addFieldDef(QStringLiteral("M"), FieldType::Blob);
    ds.createDataSet();
    appendRow(ds, {Value(-2), Value(100000), Value(qint64(5000000000)), Value::scaled(1234567, 2), Value(0.5),
                   Value(QStringLiteral("Окно")), Value(kDate), Value(kTime), Value(QDateTime(kDate, kTime)),
                   Value(QByteArray("\x00\xff", 2))});
    appendRow(ds, {Value(7), Value(), Value(qint64(-1)), Value::scaled(-5, 2), Value(-2.25), Value(QStringLiteral("")),
                   Value(QDate(1, 1, 1)), Value(QTime(0, 0)), Value(QDateTime(QDate(1, 1, 1), QTime(0, 0))),
                   Value(QByteArray("", 0))});
}

// The packet of fillSample, byte by byte.
QByteArray samplePacket()
{
    QByteArray p = QByteArray::fromHex(
        "96 19 E0 BD  01000000  18000000  0A00  02000000  03000000  0000"
        "01 53  0200 0100 0400 0000"                                  // S smallint, required
        "01 49  0400 0100 0000 0000"                                  // I integer
        "01 42  0800 0100 0000 0000"                                  // B bigint
        "01 4E  2200 0500 0000 0200  05 5749445448 0200 0200 1200"   // N numeric(18,2) as BCD
        "  08 444543494D414C53 0200 0200 0200"
        "01 44  0800 0400 0000 0000"                                  // D double
        "01 43  0100 4900 0000 0100  05 5749445448 0200 0200 0A00"   // C varchar(10)
        "02 4454 0400 0600 0000 0000"                                 // DT date
        "01 54  0400 0700 0000 0000"                                  // T time
        "02 5453 0800 0800 0000 0000"                                 // TS timestamp
        "01 4D  0400 4B00 0000 0100  07 53554254595045 0100 4900 06 42696E617279" // M blob
        "0000");                                                      // no dataset properties
    p[22] = static_cast<char>(p.size());
    p[23] = static_cast<char>(p.size() >> 8);
    p += QByteArray::fromHex(
        "00 000000  FEFF  A0860100  00F2052A01000000"
        "  1202 000000000001234567 0000000000000000000000000000000000000000000000"
        "  000000000000E03F  04 CEEAEDEE  7C4A0B00  8AC5F302  00C52A10C612CD42  02000000 00FF"
        "00 040000  0700  FFFFFFFFFFFFFFFF"
        "  1282 000000000000000005 0000000000000000000000000000000000000000000000"
        "  00000000000002C0  00  01000000  00000000  0000000070999441  00000000");
    return p;
}

std::vector<Value> rowValues(const DataSet &ds)
{
    std::vector<Value> values;
    for (int i = 0; i < ds.fieldCount(); ++i)
        values.push_back(ds.field(i).value());
    return values;
}

} // namespace

// Every kind comes back as it was written, nulls included; money keeps its cents.
TEST(ClientDataSetPacket, EveryKindRoundTrips)
{
    MemDataSet ds;
    defineAll(ds);
    const QDate day(2026, 12, 17);
    ds.append();
    const std::vector<Value> full = {Value(7),
                                     Value(-12),
                                     Value(qint64(1) << 40),
                                     Value(true),
                                     Value::scaled(1234567800, 4),
                                     Value(0.125),
                                     Value(day),
                                     Value(QTime(13, 45, 10, 250)),
                                     Value(QDateTime(day, QTime(8, 30))),
                                     Value(QStringLiteral("Откос ПВХ \"белый\"")),
                                     Value(QStringLiteral("OTKS")),
                                     Value(QByteArray("\0\x01\xff", 3)),
                                     Value(QStringLiteral("Примечание"))};
    for (int i = 0; i < ds.fieldCount(); ++i)
        ds.field(i).setValue(full[static_cast<size_t>(i)]);
    ds.post();
    ds.append();
    ds.field(0).setValue(Value(8));
    ds.post();

    const QByteArray bytes = ds.saveToPacket(QStringLiteral("LOC_ID"));
    EXPECT_TRUE(bytes.contains(QByteArray("\x06LOC_ID\x04\x00\x01\x00\x02\x00\x01\x00\x07SUBTYPE\x01\x00\x49\x00\x07"
                                          "Autoinc",
                                          35)))
        << "the key: read-only, subtype Autoinc";
    const ClientPacket packet = readClientPacket(bytes);
    ASSERT_EQ(packet.fields.size(), 13u);
    EXPECT_EQ(packet.fields[10].size, 4) << "a string keeps its width";
    MemDataSet back;
    defineAll(back);
    back.loadFromPacket(packet);
    ASSERT_EQ(back.recordCount(), 2);
    back.first();
    const std::vector<Value> read = rowValues(back);
    for (size_t i = 0; i < full.size(); ++i)
        EXPECT_EQ(read[i], full[i]) << back.field(static_cast<int>(i)).fieldName().toStdString();
    back.next();
    EXPECT_EQ(back.field(0).asInteger(), 8);
    for (int i = 1; i < back.fieldCount(); ++i)
        EXPECT_TRUE(back.field(i).isNull()) << i;
}

// The bytes of a packet of one integer field and one row, as the format lays them out.
TEST(ClientDataSetPacket, GoldenBytes)
{
    MemDataSet ds;
    ds.addFieldDef("A", FieldType::Integer);
    ds.createDataSet();
    ds.append();
    ds.field(0).setAsInteger(5);
    ds.post();
    const QByteArray expected = QByteArray::fromHex("9619e0bd" "01000000" "18000000" "0100" "01000000" "03000000" "2400"
                                                    "0141" "0400" "0100" "0000" "0000" "0000"
                                                    "00" "00" "05000000");
    EXPECT_EQ(ds.saveToPacket().toHex(), expected.toHex());
}

// Saved as the dealer tool saves a table and loaded with the packet's own fields: the golden bytes
// of every column type, and the same rows and types back.
TEST(ClientDataSetPacket, GoldenBytesOfEveryColumnTypeLoadAsTheyAre)
{
    MemDataSet source;
    fillSample(source);
    EXPECT_EQ(source.saveToPacket().toHex(' ').toStdString(), samplePacket().toHex(' ').toStdString());

    MemDataSet read;
    read.loadPacketAsIs(samplePacket());
    ASSERT_EQ(read.recordCount(), 2);
    ASSERT_EQ(read.fieldCount(), 10);
    EXPECT_TRUE(read.field(0).required());
    EXPECT_EQ(read.field(3).scale(), 2) << "a numeric keeps its scale";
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
    EXPECT_TRUE(read.field(1).isNull());
    EXPECT_FALSE(read.field(5).isNull()) << "an empty text is not a NULL";
    EXPECT_FALSE(read.field(9).isNull()) << "an empty blob is not a NULL";
}

// What the reader takes although the header is odd: the header's record count is not trusted, and
// the header size field reads as 24 (0x18, as the old programs write it) or as 18 (as this
// program wrote it before).
TEST(ClientDataSetPacket, ToleratesRecordCountsAndUnknownKinds)
{
    const QByteArray good = samplePacket();
    auto patched = [&](int at, const QByteArray &bytes) { return QByteArray(good).replace(at, bytes.size(), bytes); };
    const struct {
        const char *what;
        QByteArray packet;
        int fields;
    } cases[] = {
        {"record count beyond the bytes", patched(14, QByteArray::fromHex("FFFFFF7F")), 10},
        {"negative record count", patched(14, QByteArray::fromHex("FFFFFFFF")), 10},
        {"header size field 18", patched(8, QByteArray::fromHex("12000000")), 10},
        {"header size field 24", patched(8, QByteArray::fromHex("18000000")), 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MemDataSet read;
        read.loadPacketAsIs(c.packet);
        ASSERT_EQ(read.fieldCount(), c.fields);
        ASSERT_EQ(read.recordCount(), 2);
        read.first();
        EXPECT_EQ(read.fieldByName("C").asString(), QStringLiteral("Окно"));
        EXPECT_EQ(read.fieldByName("M").value(), Value(QByteArray("\x00\xff", 2)));
    }
}

// Damaged packets are refused with one error and leave the dataset as it was.
TEST(ClientDataSetPacket, DamagedPacketsChangeNothing)
{
    const QByteArray good = samplePacket();
    const int rowsAt = static_cast<uint8_t>(good[22]) | static_cast<uint8_t>(good[23]) << 8;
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
        {"header size inside the fields", patched(22, QByteArray::fromHex("1000"))},
        {"header size past the end", patched(22, QByteArray::fromHex("FFFF"))},
        {"integer of three bytes", patched(26, QByteArray::fromHex("0300"))},
        {"status bits 3", patched(rowsAt + 1, QByteArray::fromHex("03"))},
        {"BCD digit above 9", patched(rowsAt + 18, QByteArray::fromHex("1202A0"))},
        {"BCD with more decimals than its field", patched(rowsAt + 18, QByteArray::fromHex("1203"))},
        {"text longer than the packet", patched(rowsAt + 60, QByteArray::fromHex("FF"))},
        {"day 0", patched(rowsAt + 65, QByteArray::fromHex("00000000"))},
        {"day after 9999-12-31", patched(rowsAt + 65, QByteArray::fromHex("DC B9 37 00"))},
        {"time of a whole day", patched(rowsAt + 69, QByteArray::fromHex("005C2605"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MemDataSet target;
        target.addFieldDef(QStringLiteral("KEEP"), FieldType::Integer);
        target.createDataSet();
        appendRow(target, {Value(1)});
        try {
            target.loadPacketAsIs(c.packet);
            ADD_FAILURE() << "loaded";
        } catch (const FormatError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()).left(23), QStringLiteral("Пакет данных повреждён:"));
        }
        EXPECT_EQ(target.fieldCount(), 1);
        EXPECT_EQ(target.recordCount(), 1);
    }
}

// A packet as the Windows programs write it: an ANSI string with its width, a NUMERIC(9,4) column
// as BCD values of their own precisions, an unknown property skipped, a deleted record left out,
// and a changed record whose unchanged field comes from its original.
TEST(ClientDataSetPacket, ReadsWhatItDoesNotWrite)
{
    Packet p(3);
    p.field("NAME", 1, 9 | 0x40, 2);
    p.name("WIDTH").out.u16(2);
    p.out.u16(2);
    p.out.u16(30);
    p.name("ORIGIN").out.u16(1);
    p.out.u16(9 | 0x40);
    p.out.u8(3);
    p.out.bytes("abc", 3);
    p.field("AMOUNT", 34, 5, 2); // BCD
    p.name("WIDTH").out.u16(2);
    p.out.u16(2);
    p.out.u16(9);
    p.name("DECIMALS").out.u16(2);
    p.out.u16(2);
    p.out.u16(4);
    p.field("N", 4, 1);
    p.records();
    const auto bcd = [](const char *hex) { return QByteArray::fromHex(hex).leftJustified(34, '\0'); };
    const auto record = [&p](uint8_t status, uint8_t bits, const QByteArray &name, const QByteArray &amount,
                             int32_t n) {
        p.out.u8(status);
        p.out.u8(bits);
        if (!(bits & 0x03)) {
            p.out.u8(static_cast<uint8_t>(name.size()));
            p.out.bytes(name);
        }
        p.out.bytes(amount);
        if (!(bits & 0x30))
            p.out.i32(n);
    };
    record(0, 0x00, "\xce\xf2\xea\xee\xf1", bcd("0904 0123456780"), 1); // "Откос" in Windows-1251; 1234.5678
    record(2, 0x00, "gone", bcd("0904 0000000010"), 2);
    record(1, 0x00, "before", bcd("0904 0000000010"), 3);
    record(8, 0x02, {}, bcd("0281 05"), 4); // name not changed; -0.5, two digits of one decimal
    record(4, 0x11, {}, bcd("0400 9999"), 0);     // name and N null; 9999 without decimals

    const ClientPacket packet = readClientPacket(p.bytes());
    ASSERT_EQ(packet.fields.size(), 3u);
    EXPECT_EQ(packet.fields[0].size, 30);
    EXPECT_EQ(packet.fields[1].type, FieldType::Numeric);
    EXPECT_EQ(packet.fields[1].scale, 4);
    EXPECT_EQ(packet.fields[1].size, 4) << "nine digits are stored in four bytes";
    ASSERT_EQ(packet.rows.size(), 3u);
    EXPECT_EQ(packet.rows[0].at(0).asString(), QStringLiteral("Откос"));
    EXPECT_EQ(packet.rows[0].at(1), Value::scaled(12345678, 4));
    EXPECT_EQ(packet.rows[0].at(1).scale(), 4);
    EXPECT_EQ(packet.rows[0].at(2).asInt(), 1);
    EXPECT_EQ(packet.rows[1].at(0).asString(), QStringLiteral("before"));
    EXPECT_EQ(packet.rows[1].at(1), Value::scaled(-5000, 4));
    EXPECT_EQ(packet.rows[1].at(2).asInt(), 4);
    EXPECT_TRUE(packet.rows[2].at(0).isNull());
    EXPECT_EQ(packet.rows[2].at(1), Value::scaled(99990000, 4));
    EXPECT_TRUE(packet.rows[2].at(2).isNull());
}

// BCD values read exactly, the first two bytes giving precision, sign and places; what is no BCD
// of the field is refused.
TEST(ClientDataSetPacket, BcdValues)
{
    const struct {
        const char *bytes;
        int scale;
        std::optional<qint64> units; // none: refused
    } cases[] = {
        {"0904 0123456780", 4, 12345678},
        {"0984 0123456780", 4, -12345678},
        {"0302 1250", 4, 12500},        // an odd precision ends in the high nibble
        {"0000", 2, 0},                 // no digits
        {"2004 00000000000000000000000000000001", 4, 1}, // thirty-two digits, leading zeros
        {"1304 92233720368547758070", 4, INT64_MAX},
        {"1384 92233720368547758080", 4, INT64_MIN},
        {"1304 92233720368547758080", 4, std::nullopt}, // one past the top
        {"1400 10000000000000000000", 0, std::nullopt},
        {"0606 123400", 4, 1234},       // zeros past the field's scale are dropped
        {"0606 123401", 4, std::nullopt}, // a digit past it is not
        {"0402 1234", 4, 123400},
        {"0400 12A4", 0, std::nullopt}, // no decimal digit
        {"0205 12", 4, std::nullopt},   // more places than digits
        {"0442 1234", 4, std::nullopt}, // the special flag
        {"4100", 0, std::nullopt},      // more digits than a BCD holds
        {"0400 12", 0, std::nullopt},   // digits beyond the bytes
        {"04", 0, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        const QByteArray bytes = QByteArray::fromHex(c.bytes);
        if (c.units) {
            EXPECT_EQ(readBcd(bytes, c.scale), *c.units);
        } else {
            EXPECT_THROW(readBcd(bytes, c.scale), FormatError);
        }
    }
    // Written with the column's precision, or the value's digits where they are more.
    EXPECT_EQ(bcdBytes(12345678, 4, 9).toHex(), QByteArray::fromHex("0904 0123456780").leftJustified(34, '\0').toHex());
    EXPECT_EQ(bcdBytes(-5, 2, 4).toHex(), QByteArray::fromHex("0482 0005").leftJustified(34, '\0').toHex());
    EXPECT_EQ(bcdBytes(INT64_MIN, 4, 18).toHex(),
              QByteArray::fromHex("1384 92233720368547758080").leftJustified(34, '\0').toHex());
    for (const int64_t units : {int64_t(0), int64_t(1), int64_t(-1), INT64_MAX, INT64_MIN, int64_t(100000000000000)})
        EXPECT_EQ(readBcd(bcdBytes(units, 4, 18), 4), units) << units;
}

// BCD values reach the dataset's NUMERIC fields to their last unit: more decimals are cut
// halves away from zero, fewer are filled, without a detour through double.
TEST(ClientDataSetPacket, BcdValuesMeetTheDatasetsScaleExactly)
{
    Packet p(2);
    p.field("FINE", 34, 5, 1);
    p.name("DECIMALS").out.u16(2);
    p.out.u16(2);
    p.out.u16(6);
    p.field("COARSE", 34, 5, 1);
    p.name("DECIMALS").out.u16(2);
    p.out.u16(2);
    p.out.u16(2);
    p.records();
    const auto bcd = [](const char *hex) { return QByteArray::fromHex(hex).leftJustified(34, '\0'); };
    for (const auto &[fine, coarse] : {std::pair{"1206 999999999999999850", "0402 1234"},
                                       std::pair{"0686 000050", "0282 10"}}) {
        p.out.u8(0);
        p.out.u8(0);
        p.out.bytes(bcd(fine));
        p.out.bytes(bcd(coarse));
    }
    MemDataSet target;
    target.addFieldDef(FieldDef{QStringLiteral("FINE"), FieldType::Numeric, 8, 4});
    target.addFieldDef(FieldDef{QStringLiteral("COARSE"), FieldType::Numeric, 8, 4});
    target.createDataSet();
    target.loadFromPacket(readClientPacket(p.bytes()));
    ASSERT_EQ(target.recordCount(), 2);
    target.first();
    EXPECT_EQ(target.field(0).value().units(), 9999999999999999) << "999999999999.999850, half away from zero";
    EXPECT_EQ(target.field(1).value().units(), 123400);
    target.next();
    EXPECT_EQ(target.field(0).value().units(), -1) << "-0.00005, half away from zero";
    EXPECT_EQ(target.field(1).value().units(), -1000);
}

// A column of a kind the reader does not take refuses the packet by its name and type; the
// dataset keeps what it had.
TEST(ClientDataSetPacket, AColumnOfAnUnknownKindIsNamed)
{
    QByteArray packet = samplePacket();
    packet[28] = 0x0F; // S becomes a reference
    MemDataSet target;
    target.addFieldDef(QStringLiteral("KEEP"), FieldType::Integer);
    target.createDataSet();
    appendRow(target, {Value(1)});
    try {
        target.loadPacketAsIs(packet);
        ADD_FAILURE() << "loaded";
    } catch (const FormatError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Поле S пакета данных имеет тип 15, который программа не читает"));
    }
    EXPECT_EQ(target.recordCount(), 1);
}

// Damaged packets and packets of other fields are refused; the dataset keeps its rows.
TEST(ClientDataSetPacket, RefusesWhatItCannotRead)
{
    MemDataSet model;
    model.addFieldDef("N", FieldType::Integer);
    model.addFieldDef("S", FieldType::VarChar, 10);
    model.createDataSet();
    model.append();
    model.field(0).setAsInteger(1);
    model.field(1).setAsString(QStringLiteral("x"));
    model.post();
    const QByteArray good = model.saveToPacket();

    const auto withField = [](const char *name, uint16_t size, uint16_t type) {
        Packet p(2);
        p.field("N", 4, 1).field(name, size, type).records();
        return p.bytes();
    };
    Packet headerPastEnd(0);
    headerPastEnd.records().header(0x7FFF);
    Packet lengthPastEnd(1);
    lengthPastEnd.field("S", 4, 9 | 0x40).records();
    lengthPastEnd.out.u8(0);
    lengthPastEnd.out.u8(0);
    lengthPastEnd.out.i32(1 << 30);
    Packet propertyPastEnd(1);
    propertyPastEnd.field("N", 4, 1, 1).name("P").out.u16(4);
    propertyPastEnd.out.u16(0x80 | 2);
    propertyPastEnd.out.u32(0xFFFFFFFF);
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"not a packet", QByteArray(40, 'x')},
        {"cut in the header", good.left(30)},
        {"cut in a record", good.left(good.size() - 1)},
        {"header past the end", headerPastEnd.bytes()},
        {"length past the end", lengthPastEnd.bytes()},
        {"property past the end", propertyPastEnd.bytes()},
        {"array field", withField("S", 4, 1 | 0x80)},
        {"integer of 3 bytes", withField("S", 3, 1)},
        {"varying length of 3 bytes", withField("S", 3, 9 | 0x40)},
        {"no field S", withField("T", 4, 9 | 0x40)},
        {"S of another kind", withField("S", 8, 4)},
        {"N of another kind", [] {
             Packet p(2);
             p.field("N", 4, 6).field("S", 1, 9 | 0x40).records();
             return p.bytes();
         }()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(model.loadFromPacket(readClientPacket(c.bytes)), FormatError);
        ASSERT_EQ(model.recordCount(), 1);
        EXPECT_EQ(model.fieldByName("S").asString(), QStringLiteral("x"));
    }
}

// Random packets and damaged good ones are read or refused, never over-read (checked under the
// sanitizers by scripts/test-sanitized.sh).
TEST(ClientDataSetPacket, SurvivesArbitraryBytes)
{
    MemDataSet ds;
    defineAll(ds);
    for (int i = 0; i < 3; ++i) {
        ds.append();
        ds.field(0).setAsInteger(i);
        ds.fieldByName("DESCR").setAsString(QStringLiteral("Строка %1").arg(i));
        ds.fieldByName("PIC").setValue(Value(QByteArray(i * 7, 'p')));
        ds.post();
    }
    // Each damaged packet is read into the dataset's own fields and with the packet's.
    const QByteArray goods[] = {ds.saveToPacket(), samplePacket()};
    std::mt19937 random(20261217);
    const auto below = [&random](qsizetype n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    int read = 0;
    for (int round = 0; round < 6000; ++round) {
        const QByteArray &good = goods[round % 2];
        QByteArray bytes = good;
        const int changes = 1 + below(4);
        for (int c = 0; c < changes; ++c)
            bytes[below(bytes.size())] = static_cast<char>(random());
        if (below(4) == 0)
            bytes.truncate(below(bytes.size() + 1));
        if (below(8) == 0) {
            bytes = good.left(24);
            for (int n = below(200); n > 0; --n)
                bytes.append(static_cast<char>(random()));
        }
        try {
            MemDataSet target;
            defineAll(target);
            target.loadFromPacket(readClientPacket(bytes));
            ++read;
        } catch (const FormatError &) {
        }
        try {
            MemDataSet asIs;
            asIs.loadPacketAsIs(bytes);
        } catch (const FormatError &) {
        }
    }
    EXPECT_GT(read, 0) << "some damage leaves a readable packet";
}
