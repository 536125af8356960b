#pragma once
// The grid columns moved to the editors' shared ground.
#include "catalog/editing/GridColumn.h"
