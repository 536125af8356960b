/*
 * Exercises an in-memory dataset through its public interface: cursor movement, edit states, event
 * order, conversions, filters, searches, bookmarks, cached changes and master-detail links. Most
 * tests start from the same three rows with the cursor on the first, act on the dataset, then
 * compare field values, row order or a log of event names. A recording update object takes the
 * place of a database, so that the writes offered to it can be compared as text. It has to be
 * attached before the post whose write is to be seen, and cached mode switched on before the
 * changes that are to be held back.
 */
#include "platform/dataset/MemDataSet.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

using namespace vh::db;

namespace {

// Parts: ID, ART, COST; rows 1 "A-1" 10.5, 2 "B-2" 20, 3 "C-3" 30.
class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.addFieldDef("ID", FieldType::Integer);
        ds.addFieldDef("ART", FieldType::VarChar, 20);
        ds.addFieldDef("COST", FieldType::Double);
        ds.createDataSet();
        ds.appendRecord({Value(1), Value("A-1"), Value(10.5)});
        ds.appendRecord({Value(2), Value("B-2"), Value(20.0)});
        ds.appendRecord({Value(3), Value("C-3"), Value(30.0)});
        // The tests count on starting at ID 1; several of them edit or insert at once without
        // moving first.
        ds.first();
    }

    // Called inside a test, after SetUp has built the rows, so the log starts without the events
    // of that setup. It replaces whatever handlers these slots held.
    void logEvents()
    {
        // The handler keeps the bare pointer, which is fine for string literals; a name built at
        // run time would have to outlive the dataset's handlers.
        auto note = [this](const char *name) { return [this, name](DataSet &) { log << name; }; };
        ds.beforeInsert = note("beforeInsert");
        ds.afterInsert = note("afterInsert");
        ds.beforeEdit = note("beforeEdit");
        ds.afterEdit = note("afterEdit");
        ds.beforePost = note("beforePost");
        ds.afterPost = note("afterPost");
        ds.beforeCancel = note("beforeCancel");
        ds.afterCancel = note("afterCancel");
        ds.beforeDelete = note("beforeDelete");
        ds.afterDelete = note("afterDelete");
        ds.beforeScroll = note("beforeScroll");
        ds.afterScroll = note("afterScroll");
        ds.onNewRecord = note("onNewRecord");
        ds.beforeOpen = note("beforeOpen");
        ds.afterOpen = note("afterOpen");
    }

    // Reads column 0 by row index instead of stepping the cursor. Rows that are filtered out or
    // deleted are not counted by recordCount(), so the result shows what a user of the dataset
    // would see.
    QStringList ids()
    {
        QStringList out;
        for (int row = 0; row < ds.recordCount(); ++row)
            out << ds.valueAt(row, 0).asString();
        return out;
    }

    MemDataSet ds;
    QStringList log;
};

// Records what the dataset hands over: kind, then ID old/new and ART old/new as the fields show them.
class RecordingUpdates : public UpdateObject {
public:
    // Reads the change through the dataset's own fields, so during this call they must show the
    // record being written, even when cached changes are applied and the cursor is elsewhere. An
    // empty newValue() means the field was not changed and prints as "-", while a null value
    // prints as nothing: "insert /4 /D-4" has no old values.
    void apply(UpdateKind kind) override
    {
        // Indexed by the number of the UpdateKind, so the order here must follow that enumeration:
        // 0 modify, 1 insert, 2 delete.
        static const char *names[] = {"modify", "insert", "delete"};
        DataSet &d = *dataSet();
        auto show = [](const std::optional<Value> &v) { return v ? v->asString() : QStringLiteral("-"); };
        calls << QStringLiteral("%1 %2/%3 %4/%5")
                     .arg(names[static_cast<int>(kind)], d.fieldByName("ID").oldValue().asString(),
                          show(d.fieldByName("ID").newValue()), d.fieldByName("ART").oldValue().asString(),
                          show(d.fieldByName("ART").newValue()));
        // The call is recorded before it is refused, so a failed write still counts in calls. Zero
        // switches the refusal off. The test uses the current ID, not the old one: a record
        // changed from 7 to 8 is refused by failOn = 8.
        if (failOn && failOn == d.fieldByName("ID").asInteger())
            throw DbError("refused");
    }
    QStringList calls;
    int failOn = 0;
};

