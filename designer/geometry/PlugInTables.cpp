/*
 * Defines the two fixed-size global tables that hold plug-in entries.
 */
#include "designer/geometry/PlugInTables.h"

std::array<TGmtPlugin, MaxGmtPlugins> GmtPlugins;
std::array<TDekPlugin, MaxDekPlugins> DekPlugins;
