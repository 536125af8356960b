/*
 * Passes lines to one shared sink, created empty on first use; without one they are dropped.
 */
#include "designer/util/DebugLog.h"

#include <utility>

namespace {
DebugLogSink &Sink()
{
    static DebugLogSink sink;
    return sink;
}
} // namespace

void WriteDebugLog(const QString &text)
{
    if (Sink())
        Sink()(text);
}

DebugLogSink SetDebugLogSink(DebugLogSink sink) { return std::exchange(Sink(), std::move(sink)); }
