// The connector articles at a bar's ends: items attached to its profile, chosen by the kind of
// joint and, for an impost, by the openings around the joint.
#include "designer/model/bar/Impost.h"

#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Angles.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/frame/MainFrame.h"

#include <cmath>
#include <numbers>

namespace {

const QString SquareConnector = QStringLiteral("FERB");
const QString SkewConnector = QStringLiteral("UFRB");

// A chosen connector is one piece with the items attached to it.
int32_t ConnectorPieces(TProfileLookup &lookup, int32_t connectorId)
{
    return connectorId == 0 ? 0 : 1 + lookup.CountIron(connectorId);
}

bool IsFrameSide(const TImpost *bar) { return bar->Kind == TBarKind::FrameBar || bar->Kind == TBarKind::DoorFrameBar; }

// The axes meet at a right angle within 0.0001 rad; an arc neighbour never does.
bool IsSquareJoint(const TImpost &bar, const TImpost *nb)
{
    if (!nb || nb->IsArc())
        return false;
    const double a = std::fabs(static_cast<double>(PntAngleY(UnitVector(nb->b, nb->e))) -
                               static_cast<double>(PntAngleY(UnitVector(bar.b, bar.e))));
    constexpr double pi = std::numbers::pi;
    return std::fabs(a - pi / 2) < 0.0001 || std::fabs(a - 3 * pi / 2) < 0.0001;
}

// An additional profile or a cover strip: its own left or right connector, or for an
// additional profile butting on its neighbour the neighbour's "G" connector.
int32_t ChooseStripConnector(TImpost &bar, TProfileLookup &lookup, bool atBegin)
{
    TEndJoint &joint = atBegin ? bar.Ends.JointB : bar.Ends.JointE;
    const TJointKind kind = atBegin ? bar.Ends.JointKindB : bar.Ends.JointKindE;
    TImpost *nb = atBegin ? bar.Links.NeighbourB : bar.Links.NeighbourE;
    joint.ConnectorId =
        lookup.FindIron(bar.ProfId, SquareConnector, atBegin ? QStringLiteral("L") : QStringLiteral("R"));
    if (joint.ConnectorId == 0 && bar.ProfType == 2 && kind == TJointKind::Mechanical && nb)
        joint.ConnectorId = lookup.FindIron(nb->ProfId, SquareConnector, QStringLiteral("G"));
    return ConnectorPieces(lookup, joint.ConnectorId);
}

// Any other bar at a mechanical joint: the connector is chosen once, while the end wants one and
// has none; a chosen one is counted on every call.
int32_t ChooseJointConnector(TImpost &bar, TProfileLookup &lookup, bool atBegin)
{
    if ((atBegin ? bar.Ends.JointKindB : bar.Ends.JointKindE) != TJointKind::Mechanical)
        return 0;
    if (bar.Kind == TBarKind::Impost && bar.ProfType == 1)
        return 1;
    TEndJoint &joint = atBegin ? bar.Ends.JointB : bar.Ends.JointE;
    if ((joint.Flags & JointFlag::ConnectorWanted) && !(joint.Flags & JointFlag::ConnectorChosen)) {
        if (!IsSquareJoint(bar, atBegin ? bar.Links.NeighbourB : bar.Links.NeighbourE)) {
            joint.ConnectorId = lookup.FindIron(bar.ProfId, SkewConnector, QString());
        } else {
            joint.ConnectorId = lookup.FindIron(bar.ProfId, SquareConnector, QString());
            QString variant;
            if (joint.ConnectorId == 0 && bar.SelectConnectorVariant(atBegin, variant))
                joint.ConnectorId = lookup.FindIron(bar.ProfId, SquareConnector, variant);
        }
        joint.Flags |= JointFlag::ConnectorChosen;
    }
    return (joint.Flags & JointFlag::ConnectorChosen) ? ConnectorPieces(lookup, joint.ConnectorId) : 0;
}

} // namespace

int32_t TImpost::ConnectorArticles()
{
    if (!OVBase)
        return 0;
    int32_t count = 0;
    if (Kind == TBarKind::SashBar && Owner && Owner->OpeningType == TOpeningType::EntranceDoor) {
        // A door leaf's corners take the "H" connector; each counts whether it is found or not.
        for (TEndJoint *joint : {&Ends.JointB, &Ends.JointE}) {
            joint->ConnectorId = OVBase->FindIron(ProfId, SquareConnector, QStringLiteral("H"));
            count += joint->ConnectorId == 0 ? 1 : ConnectorPieces(*OVBase, joint->ConnectorId);
        }
    }
    const bool strip = ProfType == 2 || IsCoverStrip();
    for (const bool atBegin : {true, false})
        count += strip ? ChooseStripConnector(*this, *OVBase, atBegin) : ChooseJointConnector(*this, *OVBase, atBegin);
    return count;
}

bool TImpost::SelectConnectorVariant(bool atBegin, QString &variant)
{
    TImpost *nb = atBegin ? Links.NeighbourB : Links.NeighbourE;
    if (Kind != TBarKind::Impost || !nb)
        return false;
    const auto sashAt = [this](TGeoPoint p) {
        const TPlane *plane = Owner ? Owner->FindPlaneAtPoint(p) : nullptr;
        return plane && plane->HasSash();
    };
    // Bit 1: a frame side, or an impost with no sash across it; bits 2 and 4: no sash at this
    // end's first and second corner.
    int code = 0;
    if (IsFrameSide(nb) || nb->Kind == TBarKind::Impost)
        code |= 1;
    if (nb->Kind == TBarKind::Impost) {
        const int ownSide = nb->SignedSideOfAxisLine(b1);
        for (const TSideSeg &piece : nb->GetFirstSidePieces()) {
            if (!piece.PStart || !piece.PEnd || nb->SignedSideOfAxisLine(*piece.PStart) * ownSide >= 0)
                continue;
            TGeoPoint x;
            if (!SegCrossLineByPoints(b1, e2, *piece.PStart, *piece.PEnd, x) ||
                !SegCrossLineByPoints(b2, e1, *piece.PStart, *piece.PEnd, x))
                continue;
            if (sashAt(*piece.PStart))
                code &= ~1;
            break;
        }
    }
    if (!sashAt(atBegin ? b1 : e1))
        code |= 2;
    if (!sashAt(atBegin ? b2 : e2))
        code |= 4;
    static const char Letters[] = "FDECECBA";
    const bool additional = (ProfType == 2 && IsFrameSide(nb)) || nb->ProfType == 2;
    variant = QString(QLatin1Char(additional ? 'G' : Letters[code]));
    return true;
}

std::vector<TSideSeg> TImpost::GetFirstSidePieces()
{
    std::vector<TSideSeg> pieces;
    SortAbutting();
    CollectSimpleSegmentsOfSide(true, pieces);
    return pieces;
}