TEST_F(DataSetTest, WalksFromFirstToEofAndBack)
{
    QStringList seen;
    // eof() turns true only when next() finds no further row, not on reaching the last one;
    // otherwise "C-3" would be missing from the result.
    for (ds.first(); !ds.eof(); ds.next())
        seen << ds.fieldByName("ART").asString();
    EXPECT_EQ(seen, QStringList({"A-1", "B-2", "C-3"}));
    EXPECT_EQ(ds.recNo(), 3); // the cursor stays on the last record
    EXPECT_FALSE(ds.bof());
    ds.prior();
    ds.prior();
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 1);
    // The cursor is already on record 1, so this step has nowhere to go: bof() reports it and the
    // record number stays 1.
    ds.prior();
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.recNo(), 1);
    ds.last();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 3);

    // Without rows both ends are true at once, and a field reads as null instead of throwing.
    ds.emptyDataSet();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_TRUE(ds.eof());
    EXPECT_TRUE(ds.bof());
    EXPECT_TRUE(ds.fieldByName("ID").isNull());
}

TEST_F(DataSetTest, EventsComeInTheirOrder)
{
    logEvents();
    ds.next();
    ds.insert();
    ds.fieldByName("ID").setAsInteger(9);
    ds.post();
    // The first pair comes from next(), the last from post(). Between them insert() nests its
    // events: onNewRecord runs before afterInsert, so defaults are in place when afterInsert sees
    // the record. Setting the field adds nothing to the log.
    EXPECT_EQ(log, QStringList({"beforeScroll", "afterScroll", "beforeInsert", "beforeScroll", "onNewRecord",
                                "afterInsert", "afterScroll", "beforePost", "afterPost"}));
    EXPECT_EQ(ids(), QStringList({"1", "9", "2", "3"})); // inserted before the current record

    log.clear();
    // The current record is the new ID 9. Its deletion moves the cursor to the row that takes its
    // place, ID 2, and the scroll begins before afterDelete and ends after it.
    ds.deleteRecord();
    EXPECT_EQ(log, QStringList({"beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}));
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 2);

    log.clear();
    ds.close();
    ds.open();
    EXPECT_EQ(log, QStringList({"beforeOpen", "afterOpen", "afterScroll"}));
}

TEST_F(DataSetTest, AbortInBeforePostKeepsTheEdit)
{
    // The exception leaves post() and reaches the caller. The record stays in Edit with -1 in COST
    // until cancel() brings back 10.5.
    ds.beforePost = [](DataSet &d) {
        if (d.fieldByName("COST").asFloat() < 0)
            throw Abort();
    };
    ds.edit();
    ds.fieldByName("COST").setAsFloat(-1);
    EXPECT_THROW(ds.post(), Abort);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    ds.cancel();
    EXPECT_DOUBLE_EQ(ds.fieldByName("COST").asFloat(), 10.5);
}

TEST_F(DataSetTest, EditingRules)
{
    EXPECT_THROW(ds.fieldByName("ART").setAsString("X"), DbError); // browse mode

    // Moving away posts a modified record and drops an untouched new one.
    ds.edit();
    ds.fieldByName("ART").setAsString("A-1a");
    ds.next();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.valueAt(0, 1).asString(), "A-1a");
    // A value set in this handler does not count as a modification, so the appended record is
    // still untouched and first() drops it: the count stays 3.
    ds.onNewRecord = [](DataSet &d) { d.fieldByName("COST").setAsFloat(1); };
    ds.append();
    ds.first();
    EXPECT_EQ(ds.recordCount(), 3);

    // Cancelling an insert returns to the record that was current.
    ds.next();
    // The cursor is on ID 2 here, and the new record goes in before it.
    ds.insert();
    ds.cancel();
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 2);

    // A numeric field takes a text and clears on an empty one; a string field keeps its size.
    ds.edit();
    // The comma is taken as the decimal separator, and a text of blanks counts as empty.
    ds.fieldByName("COST").setAsString("12,25");
    EXPECT_DOUBLE_EQ(ds.fieldByName("COST").asFloat(), 12.25);
    ds.fieldByName("COST").setAsString(" ");
    EXPECT_TRUE(ds.fieldByName("COST").isNull());
    // ART holds 20 characters. The refused text leaves the earlier value in the field, and the
    // dataset remains in edit for the next attempts.
    EXPECT_THROW(ds.fieldByName("ART").setAsString(QString(30, u'x')), DbError);
    EXPECT_EQ(ds.fieldByName("ART").asString(), "B-2");
    EXPECT_THROW(ds.fieldByName("COST").setAsString("abc"), DbError);
    ds.cancel();

    ds.emptyDataSet();
    ds.edit(); // on an empty dataset this inserts
    EXPECT_EQ(ds.state(), DataSetState::Insert);
}

