/*
 * Checks the DES hash function against the system's crypt_r and against fixed rules such as the
 * eight-character limit and the 14-byte result. The helpers turn both sides into strings, so whole
 * results are compared, salt included. One test reaches the function through dlopen; the others
 * call the linked symbol.
 */
#include "libs/descrypt/UnixCrypt.h"

#include <gtest/gtest.h>

#include <crypt.h>
#include <dlfcn.h>

#include <array>
#include <cstring>
#include <string>

namespace {

// The hash overwrites the password in place, so it works on a copy, which must fit in the 64
// bytes. EXPECT is used because ASSERT cannot leave a function that returns a value.
std::string unixCrypt(UnixCryptFunction function, const std::string &password, const char *salt)
{
    std::array<char, 64> buffer{};
    std::memcpy(buffer.data(), password.data(), password.size());
    EXPECT_EQ(function(salt, buffer.data()), 14617);
    return std::string(buffer.data());
}

std::string unixCrypt(const std::string &password, const char *salt)
{
    return unixCrypt(&_UnixCrypt, password, salt);
}

std::string systemCrypt(const std::string &password, const char *salt)
{
    crypt_data data{};
    // The result can point into data, so it is copied before data goes away.
    const char *result = crypt_r(password.c_str(), salt, &data);
    return result ? std::string(result) : std::string();
}

constexpr char SaltAlphabet[] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

TEST(UnixCrypt, MatchesSystemCryptOnPasswordTable)
{
    // The last entry starts with 0x80, whose low 7 bits are zero: it gives a zero key byte but
    // does not end the password, so the bytes after it still count.
    const std::string passwords[] = {
        "", "a", "A", "password", "Password", "12345678", "123456789", "abcdefghijklmnop",
        "masterkey", " lead", "tab\there", "~!@#$%^&", "\xcf\xe0\xf0\xee\xeb\xfc", // "Пароль" in Windows-1251
        "\x80\xff\x81\xfe",
    };
    const char *salts[] = {"..", "ab", "zz", "./", "/.", "9A", "Zz", "Jq", "e2"};
    for (const std::string &password : passwords)
        for (const char *salt : salts) {
            const std::string expected = systemCrypt(password, salt);
            ASSERT_EQ(expected.size(), 13u) << "system crypt refused " << salt;
            EXPECT_EQ(unixCrypt(password, salt), expected) << "password \"" << password << "\" salt " << salt;
        }
}

TEST(UnixCrypt, MatchesSystemCryptForEverySalt)
{
    // 64 x 64 = 4096 salts; std::string drops the array's terminating zero, which is no salt
    // character.
    for (char first : std::string(SaltAlphabet))
        for (char second : std::string(SaltAlphabet)) {
            const char salt[] = {first, second, 0};
            ASSERT_EQ(unixCrypt("Pa55word", salt), systemCrypt("Pa55word", salt)) << "salt " << salt;
        }
}

TEST(UnixCrypt, OnlyTheFirstEightCharactersCount)
{
    const std::string hash = unixCrypt("abcdefgh", "xy");
    EXPECT_EQ(unixCrypt("abcdefghX", "xy"), hash);
    EXPECT_EQ(unixCrypt("abcdefgh-and-a-long-tail", "xy"), hash);
    EXPECT_NE(unixCrypt("abcdefg", "xy"), hash);
    EXPECT_NE(unixCrypt("abcdefgH", "xy"), hash);
}

TEST(UnixCrypt, EmptyPasswordIsTheHashOfEightZeroBytes)
{
    std::array<char, 14> zeros{};
    _UnixCrypt("Q7", zeros.data());
    EXPECT_EQ(unixCrypt("", "Q7"), std::string(zeros.data()));
    EXPECT_EQ(unixCrypt("", "Q7"), systemCrypt("", "Q7"));
}

TEST(UnixCrypt, ResultStartsWithTheSaltAndHas13Characters)
{
    std::array<char, 32> buffer{};
    buffer.fill('#');
    std::memcpy(buffer.data(), "secret", 7);
    _UnixCrypt("k3", buffer.data());
    EXPECT_EQ(std::strlen(buffer.data()), 13u);
    EXPECT_EQ(std::string(buffer.data(), 2), "k3");
    EXPECT_EQ(buffer[14], '#') << "wrote past the 14-byte result";
}

// The catalog hashes the password, then hashes the 11 hash characters again with the same salt.
TEST(UnixCrypt, HashingTheHashAgainMatchesSystemCrypt)
{
    // Without the salt 11 characters are left, of which the second pass uses the first 8.
    const std::string first = unixCrypt("dealer", "Vn").substr(2);
    ASSERT_EQ(first.size(), 11u);
    const std::string second = unixCrypt(first, "Vn");
    EXPECT_EQ(second, systemCrypt(first, "Vn"));
    EXPECT_EQ(second.size(), 13u);
}

TEST(UnixCrypt, SecondSaltCharacterZeroRepeatsTheFirst)
{
    // The second salt character is the terminating zero. Only the output repeats the "w"; the hash
    // itself still uses the zero's own salt value, 18, and not the 60 of "w".
    const std::string hash = unixCrypt("password", "w");
    ASSERT_EQ(hash.size(), 13u);
    EXPECT_EQ(hash.substr(0, 2), "ww");
}

TEST(UnixCrypt, LoadsByFileNameAndExportsUnixCrypt)
{
    void *library = dlopen(DESCRYPT_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto function = reinterpret_cast<UnixCryptFunction>(dlsym(library, "_UnixCrypt"));
    ASSERT_NE(function, nullptr) << dlerror();
    // The pointer is valid only until dlclose, so the hash is taken before it.
    EXPECT_EQ(unixCrypt(function, "password", "ab"), systemCrypt("password", "ab"));
    dlclose(library);
}

} // namespace
