// The lines of a wooden frame as a whole: the drip edge of a sash with its end caps, chosen by
// colour, the extra element of a frame painted in two colours and the bars' connectors.
#include "designer/core/ProfileLookup.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/price/WorkLine.h"
#include "designer/model/price/WorkQuantity.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <cmath>
#include <optional>

namespace {

// Fills the reinforcement slot of Materials with the lines that belong to a wooden frame as a
// whole. FindDripEdgeRun looks for the bar carrying a sash's drip edge; CalcReinforcement then
// picks the edge and its caps by the colours in PaintIds, and adds painting, the two-colour
// element and the connectors of the bars. Colours still at 0 are taken over from the element
// chosen and shown in the design window, so a calculation can change PaintIds. Line prices are
// added to the caller's totals.
const QString DripEdgePurpose = QStringLiteral("WOTL");
const QString CapPurpose = QStringLiteral("FERB");

// The first compatible element of the purpose and variant in that colour.
std::optional<TIronRow> RowInColor(TProfileLookup &base, int32_t id, const QString &purpose, int32_t colorId,
                                   const QString &variant)
{
    // Rows keep the order of the lookup, so with several of the same colour the first one wins.
    for (const TIronRow &row : base.FindIronRows(id, purpose, variant))
        if (row.ColorId == colorId)
            return row;
    return std::nullopt;
}

std::optional<TIronRow> FirstIronRow(TProfileLookup &base, int32_t id, const QString &purpose, const QString &variant)
{
    const std::vector<TIronRow> rows = base.FindIronRows(id, purpose, variant);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

} // namespace

// Gives nothing for an outer frame, a stulp kind or a frame without its own plane. Otherwise the
// first sash bar whose carrier qualifies decides, and later bars are not looked at.
std::optional<TWFrame::TDripEdgeRun> TWFrame::FindDripEdgeRun(bool ignoreSwitches)
{
    if (KindCode == TFrameKind::Outer || IsStulpKind(KindCode) || !OwnPlane)
        return std::nullopt;
    for (TImpost *bar : Bars) {
        if (!AsWooden(bar) || (!ignoreSwitches && bar->IsExcludedInFrame()) || bar->ParentBars.isEmpty())
            continue;
        // The carrier is the bar the sash bar lies on, and its milling, not that of the sash bar,
        // tells whether a drip edge is due.
        TImpost *carrier = bar->ParentBars.first();
        const TWImpost *wood = AsWooden(carrier);
        if (!wood || carrier->ProfType == 2)
            continue;
        double length = 0;
        // Also fills length as a side effect. The milled side must face the sash, meaning that its
        // corner lies on the same side of the carrier's axis as the sash bar; the edge length is
        // asked for only after that.
        const auto qualifies = [&](const TBarFrez &mill, TGeoPoint corner) {
            return mill.VodBort != 0 && carrier->SideOfAxis(corner) == carrier->SideOfAxis(bar->b) &&
                   OwnPlane->EdgeLengthOnBar(carrier, length);
        };
        if (!qualifies(wood->MillSide1, carrier->b1) && !qualifies(wood->MillSide2, carrier->b2))
            continue;
        // With a cover strip bar and a partner sash, the length just found is replaced by the span
        // of both sashes along the carrier.
        if (HasCoverStripSashBar())
            if (const TMainFrame *partner = GetStulpPartner())
                length = SpanAlongBar(*this, *partner, carrier);
        // An excluded carrier still yields a run, marked as not needed: the drip edge is then left
        // out, but its profile still serves to find the two-colour element.
        return TDripEdgeRun{carrier, bar->ProfId, length, !carrier->IsExcluded()};
    }
    return std::nullopt;
}

void TWFrame::CalcReinforcement(double &purchase, double &sale, bool ignoreSwitches)
{
    std::vector<TWorkLine> lines;
    // Cleared ahead of the early return, so that without a profile base no lines of a former
    // calculation remain.
    Materials[ReinforcementSlot].clear();
    if (!OVBase)
        return;
    QString warnings;
    bool adopted = false;
    const std::optional<TDripEdgeRun> run = FindDripEdgeRun(ignoreSwitches);
    std::optional<TIronRow> drip, left, right;
    if (run && run->Needed) {
        // References into PaintIds: assigning through them below changes the frame's stored
        // colours.
        int32_t &dripColor = PaintIds[0];
        int32_t &capColor = PaintIds[2];
        if (dripColor != 0) {
            drip = RowInColor(*OVBase, run->Profile, DripEdgePurpose, dripColor, QString());
            if (!drip)
                warnings += QStringLiteral("Нет водоотливного бортика данного цвета в списке совместимости.\n");
        } else {
            warnings += QStringLiteral(
                "Не назначен цвет водоотливного бортика. Будет выбран первый из списка совместимости.\n");
        }
        // Reached with no colour set and also when the set colour has no match. In the second case
        // the first row is used but the stored colour is kept.
        if (!drip)
            drip = FirstIronRow(*OVBase, run->Profile, DripEdgePurpose, QString());
        if (!drip)
            warnings += QStringLiteral("Нет водоотливного бортика в списке совместимости.");
        if (drip) {
            if (dripColor == 0) {
                dripColor = drip->ColorId;
                adopted = true;
            }
            if (capColor == 0)
                warnings += QStringLiteral("Не назначен цвет заглушек водоотливного бортика. Будет выбран первый из "
                                           "списка совместимости.\n");
            // Looks up one cap by variant, first in the set colour and then in whatever colour
            // comes first. The left cap runs first and may set capColor: if it adopts 7, the right
            // one is searched in 7 and warned about if missing.
            const auto cap = [&](const QString &variant, const QString &side) {
                std::optional<TIronRow> row;
                if (capColor != 0) {
                    row = RowInColor(*OVBase, drip->IronId, CapPurpose, capColor, variant);
                    if (!row)
                        warnings += QStringLiteral("Нет %1 заглушки водоотливного бортика данного цвета в списке "
                                                   "совместимости.\n")
                                        .arg(side);
                }
                if (!row)
                    row = FirstIronRow(*OVBase, drip->IronId, CapPurpose, variant);
                if (!row)
                    warnings +=
                        QStringLiteral("Нет %1 заглушки водоотливного бортика в списке совместимости.\n").arg(side);
                else if (capColor == 0) {
                    capColor = row->ColorId;
                    adopted = true;
                }
                return row;
            };
            left = cap(QStringLiteral("L"), QStringLiteral("левой"));
            right = cap(QStringLiteral("R"), QStringLiteral("правой"));
        }
        // Done after both caps, so the window receives the final set of colours.
        if (adopted)
            ShowDripEdgeColors();
        if (!warnings.trimmed().isEmpty())
            ShowMsg(warnings.trimmed(), vh::ui::MbOk | vh::ui::MbIconWarning);
    }

    // The line stores the whole quantity, while the price is worked out from the amount passed
    // beside it.
    const auto add = [&](int32_t elemId, const QString &purpose, int32_t quantity, double amount, const QString &color,
                         const void *owner) {
        TWorkLine line;
        line.ElemId = elemId;
        line.Quantity = quantity;
        line.Purpose = purpose;
        line.Color = color;
        line.Owner = owner;
        PriceWorkLine(line, purpose, 0, amount);
        purchase += line.Purchase;
        sale += line.Sale;
        lines.push_back(std::move(line));
    };
    // A drip element is found only when there is a run, so run can be used here without a test.
    if (drip) {
        double length = run->Length;
        for (const std::optional<TIronRow> &capRow : {left, right})
            if (capRow) {
                TProfileRecord record;
                OVBase->GetProfDescr(capRow->IronId, record);
                // The edge is shortened by the GABAR of each cap found: a length of 1000 with two
                // caps of 5 gives 990.
                length -= record.GABAR;
            }
        QString color;
        // A RAL number takes precedence over the catalogue colour, whose description needs WoodDM.
        if (PaintIds[1] != 0)
            color = QString::number(PaintIds[1]) + QStringLiteral(" RAL@@");
        else if (PaintIds[0] != 0 && WoodDM)
            color = WoodDM->GetColorDescr(PaintIds[0], false) + QStringLiteral("@@");
        add(drip->IronId, DripEdgePurpose, WholeQuantity(length), length, color.left(127), nullptr);
        for (const std::optional<TIronRow> &capRow : {left, right})
            if (capRow)
                add(capRow->IronId, CapPurpose, 1, 1, QString(), nullptr);
    }

    if (WoodDM) {
        double paintFirst = 0, paintSecond = 0;
        // Sums both cost totals over the paint pieces that are switched on. These lines do not go
        // through PriceWorkLine; their sums are entered directly.
        ForEachPaintPiece(
            [&](const TPaintPiece &piece) {
                if (!ignoreSwitches && IsPaintPieceSwitchedOff(piece))
                    return;
                AddPaintCostTotals(*WoodDM, WoodColors, piece.Side, piece.Length, piece.Width, piece.ProfSys,
                                   paintFirst, paintSecond);
            },
            true);
        // The whole frame's painting is priced on the inside colour; the outside one only names it.
        const auto paintLine = [&](const TColorDef &def, double first, double second) {
            TWorkLine line;
            line.ElemId = def.ColorId;
            line.Purpose = QStringLiteral("KRAS");
            line.UserColorId = def.UserColorId;
            line.Purchase = first;
            line.Sale = second;
            purchase += first;
            sale += second;
            lines.push_back(std::move(line));
        };
        paintLine(WoodColors.Inside, paintFirst, paintSecond);
        if (WoodColors.TwoColors)
            paintLine(WoodColors.Outside, 0, 0);
    }

    // Total stored length of the bars that count, used for the two-colour element only.
    double total = 0;
    for (TImpost *bar : Bars)
        if (ignoreSwitches || !bar->IsExcludedInFrame())
            total += bar->GetStoredLength();
    // The profile comes from the drip edge run if there is one, else from the first bar; 0 stands
    // for no profile and skips the lookup.
    const int32_t extraProfile = run ? run->Profile : Bars.isEmpty() ? 0 : Bars.first()->ProfId;
    const int32_t extraId = extraProfile ? OVBase->FindIron(extraProfile, QStringLiteral("WSKT"), QString()) : 0;
    // Billed at three times the total bar length, so 4000 gives 12000, and only if the inside and
    // outside colours really differ.
    if (WoodColors.TwoColors && extraId != 0 && WoodColors.Inside.ColorId != WoodColors.Outside.ColorId)
        add(extraId, QStringLiteral("WSKT"), WholeQuantity(3 * total), 3 * total, QString(), nullptr);

    // Each bar with a compatible row gets its own connector line, owned by that bar, with the
    // row's Cnt as quantity regardless of the bar's length.
    for (TImpost *bar : Bars) {
        if (!ignoreSwitches && bar->IsExcludedInFrame())
            continue;
        if (const std::optional<TIronRow> row = FirstIronRow(*OVBase, bar->ProfId, CapPurpose, QString()))
            add(row->IronId, CapPurpose, WholeQuantity(row->Cnt), row->Cnt, QString(), bar);
    }
    Materials[ReinforcementSlot] = std::move(lines);
}

// A piece on a plane follows the switch of its opening and a cover strip face that of its
// connector; other pieces follow their bar's exclusion. A piece with neither plane nor bar counts
// as switched on.
bool TWFrame::IsPaintPieceSwitchedOff(const TPaintPiece &piece) const
{
    if (piece.Plane) {
        const TGlassDescr *glass = piece.Plane->GetGlassDescr();
        return glass && IsSwitchedOff(glass, 0, WorkElemKind::Opening);
    }
    if (!piece.Bar)
        return false;
    if (piece.CoverStripFace && OVBase) {
        const int32_t connector = OVBase->FindIron(piece.Bar->ProfId, QStringLiteral("CRCK"), QString());
        return IsSwitchedOff(piece.Bar, connector, WorkElemKind::StripConnector);
    }
    return piece.Bar->IsExcludedInFrame();
}

// Does nothing without an active window. The drip text describes the RAL colour if one is set,
// else the catalogue colour; without WoodDM both texts stay empty while the ids are still passed
// on.
void TWFrame::ShowDripEdgeColors()
{
    TDesignWindow *window = GetActiveForm();
    if (!window)
        return;
    QString dripText, capText;
    if (WoodDM) {
        dripText =
            PaintIds[1] != 0 ? WoodDM->GetColorDescr(PaintIds[1], true) : WoodDM->GetColorDescr(PaintIds[0], false);
        capText = WoodDM->GetColorDescr(PaintIds[2], false);
    }
    window->TakeDripEdgeColors({PaintIds[0], PaintIds[1], PaintIds[2], PaintIds[3]}, dripText, capText);
}
