// The wooden frame's own part of its snapshot and of the rebuild from it: the bars' wood fields
// and the colour set.
#include "designer/model/DesignWindow.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"
#include "designer/util/BufData.h"
#include "libs/designreader/SvFrame.h"

#include <vector>

namespace {

// The extras keys of one side of the colour set.
struct TColorSideKeys {
    int32_t Id, Type, NotStd, Ral, Base, Manual, Description;
};
constexpr int32_t ColorModeKey = 13;
// Writing and reading share these numbers, so changing one makes the field unreadable in snapshots
// already saved. The descriptions lie outside the two runs 14 to 19 and 20 to 25.
constexpr TColorSideKeys InsideKeys{14, 15, 16, 17, 18, 19, 27};
constexpr TColorSideKeys OutsideKeys{20, 21, 22, 23, 24, 25, 28};

void WriteSide(TBufData &extras, const TColorSideKeys &keys, const TColorDef &def)
{
    extras.SetInt(keys.Id, def.ColorId);
    extras.SetInt(keys.Type, def.Type);
    extras.SetInt(keys.NotStd, def.NotStd);
    extras.SetInt(keys.Ral, def.RAL);
    extras.SetInt(keys.Base, def.Base);
    extras.SetInt(keys.Manual, def.Manual);
    extras.SetString(keys.Description, def.Description.text().left(TColorDef::DescriptionLength));
}

// A missing key leaves the field as the cleared set has it.
void ReadSide(const TBufData &extras, const TColorSideKeys &keys, TColorDef &def)
{
    extras.GetInt(keys.Id, def.ColorId);
    extras.GetInt(keys.Type, def.Type);
    extras.GetInt(keys.NotStd, def.NotStd);
    extras.GetInt(keys.Ral, def.RAL);
    extras.GetInt(keys.Base, def.Base);
    extras.GetInt(keys.Manual, def.Manual);
    if (QString text; extras.GetString(keys.Description, text))
        def.SetDescription(text);
}

} // namespace

void TWFrame::RestoreOwnBarFields(const TSaveFrame &saved)
{
    // Bars and saved records are paired by index alone, so the bars must stand in the saved order;
    // the loop ends with the shorter list.
    for (qsizetype i = 0; i < Bars.size() && size_t(i) < saved.Imposts.size(); ++i)
        if (TWImpost *bar = AsWooden(Bars[i]); bar && !bar->IsDecor)
            ReadWoodFields(*bar, saved.Imposts[size_t(i)], Bars);
}

void TWFrame::PlaceRestoredBars()
{
    // The sides are finished before the imposts, and each step runs over all sides before the next
    // begins, so no side is extended while a neighbour still lacks its axis. Merging the loops
    // would make the result depend on the order of the bars.
    const auto isImpost = [](const TImpost *bar) { return bar->Kind == TBarKind::Impost; };
    for (TImpost *bar : Bars) {
        if (!isImpost(bar) || !bar->ExtensionBar)
            continue;
        bar->FindNeighbours();
        // A linked bar that is an impost is passed over here; it gets its own turn in this loop if
        // it is an extension bar itself.
        if (TWImpost *wood = AsWooden(bar); wood && wood->LinkedBar && !isImpost(wood->LinkedBar))
            wood->LinkedBar->FindNeighbours();
    }
    for (TImpost *bar : Bars)
        if (!isImpost(bar))
            bar->SetAxis(bar->b, bar->e);
    for (TImpost *bar : Bars)
        if (!isImpost(bar))
            bar->AxisFromEdge();
    for (TImpost *bar : Bars)
        if (!isImpost(bar))
            bar->ExtendToNeighbours();
    // Extending can move the ends, so the axis is set again from b and e as they now stand.
    for (TImpost *bar : Bars)
        if (!isImpost(bar))
            bar->SetAxis(bar->b, bar->e);
    // Decorative bars are placed once the openings exist.
    for (TImpost *bar : Bars)
        if (isImpost(bar) && !bar->IsDecor) {
            // An extension bar gets its manual corners back instead of being extended to its
            // neighbours.
            if (bar->ExtensionBar)
                bar->RestoreManualCorners();
            else
                bar->ExtendToNeighbours();
        }
    for (TImpost *bar : Bars)
        if (isImpost(bar) && !bar->IsDecor)
            bar->SetAxis(bar->b, bar->e);
}

