#pragma once
#include "libs/pricepanel/PricePanel.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

// The price periods of the panel without their widgets: the panel's copy of the designer's period
// list, the periods the drop-down list offers and which of them is selected.
namespace vh::pricepanel {

// The designer's record of one period, as it lies in the designer's memory; the panel keeps
// pointers to it, never a copy.
using PricePeriodRecord = PricePanelPeriodRecord;

struct PricePeriodItem {
    QString text;
    const PricePeriodRecord *record = nullptr; // an item without one is not kept
};

class PricePeriods {
public:
    // Called with the id of every period that becomes selected, and with an id that names no
    // period.
    std::function<void(int id)> periodChosen;

    // Keeps a copy of the list; false, with nothing changed, when a list is held already.
    bool store(const std::vector<PricePeriodItem> &items);
    // Selects the period with the id and offers only the periods that go with it.
    void setCurrent(int id);
    // Offers every enabled period and selects the one with the current id.
    void offerAll();
    // A selection in the offered list, by its position there; -1 selects nothing.
    void select(int offered);

    int currentId() const { return m_currentId; }
    const std::vector<PricePeriodItem> &items() const { return m_items; }
    // Positions in items() of the periods offered, in list order.
    const std::vector<int> &offered() const { return m_offered; }
    QStringList offeredTexts() const;
    // Position in offered(); -1 when nothing is selected.
    int selected() const { return m_selected; }
    // The status label: blank at start, then "Отключен", "Текущий" or "Активен".
    const QString &status() const { return m_status; }

private:
    const PricePeriodRecord &record(int item) const;
    void offer(std::vector<int> items);
    void selectItem(int item);
    void thinOut(int found);

    bool m_stored = false;
    std::vector<PricePeriodItem> m_items;
    std::vector<int> m_offered;
    int m_selected = -1;
    int m_currentId = 0;
    QString m_status;
};

} // namespace vh::pricepanel
