/*
 * Gives the library its two C entry points: one hands a query on to RunQuery with the default
 * time-out, the other reports fixed version numbers.
 */
#include "libs/weblink/HttpRequest.h"
#include "libs/weblink/Weblink.h"
#include "libs/weblink/WeblinkQuery.h"

#include <type_traits>

#define WEBLINK_API extern "C" __attribute__((visibility("default")))

WEBLINK_API int32_t _weblinkQuery(const char *url, const char *xml, char *answer, int32_t *answerSize,
                                  char *error, int32_t *errorSize)
{
    return vh::weblink::RunQuery(url, xml, answer, answerSize, error, errorSize,
                                 vh::weblink::THTTPRequest::DefaultTimeout);
}

// Shared libraries carry no version resource here; the library's version lives in the library.
WEBLINK_API int32_t _weblinkVersion(int32_t *major, int32_t *minor, int32_t *release, int32_t *build)
{
    // Checked before the first write, so a failing call leaves all outputs untouched.
    if (!major || !minor || !release || !build)
        return 1;
    *major = 1;
    *minor = 0;
    *release = 0;
    *build = 4;
    return 0;
}

// extern "C" names carry no parameter types, so a mismatch with the type callers cast to would
// otherwise show only at run time.
static_assert(std::is_same_v<decltype(&_weblinkQuery), WeblinkQueryFunction>);
static_assert(std::is_same_v<decltype(&_weblinkVersion), WeblinkVersionFunction>);
