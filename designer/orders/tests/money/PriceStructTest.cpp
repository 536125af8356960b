#include "designer/orders/money/PriceStruct.h"

#include <QByteArray>
#include <gtest/gtest.h>

// Module plug-ins read the record by address: the fields stand at their offsets, amounts as
// little-endian 32-bit floats and flags as single bytes.
TEST(PriceStruct, FieldsStandAtTheirOffsets)
{
    QByteArray block(TPriceStruct::Size + 1, '\x55');
    TPriceStruct record(block.data());
    record.Clear();
    EXPECT_EQ(block.right(1), QByteArray("\x55")) << "the record ends at 147 bytes";

    record.Set(TPriceAmount::winprice, 1.0f);
    record.Set(TPriceFlag::is_change_win_price, true);
    record.Set(TPriceAmount::package, -2.5f);
    record.Set(TPriceAmount::otkos_kons, 1234.5f);
    record.Set(TPriceFlag::is_change_otkos, true);
    struct Case {
        int offset;
        QByteArray bytes;
    } cases[] = {
        {0, QByteArray::fromHex("0000803f")},   {108, QByteArray::fromHex("01")},
        {118, QByteArray::fromHex("000020c0")}, {138, QByteArray::fromHex("00509a44")},
        {146, QByteArray::fromHex("01")},       {109, QByteArray::fromHex("00")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(block.mid(c.offset, c.bytes.size()).toHex(), c.bytes.toHex()) << c.offset;
    EXPECT_FLOAT_EQ(record.Get(TPriceAmount::package), -2.5f);
    EXPECT_TRUE(record.Get(TPriceFlag::is_change_otkos));

    // A flag byte of another non-zero value reads as set.
    block[static_cast<int>(TPriceFlag::iswhite)] = 7;
    EXPECT_TRUE(record.Get(TPriceFlag::iswhite));
    const TMoneyItem slopes{TPriceAmount::otkos, TPriceAmount::otkos_kons, TPriceFlag::is_change_otkos};
    record.Set(TPriceAmount::otkos, 9);
    EXPECT_FLOAT_EQ(record.Effective(slopes), 9);
    record.Set(TPriceFlag::is_change_otkos, false);
    EXPECT_FLOAT_EQ(record.Effective(slopes), 1234.5f);
}
