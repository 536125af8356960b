// The split impost: its stored split record, its part millings and width, the frame bar of each
// part for cutting, and the hatching of the part being edited.
#include "designer/model/wood/WSepImpost.h"

#include "designer/core/ProfileLookup.h"
#include "designer/core/SystemParams.h"
#include "designer/model/DesignMenu.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"

#include <QAction>

#include <array>

namespace {

// Serves both as the ProfType of a part's cut copy and as the role in the profile lookup by size.
constexpr int32_t PartRole = 1;

double DT(const TBarFrez &mill) { return mill.DepthTrans; }

// A connection record from its 61 bytes, field by field as the stream holds them.
TSaveConnection ReadSaveConnection(vh::bin::BinaryReader &in)
{
    // The order of the reads is the format: 4 + 10 + 10 + 4 + 10 + 10 + 4 + 1 + 4 + 4 = 61 bytes,
    // with an extended taking 10.
    TSaveConnection c;
    c.Mode = in.i32();
    c.Point.X = in.extended();
    c.Point.Y = in.extended();
    c.MarkerKind = in.i32();
    c.Point2.X = in.extended();
    c.Point2.Y = in.extended();
    c.PointIndex = in.i32();
    c.Flags = in.u8();
    c.Value1 = in.i32();
    c.Value2 = in.i32();
    return c;
}

// The milling's depths read again by its id; a milling without a row stays as it is.
void RereadMilling(TWoodLookup *wood, TBarFrez &mill)
{
    // Reads into a copy, so that a failed lookup cannot leave the milling half changed.
    TBarFrez read = mill;
    if (wood && wood->GetFrezById(mill.Id, read.Depth, read.NeedsExt, read.DepthGlass, read.DepthTrans,
                                  read.DepthImpost, read.VodBort)) {
        // The extension need is not taken from the row; the milling keeps the one it had.
        read.NeedsExt = mill.NeedsExt;
        mill = read;
    }
}

// Where the line meets the neighbour's axis; the fallback when there is no neighbour or the two
// are parallel.
TGeoPoint CrossOrKeep(const TGeoLine &line, const TImpost *neighbour, TGeoPoint fallback)
{
    TGeoPoint cross = fallback;
    if (neighbour && LinesCross(line, LineByPoints(neighbour->b, neighbour->e), cross))
        return cross;
    return fallback;
}

} // namespace

QByteArray TSplitRecord::Bytes() const
{
    // The split data is laid over the fields of a connection record. The two widths fall within
    // the 20 bytes of Point, so its coordinates mean nothing in such a record; only MarkerKind, at
    // offset 24, keeps its usual place.
    QByteArray image;
    vh::bin::BinaryWriter out(&image);
    out.i32(Part1Milling);
    out.f64(Part1Width);
    out.f64(Part2Width);
    out.i32(0);
    out.i32(MarkerKind);
    out.i32(Part2Milling);
    out.i32(JointMilling);
    // The fields written take 36 bytes, so 25 zeros fill the record up to 61.
    image.append(QByteArray(TSaveConnection::StreamSize - image.size(), '\0'));
    return image;
}

TSaveConnection TSplitRecord::Connection() const
{
    const QByteArray image = Bytes();
    vh::bin::BinaryReader in(image);
    return ReadSaveConnection(in);
}

std::optional<TSplitRecord> TSplitRecord::FromConnection(const TSaveConnection &c)
{
    if (c.MarkerKind != MarkerKind)
        return std::nullopt;
    QByteArray image;
    vh::bin::BinaryWriter out(&image);
    // Writing the record out again restores the byte image, from which the split fields are read
    // at their own offsets.
    WriteSaveConnection(out, c);
    vh::bin::BinaryReader in(image);
    TSplitRecord r;
    r.Part1Milling = in.i32();
    r.Part1Width = in.f64();
    r.Part2Width = in.f64();
    // Passes over the zero at offset 20 and the marker kind at 24, which was checked above.
    in.skip(8);
    r.Part2Milling = in.i32();
    r.JointMilling = in.i32();
    return r;
}

std::unique_ptr<TWSepImpost> TWSepImpost::CreateFromSaved(TMainFrame *owner, TSaveImpost &saved)
{
    // The constructors are private, so std::make_unique cannot reach them.
    return std::unique_ptr<TWSepImpost>(new TWSepImpost(owner, saved));
}

std::unique_ptr<TWSepImpost> TWSepImpost::CreateCopy(const TWImpost &source)
{
    return std::unique_ptr<TWSepImpost>(new TWSepImpost(source));
}

