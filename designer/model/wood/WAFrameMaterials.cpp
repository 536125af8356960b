// The wood-aluminium lines of the bill of materials: the overlays with their stulp overlay, the
// overlay fixings and accessories, the faces of the decorative bars and the gaskets of frame bars
// and imposts.
#include "designer/core/ProfileLookup.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/price/WorkLine.h"
#include "designer/model/price/WorkQuantity.h"
#include "designer/model/wood/WAFrame.h"
#include "designer/model/wood/WAImpost.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <cmath>

namespace {

// Each purpose code in this group serves twice: as the key that finds rows in OVBase and as the
// Purpose of the bill line made from them. Changing one therefore changes both the lookup and the
// bill.
const QString WankPurpose = QStringLiteral("WANK");
const QString FixingPurpose = QStringLiteral("WAKL");
const QString ImpostAccessoryPurpose = QStringLiteral("WAST");
const QString BarAccessoryPurpose = QStringLiteral("WAVS");
const QString OverlayGasketPurpose = QStringLiteral("UPLT");
constexpr qsizetype OverlayColorTextLength = 127;

} // namespace

// The switch state of the bar as a whole; ElementExcluded tests a single element on it. With
// ignoreSwitches set, neither looks at the switches.
bool TWAFrame::BarTakesPart(const TImpost *bar, bool ignoreSwitches) const
{
    return ignoreSwitches || !bar->IsExcludedInFrame();
}

bool TWAFrame::ElementExcluded(const TImpost *bar, int32_t elemId, bool ignoreSwitches, int32_t kind) const
{
    return !ignoreSwitches && IsSwitchedOff(bar, elemId, kind);
}

// The line's length, colour, paint flags and end angles come from bar, while owner is only
// recorded. The two differ for a stulp overlay, which is measured on the shared bar but has no
// owner.
void TWAFrame::AddOverlayLine(std::vector<TWorkLine> &lines, const TWAImpost &bar, int32_t elemId, const TImpost *owner,
                              int32_t sashNumber, double &purchase, double &sale)
{
    TWorkLine line;
    line.ElemId = elemId;
    // ExactLength keeps the unrounded length; pricing and the paint surcharge work with the whole
    // Quantity.
    line.ExactLength = bar.OverlayLength;
    line.Quantity = WholeQuantity(bar.OverlayLength);
    line.Purpose = WankPurpose;
    line.Owner = owner;
    line.Group = sashNumber;
    const auto flags = static_cast<uint8_t>(bar.OverlayFlag);
    // The surcharge is held apart and added after PriceWorkLine, so it comes on top of the price
    // found there. It stays 0 for a bar whose colour is NoOverlayColor, and such a line gets no
    // colour text either.
    double surchargePurchase = 0, surchargeSale = 0;
    if (bar.OverlayColor != TWAImpost::NoOverlayColor) {
        line.Color = bar.OverlayColor.left(OverlayColorTextLength);
        PaintSurchargeFor(elemId, line.Quantity, flags, 'M', true, surchargePurchase, surchargeSale);
    }
    PriceWorkLine(line, QStringLiteral("накладка"), flags, line.Quantity);
    line.Purchase += surchargePurchase;
    line.Sale += surchargeSale;
    // Both angles start at 0 because GetOverlayEndAngles leaves the value alone at an end without
    // a neighbour.
    double atBegin = 0, atEnd = 0;
    bar.GetOverlayEndAngles(atBegin, atEnd);
    line.Angle1 = static_cast<float>(atBegin);
    line.Angle2 = static_cast<float>(atEnd);
    // The totals are raised only now, when the line's prices already include the surcharge.
    purchase += line.Purchase;
    sale += line.Sale;
    lines.push_back(std::move(line));
}

// For elements billed by count or amount rather than as a cut strip: the line gets no exact
// length, colour, group or angles. The purpose also goes to PriceWorkLine as its text argument.
void TWAFrame::AddPlainLine(std::vector<TWorkLine> &lines, int32_t elemId, const QString &purpose, int32_t quantity,
                            const TImpost *owner, double &purchase, double &sale)
{
    TWorkLine line;
    line.ElemId = elemId;
    line.Quantity = quantity;
    line.Purpose = purpose;
    line.Owner = owner;
    PriceWorkLine(line, purpose, 0, quantity);
    purchase += line.Purchase;
    sale += line.Sale;
    lines.push_back(std::move(line));
}

