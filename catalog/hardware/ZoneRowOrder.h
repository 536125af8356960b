#pragma once

class TDM;
namespace vh::db {
class QueryDataSet;
}

// Moves the current corner row one place up or down: swaps the order of it and its neighbour
// (FUR_EDGES_CHG_SORT), commits, reads the rows again and stays on the row's new place. The first
// row moved up or the last moved down changes nothing. On an error the swap is undone and raised.
void MoveZoneRow(TDM &dm, vh::db::QueryDataSet &corners, bool up);
