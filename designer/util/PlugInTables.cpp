/*
 * Defines the two process-wide plug-in tables, whose slots start empty.
 */
#include "designer/util/PlugInTables.h"

std::array<TGmtPlugin, MaxGmtPlugins> GmtPlugins;
std::array<TDekPlugin, MaxDekPlugins> DekPlugins;
