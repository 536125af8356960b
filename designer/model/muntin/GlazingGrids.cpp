/*
 * Divides an opening into equal columns and rows, either with decorative bars owned by the frame
 * or with one muntin layout. The bar grid is laid line by line: each line is clipped to a
 * rectangle, kept if an end falls inside the opening's region, fitted and appended. Verticals go
 * in before horizontals, which are then added column by column. The muntin grid leaves the spacing
 * to the layout's BuildGrid and first settles what happens to a layout already there.
 */
#include "designer/model/muntin/GlazingGrids.h"

#include "designer/model/muntin/DImpost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/MuntinDefaults.h"
#include "designer/model/opening/Plane.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <cmath>
#include <optional>
#include <utility>

namespace {

// The two crossings of the line through p in direction d (along an axis) with the rectangle's
// sides, the one inside the region first; none when neither lies inside.
std::optional<std::pair<TGeoPoint, TGeoPoint>> GridLineInRect(const vh::gdi::Region &region, const vh::gdi::TRect &rect,
                                                              TGeoPoint p, TGeoPoint d)
{
    // Only the sign-free test of d.X matters: zero means a vertical line placed by p.X, anything
    // else a horizontal one placed by p.Y. The other coordinate of p is ignored.
    const bool vertical = d.X == 0;
    TGeoPoint first = vertical ? TGeoPoint{p.X, Extended(rect.Top)} : TGeoPoint{Extended(rect.Left), p.Y};
    TGeoPoint second = vertical ? TGeoPoint{p.X, Extended(rect.Bottom)} : TGeoPoint{Extended(rect.Right), p.Y};
    const auto inside = [&region](TGeoPoint q) { return region.contains(int(q.X), int(q.Y)); };
    if (!inside(first))
        std::swap(first, second);
    // After the swap this tests the opposite crossing, so nothing is returned only if both ends
    // are outside. The second point of a returned pair may still lie outside the region.
    if (!inside(first))
        return std::nullopt;
    return std::pair{first, second};
}

// A decorative bar of the grid along the line, fitted into place and added to the frame.
void AddGridBar(TMainFrame &frame, const vh::gdi::Region &region, const vh::gdi::TRect &rect, TGeoPoint p, TGeoPoint d)
{
    const auto ends = GridLineInRect(region, rect, p, d);
    if (!ends)
        return;
    auto bar = TDImpost::Create(&frame, TDImpost::DecorRole, frame.ProfSysId, frame.FrameColorId, TDecorSide::Both);
    bar->Ends.JointKindB = bar->Ends.JointKindE = TJointKind::Mechanical;
    bar->IsDecor = 1;
    bar->b = ends->first;
    bar->e = ends->second;
    bar->Bound = 1;
    // Move works on the ends just set, so they have to be in place first; the axis is then set
    // from the fitted ends.
    bar->Move();
    TImpost *added = frame.Bars.append(std::move(bar));
    added->SetAxis(added->b, added->e);
}

} // namespace

void AddFalseBarGrid(TMainFrame &frame, TPlane &plane, int32_t cols, int32_t rows)
{
    if (cols < 1 || rows < 1)
        return;
    TGeoPoint minX{1e8, 1e8}, maxX, minY{1e8, 1e8}, maxY;
    plane.GetBoundsEx(minX, maxX, minY, maxY);
    const Extended left = minX.X, top = minY.Y;
    // An opening 900 wide with 3 columns gives a step of 300 and verticals at 300 and 600 from its
    // left extreme; the loops start at 1 so that no bar lies on the edge.
    const Extended dx = (maxX.X - left) / cols;
    const Extended dy = (maxY.Y - top) / rows;
    const vh::gdi::Region region = plane.GetInnerRegion();
    const vh::gdi::TRect box = region.boundingBox();
    for (int32_t i = 1; i < cols; ++i)
        AddGridBar(frame, region, box, {left + i * dx, top}, {0, 1});
    // Each horizontal is clipped to its own column, so a row is made of separate bars rather than
    // one across the opening. For 3 columns and 2 rows that is up to 2 verticals and 3
    // horizontals.
    for (int32_t j = 0; j < cols; ++j) {
        vh::gdi::TRect column = box;
        column.Left = int32_t(left + j * dx);
        column.Right = int32_t(left + (j + 1) * dx);
        for (int32_t k = 1; k < rows; ++k)
            AddGridBar(frame, region, column, {left + (j + 1) * dx, top + k * dy}, {1, 0});
    }
    frame.SortImposts();
    GetRootFrame(&frame)->SetModified(true);
}

int32_t MuntinGridChamber(const TGlassDescr &glass)
{
    if (glass.PckTp == 1)
        return 0;
    // Pane codes 2, 1, 1 give chamber 2, while 1, 1, 1 give chamber 1 because the first pane isn't
    // above 1.
    return glass.GlsTp[2] == 1 && glass.GlsTp[0] > 1 ? 2 : 1;
}

bool AddMuntinGrid(TMainFrame &frame, TPlane &plane, int32_t cols, int32_t rows)
{
    const TGlassDescr *glass = plane.GetGlassDescr();
    if (!glass || glass->PckTp <= 0)
        return false;
    if (TShpros *present = plane.FindMuntinSet()) {
        // The question comes before the grid size is looked at, so agreeing removes the present
        // layout even when the new grid turns out to have no muntins.
        if (ShowMsg(QStringLiteral("Шпросы уже установлены.\nХотите удалить их и создать заново?"), vh::ui::MbYesNo,
                    true) != vh::ui::IdYes)
            return false;
        frame.DeleteShpros(present);
    }
    // Muntins are the dividers between cells: 3 columns and 2 rows need 2 vertical and 1
    // horizontal.
    const int32_t vertical = cols - 1, horizontal = rows - 1;
    if (plane.Vertices.isEmpty() || vertical + horizontal <= 0)
        return false;
    auto layout = std::make_unique<TShpros>();
    layout->Scale = frame.Scale;
    // The layout gets its scale, opening, profile and chamber before BuildGrid, which is passed
    // nothing but the two counts.
    layout->Attach(&plane);
    layout->SystemId = MuntinDefaults ? MuntinDefaults->DefaultMuntinSystem() : 0;
    layout->SetProfile(MuntinDefaults ? MuntinDefaults->DefaultMuntinProfile() : 0);
    layout->Chamber = MuntinGridChamber(*glass);
    layout->BuildGrid(vertical, horizontal);
    TShpros *added = frame.Shpros.append(std::move(layout));
    // The frame owns the layout from the append on and the local pointer is empty, so the work
    // goes on through the returned one.
    added->CountJuncs();
    GetRootFrame(&frame)->SetModified(true);
    return true;
}
