#include "designer/model/DebugLog.h"

#include <chrono>

std::function<void(const QString &, const QString &, const QString &)> DebugLogHook;

void WriteDebugLog(const QString &text, const QString &s1, const QString &s2)
{
    if (DebugLogHook)
        DebugLogHook(text, s1, s2);
}

int64_t GetPerfCounter()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void LogPerfTime(const QString &text, int64_t start)
{
    const double ms = static_cast<double>(GetPerfCounter() - start) / 1e6;
    WriteDebugLog(text + QLatin1Char(' ') + QString::number(ms) + QLatin1Char('\r'));
}
