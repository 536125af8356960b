// The glass of an opening: its size with the glass allowance, its caption and description, its
// weight, and whether muntins may go into it.
#include "designer/core/ProfileLookup.h"
#include "designer/core/SystemParams.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"

#include <algorithm>

namespace {

// Works out the glass of an opening: its size, texts and weight, and whether muntins fit into it.
// The size methods share one path: SideProfile picks the profile, the lookup gives its allowance
// in millimetres, and GlassSize measures the contour offset by that much in drawing units. Most of
// the rest reads the glass description and falls back to a neutral result when there is none.
constexpr int32_t SmallestMuntinSpacer = 12; // mm
// Pane type codes up to this one count as uncoated.
constexpr int32_t LargestUncoatedPane = 1;

} // namespace

bool TPlane::GlassSize(double &width, double &height, double offset) const
{
    const std::vector<TPrimInf> contour = OffsetContour(offset);
    double w = 0, h = 0;
    if (!contour.empty()) {
        ContourBoxSize(contour, width, height);
        // The box of a tilted rectangle is larger than the rectangle: 100 by 50 turned by 45
        // degrees has a box of about 106 by 106. Its own side lengths are therefore used, except
        // in wooden frames, which keep the box.
        if (IsRectangular() && !(Owner && Owner->WoodKind() != TWoodKind::None) &&
            RotatedRectangleSizeOfContour(contour, w, h)) {
            width = w;
            height = h;
        }
        return true;
    }
    // With no contour the result is false even if the sizes could be filled in here; otherwise
    // they keep the caller's values. This call takes the offset in millimetres, hence the scale.
    if (IsRectangular() && Owner && RotatedRectangleSize(w, h, offset * Owner->Scale)) {
        width = w;
        height = h;
    }
    return false;
}

bool TPlane::GlassSizeByDelta(double &width, double &height) const
{
    // Cleared first, so a failure before measuring leaves zeros.
    width = 0;
    height = 0;
    if (!Owner || !Owner->OVBase || Owner->Scale == 0)
        return false;
    const double delta = Owner->OVBase->GetGlassDelta(Owner->ProfSysId, SideProfile());
    return GlassSize(width, height, -delta / Owner->Scale);
}

int32_t TPlane::SideProfile() const
{
    if (!Owner)
        return 0;
    // The first side whose bar is not of type 2 decides; 0 means none was found.
    for (qsizetype i = 1; i < Vertices.size(); ++i)
        if (const TImpost *bar = Owner->FindBarBySegment(CornerAt(i - 1), CornerAt(i)); bar && bar->ProfType != 2)
            return bar->ProfId;
    return 0;
}

QString TPlane::GlassCaption() const
{
    const TGlassDescr *glass = GetGlassDescr();
    if (!glass || !Owner->OVBase || Owner->Scale == 0)
        return {};
    TProfileLookup &lookup = *Owner->OVBase;
    // The result of GlassSize is not tested, so these zeros are what the caption shows if nothing
    // can be measured.
    double w = 0, h = 0;
    GlassSize(w, h, -lookup.GetGlassDelta(Owner->ProfSysId, SideProfile()) / Owner->Scale);
    const QString size = QString::number(vh::text::roundHalfEven(w)) + QStringLiteral(" x ") +
                         QString::number(vh::text::roundHalfEven(h));
    return GlassText(lookup, *glass) +
           (glass->PckTp == -1 ? QStringLiteral(" Размер ") : QStringLiteral(". Размер пакета ")) + size;
}

QString TPlane::GlassText(TProfileLookup &lookup, const TGlassDescr &glass)
{
    if (glass.IsSandwich())
        return lookup.GetSandwichDescr(glass.GlsTp[0], glass.GlsSz[0], glass.FlrTp[0] != 0, glass.GlsTp[1],
                                       glass.GlsTp[2]);
    return lookup.GlassDescription(glass.PckTp, glass.GlsSz, glass.GlsTp, glass.FlrSz, glass.FlrTp, false);
}

QString TPlane::GlassDescription() const
{
    // Unlike GlassText, this has no separate wording for a sandwich.
    const TGlassDescr *glass = GetGlassDescr();
    return glass && Owner->OVBase ? Owner->OVBase->GlassDescription(glass->PckTp, glass->GlsSz, glass->GlsTp,
                                                                    glass->FlrSz, glass->FlrTp, false)
                                  : QString();
}

double GlassPaneThickness(const TGlassDescr *descr)
{
    // A negative PckTp has no panes to add up. Otherwise there is one pane more than PckTp, three
    // at most: PckTp 1 with panes of 4 and 6 gives 10.
    if (!descr || descr->PckTp < 0)
        return 0;
    double sum = 0;
    for (int32_t i = 0; i <= std::min(descr->PckTp, 2); ++i)
        sum += descr->GlsSz[i];
    return sum;
}

double GlassWeight(const TGlassDescr *descr, double a, double b)
{
    // The factor 1e-9 turns cubic millimetres into cubic metres: 8 mm of glass at 1000 by 500 is
    // 0.004, which is multiplied by GLS_WGHT.
    return descr ? GlassPaneThickness(descr) * b * a * GLS_WGHT * 1e-9 : 0;
}

bool TPlane::CheckMuntin(bool show) const
{
    const TGlassDescr *glass = GetGlassDescr();
    const TShpros *layout = glass ? FindMuntinSet() : nullptr;
    // Nothing to check counts as a pass.
    if (!layout || layout->Chamber < 0 || layout->Chamber > 2)
        return true;
    // The bars sit in one chamber: the panes on both sides of it must be uncoated and its
    // spacer wide enough. The outer chamber unless the inner one is chosen.
    const int first = layout->Chamber == 2 ? 1 : 0;
    const bool ok = glass->GlsTp[first] <= LargestUncoatedPane && glass->GlsTp[first + 1] <= LargestUncoatedPane;
    // A spacer of exactly 12 passes and 11 fails.
    const bool small = glass->FlrSz[first] < SmallestMuntinSpacer;
    // The show argument decides only about the message, which may list both reasons; the result is
    // the same without it.
    if (show && (!ok || small)) {
        QString text;
        if (!ok)
            text += QStringLiteral("Пленка касается шпроса.\n");
        if (small)
            text += QStringLiteral("Размер рамки слишком мал для установки шпроса.\n");
        text += QStringLiteral("Убедитесь в возможности такой конструкции у поставщика стеклопакетов!");
        ShowMsg(text, 0);
    }
    return ok && !small;
}
