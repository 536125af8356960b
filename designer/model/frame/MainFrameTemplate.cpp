// A new outer frame of a given size from a template design: the design's points stretched to
// the size, and with a block manager its frame bars laid on their axes again and its mullions
// and transoms kept at their ratios along their neighbours.
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/FrameTemplateWriter.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/stream/SnapshotIntegrity.h"
#include "designer/model/stream/SvFrameGeometry.h"
#include "designer/model/stream/SvFrameOps.h"
#include "designer/util/MessageUtils.h"
#include "libs/designreader/SvFrame.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <optional>
#include <vector>

namespace {

// The points the template is measured on: all but the handle point.
constexpr int TemplateBoundsPoints = 11;

// The file name goes on a line of its own under the message, so the user sees which template
// failed.
void ShowTemplateMissing(const QString &file)
{
    ShowMsg(QStringLiteral("Шаблон конструкции не найден или повреждён:\n") + file, vh::ui::MbOk | vh::ui::MbIconError);
}

// The line a frame bar's axis lies on, from its overlap points and its overall width.
TGeoLine FrameAxisLine(const TImpost &bar, double scale)
{
    // Starts from the line through the two overlap points and shifts it sideways along n by half
    // the overall width. GABAR is in millimetres, hence the division by the scale: 60 at 2 mm per
    // unit shifts the axis by 15 units.
    const TGeoPoint u = UnitVector(bar.OverlapB2, bar.OverlapE1);
    const TGeoPoint n = PntScale(VecTurnedCw(u), -1);
    const TGeoPoint through =
        PntAdd(PntMidpoint(bar.OverlapB2, bar.OverlapE1), PntScale(n, bar.Prof.GABAR / scale / 2));
    return LineByPoints(through, PntAdd(through, u));
}

// |from - p| / |from - to|; 0 for a neighbour of no length.
Extended RatioAlong(TGeoPoint from, TGeoPoint to, TGeoPoint p)
{
    // A distance has no sign, so the ratio describes a place only for p between the two ends.
    const Extended length = PntDistance(from, to);
    return length > 0 ? PntDistance(from, p) / length : 0;
}

// Inverse of RatioAlong taken from b: ratio 0.25 on a bar 400 long gives the point 100 from b
// towards e.
TGeoPoint PointAlong(const TImpost *bar, Extended ratio)
{
    return PntAdd(bar->b, PntScale(UnitVector(bar->b, bar->e), PntDistance(bar->b, bar->e) * ratio));
}

} // namespace

// Gives the first record of the block and drops any others; nullopt means the caller must stop.
std::optional<TSaveFrame> ReadFrameTemplate(const QString &templateFile)
{
    QFile file(templateFile);
    // A file that can't be opened and an empty one both give an empty array, so one check covers
    // both.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bytes.isEmpty()) {
        ShowTemplateMissing(templateFile);
        return std::nullopt;
    }
    std::optional<std::vector<TSaveFrame>> records = ReadCheckedSvFrameBlock(bytes);
    if (!records)
        return std::nullopt;
    if (records->empty() || records->front().Scale == 0) {
        ShowTemplateMissing(templateFile);
        return std::nullopt;
    }
    return std::move(records->front());
}

std::unique_ptr<TMainFrame> TMainFrame::CreateRect(double width, double height, const QString &templateFile,
                                                   TSaveFrame *saved, TDesignWindow *owner, TMainFrame *parent,
                                                   const QString &marking, uint8_t flag)
{
    return CreateRectOn(std::make_unique<TMainFrame>(), width, height, templateFile, saved, owner, parent, marking,
                        flag);
}

