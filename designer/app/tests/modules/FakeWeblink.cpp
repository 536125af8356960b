// A stand-in for weblink.so that answers with the result code its address names ("1", "7"), or
// throws for the address "throw"; built without the query export as well.
#include "libs/weblink/Weblink.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#define FAKE_API extern "C" __attribute__((visibility("default")))

#ifdef WITHOUT_QUERY
FAKE_API int32_t _weblinkSomethingElse() { return 0; }
#else
FAKE_API int32_t _weblinkQuery(const char *url, const char *, char *, int32_t *, char *, int32_t *)
{
    if (std::strcmp(url, "throw") == 0)
        throw std::runtime_error("fault inside the library");
    return std::atoi(url);
}
#endif