TWSepImpost::TWSepImpost(TMainFrame *owner, TSaveImpost &saved) : TWImpost(owner, saved)
{
    // The first record of the marker kind wins. Only ids and widths come from it; the depths of
    // the part millings stay 0 until ReloadParts reads them.
    for (const TSaveConnection &c : saved.Connections)
        if (const std::optional<TSplitRecord> split = TSplitRecord::FromConnection(c)) {
            Part1Milling.Id = split->Part1Milling;
            Part2Milling.Id = split->Part2Milling;
            JointMilling = split->JointMilling;
            Part1Width = split->Part1Width;
            Part2Width = split->Part2Width;
            break;
        }
}

TWSepImpost::TWSepImpost(const TWImpost &source) : TWImpost(&source) {}

void TWSepImpost::ClearWood()
{
    TWImpost::ClearWood();
    Part1Highlight = Part2Highlight = 0;
    Part1Milling = Part2Milling = {};
    Part1Width = Part2Width = 0;
    Part1Profile = Part2Profile = {};
}

TSplitRecord TWSepImpost::Split() const
{
    return {Part1Milling.Id, Part1Width, Part2Width, Part2Milling.Id, JointMilling};
}

double TWSepImpost::PartDistance(bool part1) const
{
    // The part milling is the one at the joint, so its depth comes off the part's width: 45 mm
    // with a milling of 5 leaves 40.
    return part1 ? Part1Width - DT(Part1Milling) : Part2Width - DT(Part2Milling);
}

// The bar's width follows from its parts, so the size is marked fixed and the profile's own width
// no longer replaces it. With two parts of 45 mm, part millings of 5 and side millings of 3,
// BaseSize is 40 + 40 - 3 - 3 = 74.
void TWSepImpost::ReloadParts()
{
    SizeFixed = 1;
    RereadMilling(WoodDM, Part1Milling);
    RereadMilling(WoodDM, Part2Milling);
    // Widths still 0 (the dialog not yet confirmed) would give a negative width.
    if (Part1Width > 0 && Part2Width > 0)
        BaseSize = PartDistance(true) + PartDistance(false) - DT(MillSide1) - DT(MillSide2);
    // BaseSize already has the side millings taken off when both widths are known, so this
    // replaces the GABAR that the base class narrowed by them.
    Prof.GABAR = BaseSize;
}

int32_t TWSepImpost::SelectProfile(bool removeUnneededExtensions)
{
    const int32_t r = TWImpost::SelectProfile(removeUnneededExtensions);
    // Must follow the base call, which chooses the side millings that the width depends on. The
    // widths are then refreshed for the new GABAR.
    ReloadParts();
    RefreshWidths();
    return r;
}

void TWSepImpost::ReloadMilling()
{
    TWImpost::ReloadMilling();
    ReloadParts();
    RefreshWidths();
    ZT = Prof.ZT;
}

// Builds one part as a plain wooden bar whose axis is parallel to this one at the given offset,
// towards minus n for part 1 and plus n for part 2. This bar itself is not changed.
std::unique_ptr<TWImpost> TWSepImpost::PartCopy(bool part1, double offset) const
{
    std::unique_ptr<TWImpost> copy = TWImpost::CreateCopy(*this);
    TWImpost &p = *copy;
    const TGeoPoint d = UnitVector(b, e);
    const TGeoPoint n = VecTurnedCw(d);
    const TGeoPoint through = PntAdd(PntMidpoint(b, e), PntScale(n, part1 ? -offset : offset));
    const TGeoLine axis = LineByPoints(through, PntAdd(through, d));
    // A neighbour parallel to the split impost leaves the part its own end.
    p.b = CrossOrKeep(axis, Links.NeighbourB, b);
    p.e = CrossOrKeep(axis, Links.NeighbourE, e);
    p.Mid = PntMidpoint(p.b, p.e);
    // The reference points lie on the part's outer side, b1 to e2 for part 1 and b2 to e1 for part
    // 2, carried on to the neighbours' axes.
    const TGeoLine edge = part1 ? LineByPoints(b1, e2) : LineByPoints(b2, e1);
    p.SplitRefBeg = CrossOrKeep(edge, Links.NeighbourB, b);
    p.SplitRefEnd = CrossOrKeep(edge, Links.NeighbourE, e);

    p.Kind = TBarKind::FrameBar;
    p.ProfType = PartRole;
    const TImpost *nb = Links.NeighbourB;
    // Looks for the end at which the neighbour at b meets this bar. If it runs through there
    // (Flags 1), both ends of the part abut (2); in any other case, also without a neighbour, both
    // run through (1).
    const TEndJoint *meeting = nullptr;
    if (nb && nb->Links.NeighbourB == this)
        meeting = &nb->Ends.JointB;
    else if (nb && nb->Links.NeighbourE == this)
        meeting = &nb->Ends.JointE;
    p.Ends.JointB.Flags = p.Ends.JointE.Flags = meeting && meeting->Flags == 1 ? 2 : 1;

    const double width = part1 ? Part1Width : Part2Width;
    p.RawSize = width + 2 * W_FRZDPT3;
    // The part's outer side keeps the milling copied from this bar, and the side at the joint
    // takes the part milling: side 2 for part 1, side 1 for part 2.
    p.BaseSize = width;
    (part1 ? p.MillSide2 : p.MillSide1) = part1 ? Part1Milling : Part2Milling;
    const TProfileRecord &own = part1 ? Part1Profile : Part2Profile;
    // A profile set for the part goes first, then one looked up by size. If neither is found, the
    // copied profile stays, with its GABAR replaced below.
    if (own.ID != 0) {
        p.Prof = own;
    } else if (WoodDM && Owner) {
        const int32_t id = WoodDM->GetProfForSize(Owner->ProfSysId, static_cast<int32_t>(Owner->OpeningType), PartRole,
                                                  static_cast<float>(p.BaseSize));
        if (id != 0 && OVBase)
            OVBase->GetProfDescr(id, p.Prof);
    }
    p.Prof.GABAR = p.BaseSize - DT(p.MillSide1) - DT(p.MillSide2);
    p.RefreshWidths();
    p.ZT = p.Prof.ZT;
    return copy;
}

