#pragma once
#include "designer/geometry/GeoTypes.h"

#include <QString>
#include <cstdint>
#include <functional>

// Where the frame model's debug lines go: nowhere unless the program or a test sets the hook.
extern std::function<void(const QString &text, const QString &s1, const QString &s2)> DebugLogHook;

void WriteDebugLog(const QString &text, const QString &s1 = {}, const QString &s2 = {});
// The high-resolution counter, in nanoseconds.
int64_t GetPerfCounter();
// Logs the text, a blank, the milliseconds since start and a carriage return.
void LogPerfTime(const QString &text, int64_t start);
// One dump line: "name x = X; y = Y", and "name = V".
void DumpPoint(const QString &name, TGeoPoint p);
void DumpValue(const QString &name, double value);
