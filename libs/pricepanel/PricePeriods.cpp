/*
 * Keeps the designer's periods, works out which of them the drop-down list offers and tracks the
 * selection. Periods are handled as positions in m_items; m_offered holds such positions, while
 * m_selected is a position in m_offered, so refilling or thinning the list makes an old selection
 * meaningless. Selections go through select(), which sets the status text and calls periodChosen.
 */
#include "libs/pricepanel/PricePeriods.h"

namespace vh::pricepanel {

bool PricePeriods::store(const std::vector<PricePeriodItem> &items)
{
    // The first call counts even when its list is empty: later lists are refused.
    if (m_stored)
        return false;
    m_stored = true;
    for (const PricePeriodItem &item : items)
        if (item.record)
            m_items.push_back(item);
    return true;
}

const PricePeriodRecord &PricePeriods::record(int item) const { return *m_items[static_cast<size_t>(item)].record; }

// Filling the drop-down list clears its selection.
void PricePeriods::offer(std::vector<int> items)
{
    m_offered = std::move(items);
    m_selected = -1;
}

// An id that names no period empties the list and is passed back as it is, unless it means no
// period at all while a current one exists.
void PricePeriods::setCurrent(int id)
{
    m_currentId = id;
    // The loop does not stop at a match, so with duplicate ids the last one wins.
    int found = -1;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
        if (record(i).id == id)
            found = i;
    std::vector<int> all;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
        all.push_back(i);
    offer(std::move(all));
    if (found < 0) {
        for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
            if (record(i).current) {
                // For an unknown id such as 7 the callback first gets the current period's id and
                // then, below, 7 itself.
                selectItem(i);
                if (id == 0 || id == -1) {
                    found = i;
                    m_currentId = record(i).id;
                }
                break;
            }
        }
    }
    if (found < 0) {
        offer({});
        m_status = QStringLiteral("Отключен");
        if (periodChosen)
            periodChosen(id);
        return;
    }
    thinOut(found);
    // After the fallback for 0 or -1 the period is selected already, so this call does not repeat
    // the callback.
    selectItem(found);
}

// Walking back from the end, as the list shrinks, keeps what the found period's flags allow.
void PricePeriods::thinOut(int found)
{
    // The found period passes its own test in all three cases. If it is inactive at position 2 and
    // the current one is at 4, the list shrinks to {2, 4}.
    const PricePeriodRecord &f = record(found);
    const int selectedItem = m_selected < 0 ? -1 : m_offered[static_cast<size_t>(m_selected)];
    for (int k = static_cast<int>(m_offered.size()) - 1; k >= 0; --k) {
        const int i = m_offered[static_cast<size_t>(k)];
        const PricePeriodRecord &r = record(i);
        bool keep = true;
        if (!f.active)
            keep = i == found || r.current;
        else if (f.current)
            keep = r.current;
        else
            keep = r.active || r.current;
        if (!keep)
            m_offered.erase(m_offered.begin() + k);
    }
    // Erasing shifts positions, so the selection is looked up again by item.
    m_selected = -1;
    for (int k = 0; k < static_cast<int>(m_offered.size()); ++k)
        if (m_offered[static_cast<size_t>(k)] == selectedItem)
            m_selected = k;
}

void PricePeriods::offerAll()
{
    std::vector<int> enabled;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
        if (record(i).enabled)
            enabled.push_back(i);
    offer(std::move(enabled));
    // When the current id belongs to a disabled period, nothing is selected and the callback stays
    // silent.
    for (int i : m_offered) {
        if (record(i).id == m_currentId) {
            selectItem(i);
            break;
        }
    }
}

void PricePeriods::selectItem(int item)
{
    // An item that is not offered leaves the selection as it was.
    for (int k = 0; k < static_cast<int>(m_offered.size()); ++k)
        if (m_offered[static_cast<size_t>(k)] == item) {
            select(k);
            return;
        }
}

// Selecting the period that is selected already changes nothing.
void PricePeriods::select(int offered)
{
    if (offered < 0 || offered >= static_cast<int>(m_offered.size())) {
        // Clearing the selection keeps the status text and makes no callback.
        m_selected = -1;
        return;
    }
    if (offered == m_selected)
        return;
    m_selected = offered;
    const PricePeriodRecord &r = record(m_offered[static_cast<size_t>(offered)]);
    if (!r.enabled)
        m_status = QStringLiteral("Отключен");
    else if (r.current)
        m_status = QStringLiteral("Текущий");
    else if (r.active)
        m_status = QStringLiteral("Активен");
    if (periodChosen)
        periodChosen(r.id);
}

QStringList PricePeriods::offeredTexts() const
{
    QStringList texts;
    for (int i : m_offered)
        texts << m_items[static_cast<size_t>(i)].text;
    return texts;
}

} // namespace vh::pricepanel
