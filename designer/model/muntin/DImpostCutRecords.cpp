// A decorative bar's overlay pieces in the bill of materials and in the documents' rows.
#include "designer/model/muntin/DImpost.h"

#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Angles.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/price/PaintSurcharge.h"
#include "designer/model/opening/Plane.h"
#include "platform/binary/BinaryIO.h"

#include <cmath>

namespace {

constexpr int MaxColorText = 128;
const QString WoodAluOverlayPurpose = QStringLiteral("WANK");

// The profiles of the bars met at one end: the pair that cuts the corners, else the neighbour
// and 0.
void EndProfiles(const TImpost *first, const TImpost *second, const TImpost *neighbour, int32_t (&out)[2])
{
    // The pair is used only when both bars are present; with just one of them the end falls back
    // to the single neighbour.
    if (first && second) {
        out[0] = first->ProfId;
        out[1] = second->ProfId;
    } else {
        out[0] = neighbour ? neighbour->ProfId : 0;
        out[1] = 0;
    }
}

} // namespace

void TDImpost::AddCutRecords(std::vector<TWorkLine> &lines, double &saleSum, double &dealerSum, bool outside,
                             bool inside) const
{
    // The opening side, the glass and the material code all come from the owner, so without one no
    // line is made and the sums stay unchanged.
    if (!Owner)
        return;
    QString colors[2];
    GetSideColors(colors[0], colors[1]);
    const uint8_t openingSide = Owner->GetOpeningSideFlag();
    // The opening is looked up at the bar's middle, rounded to whole drawing units. When none is
    // found, glass stays null and the lines carry no glazing profile or end flags.
    const TPlane *plane = FindFreePlaneAt(Owner, static_cast<int>(std::lround(double(Mid.X))),
                                          static_cast<int>(std::lround(double(Mid.Y))));
    const TGlassDescr *glass = plane ? plane->GetGlassDescr() : nullptr;
    TMainFrame *root = GetRootFrame(Owner);
    const bool woodAluRoot = root->WoodKind() == TWoodKind::WoodAluminium;

    // The outside piece is handled first, so its line precedes the inside one. The callers' sums
    // are added to, never reset.
    for (const bool outer : {true, false}) {
        const TProfileRecord &head = FaceProf(outer);
        if (head.ID == -1 || !(outer ? outside : inside))
            continue;
        TWorkLine line;
        line.ElemId = head.ID;
        line.Owner = this;
        line.Face = outer ? 1 : 2;
        line.JoinedMarker = JoinedMarker;
        EndProfiles(Links.NeighbourB1, Links.NeighbourB2, Links.NeighbourB, line.ProfilesB);
        EndProfiles(Links.NeighbourE1, Links.NeighbourE2, Links.NeighbourE, line.ProfilesE);

        // The piece length is the stored length plus the allowances of both ends, which may be
        // negative. For 500 with allowances 1.5 and -0.8, ExactLength is 500.7 and Quantity is cut
        // to 500.
        double length = StoredLength;
        AddEndAllowances(length, outer, line.Angle1, line.Angle2);
        line.Quantity = static_cast<int32_t>(length);
        line.ExactLength = length;
        line.Purpose = OVBase ? OVBase->GetProfPurpose(head.ID) : QString();
        line.Group = GlassField;
        line.DecorWidth = DecorWidth;
        // AddEndAllowances has put the overlay angles into these two fields; the angles of the
        // bar's outline corners replace them, so these assignments must stay after that call.
        line.Angle1 = static_cast<float>(AngleAtVertexDeg(b2, e2, e1));
        line.Angle2 = static_cast<float>(AngleAtVertexDeg(e1, b1, b2));

        // With opening side flag 1 the inside piece gets the end flags, otherwise the outside one.
        // Bit 1 stands for the beginning and bit 2 for the end, each set when the neighbour there
        // is not decorative or is absent. A bar that begins at a frame bar and ends at a
        // decorative one gets 1.
        if (glass) {
            line.GlassProfile = glass->IdShtp;
            // The end flags go on the piece toward the glazing bead.
            if (outer == (openingSide != 1))
                line.EndFlags = (AsDecor(Links.NeighbourB) ? 0 : 1) | (AsDecor(Links.NeighbourE) ? 0 : 2);
        }

        // Pricing uses the whole length from Quantity, not ExactLength. It is a named variable
        // because CalcProfileCost takes its address.
        const double whole = line.Quantity;
        double dealerSurcharge = 0, saleSurcharge = 0;
        uint8_t colorFlags = 0;
        // In this branch colorFlags stays 0 and no paint surcharge is asked for, since the colour
        // comes from the root frame and not from the bar.
        if (line.Purpose == WoodAluOverlayPurpose) {
            // The aluminium overlay takes the frame's overlay colour and is counted per sash.
            if (woodAluRoot)
                line.Color = root->OverlayColorText().left(MaxColorText);
            if (outer) {
                int32_t ordinal = 0;
                // Group becomes the sash ordinal, or 0 when the root frame is not wood-aluminium
                // or the sash is not found. The inside piece keeps GlassField.
                line.Group = woodAluRoot && FindSashOrdinal(root, Owner, ordinal) ? ordinal : 0;
            }
        } else if (const QString &color = colors[outer ? 0 : 1]; !color.isEmpty()) {
            // The same flags feed both the surcharge and the profile cost below, so the two prices
            // see one colour class.
            colorFlags = ColorFlags(color);
            if (PaintSurcharge)
                PaintSurcharge(line.ElemId, whole, colorFlags, 'M', dealerSurcharge, saleSurcharge, 1,
                               FurDM ? FurDM->GetPricePart() : 0);
            line.Color = (color + QStringLiteral("@@")).left(MaxColorText);
        }

        // CalcProfileCost fills Sale and Purchase through its arguments, so the surcharges are
        // added only after it.
        if (FurDM)
            FurDM->CalcProfileCost(1, &line.ElemId, 0, QString(), false, colorFlags, Owner->GetMaterialCode(),
                                   line.Sale, line.Purchase, &whole);
        line.Sale += saleSurcharge;
        line.Purchase += dealerSurcharge;
        saleSum += line.Sale;
        dealerSum += line.Purchase;
        lines.push_back(line);
    }
}