// Only this frame's own bars are gathered, in the order of Bars; those of the sashes are not.
// Purely wooden bars drop out because AsWoodAlu gives null for them.
QList<TWAImpost *> TWAFrame::OverlayBars(bool ignoreSwitches, bool withCoverStrips)
{
    QList<TWAImpost *> bars;
    for (TImpost *bar : Bars)
        if (TWAImpost *wa = AsWoodAlu(bar);
            wa && (withCoverStrips || !wa->IsCoverStrip()) && BarTakesPart(wa, ignoreSwitches))
            bars.append(wa);
    return bars;
}

void TWAFrame::CollectOverlays(std::vector<TWorkLine> &lines, double &purchase, double &sale, bool ignoreSwitches,
                               QStringList &warnings)
{
    const TMainFrame *root = GetRootFrame(this);
    int32_t sashNumber = 0;
    // The group is 0 when this frame has no ordinal below the root, whatever the failed search
    // left in sashNumber.
    if (!FindSashOrdinal(root, this, sashNumber))
        sashNumber = 0;
    for (TWAImpost *bar : OverlayBars(ignoreSwitches, false)) {
        // A bar without an overlay is named once; it makes no line of element 0.
        if (bar->OverlayId == 0) {
            // GetImpostNumber needs a running counter that starts at 0. The message shows the
            // number plus one, so a result of 4 is reported as bar 5.
            int32_t counter = 0;
            const int32_t number = root->GetImpostNumber(bar, counter);
            warnings.append(QStringLiteral("Для бруса № %1 не подобрана накладка.").arg(number + 1));
            continue;
        }
        // A bar that takes part can still have its overlay element switched off by itself, so the
        // element is tested separately.
        if (ElementExcluded(bar, bar->OverlayId, ignoreSwitches, WorkElemKind::StripConnector))
            continue;
        AddOverlayLine(lines, *bar, bar->OverlayId, bar, sashNumber, purchase, sale);
    }

    // The stulp overlay over the root's bar that the pair of leaves shares.
    if ((KindCode != TFrameKind::StulpR && KindCode != TFrameKind::StulpL) || !OwnPlane || !ParentFrame || !OVBase)
        return;
    // From here on only a stulp leaf continues. The flag passed to FindNeighbourSash is true for
    // StulpR and false for StulpL; the search yields the shared bar and, through neighbour, the
    // other leaf.
    TMainFrame *neighbour = nullptr;
    TImpost *shared = ParentFrame->FindNeighbourSash(this, OwnPlane.get(), KindCode == TFrameKind::StulpR, neighbour);
    const TWAImpost *stulp = AsWoodAlu(shared);
    // Nothing is billed when the shared bar is missing or purely wooden, or when no leaf other
    // than this one was found.
    if (!stulp || !neighbour || neighbour == this)
        return;
    // The stulp overlay is looked up by the shared bar's wooden profile, not by its OverlayId, so
    // it is found even if that bar has no overlay of its own.
    const int32_t elemId = OVBase->FindIron(stulp->ProfId, WankPurpose, QStringLiteral("S"));
    if (elemId == 0 || ElementExcluded(stulp, elemId, ignoreSwitches, WorkElemKind::StripConnector))
        return;
    // The line has no owner but carries this leaf's group number, while length, colour and angles
    // are those of the shared bar.
    AddOverlayLine(lines, *stulp, elemId, nullptr, sashNumber, purchase, sale);
}

