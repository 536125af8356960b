#include "catalog/app/CatalogRegistry.h"

// One assignment per dialog an editor brings: dialogs.Scripts = ...;
TCatalogDialogs CatalogDialogs()
{
    TCatalogDialogs dialogs;
    return dialogs;
}
