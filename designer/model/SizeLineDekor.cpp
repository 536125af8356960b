#include "designer/model/SizeLineDekor.h"

void TSizeLineDekor::Apply()
{
    // The decorative layouts of the openings do not bind their lines yet (Plane stays none), so
    // there are no decorative bars to move; the frame's bars are never this line's to move.
}
