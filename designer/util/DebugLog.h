#pragma once
#include <QString>

#include <functional>

// The designer's debug log: diagnostics hand it their lines, ended by a carriage return. It
// writes nothing; a sink, when one is installed, receives the lines.
using DebugLogSink = std::function<void(const QString &)>;

void WriteDebugLog(const QString &text);
// Installs the sink (none to drop it) and returns the one it replaces.
DebugLogSink SetDebugLogSink(DebugLogSink sink);
