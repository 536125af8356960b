// Replacing one profile by another: everywhere in a tree (automation), or around the contour of
// one bar (the compatible-profile dialog).
#include "designer/core/ProfileLookup.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

#include <vector>

// Sets the new profile on the bars, then on the frame, refits the sash to its plane, and only then
// resets the bar axes from their ends; a contour replacement of type 2 stays with its one bar.
// ChangeProfile finds the compatibility row before touching anything, so a profile without one
// leaves the tree as it was.
void TMainFrame::ChangeProfile(int32_t oldProfId, int32_t newProfId)
{
    if (!OVBase)
        return;
    const std::optional<TCompatRow> row = OVBase->FindProfileCompatRow(newProfId);
    if (!row)
        return;
    Building = 1;
    ReplaceProfileInTree(oldProfId, newProfId, *row);
    RecalcBars();
    BuildSizeLines(0);
    Building = 0;
    OnRecalcTimer();
    if (TDesignWindow *window = GetActiveForm()) {
        window->SetModified(true);
        window->SetBlockModified();
    }
}

void TMainFrame::ReplaceProfileInTree(int32_t oldProfId, int32_t newProfId, const TCompatRow &row)
{
    for (TImpost *bar : Bars)
        if (bar->ProfId == oldProfId)
            bar->SetProfile(newProfId, bar->ProfType, row);
    SetFrameProfile(FrameProf.ID == oldProfId ? newProfId : FrameProf.ID, WindowType);
    FitSashToPlane();
    // Bars that already had the new profile before the replacement match here too.
    for (TImpost *bar : Bars)
        if (bar->ProfId == newProfId) {
            bar->SetAxis(bar->b, bar->e);
            ApplyHingeSignRule(bar->Prof.ZT);
        }
    // Sashes come last because ApplyHingeSignRule reads the parent's HingeSign, which this frame
    // must have settled by then.
    for (TMainFrame *sash : Sashes)
        sash->ReplaceProfileInTree(oldProfId, newProfId, row);
}

void TMainFrame::ApplyHingeSignRule(char zt)
{
    if (!ParentFrame)
        return;
    if (zt == 'T')
        HingeSign = ParentFrame->HingeSign;
    else if (ParentFrame->HingeSign != HingeSign)
        HingeSign = -HingeSign;
}

void TMainFrame::ReplaceContourProfile(TImpost *bar, int32_t profId, int32_t profType, const QString &option)
{
    if (!bar)
        return;
    bar->SetListProfileText(option);
    bar->SetProfile(profId, profType);
    if (profType == 2) {
        bar->ExtendToNeighbours();
        bar->SetAxis(bar->b, bar->e);
        return;
    }
    // Round the contour by end neighbours; a broken ring stops at its gap.
    std::vector<TImpost *> contour;
    // In a closed ring of four bars this collects the other three and stops on reaching bar; the
    // size limit ends a walk that circles without coming back to it.
    for (TImpost *x = bar->Links.NeighbourE; x && x != bar && contour.size() < size_t(Bars.size());
         x = x->Links.NeighbourE)
        contour.push_back(x);
    for (TImpost *x : contour)
        if (x->ProfType != 2 && !x->DrawAsLineOnly()) {
            x->SetProfile(profId, profType);
            x->SetListProfileText(option);
        }
    std::vector<TImpost *> attached;
    for (TImpost *x : Bars)
        if (x->Added) {
            x->SetProfile(profId, profType);
            attached.push_back(x);
        }
    // Contour bars that kept their own profile are included as well, because the neighbours they
    // end on may have changed.
    std::vector<TImpost *> touched{bar};
    touched.insert(touched.end(), contour.begin(), contour.end());
    touched.insert(touched.end(), attached.begin(), attached.end());
    // Runs after every profile is set, so no bar is extended to a neighbour that still has its old
    // one.
    for (TImpost *x : touched)
        x->ExtendToNeighbours();
    // The contour bars are the frame: it takes their profile and type.
    SetFrameProfile(profId, static_cast<uint8_t>(profType));
    FitSashToPlane();
    for (TImpost *x : touched)
        x->SetAxis(x->b, x->e);
    ApplyHingeSignRule(bar->Prof.ZT);
}
