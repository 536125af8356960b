#pragma once
#include <cstdint>

// The exports of the synchronisation client library "weblink.so", for callers that load it
// with dlopen and look the functions up by these names.

#define WEBLINK_QUERY_EXPORT "_weblinkQuery"
#define WEBLINK_VERSION_EXPORT "_weblinkVersion"

// Results of _weblinkQuery.
enum WeblinkResult : int32_t {
    WeblinkOk = 0,            // the answer body is in the answer buffer, zero-terminated
    WeblinkSocketsFailed = 1, // the socket library could not start; never happens with POSIX sockets
    WeblinkFailed = 2,        // the error buffer holds the reason (UTF-8) when it is shorter than the buffer
    // The answer buffer was left alone; *answerSize tells the size the answer's header announced.
    // An answer that announces no size and outgrows the buffer fails instead.
    WeblinkAnswerTooLarge = 3
};

extern "C" {
// answerSize: in, the answer buffer's size; out after an exchange, the body length + 1.
// The whole exchange ends within 30 seconds.
// The body is copied as the server sent it, zero bytes included.
using WeblinkQueryFunction = int32_t (*)(const char *url, const char *xml, char *answer, int32_t *answerSize,
                                         char *error, int32_t *errorSize);
// The library's version 1.0.0.4; 0 on success.
using WeblinkVersionFunction = int32_t (*)(int32_t *major, int32_t *minor, int32_t *release, int32_t *build);
}
