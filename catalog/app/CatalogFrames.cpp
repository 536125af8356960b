#include "catalog/app/CatalogRegistry.h"

// One entry per editor frame: {"<instance>", [](QWidget *page, TDM &dm) -> QWidget * {...}}.
TFrameFactories CatalogFrames() { return {}; }
