#pragma once

// Filling the shape and decor plug-in tables (designer/util/PlugInTables.h) from
// <ConstrPath>/PlugIns. The main window's creation calls both; "Очистить кэш" refills the shape
// table only.
//
// Each empties its table first. Loading the libraries into the slots (25 ".gmt" shapes with
// "_GetPictButt", 50 ".dek" decors with "_GetPictButt" and "_GetType", pictures of 300 x 75)
// joins here together with the shape plug-in interface; until then the tables stay empty.
// Without an installation folder nothing is searched.
void LoadShapePlugIns();
void LoadDecorPlugIns();

// Frees every slot's picture and library.
void FreePlugIns();
