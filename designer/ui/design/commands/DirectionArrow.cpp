/*
 * Carries the arrow from arming to a single removal. Arm stores the regions, points and values and
 * clears the last choice; Click then tries the regions in order, and the one hit calls the owner's
 * removal and resets the arrow. Drawing and clicking also stop once the owner is set to close
 * without asking.
 */
#include "designer/ui/design/commands/DirectionArrow.h"

#include "designer/ui/design/Form2.h"
#include "platform/gdi/DeviceContext.h"

void TDirectionArrow::Arm(const vh::gdi::Region &first, const vh::gdi::Region &second, TGeoPoint firstPoint,
                          TGeoPoint secondPoint, int32_t firstValue, int32_t secondValue)
{
    m_first = first;
    m_second = second;
    m_firstPoint = firstPoint;
    m_secondPoint = secondPoint;
    m_firstValue = firstValue;
    m_secondValue = secondValue;
    Chosen = 0;
    Armed = 1;
}

void TDirectionArrow::Reset()
{
    Armed = 0;
    Chosen = 0;
    m_first.reset();
    m_second.reset();
}

bool TDirectionArrow::Usable() const { return Owner && !Owner->CloseWithoutAsking && Armed; }

void TDirectionArrow::Draw(vh::gdi::DeviceContext &dc) const
{
    if (!Usable() || !m_first || !m_second)
        return;
    dc.FillRgn(*m_first, m_brush);
    dc.FillRgn(*m_second, m_brush);
}

bool TDirectionArrow::IsOver(int x, int y) const
{
    // Both regions must exist, as for drawing.
    return Armed && m_first && m_second && (m_first->contains(x, y) || m_second->contains(x, y));
}

bool TDirectionArrow::ChooseAt(const std::optional<vh::gdi::Region> &region, TGeoPoint point, int x, int y)
{
    if (!region || !region->contains(x, y))
        return false;
    ChosenPoint = point;
    Owner->RemoveConstructionAtArrow(point, m_firstValue, m_secondValue);
    Reset();
    // Set after Reset, which clears it; ChosenPoint survives the reset.
    Chosen = 1;
    return true;
}

bool TDirectionArrow::Click(int x, int y)
{
    if (!Usable())
        return false;
    // The first region's removal resets the arrow, so the second cannot run it again.
    if (!ChooseAt(m_first, m_firstPoint, x, y))
        ChooseAt(m_second, m_secondPoint, x, y);
    Owner->RedrawConstruction();
    return true;
}
