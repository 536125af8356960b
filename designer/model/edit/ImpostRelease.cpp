// The release of a held bar; the end grips of the rotate-by-angle tool turn the bar by an angle
// the user types.
#include "designer/model/edit/BarPointerTool.h"

#include "designer/model/bar/Impost.h"

#include "designer/geometry/Lines.h"
#include "designer/util/MessageUtils.h"
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/edit/ImpostGrips.h"
#include "designer/model/edit/ImpostTrial.h"
#include "designer/model/frame/MainFrame.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace {

const QString BadAngleText = QStringLiteral("Недопустимый угол поворота");

void ShowBadAngle()
{
    ShowMsg(BadAngleText, vh::ui::MbOk | vh::ui::MbIconWarning, true);
}

// The angle in degrees; none when the dialog is cancelled or the answer cannot turn the bar.
std::optional<Extended> AskAngle()
{
    QString text = vh::text::formatFloat(QStringLiteral("0.00"), 0);
    if (!vh::ui::inputQuery(QStringLiteral("Поворот"), QStringLiteral("Угол"), text))
        return std::nullopt;
    long double degrees = 0;
    // An odd multiple of a right angle has no tangent: the far end would go to infinity.
    if (!vh::text::tryStrToFloat(text, degrees) || std::fabs(std::fmod(degrees, 180.0L)) == 90) {
        ShowBadAngle();
        return std::nullopt;
    }
    return degrees;
}

// Turns the bar about one end by a typed angle toward the side of the release point q, which
// on the axis line asks nothing and turns nothing. False when the answer was not taken, or the
// turned bar does not end on bars of its frame at both ends.
bool TurnByTypedAngle(TImpost &bar, bool aboutB, TGeoPoint q)
{
    TGeoPoint &pivot = aboutB ? bar.b : bar.e;
    TGeoPoint &moving = aboutB ? bar.e : bar.b;
    const TGeoPoint oldPivot = pivot;

    const int side = SideOfLine(pivot, moving, q);
    if (side == 0)
        return true;
    const std::optional<Extended> degrees = AskAngle();
    if (!degrees)
        return false;

    TBarTrial trial(bar, false, true);
    const TGeoPoint across = VecTurnedCw(UnitVector(pivot, moving));
    const Extended offset = PntDistance(bar.e, bar.b) * std::tan(*degrees * std::numbers::pi_v<Extended> / 180);
    PntAddAssign(moving, PntScale(across, offset * side));
    bool landed = bar.Move();
    // The refit slid the pivot onto the bar the turned end must reach (a far end past a side bar
    // is found beyond the pivot and may leave the other end on no bar at all): lay the bar again
    // from the pivot's old place to there, and judge only where it lands then.
    const bool laidAgain = PntDistance(pivot, oldPivot) > EndMoveTolerance;
    if (laidAgain) {
        moving = pivot;
        pivot = oldPivot;
        bar.MoveTo(PntMidpoint(bar.b, bar.e), false, true);
        landed = bar.Move();
    }
    // Both ends on bars, the pivot where it was and the turned end away from it: a refit that
    // brings the turned end back to the pivot found no bar for it.
    const bool ok =
        landed && PntDistance(pivot, oldPivot) <= EndMoveTolerance && PntDistance(pivot, moving) > EndMoveTolerance;
    if (!ok) {
        // The move found the openings again for the bar laid anew: again for the bar put back.
        trial.Refuse(laidAgain);
        ShowBadAngle();
        return false;
    }
    return true;
}

} // namespace

bool TBarPointerTool::Release(int32_t x, int32_t y)
{
    for (TFittings *marker : Bar.Fittings)
        if (marker->EndDrag())
            return true;
    if (!IsGrabbed())
        return false;

    const TGeoPoint oldB = Bar.b;
    const TGeoPoint oldE = Bar.e;
    if ((GrabPart == 5 || GrabPart == 6) && TurnByTypedAngle(Bar, GrabPart == 5, {Extended(x), Extended(y)})) {
        Bar.FindNeighbours();
        if (Bar.Owner && EndsMoved(Bar, oldB, oldE)) {
            Bar.Owner->ReattachShpros();
            if (!Bar.Owner->Modified)
                Bar.Owner->SetModified(true);
        }
    }
    SetGrabbed(false);
    return true;
}
