// The bead slot of the bill of materials: the glazing beads along every side of each glazed
// opening and the gasket that runs round them.
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/price/WorkQuantity.h"
#include "designer/util/DescrUtils.h"

namespace {

constexpr uint8_t BeadPainting = 1;
constexpr uint8_t BeadLamination = 4;
// A colour code of up to four characters is a paint number; longer names are foils.
constexpr qsizetype PaintCodeLength = 4;

} // namespace

// Adds to purchase, sale and glazedCount without resetting them, so the caller sets their starting
// values. With ignoreSwitches, excluded and switched-off parts are counted too.
void TMainFrame::CalcBeadsAndGaskets(double &purchase, double &sale, int32_t &glazedCount, bool ignoreSwitches)
{
    // A profile system may ask for beads by its compatibility table before they are counted.
    if (ChkConds) {
        // Must run before the lines are built: the new choice replaces the bead and gasket ids
        // that the loop below reads from each glass.
        QVariant value;
        QString message;
        if (ChkConds->Get(ProfSysId).GetParamValue(QStringLiteral("SHTAP_BY_COMPATIBLE"), value, message) &&
            value.toInt() == 1)
            ReselectBeadsByCompatibility();
    }
    std::vector<TWorkLine> lines;
    // The bead whose painting prices were loaded last, while there is one.
    bool beadLoaded = false;
    // Consecutive sides with one bead load its painting prices once: beads 7, 7, 9 pass first as
    // true, false, true. A failed surcharge clears beadLoaded, so the next painted side asks as
    // first again.
    int32_t lastBead = 0;
    for (TPlane *plane : Planes) {
        // The empty check has to come before the first vertex is read below.
        if (plane->IsExcluded() || IsPlaneOccupied(plane) || plane->Vertices.isEmpty() ||
            (!ignoreSwitches && plane->BeadExcluded))
            continue;
        TGlassDescr *glass = GetPlaneGlass(plane->Vertices.first().Corner);
        if (!glass || (!ignoreSwitches && IsSwitchedOff(glass, 0, WorkElemKind::Opening)))
            continue;
        // Raised before the sides are examined, so an opening counts even when none of them gives
        // a bead line. The value also becomes the Group its bead lines share.
        ++glazedCount;

        const QString beadColor = GetDescrVariant(PaintText, GetOpeningSideFlag());
        uint8_t beadFlags = 0;
        if (!beadColor.isEmpty()) {
            QString outside, inside, rebate;
            SplitDescr3(beadColor, outside, inside, rebate);
            // The outside colour alone decides: four characters give 1, five give 4.
            beadFlags = outside.size() <= PaintCodeLength ? BeadPainting : BeadLamination;
        }

        double gasketLength = 0;
        const qsizetype count = plane->Vertices.size();
        for (qsizetype i = 0; i < count; ++i) {
            const TPlaneVertex &vertex = plane->Vertices[i];
            const TGeoPoint from = plane->CornerAt(i), to = plane->CornerAt(i + 1);
            TImpost *bar = FindBarBySegment(from, to);
            // A skipped side adds nothing to gasketLength either, so the gasket covers just the
            // sides that have a bead line.
            if (!bar ||
                (!ignoreSwitches && (bar->IsExcluded() || IsSwitchedOff(glass, glass->IdShtp, WorkElemKind::Bead))))
                continue;
            // SideLength is in drawing units; Scale makes it millimetres.
            const double length = TPlane::SideLength(vertex, to) * Scale;
            gasketLength += length;
            TWorkLine line;
            line.ElemId = glass->IdShtp;
            line.Quantity = WholeQuantity(length);
            line.Purpose = QStringLiteral("SHTP");
            line.Group = glazedCount;
            line.Owner = glass;
            PriceWorkLine(line, QStringLiteral("штапик"), beadFlags, length);
            if (!beadColor.isEmpty()) {
                line.Color = beadColor.left(128);
                const bool first = !beadLoaded || lastBead != glass->IdShtp;
                beadLoaded = true;
                lastBead = glass->IdShtp;
                double surchargePurchase = 0, surchargeSale = 0;
                if (!PaintSurchargeFor(glass->IdShtp, length, beadFlags, 'M', first, surchargePurchase, surchargeSale))
                    beadLoaded = false;
                line.Purchase += surchargePurchase;
                line.Sale += surchargeSale;
            }
            sale += line.Sale;
            purchase += line.Purchase;
            lines.push_back(std::move(line));
        }

        // The gasket has its own switch, but with every bead side skipped its length is 0 and it
        // is left out whatever that switch says.
        if (gasketLength == 0 || (!ignoreSwitches && IsSwitchedOff(glass, glass->IdShtpRes, WorkElemKind::Bead)))
            continue;
        TWorkLine gasket;
        gasket.ElemId = glass->IdShtpRes;
        gasket.Quantity = WholeQuantity(gasketLength);
        gasket.Purpose = QStringLiteral("UPLS");
        gasket.Owner = glass;
        PriceWorkLine(gasket, QStringLiteral("уплотнительная резинка"), static_cast<uint8_t>(PaintParam), gasketLength);
        sale += gasket.Sale;
        purchase += gasket.Purchase;
        lines.push_back(std::move(gasket));
    }
    // Replaces the whole slot, so lines from an earlier calculation do not pile up, and with no
    // glazed opening the slot ends empty.
    Materials[BeadSlot] = std::move(lines);
}
