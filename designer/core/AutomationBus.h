#pragma once

// The designer's automation object on the user's D-Bus bus: the names its server and its
// clients share. The well-known name is taken by the first server; every server also holds the
// name with its process id. Failures are D-Bus errors named ErrorPrefix + the reason.
namespace AutomationBus {
inline constexpr char Service[] = "OrvellConstr.OrvellConstruct";
inline constexpr char ServiceOfPid[] = "OrvellConstr.OrvellConstruct.Pid"; // followed by the pid
inline constexpr char Path[] = "/OrvellConstruct";
inline constexpr char Interface[] = "OrvellConstr.IOrvellConstruct";
inline constexpr char ErrorPrefix[] = "OrvellConstr.Error.";
// Read-only property: 1 once the server has logged in and loaded, else 0.
inline constexpr char Ready[] = "Ready";
// Login(s login): the server's user; the password never travels in a call. A client that starts
// its server writes the login and the password, a line each, on the server's standard input.
inline constexpr char Login[] = "Login";
inline constexpr char Hide[] = "Hide";
// DrawFrame(ay frameData, ay picture, ay parameters, ay export) -> (i code, ay picture, ay export):
// the picture a 24-bit BMP, the export an XML document.
inline constexpr char DrawFrame[] = "DrawFrame";
} // namespace AutomationBus
