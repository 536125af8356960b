#pragma once
#include "catalog/data/DMHooks.h"
#include "catalog/ui/CatalogDialogs.h"
#include "catalog/ui/FrameFactory.h"

// What the editors of the catalog's other subsystems give the program, one line each in the source
// file named beside each function.

// CatalogFrames.cpp: the frames of the main window's pages, by instance name.
TFrameFactories CatalogFrames();
// CatalogHooks.cpp: the main data module's hooks.
TDMHooks CatalogHooks();
// CatalogProgramDialogs.cpp: the dialogs the main window and its pages open.
TCatalogDialogs CatalogDialogs();
