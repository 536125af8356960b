/*
 * Exports a doubling function under an unmangled name, so it can be looked up by a plain string.
 */
#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t SampleTwice(int32_t value)
{
    return value * 2;
}
