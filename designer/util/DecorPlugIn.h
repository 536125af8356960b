#pragma once
#include "designer/util/PlugInTables.h"

#include <QString>

// The designer's side of the decor plug-ins (libs/dekplugins/DekPlugin.h).

// Loads the plug-in at path into slot with its button picture and decor type. A file that does
// not load or lacks "_GetPictButt" or "_GetType" takes no slot: false, slot unchanged.
bool LoadDecorPlugIn(const QString &path, TDekPlugin &slot);
