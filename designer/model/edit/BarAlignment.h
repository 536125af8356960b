#pragma once
#include "designer/geometry/GeoTypes.h"

#include <QList>
#include <cstdint>
#include <optional>

class TImpost;
class TMainFrame;
class TPlane;

// Lining bars of a construction up with one another: on the axis or on a side of a reference
// bar, and the separating bars of a row of openings placed so that every opening gets the same
// light. Model code only: the window's commands pick the bars and show the refusals.

// The line through the bar's midpoint along its unit normal (b to e turned a quarter clockwise).
TGeoLine BarNormalThroughMiddle(const TImpost &bar);
// A frame side never moves when bars are aligned.
bool IsFrameSide(const TImpost *bar);
// An impost is moved so that its middle comes to p, any other bar laid through p parallel to
// itself; whether the bar agreed is not asked. Its outline and joints follow its own ends.
void MoveBarThrough(TImpost *bar, TGeoPoint p);
// The bars attached to the bar are laid again through their own middles, so that they follow
// the bar after it moved.
void ReseatAttachedBars(const TImpost *bar);
// The further bars (the second one on) put with their axis onto the first bar's axis line, at
// the foot of their normal through their middle. Frame sides stay.
void AlignBarsOnAxis(const QList<TImpost *> &bars);
// The outline edge of a vertical or horizontal bar on the side of d (a unit step across the
// screen), moved by shift in direction d; none for a slanted bar. A d along the bar picks the
// edge with the smaller coordinate and moves it along itself.
std::optional<TGeoLine> BarSideLine(const TImpost &bar, TGeoPoint d, Extended shift);
// The further bars moved across themselves so that their edge on the side of d lies on the
// first bar's edge there moved outwards by its W2. Frame sides and slanted bars stay; a slanted
// first bar moves nothing.
void AlignBarsOnSide(const QList<TImpost *> &bars, TGeoPoint d);
// After an alignment, for every bar but frame sides in order: its attached bars re-seated and,
// with rebuild, the openings of its construction found again and its sashes fitted to them,
// with sizeLines that construction's dimension lines too. The construction of the last bar
// handled; none when every bar was a frame side.
TMainFrame *SettleAlignedBars(const QList<TImpost *> &bars, bool rebuild, bool sizeLines);

// List sort comparisons of the bars' begin points: 0 within 1e-8, -1 when p's is smaller.
int CompareBarsByBeginX(const TImpost *p, const TImpost *q);
int CompareBarsByBeginY(const TImpost *p, const TImpost *q);

// What the light alignment did: the separating bars placed; one opening, no bar to move;
// the openings are no row of neighbours (or a bar has more than two sash sides on it), nothing
// changed.
enum class TLightAlignResult : uint8_t { Aligned, NoSeparator, Refused };
// The bars between the openings moved, each parallel to the row's cross direction, so that all
// the openings get the same light; the outer sides of the first and last opening stay.
TLightAlignResult AlignPlanesByLight(const QList<TPlane *> &planes);
