#include "designer/orders/montage/MntgStore.h"
#include "designer/orders/tests/montage/MntgFixture.h"
#include "platform/binary/BinaryIO.h"

#include <QSet>
#include <limits>
#include <gtest/gtest.h>

namespace {

using vh::bin::FormatError;

// The installation of order 7 with provider 1 and its first house type: the order position, a
// window and an extra work, some operations chosen, one priced by hand.
class MntgOfferBlockTest : public vh::test::MntgFixture {
protected:
    void SetUp() override
    {
        vh::test::MntgFixture::SetUp();
        openOrder();
        ASSERT_GT(store->FHouseTp, 0);
        ASSERT_TRUE(store->AddPosition({2, "ПВрт Окно 1000x1500", 2, 1000, 1500, 1, 1, 0, 0, 0, 0, QDate(2027, 1, 5)}));
        ASSERT_TRUE(store->AddPosition({4, "ДопРабота Вывоз", 0, 0, 0, 0, 0, 0, 1500.5, 900.25, 2, QDate(2027, 1, 6)}));
        store->PosDS.first();
        gotoOperation(1);
        store->SetOperationUse(true);
        store->OperDS.edit();
        store->OperDS.fieldByName(QStringLiteral("Cost")).setValue(vh::db::Value::scaled(1234567800, 4));
        store->OperDS.post();
    }
    QByteArray block()
    {
        vh::bin::BinaryWriter out;
        store->SaveToStream(out);
        return out.take();
    }
    // Every row of the dataset, field by field; a detail lets go of its master to show them all.
    static QList<QVariantList> allRows(vh::db::MemDataSet &rows)
    {
        rows.setMasterSource(nullptr);
        QList<QVariantList> values;
        for (rows.first(); !rows.eof(); rows.next()) {
            QVariantList row;
            for (int i = 0; i < rows.fieldCount(); ++i)
                row << rows.field(i).value().toVariant();
            values << row;
        }
        return values;
    }
    // A second store on the same database, as a fresh installation window.
    std::unique_ptr<TMntgStore> freshStore()
    {
        auto fresh = std::make_unique<TMntgStore>(*base, *furDM);
        fresh->OpenLookups(true);
        return fresh;
    }
};

} // namespace