// A text longer than its field is refused with the field's name and size, never cut.
TEST_F(DataSetTest, TextLongerThanTheFieldIsRefused)
{
    struct Case {
        QString text;
        bool fits;
    };
    // The limit is tried at 20 and 21 characters, with Latin and Cyrillic letters. The Cyrillic
    // one takes two bytes in UTF-8, so counting bytes would wrongly refuse 20 of them.
    const Case cases[] = {
        {QString(20, u'x'), true},
        {QString(20, u'ж'), true},
        {QString(21, u'x'), false},
        {QString(21, u'ж'), false},
        {QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ds.edit();
        if (c.fits) {
            ds.fieldByName("ART").setAsString(c.text);
            EXPECT_EQ(ds.fieldByName("ART").asString(), c.text);
        } else {
            // Uses setValue() where the fitting texts use setAsString(), so both ways in are
            // covered. Without ADD_FAILURE an accepted text would go unnoticed here if the field
            // then happened to read "A-1".
            try {
                ds.fieldByName("ART").setValue(Value(c.text));
                ADD_FAILURE() << "accepted";
            } catch (const DbError &e) {
                EXPECT_EQ(e.message(), QStringLiteral("Поле ART: текст длиннее 20 символов"));
            }
            EXPECT_EQ(ds.fieldByName("ART").asString(), "A-1");
        }
        // Puts "A-1" back, which the next refused case expects to find.
        ds.cancel();
    }
}

// A dataset that cuts long texts keeps their first characters.
TEST_F(DataSetTest, TextLongerThanTheFieldIsCutWhereTheDataSetSaysSo)
{
    ds.setCutsLongTexts(true);
    ds.edit();
    // These are 22 characters; the first 20 stay, so the Cyrillic letter is the last one kept and
    // "yz" is lost.
    ds.fieldByName("ART").setAsString(QString(19, u'x') + QStringLiteral("жyz"));
    EXPECT_EQ(ds.fieldByName("ART").asString(), QString(19, u'x') + QStringLiteral("ж"));
    ds.cancel();
}

TEST_F(DataSetTest, OldAndNewValuesDuringAnEdit)
{
    RecordingUpdates updates;
    ds.setUpdateObject(&updates);
    EXPECT_EQ(updates.dataSet(), &ds);
    ds.edit();
    ds.fieldByName("ART").setAsString("A-9");
    EXPECT_EQ(ds.fieldByName("ART").oldValue().asString(), "A-1");
    ds.post();
    ds.edit();
    ds.fieldByName("ID").setAsInteger(7);
    ds.post();
    // Without cached updates each post writes at once. The first changes ART only, so ID shows no
    // new value. A successful post makes the new values the old ones, which is why the second call
    // starts from "A-9" and shows ART as unchanged.
    EXPECT_EQ(updates.calls, QStringList({"modify 1/- A-1/A-9", "modify 1/7 A-9/-"}));

    // A failing write leaves the record in edit with the typed values.
    updates.failOn = 8;
    ds.edit();
    ds.fieldByName("ID").setAsInteger(8);
    EXPECT_THROW(ds.post(), DbError);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 8);
    ds.cancel();
    // Cancelling goes back to the last successful post, so ID is 7 and not the 1 it began with.
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 7);

    ds.deleteRecord();
    EXPECT_EQ(updates.calls.last(), "delete 7/- A-9/-");
    // Detaching also resets the object's own pointer to the dataset.
    ds.setUpdateObject(nullptr);
    EXPECT_EQ(updates.dataSet(), nullptr);
}