void TWAFrame::CollectOverlayFixings(std::vector<TWorkLine> &lines, double &purchase, double &sale, bool ignoreSwitches)
{
    if (!OVBase)
        return;
    for (TWAImpost *bar : OverlayBars(ignoreSwitches, false)) {
        // The fixings are looked up by overlay id, so a bar without an overlay has none.
        // CollectOverlays has already warned about it.
        if (bar->OverlayId == 0)
            continue;
        const QString variant = bar->Kind == TBarKind::Impost    ? QStringLiteral("I")
                                : bar->Kind == TBarKind::SashBar ? QStringLiteral("S")
                                                                 : QStringLiteral("R");
        const int32_t elemId = OVBase->FindIron(bar->OverlayId, FixingPurpose, variant);
        // Leaving here also skips the additional fixings below: they are billed only where the
        // basic fixing exists and is switched on.
        if (elemId == 0 || ElementExcluded(bar, elemId, ignoreSwitches, WorkElemKind::StripConnector))
            continue;
        // The two counts are tested separately, since an overlay can have additional lines without
        // basic ones: 0 basic and 1 additional line over 4 positions give count 0 and extra 4.
        int32_t extra = 0;
        const int32_t count = bar->CalcOverlayFixings(extra);
        if (count != 0)
            AddPlainLine(lines, elemId, FixingPurpose, count, bar, purchase, sale);
        if (extra == 0)
            continue;
        // Additional fixings use variant D for every kind of bar, and their line names no owner.
        const int32_t extraId = OVBase->FindIron(bar->OverlayId, FixingPurpose, QStringLiteral("D"));
        if (extraId != 0 && !ElementExcluded(bar, extraId, ignoreSwitches, WorkElemKind::StripConnector))
            AddPlainLine(lines, extraId, FixingPurpose, extra, nullptr, purchase, sale);
    }
}

void TWAFrame::CollectOverlayAccessories(std::vector<TWorkLine> &lines, double &purchase, double &sale,
                                         bool ignoreSwitches)
{
    if (!OVBase)
        return;
    // Cover strips are let in here, but the impost branch turns its own away, so only those that
    // are not imposts get accessories.
    for (TWAImpost *bar : OverlayBars(ignoreSwitches, true)) {
        if (bar->OverlayId == 0)
            continue;
        if (bar->Kind == TBarKind::Impost) {
            if (bar->IsCoverStrip())
                continue;
            // For an impost only the first row counts; further rows are ignored.
            const std::vector<TIronRow> rows = OVBase->FindIronRows(bar->OverlayId, ImpostAccessoryPurpose, QString());
            if (rows.empty() || ElementExcluded(bar, rows.front().IronId, ignoreSwitches, WorkElemKind::StripConnector))
                continue;
            // The row's count is doubled before rounding: a Cnt of 1 passes 2 to WholeQuantity.
            AddPlainLine(lines, rows.front().IronId, ImpostAccessoryPurpose, WholeQuantity(2 * rows.front().Cnt), bar,
                         purchase, sale);
            continue;
        }
        // Other bars take every row once, without doubling, and a switched-off row does not hold
        // back the others.
        for (const TIronRow &row : OVBase->FindIronRows(bar->OverlayId, BarAccessoryPurpose, QString()))
            if (!ElementExcluded(bar, row.IronId, ignoreSwitches, WorkElemKind::StripConnector))
                AddPlainLine(lines, row.IronId, BarAccessoryPurpose, WholeQuantity(row.Cnt), bar, purchase, sale);
    }
}

QList<TImpost *> TWAFrame::CollectOpeningDecorBars() const
{
    QList<TImpost *> list;
    for (const TPlane *plane : Planes) {
        QList<TImpost *> inner;
        plane->CollectInnerBars(nullptr, inner);
        // The same bar can turn up in more than one opening; keeping its first occurrence prevents
        // its faces from being billed twice.
        for (TImpost *bar : inner)
            if (!list.contains(bar))
                list.append(bar);
    }
    return list;
}

void TWAFrame::AddDecorFaces(std::vector<TWorkLine> &lines, double &purchase, double &sale)
{
    // Inside faces of wood along each collinear group, aluminium outside faces per bar.
    std::vector<std::unique_ptr<TDImpost>> groups;
    // The qualified call is needed: an unqualified one would reach this class's own override
    // instead of the wooden frame's merging of collinear bars.
    TWFrame::CollectCollinearBars(groups);
    for (const std::unique_ptr<TDImpost> &group : groups)
        group->AddCutRecords(lines, sale, purchase, false, true);
    for (TImpost *bar : CollectOpeningDecorBars())
        if (const auto *decor = dynamic_cast<const TDImpost *>(bar))
            decor->AddCutRecords(lines, sale, purchase, true, false);
}

