/*
 * Reads and writes amounts and flags in a raw byte block, with the enum values serving as byte
 * offsets, so renumbering an enumerator changes the block's layout.
 */
#include "designer/orders/money/PriceStruct.h"

#include "platform/binary/BinaryIO.h"

#include <cstring>

float TPriceStruct::Get(TPriceAmount field) const
{
    return vh::bin::BinaryReader(m_data + static_cast<int>(field), 4).f32();
}

void TPriceStruct::Set(TPriceAmount field, float value)
{
    vh::bin::BinaryWriter out;
    out.f32(value);
    std::memcpy(m_data + static_cast<int>(field), out.buffer().constData(), 4);
}

bool TPriceStruct::Get(TPriceFlag field) const
{
    return vh::bin::BinaryReader(m_data + static_cast<int>(field), 1).u8() != 0;
}

void TPriceStruct::Set(TPriceFlag field, bool value) { m_data[static_cast<int>(field)] = value ? 1 : 0; }

float TPriceStruct::Effective(const TMoneyItem &item) const
{
    // A set Changed flag picks the User amount even when that is 0.
    return Get(item.Changed) ? Get(item.User) : Get(item.Kons);
}

void TPriceStruct::Clear() { std::memset(m_data, 0, Size); }
