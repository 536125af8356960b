/*
 * Defines the shared module set, whose pointers all start null.
 */
#include "designer/model/DataModules.h"

TDataModuleSet GlobalDataModules;
