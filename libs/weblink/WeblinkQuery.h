#pragma once
#include <chrono>
#include <cstdint>

namespace vh::weblink {

// One synchronisation request with its answer copied into the caller's buffers; the body of
// the exported _weblinkQuery, with the time-out open to tests. The whole exchange ends by the
// time-out, and no more answer is read than the answer buffer can take.
int32_t RunQuery(const char *url, const char *xml, char *answer, int32_t *answerSize, char *error,
                 const int32_t *errorSize, std::chrono::milliseconds timeout);

} // namespace vh::weblink
