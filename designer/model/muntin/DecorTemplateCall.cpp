// A decor plug-in's "_GetGmtr" run on an opening: the plain-data context it reads, the call, and
// the answer checked before anything is built.
#include "designer/core/ProfileLookup.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/muntin/DecorTemplate.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/util/MessageUtils.h"
#include "designer/util/PlugInTables.h"
#include "libs/dekplugins/DekPlugin.h"
#include "platform/ui/MessageBox.h"

#include <QFileInfo>
#include <cmath>
#include <cstdlib>

namespace {

TDekPoint DekPoint(TGeoPoint p) { return {double(p.X), double(p.Y)}; }

// The plug-in calls this back with the region pointer from its own context. It answers 1 for a
// point inside and 0 for one outside or for a missing region or unusable coordinates.
int32_t PointInVertexRegion(const void *region, double x, double y)
{
    const auto *r = static_cast<const vh::gdi::Region *>(region);
    // Converting a double beyond the int range is undefined, so the limit of 1e9 stays below the
    // int maximum of about 2.1e9; NaN is caught by the finite test.
    if (!r || !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e9 || std::fabs(y) > 1e9)
        return 0;
    // The casts truncate toward zero, so 10.9 is tested as 10 and -0.5 as 0.
    return r->contains(int(x), int(y)) ? 1 : 0;
}

// The context's arrays, alive for the call.
struct TTemplateContext {
    std::vector<TDekBar> Bars;
    std::vector<TDekPoint> Vertices;
    std::vector<TDekSegment> Contour;
    vh::gdi::Region Region;
    TDekContext Context{};

    // Context points into this object's own vectors and region, so it's filled only after the last
    // push_back, which could move the arrays. For the same reason the object must not be copied or
    // moved while the plug-in uses it.
    TTemplateContext(const TMainFrame &frame, const TPlane &plane, const std::vector<TPrimInf> &contour)
    {
        // The bars go out in the order of frame.Bars, so a position in this array matches the
        // neighbour index a decor template may answer, less one.
        for (const TImpost *bar : frame.Bars)
            Bars.push_back({DekPoint(bar->b), DekPoint(bar->e), DekPoint(bar->b1), DekPoint(bar->b2), DekPoint(bar->e1),
                            DekPoint(bar->e2), int32_t(bar->Shape), int32_t(bar->Kind), bar->ProfType, 0});
        // A vertex without a corner is sent as (0, 0) instead of being skipped, which keeps the
        // array's indexes equal to those of plane.Vertices.
        for (const TPlaneVertex &v : plane.Vertices)
            Vertices.push_back(v.Corner ? DekPoint(*v.Corner) : TDekPoint{0, 0});
        for (const TPrimInf &s : contour)
            Contour.push_back(
                {DekPoint(s.Start), DekPoint(s.End), s.Kind, 0, s.Radius, DekPoint(s.Centre), DekPoint(s.Middle)});
        Region = plane.GetVertexRegion();
        Context = {.bars = Bars.data(),
                   .barCount = int32_t(Bars.size()),
                   .vertexCount = int32_t(Vertices.size()),
                   .vertices = Vertices.data(),
                   .contour = Contour.data(),
                   .segmentCount = int32_t(Contour.size()),
                   .reserved = 0,
                   .region = &Region,
                   .pointInRegion = PointInVertexRegion};
    }
};

// The plug-in's records for the opening, checked; none when it failed, answered no bars or was
// refused.
std::optional<std::vector<TTemplateBar>> RunTemplate(const TDekPlugin &plugin, const TMainFrame &frame,
                                                     const TPlane &plane, const std::vector<TPrimInf> &contour,
                                                     double width, TTemplateKind kind)
{
    const auto getGmtr = plugin.Module.function<DekGetGmtrFunction>(DEK_GET_GMTR_EXPORT);
    if (!getGmtr)
        return std::nullopt;
    TTemplateContext context(frame, plane, contour);
    void *block = nullptr;
    int32_t count = 0;
    int32_t byteSize = 0;
    const bool done = getGmtr(&context.Context, width, &block, &count, &byteSize) != 0;
    std::optional<std::vector<TTemplateBar>> bars;
    // A failed call or a count of zero ends quietly with no records; only a block that was
    // answered and then refused brings up the message.
    if (done && count > 0) {
        bars = ReadTemplateRecords(block, byteSize, count, kind, int32_t(frame.Bars.size()));
        if (!bars)
            ShowMsg(QStringLiteral("Модуль шаблона «%1» вернул неверные данные. Шаблон не применён.")
                        .arg(QFileInfo(plugin.FileName).fileName()),
                    vh::ui::MbIconWarning, true);
    }
    // The records have been copied out by now, so the block is freed on every path after the call,
    // and freeing null does nothing. The plug-in must have allocated it with the matching malloc.
    std::free(block);
    return bars;
}

} // namespace

std::optional<int32_t> TemplateType(const TDekPlugin &plugin)
{
    const auto getType = plugin.Module.function<DekGetTypeFunction>(DEK_GET_TYPE_EXPORT);
    // Both exports are required although only one is called here, so a plug-in that could name its
    // type but not deliver a template has no type.
    if (!plugin.Module.symbol(DEK_GET_GMTR_EXPORT) || !getType)
        return std::nullopt;
    return getType();
}

bool ApplyDecorTemplate(const TDekPlugin &plugin, TMainFrame &frame, TPlane &plane)
{
    // The same width goes to the plug-in and to the builder, so the arc offsets match the width
    // the template was computed for.
    const double width = TDImpost::NewBarWidth(frame);
    const auto bars = RunTemplate(plugin, frame, plane, plane.LightContour(0), width, TTemplateKind::Decor);
    if (!bars)
        return false;
    BuildDecorFromTemplate(frame, width, *bars);
    return true;
}

bool ApplyMuntinTemplate(const TDekPlugin &plugin, TMainFrame &frame, TPlane &plane)
{
    const double allowance = frame.OVBase ? frame.OVBase->GetGlassDelta(frame.ProfSysId, plane.SideProfile()) : 0;
    // The allowance is brought into the frame's coordinates, so 12 at a scale of 0.5 becomes 24. A
    // scale of zero or less gives no offset rather than a division by zero.
    const double offset = frame.Scale > 0 ? allowance / frame.Scale : 0;
    // The plug-in gets a width of 0 for muntins; the builder takes the arc offset from the new
    // layout's own profile width instead.
    const auto bars = RunTemplate(plugin, frame, plane, plane.OffsetContour(-offset), 0.0, TTemplateKind::Muntin);
    if (!bars)
        return false;
    BuildMuntinsFromTemplate(frame, *bars);
    return true;
}
