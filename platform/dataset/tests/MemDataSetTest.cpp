/*
 * Checks MemDataSet on index order and cursor, on saving to bytes and loading back, on refusal of
 * damaged bytes, on undoing cached edits and on copying between data sets. The tests share no
 * state: each builds its own data sets, some through fill(), and column() turns one field of the
 * rows into a string list to compare. Fields are declared before createDataSet(), and rows are
 * appended after it.
 */
#include "platform/binary/BinaryIO.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

using namespace vh::db;

namespace {

QStringList column(const DataSet &ds, int field)
{
    QStringList out;
    for (int row = 0; row < ds.recordCount(); ++row)
        out << ds.valueAt(row, field).asString();
    return out;
}

// FurFull-like result list: ID, ART, COST; indexes ID_IND and ART_IND.
void fill(MemDataSet &ds)
{
    ds.addFieldDef("ID", FieldType::Integer);
    ds.addFieldDef("ART", FieldType::VarChar, 20);
    ds.addFieldDef("COST", FieldType::Double);
    ds.addIndex("ID_IND", "ID");
    // The third argument makes ID descending, so the two rows with ART b come as 3, 2.
    ds.addIndex("ART_IND", "ART;ID", "ID");
    ds.createDataSet();
    // The IDs go in as 3, 1, 2, 4, an order neither index yields, so sorted rows can be told from
    // unsorted ones.
    ds.appendRecord({Value(3), Value("b"), Value(1.0)});
    ds.appendRecord({Value(1), Value("c"), Value(2.0)});
    ds.appendRecord({Value(2), Value("b"), Value(3.0)});
    ds.appendRecord({Value(4), Value("a"), Value(4.0)});
}

TEST(MemDataSet, IndexesOrderTheRowsAndKeepTheCursor)
{
    MemDataSet ds;
    fill(ds);
    EXPECT_EQ(column(ds, 0), QStringList({"3", "1", "2", "4"}));
    ds.setIndexName("ID_IND");
    EXPECT_EQ(column(ds, 0), QStringList({"1", "2", "3", "4"}));
    // ID 3 stands third under ID_IND and second under ART_IND, so the check after the switch shows
    // that the cursor follows the record and not the row number.
    ds.locate("ID", Value(3));
    ds.setIndexName("ART_IND"); // ART ascending, ID descending
    EXPECT_EQ(column(ds, 0), QStringList({"4", "3", "2", "1"}));
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 3);

    // A posted change moves the record to its place and the cursor with it.
    ds.edit();
    // ART z sorts last, so the record goes from second place to fourth; recNo() counts from 1.
    ds.fieldByName("ART").setAsString("z");
    ds.post();
    EXPECT_EQ(column(ds, 0), QStringList({"4", "2", "1", "3"}));
    EXPECT_EQ(ds.recNo(), 4);
    ds.append();
    // ART a ties with record 4, and the descending ID puts 4 before 0, so the new row comes
    // second.
    ds.fieldByName("ID").setAsInteger(0);
    ds.fieldByName("ART").setAsString("a");
    ds.post();
    EXPECT_EQ(column(ds, 0), QStringList({"4", "0", "2", "1", "3"}));
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 0);

    ds.setIndexFieldNames("COST");
    EXPECT_EQ(ds.indexName(), "");
    EXPECT_THROW(ds.setIndexName("NO_IND"), DbError);
}

TEST(MemDataSet, StreamKeepsEveryTypeAndNull)
{
    MemDataSet ds;
    // The position gives the field its name: F0 is the VarChar and F4 the Integer that the filter
    // below uses. The Numeric is -12345 with scale 2, that is -123.45. The Blob needs its explicit
    // length 3, because a plain C string would end at the zero byte.
    const std::vector<std::pair<FieldType, Value>> values = {
        {FieldType::VarChar, Value("Рама ПВХ")},
        {FieldType::Char, Value("AB")},
        {FieldType::TextBlob, Value("строка\nвторая")},
        {FieldType::SmallInt, Value(-12)},
        {FieldType::Integer, Value(123456)},
        {FieldType::BigInt, Value(qint64(1) << 40)},
        {FieldType::Numeric, Value::scaled(-12345, 2)},
        {FieldType::Double, Value(0.1)},
        {FieldType::Boolean, Value(true)},
        {FieldType::Date, Value(QDate(2024, 2, 29))},
        {FieldType::Time, Value(QTime(23, 59, 58, 7))},
        {FieldType::Timestamp, Value(QDateTime(QDate(1899, 12, 30), QTime(1, 2, 3)))},
        {FieldType::Blob, Value(QByteArray("\x00\x01\xff", 3))},
    };
    for (size_t i = 0; i < values.size(); ++i)
        ds.addFieldDef(FieldDef{QStringLiteral("F%1").arg(i), values[i].first, 0, values[i].first == FieldType::Numeric ? 2 : 0, i == 0});
    ds.createDataSet();
    std::vector<Value> row;
    for (const auto &v : values)
        row.push_back(v.second);
    ds.appendRecord(row);
    ds.appendRecord({}); // all NULL
    // F4 holds 123456 in the first row, so the filter shuts that row out; a save that obeyed it
    // could not give the two rows expected below.
    ds.setFilter("F4 = 0");
    ds.setFiltered(true); // saving takes all rows, filtered or not

    MemDataSet copy;
    copy.loadFromBytes(ds.saveToBytes());
    ASSERT_EQ(copy.recordCount(), 2);
    ASSERT_EQ(copy.fieldCount(), static_cast<int>(values.size()));
    EXPECT_TRUE(copy.field(0).required());
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(copy.field(i).dataType(), values[i].first) << i;
        EXPECT_TRUE(copy.valueAt(0, i) == values[i].second) << i << " " << copy.valueAt(0, i).asString().toStdString();
        EXPECT_TRUE(copy.valueAt(1, i).isNull()) << i;
    }
}

