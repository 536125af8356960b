#pragma once
#include <QByteArray>

struct TCutBar;

// The HOLES blob of a bar's ELEMS row: the cutting record's positions (holes, handle limits,
// valves, manual operations) with the bar's handle positions and sash numbers, as production
// reads them. A list the bar does not have is written as its stand-in zeros, so the layout
// never depends on what the cutting pass happened to fill.
QByteArray BuildHolesBlob(const TCutBar &bar);