TEST(DataSetCalc, CalculatedFieldsFollowTheRecord)
{
    MemDataSet ds;
    ds.addFieldDef("COST", FieldType::Double);
    Field &total = ds.addCalculatedField("TOTAL", FieldType::Double);
    // This handler is the place where TOTAL can be written; the assignment from outside below
    // throws. It runs again during an edit, so COST 4 gives TOTAL 8 before any post, and
    // cancelling gives 1.5 * 2 = 3 again.
    ds.onCalcFields = [](DataSet &d) { d.fieldByName("TOTAL").setAsFloat(d.fieldByName("COST").asFloat() * 2); };
    ds.createDataSet();
    ds.appendRecord({Value(1.5)});
    EXPECT_DOUBLE_EQ(total.asFloat(), 3);
    ds.edit();
    ds.fieldByName("COST").setAsFloat(4);
    EXPECT_DOUBLE_EQ(total.asFloat(), 8); // while editing
    EXPECT_THROW(total.setAsFloat(1), DbError);
    ds.cancel();
    EXPECT_DOUBLE_EQ(total.asFloat(), 3);

    // The field survives a new structure and keeps its place after the data fields.
    ds.addFieldDef("NAME", FieldType::VarChar, 10);
    ds.createDataSet();
    // The Field object itself is kept, so a reference taken earlier stays valid. COST and NAME
    // take indexes 0 and 1, which moves TOTAL to 2.
    EXPECT_EQ(&ds.fieldByName("TOTAL"), &total);
    EXPECT_EQ(total.index(), 2);
}