void TWAFrame::CollectOverlayGaskets(std::vector<TWorkLine> &lines, double &purchase, double &sale, bool ignoreSwitches)
{
    if (!OVBase)
        return;
    for (TWAImpost *bar : OverlayBars(ignoreSwitches, true)) {
        // Sash bars get no gasket lines here. Cover strips do take part, unlike in the overlay and
        // fixing passes.
        if (bar->Kind == TBarKind::SashBar)
            continue;
        // The order of the lengths must match the variants below: H, O, S. Lengths of 0, 1200 and
        // 800 give no H lines, O lines for 1200 and S lines for 800.
        double lengths[3] = {0, 0, 0};
        bar->SideLengthsBySash(lengths[0], lengths[1], lengths[2]);
        const QString variants[3] = {QStringLiteral("H"), QStringLiteral("O"), QStringLiteral("S")};
        for (int i = 0; i < 3; ++i)
            if (lengths[i] != 0)
                AddGasketLines(lines, *bar, variants[i], lengths[i], purchase, sale, ignoreSwitches);
    }
}

// OVBase must be set; CollectOverlayGaskets checks it before calling. The key is the wooden
// profile, so a bar without an overlay still gets its gaskets.
void TWAFrame::AddGasketLines(std::vector<TWorkLine> &lines, const TWAImpost &bar, const QString &variant,
                              double length, double &purchase, double &sale, bool ignoreSwitches)
{
    for (const TIronRow &row : OVBase->FindIronRows(bar.ProfId, OverlayGasketPurpose, variant))
        AddGasketLine(lines, bar, row, length, purchase, sale, ignoreSwitches);
}

void TWAFrame::AddGasketLine(std::vector<TWorkLine> &lines, const TWAImpost &bar, const TIronRow &row, double length,
                             double &purchase, double &sale, bool ignoreSwitches)
{
    // Gaskets are switched off under the SashGasket kind, not the StripConnector kind used for
    // overlays, fixings and accessories.
    if (ElementExcluded(&bar, row.IronId, ignoreSwitches, WorkElemKind::SashGasket))
        return;
    // Cnt is an amount per unit of length: a Cnt of 2 on a length of 1200 passes 2400 to
    // WholeQuantity.
    AddPlainLine(lines, row.IronId, OverlayGasketPurpose, WholeQuantity(row.Cnt * length), &bar, purchase, sale);
}

void TWAFrame::CalcGaskets(double &purchase, double &sale, bool ignoreSwitches)
{
    TWFrame::CalcGaskets(purchase, sale, ignoreSwitches);
    std::vector<TWorkLine> lines;
    // The collector adds to the same totals as the wooden pass before it, so here only the lines
    // remain to be moved into the slot.
    CollectOverlayGaskets(lines, purchase, sale, ignoreSwitches);
    for (TWorkLine &line : lines)
        Materials[GasketSlot].push_back(std::move(line));
}

void TWAFrame::CalcExtraProfiles(double &purchase, double &sale, bool onlyExtra, bool ignoreSwitches)
{
    TWFrame::CalcExtraProfiles(purchase, sale, onlyExtra, ignoreSwitches);
    std::vector<TWorkLine> lines;
    QStringList warnings;
    // The order of these calls is the order of the lines in the bill. onlyExtra is handed to the
    // wooden pass alone and does not limit them.
    CollectOverlays(lines, purchase, sale, ignoreSwitches, warnings);
    CollectOverlayFixings(lines, purchase, sale, ignoreSwitches);
    CollectOverlayAccessories(lines, purchase, sale, ignoreSwitches);
    AddDecorFaces(lines, purchase, sale);
    for (TWorkLine &line : lines)
        Materials[ExtraProfileSlot].push_back(std::move(line));
    // The message waits until every line is stored, and one box names all the bars without an
    // overlay, one per row.
    if (!warnings.isEmpty())
        ShowMsg(warnings.join(QLatin1Char('\n')), vh::ui::MbOk | vh::ui::MbIconWarning);
}