// Fills the frame object the caller hands over and returns it, or destroys it and returns null on
// failure. A record passed in saved is stretched in place, so the caller must not reuse it as the
// unscaled design.
std::unique_ptr<TMainFrame> TMainFrame::CreateRectOn(std::unique_ptr<TMainFrame> frame, double width, double height,
                                                     const QString &templateFile, TSaveFrame *saved,
                                                     TDesignWindow *owner, TMainFrame *parent, const QString &marking,
                                                     uint8_t flag)
{
    // Declared outside the branch because saved may point into it until the frame is built.
    std::optional<TSaveFrame> read;
    if (!saved) {
        read = ReadFrameTemplate(templateFile);
        if (!read)
            return nullptr;
        saved = &*read;
    } else if (!IsSvFrameTreeIntact(*saved)) {
        ShowSnapshotDamaged();
        return nullptr;
    }
    const std::optional<double> blockScale = owner ? owner->BlockScale() : std::nullopt;
    const double scale = blockScale.value_or(1);
    ScaleSvFrameX(*saved, scale / width);
    ScaleSvFrameY(*saved, scale / height);
    Extended boundsWidth = 0, boundsHeight = 0;
    // Measured after the stretch, since InitFromTemplate divides by this width when there is no
    // block scale. The height is not used further.
    GetFrameBounds(*saved, boundsWidth, boundsHeight, TemplateBoundsPoints);
    // Written as a negation so that NaN is refused along with zero and negative widths.
    if (!blockScale && !(boundsWidth > 0)) {
        ShowTemplateMissing(templateFile);
        return nullptr;
    }
    frame->Marking = marking;
    frame->InitFromTemplate(width, static_cast<double>(boundsWidth), *saved, owner, parent, blockScale, flag);
    return frame;
}