TEST_F(DataSetTest, FilterByExpressionAndCallback)
{
    ds.setFilter("COST >= 20");
    EXPECT_EQ(ds.recordCount(), 3); // not yet filtered
    ds.setFiltered(true);
    EXPECT_EQ(ids(), QStringList({"2", "3"}));
    // The expression passes IDs 2 and 3, the callback then refuses 3. The filter is set again
    // after the handler is assigned, before the rows are compared.
    ds.onFilterRecord = [](DataSet &d) { return d.fieldByName("ID").asInteger() != 3; };
    ds.setFilter("COST >= 20"); // both apply
    EXPECT_EQ(ids(), QStringList({"2"}));

    // A posted record that no longer passes leaves the rows.
    ds.edit();
    ds.fieldByName("COST").setAsFloat(5);
    ds.post();
    EXPECT_TRUE(ds.isEmpty());

    // A malformed expression throws and the previous filter text stays in force.
    EXPECT_THROW(ds.setFilter("COST >="), DbError);
    EXPECT_EQ(ds.filter(), "COST >= 20");
    ds.onFilterRecord = nullptr;
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(DataSetTest, LocateAndLookup)
{
    logEvents();
    // Field names are separated by semicolons and matched to the values by position. A hit moves
    // the cursor with one pair of scroll events; a miss leaves both cursor and log alone.
    EXPECT_TRUE(ds.locate("ID;ART", {Value(2), Value("B-2")}));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(log, QStringList({"beforeScroll", "afterScroll"}));
    log.clear();
    EXPECT_FALSE(ds.locate("ID", Value(5)));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_TRUE(log.isEmpty());
    // The first flag ignores letter case, the second lets the beginning of a text match, so "c-"
    // finds "C-3". With case respected it finds nothing.
    EXPECT_TRUE(ds.locate("ART", Value("c-"), {true, true}));
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_FALSE(ds.locate("ART", Value("c-"), {false, true}));
    EXPECT_TRUE(ds.locate("ID", Value("1"))); // the key converts to the field's kind
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_THROW(ds.locate("NOPE", Value(1)), DbError);

    log.clear();
    // Unlike locate(), this neither moves the cursor nor fires scroll events, and a miss gives a
    // null value.
    EXPECT_EQ(ds.lookup("ID", {Value(3)}, "ART").asString(), "C-3");
    EXPECT_TRUE(ds.lookup("ID", {Value(4)}, "ART").isNull());
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(DataSetTest, BookmarksNameTheRecord)
{
    ds.last();
    Bookmark mark = ds.bookmark();
    ds.first();
    ds.insert(); // rows shift: the bookmark still names the record
    ds.fieldByName("ID").setAsInteger(0);
    ds.post();
    EXPECT_TRUE(ds.gotoBookmark(mark));
    EXPECT_EQ(ds.fieldByName("ID").asInteger(), 3);
    // Once its record is gone a bookmark is refused with false rather than an exception, as is one
    // that was never set.
    ds.deleteRecord();
    EXPECT_FALSE(ds.bookmarkValid(mark));
    EXPECT_FALSE(ds.gotoBookmark(mark));
    EXPECT_FALSE(ds.gotoBookmark(Bookmark()));
}

TEST_F(DataSetTest, CachedUpdatesApplyInRecordOrder)
{
    RecordingUpdates updates;
    ds.setUpdateObject(&updates);
    ds.setCachedUpdates(true);
    ds.edit();
    ds.fieldByName("ART").setAsString("A-1x");
    ds.post();
    ds.last();
    ds.deleteRecord(); // ID 3
    ds.append();
    ds.fieldByName("ID").setAsInteger(4);
    ds.fieldByName("ART").setAsString("D-4");
    ds.post();
    ds.append();
    ds.fieldByName("ID").setAsInteger(5);
    ds.post();
    ds.deleteRecord(); // an insert never applied is simply dropped
    EXPECT_TRUE(updates.calls.isEmpty());
    EXPECT_TRUE(ds.updatesPending());
    // Deleting ID 5 left the cursor on ID 4, itself a new record.
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Inserted);

    ds.applyUpdates();
    // The deleted record keeps its place between the others although it is no longer a visible
    // row. ID 5 causes no call.
    EXPECT_EQ(updates.calls, QStringList({"modify 1/- A-1/A-1x", "delete 3/- C-3/-", "insert /4 /D-4"}));
    EXPECT_FALSE(ds.updatesPending());
    EXPECT_EQ(ids(), QStringList({"1", "2", "4"}));

    // A failing change stops the apply; all changes stay pending.
    updates.calls.clear();
    updates.failOn = 2;
    ds.first();
    for (int i = 0; i < 3; ++i, ds.next()) {
        ds.edit();
        ds.fieldByName("COST").setAsFloat(i);
        ds.post();
    }
    // ID 2 is refused as the second call and the third record is not tried. The first was accepted
    // by the update object, yet it stays Modified as well.
    EXPECT_THROW(ds.applyUpdates(), DbError);
    EXPECT_EQ(updates.calls.size(), 2);
    EXPECT_EQ(ds.statusAt(0), UpdateStatus::Modified);
    EXPECT_EQ(ds.statusAt(1), UpdateStatus::Modified);
    EXPECT_EQ(ds.statusAt(2), UpdateStatus::Modified);
}

TEST_F(DataSetTest, CancelUpdatesRestoresTheRows)
{
    ds.setCachedUpdates(true);
    ds.edit();
    ds.fieldByName("ART").setAsString("changed");
    ds.post();
    ds.next();
    ds.deleteRecord();
    ds.append();
    ds.fieldByName("ID").setAsInteger(9);
    ds.post();
    EXPECT_EQ(ids(), QStringList({"1", "3", "9"}));
    // Undoes the edit, the deletion and the insert together; ID 2 returns to its old place between
    // 1 and 3.
    ds.cancelUpdates();
    EXPECT_EQ(ids(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(ds.valueAt(0, 1).asString(), "A-1");
    EXPECT_FALSE(ds.updatesPending());
    EXPECT_EQ(ds.recNo(), 1); // the current insert is gone: back to the first row
}

TEST(MemDataSetLink, DetailFollowsItsMaster)
{
    MemDataSet master;
    master.addFieldDef("ID", FieldType::Integer);
    master.createDataSet();
    master.appendRecord({Value(1)});
    master.appendRecord({Value(2)});
    MemDataSet detail;
    detail.addFieldDef("WIN", FieldType::Integer);
    detail.addFieldDef("N", FieldType::Integer);
    detail.createDataSet();
    // The count is taken before the row is added, so N becomes 0, 1 and 2.
    for (int win : {1, 1, 2})
        detail.appendRecord({Value(win), Value(detail.recordCount())});
    int scrolls = 0;
    detail.afterScroll = [&](DataSet &) { ++scrolls; };
    detail.setMasterSource(&master);
    // The master's field comes first, then the detail's field compared with it.
    detail.setMasterFields("ID", "WIN");

    master.first();
    EXPECT_EQ(detail.recordCount(), 2);
    master.next();
    EXPECT_EQ(detail.recordCount(), 1);
    EXPECT_EQ(detail.fieldByName("N").asInteger(), 2);
    // A lower bound: the detail has to scroll as the master moves, but the exact number is left
    // open.
    EXPECT_GE(scrolls, 2);

    detail.append(); // a new detail row takes the master's key
    EXPECT_EQ(detail.fieldByName("WIN").asInteger(), 2);
    detail.fieldByName("N").setAsInteger(7);
    detail.post();
    EXPECT_EQ(detail.recordCount(), 2);

    master.emptyDataSet();
    EXPECT_TRUE(detail.isEmpty());
    master.close();
    detail.setMasterSource(nullptr);
    // The link hides rows without deleting them: the three original rows and the posted one are
    // back.
    EXPECT_EQ(detail.recordCount(), 4);
}

} // namespace
