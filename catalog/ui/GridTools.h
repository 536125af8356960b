#pragma once
// The grid tools moved to the editors' shared ground.
#include "catalog/editing/GridTools.h"