// Places each part so that its centre lies in the middle of its share of the width. With widths of
// 40 and 60, no millings and scale 1, t is 100: part 1 moves by 50 - 20 = 30 and part 2 by 50 - 30
// = 20 the other way, so they meet 10 from the axis.
void TWSepImpost::SplitAtSepImposts(std::vector<TWImpost *> &list, std::vector<TWoodPiece> &pieces)
{
    // The widths are in mm and the offsets in drawing units; a scale of 0 counts as 1 to avoid the
    // division by zero.
    const double unit = Scale != 0 ? Scale : 1;
    const double t = (PartDistance(true) + PartDistance(false) - DT(MillSide1) - DT(MillSide2)) / unit;
    const double n2 = (Part2Width - DT(Part2Milling) - DT(MillSide2)) / unit;
    const double n1 = (Part1Width - DT(Part1Milling) - DT(MillSide1)) / unit;
    for (const bool part1 : {false, true}) {
        std::unique_ptr<TWImpost> copy = PartCopy(part1, t / 2 - (part1 ? n1 : n2) / 2);
        // The list holds a bare pointer to a bar that pieces owns, so pieces must outlive the use
        // of list.
        list.push_back(copy.get());
        pieces.push_back({std::move(copy), this});
    }
}

void TWSepImpost::DrawExtra(vh::gdi::DeviceContext *dc)
{
    if (!dc || (!Part1Highlight && !Part2Highlight))
        return;
    const vh::gdi::Brush hatch = vh::gdi::Brush::hatched(vh::gdi::HatchStyle::DiagCross, vh::gdi::RGB(255, 0, 0));
    const auto fill = [&](TGeoPoint p, TGeoPoint q) {
        // The corners go round the area between the part's outer side and the bar's axis, so the
        // hatching ends at the axis and not at the joint line when the parts differ in width.
        const std::array<vh::gdi::TPoint, 4> points{PntToTPoint(p), PntToTPoint(q), PntToTPoint(e), PntToTPoint(b)};
        dc->FillRgn(vh::gdi::Region::polygon(points, vh::gdi::FillMode::Winding), hatch);
    };
    if (Part1Highlight)
        fill(b1, e2);
    if (Part2Highlight)
        fill(b2, e1);
}

void TWSepImpost::SaveOwnToSvFrame(TSaveImpost &saved) const
{
    // The base class fills the record first; the flag and the split record are then added to what
    // it wrote.
    TWImpost::SaveOwnToSvFrame(saved);
    saved.Flags |= TSplitRecord::BarFlag;
    saved.Connections.push_back(Split().Connection());
}

bool TWSepImpost::AdjustElementMenu(TPopupMenu &menu, int32_t, int32_t)
{
    if (QAction *properties = menu.Item(QStringLiteral("N66"))) {
        menu.Tag = static_cast<TImpost *>(this);
        properties->setVisible(true);
    }
    return true;
}
