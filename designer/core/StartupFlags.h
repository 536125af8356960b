#pragma once
#include <cstdint>

// Process-wide start-up state, set by the program's start-up and read across the designer.

// Started as an automation server ("/automation"): no login dialog, no loader at start-up.
extern bool AutomationMode;
// While true, vent valves keep off fixed sashes and sash handles; "/valve" clears it.
extern bool VentValveRestricted;
// 1 once the start-up loader has finished; written under the main window's first section.
extern int32_t Loaded;
// The loader has selected the order named on the command line; the order opening and the
// position bars then leave the price panel's window as it is.
extern bool OrderFromCommandLine;
