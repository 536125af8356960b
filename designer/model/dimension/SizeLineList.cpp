// Operations on a frame's list of dimension lines; the list owns its lines.
#include "designer/model/dimension/SizeLine.h"

#include <cmath>

namespace {

constexpr double Tolerance = 0.5; // half a millimetre, or half a drawing unit along a row

bool isDuplicate(const TSizeLine &s, const TSizeLine &p)
{
    const auto near = [](double a, double b) { return std::fabs(a - b) < Tolerance; };
    return near(s.Value, p.Value) && s.IsHorizontal() == p.IsHorizontal() &&
           ((near(s.X1, p.X1) && near(s.X2, p.X2)) || (near(s.X1, p.X2) && near(s.X2, p.X1)));
}

// p keeps the outer offset of the two: the smaller for a horizontal row (above the
// construction), the larger for a vertical one (right of it), unless the caller chose.
void mergeInto(TSizeLine &p, const TSizeLine &s, bool byKind, bool horizontalSmaller, bool verticalSmaller)
{
    bool takeSmaller = p.IsHorizontal();
    if (byKind && !s.AllRefsKind1())
        takeSmaller = p.IsHorizontal() ? horizontalSmaller : verticalSmaller;
    if (takeSmaller ? s.Offset < p.Offset : s.Offset > p.Offset)
        p.Offset = s.Offset;
    if (s.Flags > p.Flags)
        p.Flags = s.Flags;
}

// Adds the offset to the group when it is at least half a unit from every offset there.
void countLevel(std::vector<double> &group, double offset)
{
    for (double known : group)
        if (std::fabs(known - offset) < Tolerance)
            return;
    group.push_back(offset);
}

} // namespace

uint8_t PruneSizeLines(TSizeLineList &lines, bool byKind, bool horizontalSmaller, bool verticalSmaller)
{
    int horizontal = 0, vertical = 0;
    bool kind1Horizontal = false, kind1Vertical = false;
    for (qsizetype i = 0; i < lines.size();) {
        TSizeLine *p = lines[i];
        if (p->Value < Tolerance) {
            lines.removeAt(i);
            continue;
        }
        if (byKind && p->AllRefsKind1()) {
            kind1Horizontal = kind1Horizontal || p->IsHorizontal();
            kind1Vertical = kind1Vertical || p->IsVertical();
        } else {
            horizontal += p->IsHorizontal() ? 1 : 0;
            vertical += p->IsVertical() ? 1 : 0;
        }
        for (qsizetype j = lines.size() - 1; j > i; --j) {
            TSizeLine *s = lines[j];
            if (s->Value < Tolerance) {
                lines.removeAt(j);
            } else if (isDuplicate(*s, *p)) {
                mergeInto(*p, *s, byKind, horizontalSmaller, verticalSmaller);
                lines.removeAt(j);
            }
        }
        ++i;
    }
    uint8_t result = 0;
    if (horizontal == 1)
        result |= 1;
    if (vertical == 1)
        result |= 2;
    if (kind1Horizontal)
        result |= 4;
    if (kind1Vertical)
        result |= 8;
    return result;
}

void CollectSizeLevels(const TSizeLineList &lines, int32_t (&counts)[2])
{
    std::vector<double> groups[2];
    for (const TSizeLine *line : lines) {
        if (line->IsHorizontal())
            countLevel(groups[0], line->Offset);
        if (line->IsVertical())
            countLevel(groups[1], line->Offset);
    }
    counts[0] += static_cast<int32_t>(groups[0].size());
    counts[1] += static_cast<int32_t>(groups[1].size());
}

void CollectSizeLevelsByKind(const TSizeLineList &lines, int32_t (&counts)[2], int32_t (&countsKind1)[2])
{
    std::vector<double> groups[2], groupsKind1[2];
    for (const TSizeLine *line : lines) {
        std::vector<double> *target = line->AllRefsKind1() ? groupsKind1 : groups;
        if (line->IsHorizontal())
            countLevel(target[0], line->Offset);
        if (line->IsVertical())
            countLevel(target[1], line->Offset);
    }
    for (int k = 0; k < 2; ++k) {
        counts[k] += static_cast<int32_t>(groups[k].size());
        countsKind1[k] += static_cast<int32_t>(groupsKind1[k].size());
    }
}

int32_t KeepFixedSizeLines(TSizeLineList &lines)
{
    constexpr double None = -1000000;
    double topmost = None;   // smallest offset of the horizontal lines
    double rightmost = None; // largest offset of the vertical lines
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const TSizeLine *line = lines[i];
        if (line->IsHorizontal() && (topmost == None || line->Offset < topmost))
            topmost = line->Offset;
        if (line->IsVertical() && line->Offset > rightmost)
            rightmost = line->Offset;
        if (!line->IsOverall())
            lines.removeAt(i);
    }
    for (TSizeLine *line : lines) {
        if (line->IsHorizontal())
            line->Offset = topmost;
        if (line->IsVertical())
            line->Offset = rightmost;
    }
    return static_cast<int32_t>(lines.size());
}
