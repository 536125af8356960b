#pragma once

class TForm2;

// The undo stack of a design window: snapshots of the window's first construction.
class TUndoCls {
public:
    explicit TUndoCls(TForm2 *owner) : Owner(owner) {}

    TForm2 *Owner;
};
