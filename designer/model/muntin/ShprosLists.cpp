/*
 * Keeps the two linked lists of a layout: junctions with a count of the bar ends resting on them,
 * and segments naming their junctions by index. Adding a bar finds or creates its junctions and
 * counts both ends; deleting one releases them and drops a junction left without bars. Dropping a
 * junction renumbers those after it, so indices held across a deletion go stale. Loops that delete
 * therefore run from the end.
 */
#include "designer/model/muntin/Shpros.h"

#include "designer/geometry/Points.h"

#include <cmath>

// ---- junctions ----

void TJuncs::SetCount(int32_t n) { Items.resize(size_t(std::max(n, 0))); }

// Points less than 1 mm apart count as the same junction; the lowest index wins, and -1 means
// none.
int32_t TJuncs::Find(TGeoPoint p) const
{
    for (int32_t i = 0; i < Count(); ++i)
        if (PntDistance(Items[size_t(i)].Pos, p) * Owner->Scale < 1.0)
            return i;
    return -1;
}

// Counts one bar end whether the junction is found or new. A caller that attaches no bar has to
// take it back with RemoveBar.
int32_t TJuncs::FindOrAdd(TGeoPoint p)
{
    const int32_t found = Find(p);
    if (found >= 0) {
        AddBar(found);
        return found;
    }
    Items.push_back({.Pos = p, .BarCount = 1});
    return Count() - 1;
}

void TJuncs::AddBar(int32_t index) { ++Items[size_t(index)].BarCount; }

void TJuncs::RemoveBar(int32_t index)
{
    if (Items[size_t(index)].BarCount > 0)
        --Items[size_t(index)].BarCount;
}

// With index 3 dropped, an end at 5 becomes 4. Ends equal to the index are not changed, so they
// must be redirected or marked beforehand, or their segment removed afterwards.
void TJuncs::Delete(int32_t index)
{
    for (TShSegment &s : Owner->Segms->Items) {
        if (s.BeginJunc > index)
            --s.BeginJunc;
        if (s.EndJunc > index)
            --s.EndJunc;
    }
    Items.erase(Items.begin() + index);
}

void TJuncs::Release(int32_t index)
{
    if (Items[size_t(index)].BarCount < 2)
        Delete(index);
    else
        RemoveBar(index);
}

void TJuncs::MergeCoincident()
{
    for (int32_t r = Count() - 1; r > 0; --r)
        for (int32_t k = r - 1; k >= 0; --k)
            if (PntDistance(Items[size_t(k)].Pos, Items[size_t(r)].Pos) * Owner->Scale < 1.0) {
                // Moves every end from r to k, so nothing refers to r when it is deleted. A bar
                // between the two now has equal ends, which DeleteDegenerate looks for.
                Owner->Segms->ReplaceJunction(r, k);
                Delete(r);
                break;
            }
}

// ---- segments ----

void TSegms::SetCount(int32_t n) { Items.resize(size_t(std::max(n, 0))); }

// Leaves the bar counts alone: the callers have already counted both ends. The new segment starts
// selected.
int32_t TSegms::Append(int32_t i, int32_t j)
{
    TShSegment s;
    s.BeginJunc = i;
    s.EndJunc = j;
    s.Selected = 1;
    Items.push_back(s);
    return Count() - 1;
}

int32_t TSegms::AddStraightAt(TGeoPoint a, TGeoPoint b)
{
    const int32_t i = Owner->Juncs->FindOrAdd(a);
    const int32_t j = Owner->Juncs->FindOrAdd(b);
    return Append(i, j);
}

int32_t TSegms::AddStraight(int32_t i, int32_t j)
{
    Owner->Juncs->AddBar(i);
    Owner->Juncs->AddBar(j);
    return Append(i, j);
}

// Drops the segment only; its junctions keep their counts, unlike in Delete.
void TSegms::Remove(int32_t index) { Items.erase(Items.begin() + index); }

void TSegms::Delete(int32_t index)
{
    Owner->Juncs->Release(Items[size_t(index)].BeginJunc);
    // The first release may have dropped a junction and renumbered this end.
    Owner->Juncs->Release(Items[size_t(index)].EndJunc);
    Remove(index);
}

void TSegms::DeleteSelected()
{
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (Items[size_t(i)].Selected)
            Delete(i);
    Owner->Normalize();
}

void TSegms::ReplaceJunction(int32_t oldIndex, int32_t newIndex)
{
    for (TShSegment &s : Items)
        for (int32_t *end : {&s.BeginJunc, &s.EndJunc})
            if (*end == oldIndex) {
                *end = newIndex;
                // The count moves with the end, so both junctions stay in step with the segments.
                Owner->Juncs->RemoveBar(oldIndex);
                Owner->Juncs->AddBar(newIndex);
            }
}

void TSegms::DeleteDegenerate()
{
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (Items[size_t(i)].BeginJunc == Items[size_t(i)].EndJunc)
            Delete(i);
}

void TSegms::ClearSelection()
{
    for (TShSegment &s : Items)
        s.Selected = 0;
}

int32_t TSegms::SelectedCount() const
{
    int32_t n = 0;
    for (const TShSegment &s : Items)
        n += s.Selected ? 1 : 0;
    return n;
}

// Counts from the end of the list, so 0 gives the highest selected index. With 1, 4 and 6
// selected, n = 1 gives 4; past the last one the result is -1, which ends MoveSelected's loop.
int32_t TSegms::SelectedIndex(int32_t n) const
{
    for (int32_t i = Count() - 1; i >= 0 && n >= 0; --i)
        if (Items[size_t(i)].Selected && n-- == 0)
            return i;
    return -1;
}

bool TSegms::IsArc(int32_t index) const { return Items[size_t(index)].Kind == 1; }

bool TSegms::IsVertical(int32_t index) const
{
    const TShSegment &s = Items[size_t(index)];
    if (s.Kind == 1)
        return false;
    const auto &j = Owner->Juncs->Items;
    // Allows just under 1 mm of lean, turned into model units: 0.2 at Scale 5.
    return std::fabs(j[size_t(s.BeginJunc)].Pos.X - j[size_t(s.EndJunc)].Pos.X) < 1 / Owner->Scale;
}

bool TSegms::IsHorizontal(int32_t index) const
{
    const TShSegment &s = Items[size_t(index)];
    if (s.Kind == 1)
        return false;
    const auto &j = Owner->Juncs->Items;
    return std::fabs(j[size_t(s.BeginJunc)].Pos.Y - j[size_t(s.EndJunc)].Pos.Y) < 1 / Owner->Scale;
}

void TSegms::SetProfileAndColour(int32_t profile, int32_t colour)
{
    for (TShSegment &s : Items) {
        s.ProfileId = profile;
        s.ColorId = colour;
    }
}