QList<TPlane *> TWFrame::OpeningsOfSavedPlane(const TSaveFrame &saved, size_t index) const
{
    // With equal counts the index alone decides and no shape is compared: saved plane 2 of 3 is
    // Planes[2] when there are 3 openings. With 4 openings the corner points are searched and the
    // first match is taken. The index must be valid for the saved planes; the result is empty when
    // nothing matches.
    if (size_t(Planes.size()) == saved.Planes.size())
        return {Planes[qsizetype(index)]};
    std::vector<TGeoPoint> points;
    for (const TSavePlane::TInfPnt &vertex : saved.Planes[index].Vertices)
        points.push_back(vertex.Point);
    for (TPlane *plane : Planes)
        if (plane->MatchesSavedPlane(points))
            return {plane};
    return {};
}

void TWFrame::SaveOwnToSvFrame(TBufData &extras) const
{
    extras.SetInt(ColorModeKey, WoodColors.Mode);
    WriteSide(extras, InsideKeys, WoodColors.Inside);
    WriteSide(extras, OutsideKeys, WoodColors.Outside);
}

void TWFrame::RestoreOwnFrameFields(const TBufData &extras)
{
    // Without an owner window the colours are not read at all and the set stays as it was.
    TDesignWindow *window = GetOwnerForm();
    if (!window)
        return;
    const QString shownText = ReadColorSet(extras, *window);
    // Only the outermost frame passes its colours on to the window; a sash just keeps its own.
    if (!ParentFrame)
        window->TakeWoodColors(WoodColors, shownText);
}

QString TWFrame::ReadColorSet(const TBufData &extras, const TDesignWindow &window)
{
    TWoodColors colors;
    // With an order open, the position's stored colours win over the snapshot's keys.
    if (MainWindow && MainWindow->OrderId() != -1) {
        int32_t insideId = 0, outsideId = 0;
        // When the order has no stored colours, or there is no WoodDM, the method leaves
        // WoodColors unchanged and does not fall back to the snapshot's keys.
        if (!WoodDM ||
            !WoodDM->GetSavedPositionColors(MainWindow->OrderId(), window.PositionNumber(), insideId, outsideId))
            return {};
        const QString text = WoodDM->LoadUserColors(colors, insideId, outsideId);
        SetWoodColors(colors);
        return text;
    }
    extras.GetInt(ColorModeKey, colors.Mode);
    ReadSide(extras, InsideKeys, colors.Inside);
    ReadSide(extras, OutsideKeys, colors.Outside);
    // This flag has no key in the snapshot, so it is worked out again from the two sides just
    // read.
    colors.TwoColors = ColorDefsDiffer(colors.Inside, colors.Outside) ? 1 : 0;
    QString descriptions[2];
    // The outside comes first because the joined description below has that order: Oak outside and
    // White inside give Oak@White@. Without WoodDM both parts stay empty and only the two
    // separators remain.
    TColorDef *sides[2] = {&colors.Outside, &colors.Inside};
    for (int i = 0; i < 2; ++i)
        if (WoodDM) {
            WoodDM->GetColorCostParams(sides[i]->ColorId, sides[i], WoodKind() == TWoodKind::WoodAluminium ? 'V' : 'W',
                                       descriptions[i]);
            WoodDM->LoadColorCosts(*sides[i]);
        }
    colors.Description = (descriptions[0] + u'@' + descriptions[1] + u'@').left(255);
    SetWoodColors(colors);
    // The text is empty on this path; only colours loaded for an order come with one to show.
    return {};
}
