#pragma once
#include "designer/model/SizeLine.h"

class TPlane;

// A dimension line of the decorative-bar layout of an opening. Its typed values move the
// decorative bars of that layout, never the frame's bars, and the entry rules let its parts be
// as small as the user likes.
class TSizeLineDekor : public TSizeLine {
public:
    using TSizeLine::TSizeLine;

    // Moves the decorative bars of the layout the line is bound to; a line of no layout has none
    // to move.
    void Apply() override;

    TPlane *Plane = nullptr; // the opening whose decorative layout the line measures; not owned
};
