// The order's glass rows of a frame: one per glazed opening, written when its position is saved.
#include "designer/core/GlassUnitSave.h"
#include "designer/core/ProfileLookup.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/Shpros.h"
#include "platform/text/Numbers.h"

namespace {

// The decor letter of the opening's first decorative bar: outside, inside, both faces; "N" for
// none.
QString DecorCode(const TPlane &plane)
{
    QList<TImpost *> bars;
    plane.CollectInnerBars(nullptr, bars);
    // An opening with no decorative bar is given 0 here and so shares the "N" default with a bar
    // whose side is none of 1 to 3.
    switch (bars.isEmpty() ? 0 : bars.front()->GetSide()) {
    case 1:
        return QStringLiteral("O");
    case 2:
        return QStringLiteral("I");
    case 3:
        return QStringLiteral("D");
    default:
        return QStringLiteral("N");
    }
}

} // namespace

TGlassUnitSave TMainFrame::GlassOrderUnit(const TPlane &plane, const TGlassDescr &glass, double width,
                                          double height) const
{
    const TMainFrame *root = GetRootFrame(this);
    TGlassUnitSave unit;
    unit.Id = glass.IdGlass;
    unit.Glass = glass;
    // Cleared on the row's copy; the descriptor on the bars keeps its value.
    if (!glass.ProvSet)
        unit.Glass.IdProv = 0;
    unit.Glass.Trans = 0;
    unit.OrderId = MainWindow ? MainWindow->OrderId() : 0;
    if (OwnerForm) {
        unit.Pos = OwnerForm->PositionNumber();
        unit.Count = OwnerForm->Quantity();
    }
    unit.Width = static_cast<double>(vh::text::roundHalfEven(width));
    unit.Height = static_cast<double>(vh::text::roundHalfEven(height));
    // Taken from the unrounded millimetres, so it can differ from Width times Height: 1000.5 x
    // 1200 is stored as 1000 x 1200 with 1.2006 square metres.
    unit.Square = width * height * 1e-6;
    unit.Decor = DecorCode(plane);
    unit.WShop = root->Workshop;
    unit.Geo = plane.GlassShapeCode();
    unit.Side = root->SideFlag;
    if (TShpros *set = plane.FindMuntinSet()) {
        unit.ShCam = set->Chamber;
        unit.ShSys = set->GetSystem();
        unit.ShProf = set->GetProfile();
    }
    // The default mark: a sash's common glass is the construction's, the outer frame's is the
    // opening's.
    unit.Defective = TGlassDescr::Equals(CommonGlass, root == this ? glass : root->CommonGlass);
    if (!plane.IsRectangular())
        unit.Picture = plane.WriteGlassContourPlain();
    return unit;
}

// The number is shared by reference through the whole frame tree: a frame numbers its own openings
// first, then each sash continues from there.
void TMainFrame::CollectGlassOrder(int32_t &number)
{
    TMainFrame *root = GetRootFrame(this);
    for (TPlane *plane : Planes) {
        // The sash in this opening brings its own glass in the recursion below, so no number is
        // used up here.
        if (IsPlaneOccupied(plane))
            continue;
        // An excluded opening writes no row but keeps its number: starting at 1 with the second of
        // three excluded, the rows are 1 and 3.
        if (plane->IsExcluded()) {
            ++number;
            continue;
        }
        TGlassDescr *glass = plane->GetGlassDescr();
        if (!glass)
            continue;
        double width = 0, height = 0;
        // GlassSize takes drawing units and a negative offset shrinks the contour: an allowance of
        // 12 at Scale 4 gives -3.
        plane->GlassSize(width, height, -OVBase->GetGlassDelta(root->ProfSysId, plane->SideProfile()) / Scale);
        TGlassUnitSave unit = GlassOrderUnit(*plane, *glass, width, height);
        unit.N = number;
        // The id goes back into the live descriptor, and the next GlassOrderUnit hands it over as
        // the row's Id.
        glass->IdGlass = OVBase->SaveGlass(unit);
        ++number;
    }
    for (TMainFrame *sash : Sashes)
        sash->CollectGlassOrder(number);
}
