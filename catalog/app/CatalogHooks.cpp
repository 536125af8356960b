#include "catalog/app/CatalogRegistry.h"

// One assignment per hook an editor fills: hooks.CheckDependencies = ...;
TDMHooks CatalogHooks()
{
    TDMHooks hooks;
    return hooks;
}
