/*
 * Formats debug lines and timings and hands them to one replaceable global hook.
 */
#include "designer/model/DebugLog.h"

#include "platform/text/Numbers.h"

#include <chrono>

std::function<void(const QString &, const QString &, const QString &)> DebugLogHook;

void WriteDebugLog(const QString &text, const QString &s1, const QString &s2)
{
    // Calling an empty std::function throws, so without a hook the line is dropped.
    if (DebugLogHook)
        DebugLogHook(text, s1, s2);
}

void DumpPoint(const QString &name, TGeoPoint p)
{
    WriteDebugLog(name + QStringLiteral(" x = ") + vh::text::floatToStr(p.X) + QStringLiteral("; y = ") +
                  vh::text::floatToStr(p.Y) + QLatin1Char('\r'));
}

void DumpValue(const QString &name, double value)
{
    WriteDebugLog(name + QStringLiteral(" = ") + vh::text::floatToStr(value) + QLatin1Char('\r'));
}

int64_t GetPerfCounter()
{
    // steady_clock never runs backwards, but its epoch is arbitrary: only differences between two
    // readings mean anything.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void LogPerfTime(const QString &text, int64_t start)
{
    // Nanoseconds to milliseconds: 2500000 gives 2.5.
    const double ms = static_cast<double>(GetPerfCounter() - start) / 1e6;
    WriteDebugLog(text + QLatin1Char(' ') + QString::number(ms) + QLatin1Char('\r'));
}
