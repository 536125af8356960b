#include "libs/weblink/WeblinkQuery.h"

#include "libs/weblink/HttpRequest.h"
#include "libs/weblink/Weblink.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace vh::weblink {

int32_t RunQuery(const char *url, const char *xml, char *answer, int32_t *answerSize, char *error,
                 const int32_t *errorSize, std::chrono::milliseconds timeout)
{
    THTTPRequest request;
    request.Timeout = timeout;
    // A body that cannot fit the caller's buffer with its zero is not read to its end.
    request.MaxBody = static_cast<std::size_t>(std::max(*answerSize, 1) - 1);
    bool done = false;
    try {
        request.Url = url ? url : "";
        request.Xml = xml ? xml : "";
        done = request.Execute();
    } catch (const std::bad_alloc &) {
        request.ErrorText = "Ошибка выделения памяти";
    }

    if (done) {
        const auto needed = static_cast<int64_t>(request.Body.size()) + 1;
        const bool fits = needed <= *answerSize;
        if (fits)
            std::memcpy(answer, request.Body.c_str(), static_cast<std::size_t>(needed));
        *answerSize = static_cast<int32_t>(needed);
        return fits ? WeblinkOk : WeblinkAnswerTooLarge;
    }
    // The size a header announced is the size needed, as long as the caller can be told it.
    if (request.TooLargeLength && *request.TooLargeLength < std::numeric_limits<int32_t>::max()) {
        *answerSize = *request.TooLargeLength + 1;
        return WeblinkAnswerTooLarge;
    }
    if (static_cast<int64_t>(request.ErrorText.size()) < *errorSize)
        std::memcpy(error, request.ErrorText.c_str(), request.ErrorText.size() + 1);
    return WeblinkFailed;
}

} // namespace vh::weblink
