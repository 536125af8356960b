// A regular grid of muntins over the light opening, and moving the vertical or horizontal bars
// of a layout to a new coordinate.
#include "designer/model/muntin/Shpros.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

#include <cmath>

// Replaces the whole layout with evenly spaced bars. Without a glass or light contour it returns
// before touching anything, and negative counts are taken as 0.
void TShpros::BuildGrid(int32_t cols, int32_t rows)
{
    if (Glass.Segs.empty() || Glass.Region.isEmpty() || Light.Segs.empty() || Light.Region.isEmpty())
        return;
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    ClearSelection();
    Juncs->Items.clear();
    Segms->Items.clear();

    // The light box is in millimetres, while AddLine takes model units.
    const TGeoPoint l0{LightMin.X / Scale, LightMin.Y / Scale};
    const TGeoPoint l1{LightMax.X / Scale, LightMax.Y / Scale};
    const Extended w = ProfileWidth / Scale;
    const Extended width = l1.X - l0.X, height = l1.Y - l0.Y;
    // Equal clear gaps between the light edges and the bars.
    const Extended stepX = w + (width - cols * w) / (cols + 1);
    const Extended stepY = w + (height - rows * w) / (rows + 1);
    // A bar's centre lies half a width back from its step. At Scale 1, width 1000 and three
    // columns of 20, the gap is 235, the step 255 and the first centre 245. Rows go in first and
    // are split as the columns cross them.
    for (int32_t i = 1; i <= rows; ++i)
        AddLine(l0.X + (width + w) * 0.5, l0.Y + i * stepY - w * 0.5, TShLineMode::Horizontal);
    for (int32_t j = 1; j <= cols; ++j)
        AddLine(l0.X + j * stepX - w * 0.5, l0.Y + (height + w) * 0.5, TShLineMode::Vertical);

    if (ProfileId != 0)
        SetProfileAndColour(ProfileId, ColorId);
    ClearSelection();
    RebuildSizeLines();
    // Remembered so that SetOrigin can build the grid anew.
    GridCols = cols;
    GridRows = rows;
}

// Moves bars by deleting them and running new ones through their midpoints at the new coordinate.
// A vertical bar from y 100 to 500 moved to x 450 is added again through (450, 300). The midpoints
// are collected first because deletion renumbers the lists.
void TShpros::MoveSelected(Extended coord, bool vertical, Extended oldCoord, bool moveJunctions)
{
    Attach(Plane);
    std::vector<TGeoPoint> points;
    for (int32_t n = 0, i = 0; (i = SelectedIndex(n)) >= 0; ++n) {
        if (!(vertical ? Segms->IsVertical(i) : Segms->IsHorizontal(i)))
            continue;
        const TShSegment &s = Segms->Items[size_t(i)];
        const TGeoPoint b = Juncs->Items[size_t(s.BeginJunc)].Pos, e = Juncs->Items[size_t(s.EndJunc)].Pos;
        points.push_back(vertical ? TGeoPoint{coord, (b.Y + e.Y) / 2} : TGeoPoint{(b.X + e.X) / 2, coord});
    }
    if (points.empty())
        return;
    Segms->DeleteSelected();
    // Junctions left on the old line belong to other bars, so shifting them stretches or shortens
    // those bars to follow.
    if (moveJunctions)
        for (TShJunction &j : Juncs->Items) {
            Extended &c = vertical ? j.Pos.X : j.Pos.Y;
            if (std::fabs(c - oldCoord) < 0.00001)
                c = coord;
        }
    Normalize();
    for (const TGeoPoint &p : points)
        AddLine(p.X, p.Y, vertical ? TShLineMode::VerticalToBars : TShLineMode::HorizontalToBars);
    Normalize();

    if (ProfileId != 0)
        SetProfileAndColour(ProfileId, ColorId);
    RebuildSizeLines();
    ClearSelection();
    if (Plane && Plane->Owner)
        GetRootFrame(Plane->Owner)->SetModified(true);
}

// Selects the bars with both ends on the old coordinate, replacing the former selection. A bar
// touching the line with one end is not selected; its junction is moved instead.
void TShpros::MoveLine(Extended oldCoord, Extended newCoord, bool vertical)
{
    for (TShSegment &s : Segms->Items) {
        const TGeoPoint b = Juncs->Items[size_t(s.BeginJunc)].Pos, e = Juncs->Items[size_t(s.EndJunc)].Pos;
        const Extended cb = vertical ? b.X : b.Y, ce = vertical ? e.X : e.Y;
        s.Selected = std::fabs(cb - oldCoord) < 0.00001 && std::fabs(ce - oldCoord) < 0.00001 ? 1 : 0;
    }
    MoveSelected(newCoord, vertical, oldCoord, true);
}