// The order matters: profile before scale, bars before links, axes before planes, planes before
// their glass.
void TMainFrame::InitFromTemplate(double width, double templateWidth, TSaveFrame &saved, TDesignWindow *owner,
                                  TMainFrame *parent, std::optional<double> blockScale, uint8_t flag)
{
    // Stays 1 through the whole build, including the recalculation handler, and is cleared as the
    // last step.
    Building = 1;
    HorzSizesKnown = VertSizesKnown = 0;
    SetOwnerForm(owner);
    HighlightedElement = std::monostate();
    ParentFrame = parent;
    DisplayFlags = saved.DispFlags;
    HingeSign = saved.HingeSign;
    ProfSysId = saved.ProfSys == 3 ? 2 : saved.ProfSys;
    FrameColorId = saved.FrameColorId;
    WindowType = static_cast<uint8_t>(saved.WindowType);
    KeptValue = saved.KeptValue;
    KindCode = static_cast<TFrameKind>(static_cast<uint8_t>(saved.Kind));
    Color2Id = saved.ColorId2;
    ExtraColorId = saved.ColorIdExtra;
    PaintedSides = saved.PaintSides;
    ColorsTaken = saved.ColorsTaken != 0 ? 1 : 0;
    OpeningType = TOpeningType::WindowSash;
    LoadSavedFrameProfile(saved.FrameProfId);
    // Needs the frame profile loaded just above. Without a block scale, a width of 1400, GABAR 60
    // and a template 670 wide give (1400 - 60) / 670 = 2 mm per unit.
    Scale = blockScale ? *blockScale : (width - FrameProf.GABAR) / templateWidth;

    for (TSaveImpost &record : saved.Imposts)
        Bars.append(NewBarFromSaved(record));
    // Frame bars neighbour each other in a closed ring, so links can be set only once all bars
    // exist.
    RestoreBarLinks(saved);
    RestoreMarkers(saved, false);

    if (blockScale) {
        // Mullions and transoms keep where they meet their neighbours, as parts of their length.
        std::vector<std::pair<Extended, Extended>> ratios(size_t(Bars.size()));
        // Taken before the frame bars move, as their b and e are overwritten below. The list is
        // indexed like Bars; entries of other bars stay 0 and are not read.
        for (qsizetype i = 0; i < Bars.size(); ++i) {
            const TImpost *bar = Bars[i];
            const TImpost *n1 = bar->Links.NeighbourB, *n2 = bar->Links.NeighbourE;
            if (bar->Kind == TBarKind::Impost && n1 && n2)
                ratios[size_t(i)] = {RatioAlong(n1->b, n1->e, bar->b), RatioAlong(n2->b, n2->e, bar->e)};
        }
        // Consecutive entries are treated as adjacent bars, so Bars must hold the frame bars in
        // order round the contour.
        std::vector<TImpost *> ring;
        for (TImpost *bar : Bars)
            if (bar->Kind == TBarKind::FrameBar || bar->Kind == TBarKind::DoorFrameBar)
                ring.push_back(bar);
        std::vector<TGeoLine> axes;
        for (const TImpost *bar : ring)
            axes.push_back(FrameAxisLine(*bar, Scale));
        const size_t n = ring.size();
        // Each corner is the crossing of two adjacent axes, and the modulo closes the ring: of
        // four bars, bar 0 gets b from axes 3 and 0 and e from axes 0 and 1.
        for (size_t i = 0; i < n; ++i) {
            LinesCross(axes[(i + n - 1) % n], axes[i], ring[i]->b);
            LinesCross(axes[i], axes[(i + 1) % n], ring[i]->e);
        }
        // Runs after the corners are set, because PointAlong reads the neighbour's present ends. A
        // ratio of 0.4 on a neighbour now 500 long puts the end 200 from its b.
        for (qsizetype i = 0; i < Bars.size(); ++i) {
            TImpost *bar = Bars[i];
            const TImpost *n1 = bar->Links.NeighbourB, *n2 = bar->Links.NeighbourE;
            if (bar->Kind != TBarKind::Impost || !n1 || !n2)
                continue;
            bar->b = PointAlong(n1, ratios[size_t(i)].first);
            bar->e = PointAlong(n2, ratios[size_t(i)].second);
        }
    }
    // Every bar passes through here, moved or not, before the planes are built from them.
    for (TImpost *bar : Bars)
        bar->SetAxis(bar->b, bar->e);
    RebuildPlanes();
    // The frame keeps its own copy of the parent's plane; a negative index or a null plane leaves
    // OwnPlane untouched.
    if (parent && saved.ParentPlane >= 0)
        if (const TPlane *plane = parent->Planes.value(saved.ParentPlane))
            OwnPlane = TPlane::CreateCopy(*plane);

    TGlassDescr glass = owner ? owner->GlassDescription() : TGlassDescr();
    // Cleared before the copy, so neither this frame's planes nor the sashes start with the
    // owner's costs.
    glass.CostZkup = glass.CostProd = 0;
    CommonGlass = glass;
    CommonGlass.IsSet = 1;
    for (TPlane *plane : Planes)
        plane->SetGlassDescr(CommonGlass);
    if (owner) {
        const TPositionParams params = owner->PositionParams();
        BeadId = params.IdShtp;
        BeadStyleId = params.IdShtpStyle;
        BeadResId = params.IdShtpRes;
        FurSysId = params.IdFurSys;
        SubFurId = params.IdSubFur;
        RefreshOwnerWindow();
    }
    // Sashes are built with this frame as parent; one that fails to rebuild is left out and the
    // others still go in.
    for (TSaveFrame &record : saved.Sashes) {
        std::unique_ptr<TMainFrame> sash = NewEmptyFrame();
        if (sash->RebuildFromSvFrame(record, owner, this, flag, glass, nullptr))
            Sashes.append(std::move(sash));
    }
    BuildSizeLines(0);
    DisplayFlags |= 2;
    EditMode = TToolMode::None;
    ResetFrameJoints();
    SortImposts();
    RunOwnRecalcHandler();
    Building = 0;
}

// Bars and sashes are made through this method and NewEmptyFrame, and the caller takes ownership.
std::unique_ptr<TImpost> TMainFrame::NewBarFromSaved(TSaveImpost &saved)
{
    return TImpost::CreateFromSaved(this, saved);
}

std::unique_ptr<TMainFrame> TMainFrame::NewEmptyFrame() const { return std::make_unique<TMainFrame>(); }