TEST(MemDataSet, DamagedStreamLeavesTheDataSetAlone)
{
    MemDataSet ds;
    fill(ds);
    const QByteArray saved = ds.saveToBytes();
    MemDataSet target;
    target.loadFromBytes(saved);
    // The cuts fall near the start, a little later and one byte before the end. The four rows
    // loaded first must survive each failed load.
    for (int cut : {3, 10, static_cast<int>(saved.size()) - 1}) {
        EXPECT_THROW(target.loadFromBytes(saved.left(cut)), vh::bin::FormatError) << cut;
        EXPECT_EQ(target.recordCount(), 4);
    }
    QByteArray wrongType = saved;
    // The sum, 16, follows the layout saveToBytes() writes for these fields and has to change with
    // it. 99 is beyond the 15 enumerators of FieldType.
    wrongType[6 + 4 + 4 + 2] = char(99); // the type code of the first field
    EXPECT_THROW(target.loadFromBytes(wrongType), vh::bin::FormatError);
}

// A loaded row keeps no copy of what was read until it is edited; from then on the old value
// shows what was read, through the edit and a cached post, and cancelling brings it back.
TEST(MemDataSet, EditedRowKeepsWhatWasReadUntilCancelled)
{
    MemDataSet source;
    source.addFieldDef("ID", FieldType::Integer);
    source.addFieldDef("ART", FieldType::VarChar, 20);
    source.addFieldDef("COST", FieldType::Double);
    source.createDataSet();
    source.appendRecord({Value(1), Value("a"), Value()});
    source.appendRecord({Value(2), Value(), Value(2.5)});
    const QByteArray saved = source.saveToBytes();
    struct Case {
        const char *what;
        int recNo;
        const char *field;
        Value value;
    };
    const std::vector<Case> cases = {
        {"text to another", 1, "ART", Value("b")},  {"text to NULL", 1, "ART", Value()},
        {"NULL to a number", 1, "COST", Value(7.0)}, {"NULL to a text", 2, "ART", Value("z")},
        {"a key", 2, "ID", Value(9)},
    };
    for (const Case &c : cases) {
        MemDataSet ds;
        ds.loadFromBytes(saved);
        ds.setCachedUpdates(true);
        ds.setRecNo(c.recNo);
        Field &f = ds.fieldByName(c.field);
        const Value read = f.value();

        ds.edit();
        f.setValue(c.value);
        EXPECT_TRUE(f.value() == c.value) << c.what;
        EXPECT_TRUE(f.oldValue() == read) << c.what;
        ds.cancel();
        EXPECT_TRUE(f.value() == read) << c.what;
        EXPECT_FALSE(f.newValue()) << c.what;

        // The same edit again, now posted: with cached updates on, the post leaves a Modified
        // record that cancelUpdates() can still undo.
        ds.edit();
        f.setValue(c.value);
        ds.post();
        EXPECT_EQ(ds.updateStatus(), UpdateStatus::Modified) << c.what;
        EXPECT_TRUE(f.oldValue() == read) << c.what;
        // In the case "text to NULL" a new value exists but is itself NULL, so its presence and
        // its content are checked apart.
        EXPECT_TRUE(f.newValue() && *f.newValue() == c.value) << c.what;
        ds.cancelUpdates();
        EXPECT_TRUE(f.value() == read) << c.what;
        EXPECT_TRUE(f.oldValue() == read) << c.what;
        EXPECT_FALSE(f.newValue()) << c.what;
        EXPECT_FALSE(ds.updatesPending()) << c.what;
        EXPECT_EQ(ds.saveToBytes(), saved) << c.what;
    }
}

TEST(MemDataSet, CopyFromTakesTheRowsThatPass)
{
    MemDataSet source;
    fill(source);
    // By falling COST the IDs run 4, 2, 1, 3; the filter drops 1, the row with ART c, which leaves
    // 4, 2, 3.
    source.addIndex("COST_DESC", "COST", "COST");
    source.setIndexName("COST_DESC");
    source.setFilter("ART <> 'c'");
    source.setFiltered(true);
    source.locate("ID", Value(2));
    MemDataSet copy;
    copy.copyFrom(source);
    EXPECT_EQ(column(copy, 0), QStringList({"4", "2", "3"}));
    EXPECT_EQ(copy.fieldByName("ART").size(), 20);
    // Copying must leave the source's cursor where locate() put it.
    EXPECT_EQ(source.fieldByName("ID").asInteger(), 2);
}

} // namespace
