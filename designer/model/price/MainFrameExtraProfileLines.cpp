// The extra-profile slot of the bill of materials: additional profiles, cover strips with their
// connectors, decorative bars' own lines and, when asked, the main profiles.
#include "designer/core/ProfileLookup.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/price/WorkQuantity.h"
#include "designer/util/DescrUtils.h"

#include <cmath>

namespace {

// A bar with this colour text gets neither a colour on its line nor a painting surcharge, and the
// same holds for its strip connector.
const QString UnpaintedText = QStringLiteral("@@");
constexpr qsizetype ColorTextLength = 128;

QString ExtraProfilePurpose(int32_t role)
{
    switch (role) {
    case 2:
        return QStringLiteral("STIL");
    case 6:
        return QStringLiteral("SHUP");
    case 12:
        return QStringLiteral("SHLI");
    default:
        return {};
    }
}

// A piece's quantity from its length: always half a millimetre more, rounded up.
int32_t PieceQuantity(double length) { return WholeQuantity(std::ceil(length + 0.5)); }

} // namespace

// Adds to the totals passed in and replaces the slot's lines at the end. With onlyExtra false the
// main profiles are listed too, with an empty purpose.
void TMainFrame::CalcExtraProfiles(double &purchase, double &sale, bool onlyExtra, bool ignoreSwitches)
{
    std::vector<TWorkLine> lines;
    for (TImpost *bar : Bars) {
        const int32_t role = bar->ProfType;
        const bool extra = role == 2 || bar->IsCoverStrip() || bar->IsDecor;
        if ((onlyExtra && !extra) || bar->DrawAsLineOnly() || (!ignoreSwitches && bar->IsExcluded()))
            continue;
        if (bar->IsDecor) {
            // A decorative bar writes a line per face itself.
            if (const auto *decor = dynamic_cast<const TDImpost *>(bar))
                decor->AddCutRecords(lines, sale, purchase, true, true);
            continue;
        }
        const uint8_t flags = static_cast<uint8_t>(bar->ColorMode);
        const double length = bar->GetStoredLength();
        TWorkLine line;
        line.ElemId = bar->ProfId;
        // A length of 1000 gives ceil(1000.5) = 1001, and 1000.6 gives 1002; ExactLength keeps the
        // unrounded value.
        line.Quantity = PieceQuantity(length);
        line.Purpose = ExtraProfilePurpose(role);
        line.ExactLength = length;
        line.Owner = bar;
        double surchargePurchase = 0, surchargeSale = 0;
        // Role 2 is left without colour and surcharge whatever its colour text, so both surcharge
        // amounts stay 0 for it.
        if (role != 2 && bar->ColorText != UnpaintedText) {
            line.Color = bar->ColorText.left(ColorTextLength);
            PaintSurchargeFor(line.ElemId, line.Quantity, flags, 'M', true, surchargePurchase, surchargeSale);
        }
        PriceWorkLine(line, QStringLiteral("не основной профиль"), flags, line.Quantity);
        line.Purchase += surchargePurchase;
        line.Sale += surchargeSale;
        sale += line.Sale;
        purchase += line.Purchase;
        lines.push_back(std::move(line));

        if (!bar->IsCoverStrip() || !OVBase)
            continue;
        const int32_t connector = OVBase->FindIron(bar->ProfId, QStringLiteral("CRCK"), QString());
        // An id of 0 means the strip's profile has no connector, so the strip's own line stands
        // alone.
        if (connector == 0 || (!ignoreSwitches && IsSwitchedOff(bar, connector, WorkElemKind::StripConnector)))
            continue;
        // The connector is measured by the length this call returns, not by the stored length used
        // for the strip; the two allowances are not used.
        double stripLength = 0, allowanceB = 0, allowanceE = 0;
        bar->EndCutAllowances(stripLength, allowanceB, allowanceE);
        TWorkLine piece;
        piece.ElemId = connector;
        piece.Quantity = PieceQuantity(stripLength);
        piece.Purpose = QStringLiteral("CRCK");
        piece.ExactLength = stripLength;
        piece.Owner = bar;
        PriceWorkLine(piece, QStringLiteral("нащельник"), flags, piece.Quantity);
        if (bar->ColorText != UnpaintedText) {
            const uint8_t hingeSide = GetHingeSideFlag();
            piece.Color = GetDescrVariant(PaintText, hingeSide).left(ColorTextLength);
            // The mask keeps the paint bits of one face: a PaintParam of 6 leaves 4 when the hinge
            // side flag is set and 2 when it is not.
            const auto pieceFlags = static_cast<uint8_t>((hingeSide ? 5 : 10) & PaintParam);
            PaintSurchargeFor(connector, piece.Quantity, pieceFlags, 'M', true, surchargePurchase, surchargeSale);
            piece.Purchase += surchargePurchase;
            piece.Sale += surchargeSale;
        }
        sale += piece.Sale;
        purchase += piece.Purchase;
        lines.push_back(std::move(piece));
    }
    Materials[ExtraProfileSlot] = std::move(lines);
}
