#pragma once
#include "designer/geometry/Contours.h"

#include <QStringList>

class TImpost;
class TMainFrame;
class TPlane;

// The texts of the geometry debug view: numbers with two decimals and "." whatever the locale.

// The frame node's label: "Створка" for a sash, else "Рама".
QString FrameNodeLabel(const TMainFrame &frame);
// "Импост", with " арка" for an arc and " внутр." or " порог" by the bar's role.
QString BarNodeLabel(const TImpost &bar);
// "Plane", with " внешний" for one of its frame's outer openings.
QString PlaneNodeLabel(const TPlane &plane);

// The bar's points, joint kinds, node marks and side segments (a segment of zero length left out).
QStringList BarInfoLines(TImpost &bar);
// One line per vertex of the opening.
QStringList PlaneInfoLines(const TPlane &plane);
// An empty line, then one line per segment of the frame's outer axes.
QStringList AxesInfoLines(const TContour &axes);
