#include "platform/binary/BinaryIO.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

#include <functional>
#include <malloc.h>
#include <random>

using namespace vh::db;
using vh::bin::FormatError;

namespace {

// About a billion years on: a valid date, but past what a date and time holds.
constexpr int64_t kFarDay = 400'000'000'000;

// Stored type codes of the stream.
enum Code : uint8_t { VarChar = 1, Integer = 5, Numeric = 7, Date = 11, Timestamp = 13 };

// A stream written field by field as the loader reads it.
struct Stream {
    vh::bin::BinaryWriter out;

    explicit Stream(int32_t fields)
    {
        out.bytes("VHMD", 4);
        out.u16(1);
        out.i32(fields);
    }
    Stream &field(const QString &name, uint8_t code, uint8_t scale = 0)
    {
        text(name);
        out.u8(code);
        out.i32(0);
        out.u8(scale);
        out.u8(0);
        return *this;
    }
    Stream &text(const QString &s)
    {
        out.i32(static_cast<int32_t>(s.toUtf8().size()));
        out.bytes(s.toUtf8());
        return *this;
    }
    Stream &i32(int32_t v) { return out.i32(v), *this; }
    Stream &i64(int64_t v) { return out.i64(v), *this; }
    Stream &u8(uint8_t v) { return out.u8(v), *this; }
    Stream &nulls(int64_t count) { return out.bytes(QByteArray(count, '\0')), *this; }
    QByteArray bytes() const { return out.buffer(); }
};

QByteArray twoFields()
{
    MemDataSet ds;
    ds.addFieldDef("ID", FieldType::Integer);
    ds.addFieldDef("ART", FieldType::VarChar, 20);
    ds.createDataSet();
    for (int id = 1; id <= 3; ++id)
        ds.appendRecord({Value(id), Value(QStringLiteral("A%1").arg(id))});
    return ds.saveToBytes();
}

struct Refused {
    const char *what;
    QByteArray stream;
};

// Each stream is refused with a format error and the dataset keeps what it held.
TEST(MemDataSetStream, RefusesWhatCannotBeHeld)
{
    ASSERT_TRUE(QDate::fromJulianDay(kFarDay).isValid());
    ASSERT_FALSE(QDateTime(QDate::fromJulianDay(kFarDay), QTime(0, 0)).isValid());
    const std::vector<Refused> cases = {
        {"numeric scale 19", Stream(1).field("N", Numeric, 19).i32(1).u8(1).i64(1).bytes()},
        {"numeric scale 255", Stream(1).field("N", Numeric, 255).i32(0).bytes()},
        {"date beyond a date and time", Stream(1).field("D", Date).i32(1).u8(1).i64(kFarDay).bytes()},
        {"timestamp beyond a date and time", Stream(1).field("T", Timestamp).i32(1).u8(1).i64(-kFarDay).i32(0).bytes()},
        {"rows without fields", Stream(0).i32(5).bytes()},
        {"more fields than bytes", Stream(1'000'000'000).field("A", Integer).bytes()},
        {"negative field count", Stream(-1).bytes()},
        {"more rows than bytes", Stream(2).field("A", Integer).field("B", Integer).i32(3).u8(0).u8(0).u8(0).u8(0).u8(0).bytes()},
        {"text past the end", Stream(1).field("S", VarChar).i32(1).u8(1).i32(100).bytes()},
    };
    MemDataSet target;
    target.loadFromBytes(twoFields());
    const QByteArray before = target.saveToBytes();
    for (const Refused &c : cases) {
        EXPECT_THROW(target.loadFromBytes(c.stream), FormatError) << c.what;
        EXPECT_EQ(target.saveToBytes(), before) << c.what;
    }
}

// `rows` rows of `fields` integer fields, every value NULL: a byte a value.
QByteArray allNull(int32_t fields, int32_t rows)
{
    Stream stream(fields);
    for (int32_t f = 0; f < fields; ++f)
        stream.field(QStringLiteral("F%1").arg(f), Integer);
    return stream.i32(rows).nulls(int64_t(fields) * rows).bytes();
}

// However few bytes a row takes, a stream brings at most kMaxStreamCells values, a row counting
// as kRowStreamCells besides its fields; one row more is refused.
TEST(MemDataSetStream, RowsAndValuesStopAtTheCeiling)
{
    constexpr qint64 kCells = MemDataSet::kMaxStreamCells;
    for (const int32_t fields : {1, 40}) {
        const int32_t most = static_cast<int32_t>(kCells / (fields + MemDataSet::kRowStreamCells));
        MemDataSet ds;
        ds.loadFromBytes(allNull(fields, most));
        EXPECT_EQ(ds.recordCount(), most) << fields;
        EXPECT_THROW(ds.loadFromBytes(allNull(fields, most + 1)), FormatError) << fields;
        EXPECT_EQ(ds.recordCount(), most) << fields;
        EXPECT_EQ(ds.fieldCount(), fields);
    }
}

// Bytes in use by the allocator, mapped blocks included (large vectors are mapped).
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A NULL costs a pointer and an unchanged row keeps no copy of its values, so a stream of NULLs
// (a byte a value) is held in a small multiple of its size. The sanitizer's allocator keeps its
// own books, which mallinfo2 does not see.
TEST(MemDataSetStream, NullsLoadIntoLittleMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator is not counted by mallinfo2";
#endif
    constexpr size_t kMaxBytesPerStreamByte = 40;
    const QByteArray stream = allNull(40, 40'000);
    MemDataSet ds;
    const size_t before = heapInUse();
    ds.loadFromBytes(stream);
    const size_t held = heapInUse() - before;
    ASSERT_EQ(ds.recordCount(), 40'000);
    EXPECT_TRUE(ds.valueAt(39'999, 39).isNull());
    EXPECT_LT(held, kMaxBytesPerStreamByte * stream.size()) << held << " bytes for a stream of " << stream.size();
}

TEST(MemDataSetStream, RefusesToSaveWhatCouldNotLoad)
{
    const std::vector<std::pair<const char *, std::function<void(MemDataSet &)>>> cases = {
        {"numeric scale 19",
         [](MemDataSet &ds) {
             ds.addFieldDef(FieldDef{"N", FieldType::Numeric, 0, 19});
             ds.createDataSet();
         }},
        {"rows without fields",
         [](MemDataSet &ds) {
             ds.createDataSet();
             ds.appendRecord({});
         }},
        {"a row past the ceiling",
         [](MemDataSet &ds) {
             ds.loadFromBytes(allNull(1, MemDataSet::kMaxStreamCells / (1 + MemDataSet::kRowStreamCells)));
             ds.appendRecord({Value()});
         }},
    };
    for (const auto &[what, make] : cases) {
        MemDataSet ds;
        make(ds);
        EXPECT_THROW(ds.saveToBytes(), DbError) << what;
    }
}

// Units pass as they are: through a double the large ones would lose their last digits.
TEST(MemDataSetStream, KeepsNumericUnitsExactly)
{
    const std::vector<std::pair<int, qint64>> cases = {
        {0, (qint64(1) << 60) + 1}, {18, std::numeric_limits<qint64>::max()}, {18, std::numeric_limits<qint64>::min()}};
    for (const auto &[scale, units] : cases) {
        MemDataSet copy;
        copy.loadFromBytes(Stream(1).field("N", Numeric, scale).i32(1).u8(1).i64(units).bytes());
        MemDataSet again;
        again.loadFromBytes(copy.saveToBytes());
        EXPECT_EQ(again.valueAt(0, 0).units(), units) << scale;
        EXPECT_EQ(again.valueAt(0, 0).scale(), scale);
    }
}

// Like-named fields get numbered names (case does not tell names apart), which then save and
// load as they are; thousands of them are renamed in one pass.
TEST(MemDataSetStream, NumbersLikeNamedFields)
{
    Stream few(5);
    for (const char *name : {"a", "A", "a_1", "b", "a"})
        few.field(name, Integer);
    few.i32(0);
    MemDataSet ds;
    ds.loadFromBytes(few.bytes());
    QStringList names;
    for (int i = 0; i < ds.fieldCount(); ++i)
        names << ds.field(i).fieldName();
    EXPECT_EQ(names, QStringList({"a", "A_1", "a_1_1", "b", "a_2"}));

    const int count = 2000;
    Stream many(count);
    for (int i = 0; i < count; ++i)
        many.field("a", Integer);
    many.i32(0);
    ds.loadFromBytes(many.bytes());
    ASSERT_EQ(ds.fieldCount(), count);
    EXPECT_EQ(ds.field(count - 1).fieldName(), QStringLiteral("a_%1").arg(count - 1));
    MemDataSet again;
    again.loadFromBytes(ds.saveToBytes());
    EXPECT_EQ(again.field(count - 1).fieldName(), QStringLiteral("a_%1").arg(count - 1));
}

// Random streams over every type code, with counts, scales, names, dates and lengths drawn
// from the edges, then damaged byte-wise now and then.
class RandomStreams {
public:
    QByteArray next()
    {
        const int fields = below(4);
        Stream s(below(8) ? fields : pick({0, 1, 5, 0x7fffffff, -1}));
        std::vector<uint8_t> codes;
        for (int i = 0; i < fields; ++i) {
            codes.push_back(static_cast<uint8_t>(below(16))); // 15 is no type
            s.field(QString::fromLatin1(pick({"a", "A", "a_1", "b", ""})), codes.back(),
                    static_cast<uint8_t>(pick({0, 2, 18, 19, 255})));
        }
        const int rows = below(4);
        s.i32(below(8) ? rows : pick({0, 1, 5, 0x7fffffff, -1}));
        for (int row = 0; row < rows; ++row)
            for (uint8_t code : codes) {
                const auto present = static_cast<uint8_t>(pick({0, 1, 1, 1, 2}));
                s.u8(present);
                if (present)
                    value(s, code);
            }
        QByteArray bytes = s.bytes();
        if (below(3) == 0 && !bytes.isEmpty())
            bytes[below(bytes.size())] = static_cast<char>(m_random());
        if (below(4) == 0)
            bytes.truncate(below(bytes.size() + 1));
        else if (below(4) == 0)
            bytes.append(QByteArray(8, '\0')); // bytes after the rows are left unread
        return bytes;
    }

private:
    int below(qsizetype n) { return n > 0 ? static_cast<int>(m_random() % n) : 0; }
    template <typename T>
    T pick(std::initializer_list<T> from)
    {
        return from.begin()[below(from.size())];
    }

    void value(Stream &s, uint8_t code)
    {
        switch (code) {
        case 4: // small integer
            s.out.i16(static_cast<int16_t>(m_random()));
            break;
        case 5: // integer
            s.i32(static_cast<int32_t>(m_random()));
            break;
        case 6: // big integer
        case 7: // numeric units
            s.i64(pick<int64_t>({0, -1, 123456789, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}));
            break;
        case 8: // reals, NaN among them
        case 9:
            s.i64((int64_t(m_random()) << 32) | m_random());
            break;
        case 10:
            s.u8(static_cast<uint8_t>(pick({0, 1, 2, 255})));
            break;
        case 11: // date
            s.i64(pick<int64_t>({1, 2460000, 0, -1, kFarDay, -kFarDay, std::numeric_limits<int64_t>::max()}));
            break;
        case 12: // time
            s.i32(pick({0, 1, 86399999, 86400000, -1}));
            break;
        case 13: // timestamp
            s.i64(pick<int64_t>({2415019, 2460000, kFarDay, -kFarDay}));
            s.i32(pick({0, 86399999, 86400000}));
            break;
        default: { // texts, blobs and unknown codes: a length and bytes, UTF-8 or not
            const QByteArray bytes = QByteArray::fromRawData("a\xff\xd0\x9f\x00", 5).left(below(6));
            s.i32(below(8) ? static_cast<int32_t>(bytes.size()) : pick({-1, 1000}));
            s.out.bytes(bytes);
        }
        }
    }

    std::mt19937 m_random{20240229};
};

// Each stream either fails to load with a format error, leaving the dataset as it was, or
// loads, shows its values, and saves and loads again to the same stream.
TEST(MemDataSetStream, WhatLoadsSavesAndLoadsTheSame)
{
    RandomStreams streams;
    MemDataSet target;
    int loaded = 0;
    for (int round = 0; round < 10000; ++round) {
        const QByteArray stream = streams.next();
        target.loadFromBytes(twoFields());
        const QByteArray before = target.saveToBytes();
        try {
            target.loadFromBytes(stream);
        } catch (const FormatError &) {
            EXPECT_EQ(target.saveToBytes(), before) << round;
            continue;
        }
        ++loaded;
        QByteArray once;
        QByteArray twice;
        try {
            for (int row = 0; row < target.recordCount(); ++row)
                for (int column = 0; column < target.fieldCount(); ++column)
                    target.valueAt(row, column).asString();
            once = target.saveToBytes();
            MemDataSet again;
            again.loadFromBytes(once);
            twice = again.saveToBytes();
            EXPECT_EQ(again.fieldCount(), target.fieldCount()) << round;
            EXPECT_EQ(again.recordCount(), target.recordCount()) << round;
        } catch (const std::exception &e) {
            ADD_FAILURE() << "round " << round << ": " << e.what() << " " << stream.toHex().toStdString();
            continue;
        }
        EXPECT_EQ(twice, once) << "round " << round << ": " << stream.toHex().toStdString();
    }
    EXPECT_GT(loaded, 1000); // enough streams load to test the round trip
}

} // namespace