void TDImpost::WriteReportRows(vh::bin::BinaryWriter &rows) const
{
    // Selects price part 0 for every row; the setting remains on FurDM after the method returns,
    // and AddCutRecords reads it through GetPricePart.
    if (FurDM)
        FurDM->SetPricePart(0);
    // Rows are priced on the stored length cut to a whole number, without the end allowances that
    // the cutting lines include.
    const double length = std::trunc(StoredLength);
    QString colors[2];
    GetSideColors(colors[0], colors[1]);
    const double markup = MainWindow ? MainWindow->Markup() : 0;
    const double discount = MainWindow ? MainWindow->Discount() : 0;
    const char material = Owner ? Owner->GetMaterialCode() : 'P';
    for (const bool outer : {true, false}) {
        const int32_t id = FaceProf(outer).ID;
        if (id == -1)
            continue;
        // GetProfDescr needs a record to fill; only its returned text is wanted here.
        TProfileRecord scratch;
        // The fields must keep their order and sizes: 256 + 512 + 256 + 257 bytes of text and a
        // 4-byte float add up to ReportRowSize, 1285.
        rows.fixedText(OVBase ? OVBase->GetProfArticle(id) : QString(), 256);
        rows.fixedText(OVBase ? OVBase->GetProfDescr(id, scratch) : QString(), 512);
        rows.fixedText(OVBase ? OVBase->GetProfColorName(id) : QString(), 256);
        rows.fixedText(outer ? QStringLiteral("внешний") : QStringLiteral("внутренний"), 257);
        double sale = 0, dealer = 0;
        if (FurDM)
            FurDM->CalcProfileCost(1, &id, 0, QString(), false, ColorFlags(colors[outer ? 0 : 1]), material, sale,
                                   dealer, &length);
        // Markup and discount are percentages applied one after the other: a sale price of 100
        // with markup 10 and discount 5 becomes 100 * 1.1 * 0.95 = 104.5. The dealer price is
        // computed but not written.
        rows.f32(static_cast<float>(sale * (1 + markup * 0.01) * (1 - discount * 0.01)));
    }
}
