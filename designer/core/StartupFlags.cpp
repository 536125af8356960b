/*
 * Defines the process-wide start-up flags; only the vent valve restriction starts on.
 */
#include "designer/core/StartupFlags.h"

bool AutomationMode = false;
bool VentValveRestricted = true;
int32_t Loaded = 0;
bool OrderFromCommandLine = false;