// A whole block read into a fresh window gives the same positions, groups and operations, links
// and choices included, and objects rebuilt from the positions that were never saved.
TEST_F(MntgOfferBlockTest, AWholeBlockReadsBackFieldByField)
{
    const QByteArray bytes = block();
    std::unique_ptr<TMntgStore> fresh = freshStore();
    vh::bin::BinaryReader in(bytes);
    fresh->LoadFromStream(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(fresh->FProvider, 1);
    EXPECT_EQ(fresh->FHouseTp, store->FHouseTp);
    EXPECT_TRUE(fresh->FHasOrderRow);
    for (vh::db::MemDataSet TMntgStore::*rows : {&TMntgStore::PosDS, &TMntgStore::GrpDS, &TMntgStore::OperDS}) {
        const QList<QVariantList> expected = allRows((*store).*rows);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(allRows((*fresh).*rows), expected) << ((*store).*rows).objectName().toStdString();
    }
    ASSERT_EQ(fresh->FObjects.size(), 3u);
    const char *names[] = {"ORD", "WIN", "WRK"};
    fresh->PosDS.first();
    for (size_t i = 0; i < 3; ++i, fresh->PosDS.next()) {
        const TMObj &obj = *fresh->FObjects[i];
        EXPECT_EQ(obj.Name, QLatin1String(names[i]));
        EXPECT_EQ(obj.SetID, 0);
        EXPECT_EQ(obj.LocID, fresh->PosDS.fieldByName(QStringLiteral("LOC_ID")).asInteger());
    }
    EXPECT_EQ(fresh->FObjects[2]->GetParam(QStringLiteral("Usluga")).AsInteger(), 2);

    // A position added afterwards gets a key of its own.
    ASSERT_TRUE(fresh->AddPosition({3, "ДопВрт 250x1200", 1, 250, 1200, 0, 0, 1, 0, 0, 0, QDate(2027, 1, 7)}));
    QSet<int> keys;
    for (fresh->PosDS.first(); !fresh->PosDS.eof(); fresh->PosDS.next())
        keys << fresh->PosDS.fieldByName(QStringLiteral("LOC_ID")).asInteger();
    EXPECT_EQ(keys.size(), 4);
}

// A block of provider 0 is 4 bytes, one with house type 0 is 8: reading either resets the provider,
// the house type and the order-row flag alone.
TEST_F(MntgOfferBlockTest, ShortBlocks)
{
    const struct {
        int32_t provider, houseType;
        QByteArray bytes;
        int32_t read; // the provider after reading
    } cases[] = {{0, 5, QByteArray::fromHex("00000000"), -1}, {3, 0, QByteArray::fromHex("0300000000000000"), 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.provider);
        store->FProvider = c.provider;
        store->FHouseTp = c.houseType;
        EXPECT_EQ(block().toHex(), c.bytes.toHex());
    }
    const int positions = store->PosDS.recordCount();
    const size_t objects = store->FObjects.size();
    for (const auto &c : cases) {
        store->FProvider = 1;
        store->FHouseTp = 1;
        store->FHasOrderRow = true;
        vh::bin::BinaryReader in(c.bytes);
        store->LoadFromStream(in);
        EXPECT_EQ(store->FProvider, c.read);
        EXPECT_EQ(store->FHouseTp, 0);
        EXPECT_FALSE(store->FHasOrderRow);
        EXPECT_EQ(store->PosDS.recordCount(), positions);
        EXPECT_EQ(store->FObjects.size(), objects);
    }
}

// Older packets: positions without DATE take the default installation date, operations without
// Hand read 0. Positions without an order position gain one after the others, with prm4 1 and
// no date.
TEST_F(MntgOfferBlockTest, OlderPacketsAndAMissingOrderPosition)
{
    // The older datasets' packets, written from copies without the newer fields; the positions'
    // without the order position.
    const auto without = [](vh::db::MemDataSet &rows, const QString &field) {
        rows.setMasterSource(nullptr);
        vh::db::MemDataSet copy;
        for (const vh::db::FieldDef &def : rows.fieldDefs())
            if (def.name != field)
                copy.addFieldDef(def);
        copy.createDataSet();
        for (rows.first(); !rows.eof(); rows.next()) {
            if (rows.findField(QStringLiteral("MON_GROUP")) && rows.fieldByName(QStringLiteral("MON_GROUP")).asInteger() == 1)
                continue;
            copy.append();
            for (int i = 0; i < copy.fieldCount(); ++i)
                copy.field(i).setValue(rows.fieldByName(copy.field(i).fieldName()).value());
            copy.post();
        }
        return copy.saveToPacket();
    };
    vh::bin::BinaryWriter out;
    out.i32(1);
    out.i32(store->FHouseTp);
    for (const QByteArray &packet : {without(store->PosDS, QStringLiteral("DATE")), store->GrpDS.saveToPacket(),
                                     without(store->OperDS, QStringLiteral("Hand"))}) {
        out.i32(static_cast<int32_t>(packet.size()));
        out.bytes(packet);
    }
    const QDate defaultDate = DefaultMntgDate;
    DefaultMntgDate = QDate(2027, 3, 1);
    std::unique_ptr<TMntgStore> fresh = freshStore();
    vh::bin::BinaryReader in(out.buffer());
    fresh->LoadFromStream(in);

    ASSERT_EQ(fresh->PosDS.recordCount(), 3);
    fresh->PosDS.first();
    EXPECT_EQ(fresh->PosDS.fieldByName(QStringLiteral("DATE")).value().asDate(), QDate(2027, 3, 1));
    fresh->PosDS.last();
    EXPECT_EQ(fresh->PosDS.fieldByName(QStringLiteral("MON_GROUP")).asInteger(), 1);
    EXPECT_EQ(fresh->PosDS.fieldByName(QStringLiteral("Descr")).asString(), QStringLiteral("Заказ"));
    EXPECT_EQ(fresh->PosDS.fieldByName(QStringLiteral("prm4")).asFloat(), 1);
    EXPECT_TRUE(fresh->PosDS.fieldByName(QStringLiteral("DATE")).isNull());
    EXPECT_TRUE(fresh->FHasOrderRow);
    ASSERT_EQ(fresh->FObjects.size(), 3u);
    EXPECT_EQ(fresh->FObjects.back()->Name, QStringLiteral("ORD"));
    EXPECT_EQ(fresh->FObjects.back()->GetParam(QStringLiteral("DATE")).AsInteger(), 0);
    const QList<QVariantList> operations = allRows(fresh->OperDS);
    ASSERT_FALSE(operations.isEmpty());
    const int hand = fresh->OperDS.fieldByName(QStringLiteral("Hand")).index();
    for (const QVariantList &row : operations)
        EXPECT_EQ(row[hand].toInt(), 0);
    EXPECT_TRUE(fresh->PosDSOld.isEmpty());
    EXPECT_TRUE(fresh->OperDSOld.isEmpty());
    DefaultMntgDate = defaultDate;
}

// Truncated, overrunning and wrong-kind blocks are refused whole: the window stays as it was.
TEST_F(MntgOfferBlockTest, DamagedBlocksChangeNothing)
{
    const QByteArray good = block();
    QByteArray overrun = good;
    overrun[11] = '\x7f'; // the positions' size
    QByteArray wrongKind = good;
    // The operations' packet of a dataset whose Cost is a date.
    {
        vh::db::MemDataSet odd;
        for (vh::db::FieldDef def : store->OperDS.fieldDefs()) {
            if (def.name == QLatin1String("Cost"))
                def = vh::db::FieldDef{def.name, vh::db::FieldType::Date};
            odd.addFieldDef(def);
        }
        odd.createDataSet();
        odd.append();
        odd.post();
        vh::bin::BinaryReader in(good);
        in.skip(8);
        for (int i = 0; i < 2; ++i)
            in.skip(in.i32());
        const QByteArray packet = odd.saveToPacket();
        vh::bin::BinaryWriter out;
        out.bytes(good.left(in.pos()));
        out.i32(static_cast<int32_t>(packet.size()));
        out.bytes(packet);
        wrongKind = out.take();
    }
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {{"cut in the house type", good.left(6)},
                 {"cut in the groups", good.left(good.size() / 2)},
                 {"cut in the last packet", good.left(good.size() - 1)},
                 {"a size past the end", overrun},
                 {"operations of another kind", wrongKind}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TMntgStore> fresh = freshStore();
        fresh->LoadOrder(Order);
        fresh->SelectProvider(1);
        const QList<QVariantList> positions = allRows(fresh->PosDS);
        const int32_t house = fresh->FHouseTp;
        const size_t objects = fresh->FObjects.size();
        vh::bin::BinaryReader in(c.bytes);
        EXPECT_THROW(fresh->LoadFromStream(in), FormatError);
        EXPECT_EQ(fresh->FProvider, 1);
        EXPECT_EQ(fresh->FHouseTp, house);
        EXPECT_EQ(allRows(fresh->PosDS), positions);
        EXPECT_EQ(fresh->FObjects.size(), objects);
        EXPECT_TRUE(fresh->FHasOrderRow);
    }
}

// The extra work's service number is stored as a float: a value beyond the integer range or no
// number at all, as a packet may carry it, is held to the range's nearest end or 0, never
// converted out of range.
TEST_F(MntgOfferBlockTest, AServiceNumberOutOfRangeIsHeldInRange)
{
    const auto bytesOf = [](double v) { return QByteArray(reinterpret_cast<const char *>(&v), sizeof v); };
    constexpr double Marker = 4242.4242;
    for (store->PosDS.first(); !store->PosDS.eof(); store->PosDS.next())
        if (store->PosDS.fieldByName(QStringLiteral("MON_GROUP")).asInteger() == 4)
            break;
    ASSERT_FALSE(store->PosDS.eof());
    store->PosDS.edit();
    store->PosDS.fieldByName(QStringLiteral("prm2")).setAsFloat(Marker);
    store->PosDS.post();
    const QByteArray marked = block();
    const qsizetype at = marked.indexOf(bytesOf(Marker));
    ASSERT_GE(at, 0);
    ASSERT_EQ(marked.indexOf(bytesOf(Marker), at + 1), -1);

    const struct {
        const char *name;
        double stored;
        int32_t usluga;
    } cases[] = {{"fraction", 7.9, 7},
                 {"far above", 1e20, std::numeric_limits<int32_t>::max()},
                 {"far below", -1e20, std::numeric_limits<int32_t>::min()},
                 {"infinite", std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
                 {"not a number", std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = marked;
        bytes.replace(at, sizeof(double), bytesOf(c.stored));
        std::unique_ptr<TMntgStore> fresh = freshStore();
        vh::bin::BinaryReader in(bytes);
        fresh->LoadFromStream(in);
        ASSERT_EQ(fresh->FObjects.size(), 3u);
        EXPECT_EQ(fresh->FObjects[2]->GetParam(QStringLiteral("Usluga")).AsInteger(), c.usluga);
    }
}
