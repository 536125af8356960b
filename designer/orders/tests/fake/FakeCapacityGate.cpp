#include "libs/capacitygate/CapacityGate.h"

#include <stdexcept>

// Stand-ins for a broken production-day check library: one lacks _DateIsOpen, one fails inside it.
#define FAKE_API extern "C" __attribute__((visibility("default")))

FAKE_API void _SetDataBaseConnect(const char *, const char *) {}

FAKE_API void _DisConnect() {}

#ifdef FAKE_DATE_IS_OPEN_THROWS
FAKE_API bool _DateIsOpen(double, const TOrdDescr *, char **, const std::int32_t *, std::int32_t, std::int32_t,
                          const char *, std::int32_t, bool)
{
    throw std::runtime_error("the check failed");
}
#endif
