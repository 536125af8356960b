#pragma once

// Filling the shape and decor plug-in tables (designer/util/PlugInTables.h) from
// <ConstrPath>/PlugIns. The main window's creation calls both; "Очистить кэш" refills the shape
// table only.
//
// Each empties its table first, then takes the folder's "*.gmt" (respectively "*.dek") files in
// name order into the next free slot until the table is full. A file that does not load or lacks
// an export its table needs is skipped without a message and leaves the slot to the next file.
// Without an installation folder nothing is searched.
void LoadShapePlugIns();
void LoadDecorPlugIns();

// Frees every slot's picture and library.
void FreePlugIns();
