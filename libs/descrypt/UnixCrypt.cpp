#include "libs/descrypt/UnixCrypt.h"

#include "libs/descrypt/DesTables.h"

#include <utility>

namespace descrypt {
namespace {

using Bits = std::uint64_t;

constexpr char Alphabet[] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Picks the bits of a `width`-bit input at the table's positions, the first one becoming the
// most significant bit of the result.
Bits permute(Bits input, int width, const std::uint8_t *table, int count)
{
    Bits out = 0;
    for (int i = 0; i < count; ++i)
        out = (out << 1) | ((input >> (width - table[i])) & 1u);
    return out;
}

void makeSubkeys(Bits key, Bits subkeys[16])
{
    constexpr Bits halfMask = (Bits{1} << 28) - 1;
    const Bits cd = permute(key, 64, KeyPermutation1, 56);
    Bits c = cd >> 28;
    Bits d = cd & halfMask;
    for (int round = 0; round < 16; ++round) {
        for (int shift = 0; shift < KeyShifts[round]; ++shift) {
            c = ((c << 1) | (c >> 27)) & halfMask;
            d = ((d << 1) | (d >> 27)) & halfMask;
        }
        subkeys[round] = permute((c << 28) | d, 56, KeyPermutation2, 48);
    }
}

Bits roundFunction(Bits right, Bits subkey, const std::uint8_t *expansion)
{
    const Bits mixed = permute(right, 32, expansion, 48) ^ subkey;
    Bits substituted = 0;
    for (int box = 0; box < 8; ++box) {
        const unsigned group = (mixed >> (42 - 6 * box)) & 0x3f;
        const unsigned row = ((group >> 4) & 2) | (group & 1);
        const unsigned column = (group >> 1) & 0xf;
        substituted = (substituted << 4) | SBoxes[box][row][column];
    }
    return permute(substituted, 32, RoundPermutation, 32);
}

Bits encryptBlock(Bits block, const Bits subkeys[16], const std::uint8_t *expansion)
{
    constexpr Bits halfMask = 0xffffffffu;
    block = permute(block, 64, InitialPermutation, 64);
    Bits left = block >> 32;
    Bits right = block & halfMask;
    for (int round = 0; round < 16; ++round) {
        const Bits next = left ^ roundFunction(right, subkeys[round], expansion);
        left = right;
        right = next;
    }
    // The halves leave the last round unswapped.
    return permute((right << 32) | left, 64, FinalPermutation, 64);
}

// The salt alphabet carries the values 0 to 63 in order; any other character keeps the same
// arithmetic, as crypt(3) always did.
int saltValue(char c)
{
    int value = static_cast<unsigned char>(c);
    if (value > 'Z')
        value -= 'a' - 'Z' - 1;
    if (value > '9')
        value -= 'A' - '9' - 1;
    return (value - '.') & 0x3f;
}

} // namespace
} // namespace descrypt

extern "C" __attribute__((visibility("default"))) std::int32_t _UnixCrypt(const char *salt, char *buffer)
{
    using namespace descrypt;

    const char salt0 = salt[0];
    const char salt1 = salt[1];

    // Up to 8 characters, 7 bits each, in the upper bits of the key bytes.
    Bits key = 0;
    bool ended = false;
    for (int i = 0; i < 8; ++i) {
        ended = ended || buffer[i] == 0;
        const Bits keyByte = ended ? 0 : (static_cast<unsigned char>(buffer[i]) & 0x7fu) << 1;
        key = (key << 8) | keyByte;
    }
    Bits subkeys[16];
    makeSubkeys(key, subkeys);

    // Each set salt bit swaps one expansion entry with its partner 24 places further on.
    std::uint8_t expansion[48];
    for (int i = 0; i < 48; ++i)
        expansion[i] = Expansion[i];
    const int saltValues[2] = {saltValue(salt0), saltValue(salt1)};
    for (int half = 0; half < 2; ++half)
        for (int bit = 0; bit < 6; ++bit)
            if ((saltValues[half] >> bit) & 1)
                std::swap(expansion[6 * half + bit], expansion[6 * half + bit + 24]);

    Bits block = 0;
    for (int i = 0; i < 25; ++i)
        block = encryptBlock(block, subkeys, expansion);

    // 64 result bits and two zero bits, six per character, most significant first.
    buffer[0] = salt0;
    buffer[1] = salt1 != 0 ? salt1 : salt0;
    for (int i = 0; i < 11; ++i) {
        const Bits group = i < 10 ? block >> (58 - 6 * i) : block << 2;
        buffer[2 + i] = Alphabet[group & 0x3f];
    }
    buffer[13] = 0;
    return 14617;
}
