#pragma once
#include <cstdint>

// The traditional DES-based crypt(3): the catalog loads this library by file name and looks up
// `_UnixCrypt` to compute the password entries of the database server's security database.
//
// `salt` points to at least one character, the first two are read ("./0-9A-Za-z").
// `buffer` holds the zero-terminated password (only its first 8 characters count) and must have
// room for 14 bytes: it is overwritten with the two salt characters, 11 hash characters and a
// terminating zero. The return value is always 14617.
extern "C" std::int32_t _UnixCrypt(const char *salt, char *buffer);

using UnixCryptFunction = std::int32_t (*)(const char *salt, char *buffer);
