// The length of a bar's steel reinforcement, millimetres: the bar's length along the reinforced
// side less what each end keeps free for its joint, cut down to the stock step.
#include "designer/model/bar/Impost.h"

#include "designer/core/ProfileLookup.h"
#include "designer/core/SystemParams.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/joint/ImpostCutPass.h"
#include "designer/model/frame/MainFrame.h"

#include <cmath>

namespace {

// The width of an end's connector profile; none without a connector or a lookup.
std::optional<double> ConnectorWidth(TProfileLookup *lookup, int32_t connectorId)
{
    // A connector that is found but has a zero width gives zero, not none, so a fallback passed
    // through value_or is used only when the id is zero or the lookup is missing.
    if (connectorId == 0 || !lookup)
        return std::nullopt;
    TProfileRecord connector;
    lookup->GetProfDescr(connectorId, connector);
    return connector.GABAR;
}

} // namespace

// The bar kind picks two end allowances, db and de, and the line the length is measured on; both
// allowances come off after the switch and the stock step is applied last. Distances between
// points are in drawing units, so each is multiplied by Scale before millimetre allowances are
// taken from it. An arched bar gives 0.
double TImpost::ReinforcementLength()
{
    if (IsArc())
        return 0;
    double db = 0, de = 0;
    double length = 0;
    const double scale = Scale;

    // The reinforcement line runs ARM_GABAR off the middle of the b2-e1 side; its length ends on
    // the two cut lines.
    auto armLength = [this, scale]() {
        const TGeoPoint u = UnitVector(b, e);
        const TGeoPoint m{-u.Y, u.X};
        const TGeoPoint mid{(b2.X + e1.X) / 2, (b2.Y + e1.Y) / 2};
        // ARM_GABAR is in millimetres and the points are not: 40 at a scale of 2 moves the line by
        // 20 units. For a bar along (1, 0) the move is along (0, 1). With slanted cuts the length
        // depends on this offset, so it is measured between crossings and not between corners.
        const Extended k = Prof.ARM_GABAR / scale;
        const TGeoPoint p1{mid.X + m.X * k, mid.Y + m.Y * k};
        const TGeoLine arm = LineByPoints(p1, TGeoPoint{p1.X + u.X, p1.Y + u.Y});
        TGeoPoint pb, pe;
        LinesCross(arm, LineByPoints(b1, b2), pb);
        LinesCross(arm, LineByPoints(e1, e2), pe);
        return static_cast<double>(PntDistance(pb, pe)) * scale;
    };
    auto connectorOr = [this](int32_t id, double fallback) { return ConnectorWidth(OVBase, id).value_or(fallback); };

    switch (Kind) {
    case TBarKind::Impost: {
        db = de = MECH_SOED;
        const int32_t idB = Ends.JointB.ConnectorId, idE = Ends.JointE.ConnectorId;
        if (idB != 0 && idB != -1) {
            // Here a zero width also falls back to MECH_SOED, which connectorOr alone would not
            // do.
            const double w = connectorOr(idB, 0);
            db = w != 0 ? w : MECH_SOED;
        }
        if (idE != 0 && idE != -1) {
            const double w = connectorOr(idE, 0);
            de = w != 0 ? w : MECH_SOED;
        }
        length = static_cast<double>(PntDistance(b2, e1)) * scale;
        break;
    }
    case TBarKind::SashBar: {
        db = de = LN_IRN_TRN;
        const double side1 = static_cast<double>(PntDistance(b1, e2)) * scale;
        // Without an owner there is no opening type to ask for, so this case must leave before the
        // door tests below.
        if (!Owner) {
            db = connectorOr(Ends.JointB.ConnectorId, db);
            de = connectorOr(Ends.JointE.ConnectorId, de);
            length = side1;
            break;
        }
        const int32_t ironH = OVBase ? OVBase->FindIron(ProfId, QStringLiteral("IRON"), QStringLiteral("H")) : 0;
        // This test comes before those on ARM_GABAR, so a matching iron overrides the profile's
        // own offset and its TECHN serves both ends.
        if (ironH != 0 && IsDoorOpening(Owner->OpeningType) && HasConstantHandle()) {
            TProfileRecord iron;
            OVBase->GetProfDescr(ironH, iron);
            db = de = iron.TECHN;
            length = side1;
        } else if (Prof.ARM_GABAR == 0 && IsDoorOpening(Owner->OpeningType)) {
            db = de = LN_IRN_DOR;
            char letter = 'L';
            // Only the connector at the beginning decides which side is measured.
            if (Ends.JointB.ConnectorId != 0 && OVBase) {
                TProfileRecord connector;
                OVBase->GetProfDescr(Ends.JointB.ConnectorId, connector);
                letter = connector.ZT;
            }
            length = letter == 'T' ? static_cast<double>(PntDistance(b2, e1)) * scale : side1;
        } else if (Prof.ARM_GABAR == 0) {
            db = connectorOr(Ends.JointB.ConnectorId, db);
            de = connectorOr(Ends.JointE.ConnectorId, de);
            length = side1;
        } else {
            length = armLength();
            if (IsDoorOpening(Owner->OpeningType))
                db = de = LN_IRN_DOR;
        }
        break;
    }
    case TBarKind::FrameBar:
    case TBarKind::DoorFrameBar:
        db = connectorOr(Ends.JointB.ConnectorId, LN_IRN_RAM);
        de = connectorOr(Ends.JointE.ConnectorId, LN_IRN_RAM);
        length = Prof.ARM_GABAR == 0 ? static_cast<double>(PntDistance(b1, e2)) * scale : armLength();
        break;
    }
    length -= db + de;

    if (LN_IRSTEP != 0 && Prof.P_ARM_IN_SIZE == 0) {
        // Rounding comes before the integer division, so 1239.7 with a step of 10 becomes 1240 and
        // stays 1240, while 1234.6 becomes 1235 and is cut to 1230.
        const auto whole = static_cast<int64_t>(std::nearbyint(length)); // halves to even
        length = static_cast<double>(whole / LN_IRSTEP * LN_IRSTEP);
    }
    return length;
}
