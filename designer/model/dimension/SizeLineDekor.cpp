#include "designer/model/dimension/SizeLineDekor.h"

#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/opening/Plane.h"
#include "platform/text/Numbers.h"

namespace {

// The line's neighbours in the layout with exactly its flags.
TSizeLine *Neighbour(const TSizeLineList &lines, const TSizeLine &line, int step)
{
    for (qsizetype i = lines.indexOf(&line) + step; i >= 0 && i < lines.size(); i += step)
        if (lines[i]->Flags == line.Flags)
            return lines[i];
    return nullptr;
}

// The bars anchored at the line's end follow it; light-contour corners stay where they are.
void MoveAnchoredBars(TSizeLine &line, double along)
{
    line.PlaceFrameBarRefs(along);
    line.ShiftBarRefs(along, true);
}

// Marks the window busy while the bars move, so that it does not repaint half a change.
struct TUpdating {
    explicit TUpdating(TDesignWindow *window) : Window(window)
    {
        if (Window)
            Window->Updating = 1;
    }
    ~TUpdating()
    {
        if (Window)
            Window->Updating = 0;
    }
    TUpdating(const TUpdating &) = delete;
    TUpdating &operator=(const TUpdating &) = delete;
    TDesignWindow *Window;
};

} // namespace

void TSizeLineDekor::Bind(bool reversed, bool applyOwn, TPlane *plane)
{
    Reversed = reversed ? 1 : 0;
    ApplyOwn = applyOwn ? 1 : 0;
    Plane = plane;
    Siblings = plane && plane->DecorLines ? &*plane->DecorLines : nullptr;
    if (IsOverall())
        SetEditable(false);
}

void TSizeLineDekor::Apply()
{
    if (IsOverall() || !Siblings)
        return;
    TUpdating updating(Form);
    const double v = Edit ? double(vh::text::strToFloatDef(Edit->Text(), Value)) : Value;
    TSizeLine *next = Neighbour(*Siblings, *this, 1);
    if (next || ApplyOwn) {
        X2 = X1 + v * (Reversed ? -1 : 1) / Scale;
        if (next)
            next->X1 = X2;
        MoveAnchoredBars(*this, X2);
    } else if (TSizeLine *previous = Neighbour(*Siblings, *this, -1)) {
        // Measured back from the row's far end: the typed value never turns round here.
        X1 = X2 - v / Scale;
        previous->X2 = X1;
        MoveAnchoredBars(*previous, X1);
    } else {
        // The row's only part: nothing moves, and its overall line says the same.
        for (TSizeLine *line : *Siblings)
            if (line->IsOverall() && line->SharesOrientation(*this)) {
                line->Active = 0;
                break;
            }
        return;
    }
    if (!Plane || !Plane->DecorBars)
        return;
    for (TImpost *bar : *Plane->DecorBars)
        bar->SetAxis(bar->b, bar->e);
    // The lines are laid out anew: this one may be reused or gone afterwards.
    Plane->DecorSizeLines();
}
