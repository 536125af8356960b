// The decor lines of an opening in an automation picture.
#include "designer/core/SystemParams.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/DrawParams.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/dimension/SizeLineLayout.h"

#include <cmath>

// Lays dimension lines for the bars handed in, not for DecorBars, and puts them into the caller's
// list. Unlike DecorSizeLines it adds no contour corners as anchors, so the lines measure between
// bar points only. An empty bar list returns false before any anchor state is touched.
bool TPlane::AutomationDecorSizeLines(const QList<TImpost *> &bars, TSizeLineList &lines, TDecorLinesRoom *room)
{
    if (bars.isEmpty())
        return false;
    ClearAnchorPoints();
    std::vector<DecorAnchor> &anchors = DecorAnchors.emplace();
    // The anchors hold addresses inside the bars, so the bars must outlive DecorAnchors and
    // DecorAnchorsWork.
    for (TImpost *bar : bars) {
        if (auto *decor = dynamic_cast<TDImpost *>(bar)) {
            decor->CalcOverlayEnds();
            decor->ExtendOverlayEnds(false);
        }
        anchors.push_back({&bar->DimPntB, bar, 0});
        anchors.push_back({&bar->DimPntE, bar, 0});
        if (bar->IsArc() && bar->be)
            anchors.push_back({&bar->be->Middle, bar, 0});
    }
    if (room) {
        const std::vector<TPrimInf> light = LightContour(0);
        ContourSegmentsBounds(light, room->Min, room->Max);
    }

    const TDrawParams *params = Owner ? GetRootFrame(Owner)->DrawParams : nullptr;
    // One step serves as both the first offset and the row distance, and it sizes the room below,
    // so the three must stay the same number.
    const int step = params ? params->SizeWidth : 20;
    // The size mode's low byte chooses lines from the first anchor, its third byte the far end.
    const uint8_t mode = params ? uint8_t(params->SizeMode & 1) : 0;
    // Only bit 16 counts here, as only bit 0 does for the mode: SizeMode 0x10001 gives mode 1 and
    // reverse true.
    const bool reverse = params && ((params->SizeMode >> 16) & 1) != 0;
    const bool wooden = Owner && Owner->WoodKind() != TWoodKind::None;
    const double scale = Owner ? Owner->Scale : 1;

    DecorAnchorsWork = anchors;
    std::vector<DecorAnchor> byX = anchors;
    TSizeLineTarget target{lines, 0, scale, Owner, nullptr, MakeDekorSizeLine};
    TDecorChains chains{step, step, mode, reverse, wooden ? WD_FLS_SZ : FLS_SZ};
    BuildDecorSizeChains(byX, *DecorAnchorsWork, target, chains);
    // LineIndex starts at 0 and afterwards bounds the lines this layout used; later entries in the
    // list are not activated.
    for (qsizetype i = 0; i < target.LineIndex; ++i) {
        TSizeLine *line = lines[i];
        line->Active = 1;
        if (auto *dekor = dynamic_cast<TSizeLineDekor *>(line))
            dekor->Bind(reverse, mode != 0, this);
        line->HasValue = 1;
        line->Value = std::fabs(line->X2 - line->X1) * line->Scale;
    }
    if (room) {
        int32_t levels[2] = {};
        CollectSizeLevels(lines, levels);
        // Levels times step gives the strip to keep free: 2 levels at step 20 need 40 units.
        room->Vertical = levels[1] * step;
        room->Horizontal = levels[0] * step;
        room->Further[0] = room->Further[1] = 0;
    }
    return true;
}
