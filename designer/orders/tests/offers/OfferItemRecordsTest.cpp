#include "designer/orders/offers/OfferItemRecords.h"
#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

namespace {

using vh::bin::BinaryReader;
using vh::bin::BinaryWriter;

QByteArray i32(int32_t v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); }

QByteArray text(const char *s, int size)
{
    QByteArray b(s);
    b.append(QByteArray(size - b.size(), '\0'));
    return b;
}

// The bytes of one stored item, written out field by field.
QByteArray itemBytes(std::initializer_list<int32_t> head, const char *purp, const char *colors, char hidden,
                     const std::array<int32_t, 12> &kind, const QByteArray &extra)
{
    QByteArray b;
    for (int32_t v : head)
        b += i32(v);
    b += text(purp, 5) + text(colors, 31) + hidden;
    for (int32_t v : kind)
        b += i32(v);
    return b + i32(int32_t(extra.size())) + extra;
}

QByteArray written(const QList<TOfferItemRecord> &items)
{
    BinaryWriter out;
    WriteOfferItemRecords(out, items);
    return out.take();
}

} // namespace

// A plain item, a constructed item with two component rows and a vent valve, byte for byte, and
// read back as they were.
TEST(OfferItemRecords, ItemsGoldenBytesAndBack)
{
    const TPartHandData hand{1, 0, 77};
    const TValvePlacement valve{3, 250, 2};
    const QList<TOfferItemRecord> items = {
        {1, 2, 501, 300, 1200, "OTLV", "1@2", false, {}, DripExtra("Отлив", 150)},
        {0, 1, 900, 0, 0, "KONS", "", true, {1}, {}},
        {0, 2, 901, 10, 20, "KONS", "", true, {2}, PartHandExtra(hand)},
        {0, 4, 902, 10, 30, "KONS", "", true, {2}, PartHandExtra({})},
        {2, 1, 40, 0, 100, "VEVA", "", false, {}, ValveExtra(valve)},
    };
    QByteArray expected = i32(5);
    expected += itemBytes({1, 2, 501, 300, 1200}, "OTLV", "1@2", 0, {},
                          QByteArray("\xce\xf2\xeb\xe8\xe2") + '\0' + "150" + '\0');
    expected += itemBytes({0, 1, 900, 0, 0}, "KONS", "", 1, {1}, {});
    expected += itemBytes({0, 2, 901, 10, 20}, "KONS", "", 1, {2}, i32(1) + i32(0) + i32(77));
    expected += itemBytes({0, 4, 902, 10, 30}, "KONS", "", 1, {2}, i32(0) + i32(0) + i32(0));
    expected += itemBytes({2, 1, 40, 0, 100}, "VEVA", "", 0, {}, QByteArray("\x03", 1) + i32(250) + '\x02');
    ASSERT_EQ(written(items), expected);
    EXPECT_EQ(expected.size(), 4 + 5 * TOfferItemRecord::Size + 10 + 12 + 12 + 6);

    BinaryReader in(expected);
    const QList<TOfferItemRecord> back = ReadOfferItemRecords(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(back, items);
    EXPECT_EQ(DripCharacteristic(back[0].Extra), QString("Отлив") + QChar(0) + "150");
    EXPECT_EQ(PartHandDataFromExtra(back[2].Extra), hand);
    EXPECT_EQ(ValvePlacementFromExtra(back[4].Extra), valve);
}

// Extra data that is missing or too short gives the kinds' empty values, never a read past it.
TEST(OfferItemRecords, MissingExtraDataGivesEmptyValues)
{
    for (const QByteArray &extra : {QByteArray(), QByteArray("\x01\x02", 2)}) {
        SCOPED_TRACE(extra.size());
        EXPECT_EQ(ValvePlacementFromExtra(extra), TValvePlacement{});
        EXPECT_EQ(PartHandDataFromExtra(extra), TPartHandData{});
    }
    EXPECT_EQ(DripCharacteristic({}), QString()) << "no extra data: an empty characteristic";
    EXPECT_EQ(DripCharacteristic(QByteArray(1, '\0')), QString());
}

// Texts longer than their fields are cut so that the terminating zero stays.
TEST(OfferItemRecords, TextsKeepTheirTerminatingZero)
{
    const QByteArray bytes = written({{0, 1, 1, 0, 0, "GLSPX", QString(40, 'k'), false, {}, {}}});
    BinaryReader in(bytes);
    const TOfferItemRecord back = ReadOfferItemRecords(in).value(0);
    EXPECT_EQ(back.Purpose, "GLSP");
    EXPECT_EQ(back.Colors, QString(30, 'k'));
    EXPECT_EQ(bytes[4 + 20 + 4], '\0');
    EXPECT_EQ(bytes[4 + 25 + 30], '\0');
}

// A net record, byte for byte; a net block and an item block that break off or count wrong are
// refused whole.
TEST(OfferItemRecords, NetGoldenBytesAndDamagedBlocks)
{
    const TOfferNetRecord net{2, 1, 3, 14, 600, 1400, "MSKP", "5", true};
    BinaryWriter out;
    WriteOfferNetRecords(out, {net});
    const QByteArray nets = out.take();
    QByteArray expected = i32(1);
    for (int32_t v : {2, 1, 3, 14, 600, 1400})
        expected += i32(v);
    expected += text("MSKP", 5) + text("5", 31) + '\x01';
    ASSERT_EQ(nets, expected);
    BinaryReader netIn(nets);
    EXPECT_EQ(ReadOfferNetRecords(netIn), QList<TOfferNetRecord>{net});

    const QByteArray items = written({{1, 1, 5, 0, 0, "OTLV", "", false, {}, QByteArray("ab\0", 3)}});
    QByteArray hugeExtra = items;
    hugeExtra.replace(4 + 105, 4, i32(1000));
    QByteArray negativeExtra = items;
    negativeExtra.replace(4 + 105, 4, i32(-1));
    QByteArray negativeCount = nets;
    negativeCount.replace(0, 4, i32(-1));
    QByteArray hugeCount = nets;
    hugeCount.replace(0, 4, i32(0x7fffffff));
    struct Case {
        const char *name;
        QByteArray bytes;
        bool items;
    } cases[] = {
        {"items cut short", items.left(items.size() - 1), true},
        {"extra running past the block", hugeExtra, true},
        {"negative extra length", negativeExtra, true},
        {"nets cut short", nets.left(nets.size() - 1), false},
        {"negative count", negativeCount, false},
        {"a count the data cannot hold", hugeCount, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BinaryReader in(c.bytes);
        if (c.items)
            EXPECT_THROW(ReadOfferItemRecords(in), vh::bin::FormatError);
        else
            EXPECT_THROW(ReadOfferNetRecords(in), vh::bin::FormatError);
    }
}

// The kind data of a glass item are the description's fields in the stored order, spacer widths
// before spacer kinds; the other fields of the description stay.
TEST(OfferItemRecords, GlassKindDataMapOntoTheDescription)
{
    const std::array<int32_t, 12> kind = {7, -1, 11, 12, 13, 4, 5, 6, 16, 18, 3, -1};
    TGlassDescr descr;
    descr.IdShtp = 99;
    GlassDescrFromOfferRecord(descr, kind);
    EXPECT_EQ(descr.IdProv, 7);
    EXPECT_EQ(descr.PckTp, -1);
    EXPECT_EQ(descr.GlsTp[2], 13);
    EXPECT_EQ(descr.GlsSz[0], 4);
    EXPECT_EQ(descr.FlrSz[1], 18);
    EXPECT_EQ(descr.FlrTp[0], 3);
    EXPECT_TRUE(descr.IsSandwich());
    EXPECT_EQ(descr.IdShtp, 99);
    EXPECT_EQ(OfferRecordOfGlass(descr), kind);
}
