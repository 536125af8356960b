#pragma once
#include <QPixmap>

// The explanatory pictures of the wooden unprojected element dialogs, drawn, not stored.
// The element seen from its face: its long sides with the longitudinal millings 1 and 2 and its
// ends with the end millings 1 and 2, numbered as the dialog's fields.
QPixmap WoodElementPicture();
// An end of the element against the element opposite it: the end milling that the dialog sets
// and the milling of the opposite element that it meets.
QPixmap WoodEndPicture();
