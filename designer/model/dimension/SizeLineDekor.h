#pragma once
#include "designer/model/dimension/SizeLine.h"

class TPlane;

// A dimension line of the decorative-bar layout of an opening. Its typed values move the
// decorative bars of that layout, never the frame's bars, and the entry rules let its parts be
// as small as the user likes.
class TSizeLineDekor : public TSizeLine {
public:
    using TSizeLine::TSizeLine;

    // Binds the line to the opening's layout: its neighbours are then the opening's decor lines.
    // An overall line becomes read-only.
    void Bind(bool reversed, bool applyOwn, TPlane *plane);

    // The typed value moves the end this line shares with the next line of its row and the bars
    // anchored there; the row's last line moves its start and the previous line's bars instead
    // (its own end with ApplyOwn). Overall lines take no typed value. The bars then set their
    // axes again and the opening lays its lines out anew.
    void Apply() override;

    TSizeLineList *Siblings = nullptr; // the opening's decor lines; none until bound
    uint8_t Reversed = 0;              // a typed value counts in the negative direction
    uint8_t ApplyOwn = 0;              // the row's last line moves its own end
    TPlane *Plane = nullptr;           // the opening whose decorative layout the line measures; not owned
};
