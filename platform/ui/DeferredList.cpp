/*
 * Switches each item call on whether the widget exists: before that a vector of owned items
 * answers, afterwards the QListWidget does. Assigning the widget is the one handover, after which
 * the vector stays empty. Asking through ifBuilt() keeps these calls from triggering the build.
 */
#include "platform/ui/DeferredList.h"

#include <QListWidget>
#include <algorithm>

namespace vh::ui {

// Deletes just the items no widget took over; after a handover the vector is empty.
DeferredList::~DeferredList() { qDeleteAll(m_kept); }

DeferredList &DeferredList::operator=(QListWidget *widget)
{
    m_widget = widget;
    if (!widget)
        return *this;
    for (QListWidgetItem *kept : m_kept)
        widget->addItem(kept);
    // Emptied without deleting, because addItem() gave the items to the widget.
    m_kept.clear();
    // At -1 nobody asked for a visibility, so the widget keeps its own.
    if (m_visible >= 0)
        widget->setVisible(m_visible != 0);
    return *this;
}

int DeferredList::count() const { return ifBuilt() ? ifBuilt()->count() : int(m_kept.size()); }

QListWidgetItem *DeferredList::item(int row) const
{
    if (ifBuilt())
        return ifBuilt()->item(row);
    return row >= 0 && row < int(m_kept.size()) ? m_kept[size_t(row)] : nullptr;
}

int DeferredList::row(const QListWidgetItem *item) const
{
    if (ifBuilt())
        return ifBuilt()->row(item);
    const auto found = std::find(m_kept.begin(), m_kept.end(), item);
    return found != m_kept.end() ? int(found - m_kept.begin()) : -1;
}

void DeferredList::addItem(QListWidgetItem *item)
{
    if (ifBuilt())
        ifBuilt()->addItem(item);
    else
        m_kept.push_back(item);
}

void DeferredList::addItem(const QString &text) { addItem(new QListWidgetItem(text)); }

void DeferredList::addItems(const QStringList &texts)
{
    for (const QString &text : texts)
        addItem(text);
}

QListWidgetItem *DeferredList::takeItem(int row)
{
    if (ifBuilt())
        return ifBuilt()->takeItem(row);
    if (row < 0 || row >= int(m_kept.size()))
        return nullptr;
    // Ownership leaves with the pointer, so the item is erased from the vector but not deleted.
    QListWidgetItem *taken = m_kept[size_t(row)];
    m_kept.erase(m_kept.begin() + row);
    return taken;
}

void DeferredList::clear()
{
    if (ifBuilt()) {
        ifBuilt()->clear();
        return;
    }
    qDeleteAll(m_kept);
    m_kept.clear();
}

QListWidgetItem *DeferredList::currentItem() const { return ifBuilt() ? ifBuilt()->currentItem() : nullptr; }

void DeferredList::setVisible(bool visible)
{
    if (ifBuilt())
        ifBuilt()->setVisible(visible);
    else
        m_visible = visible ? 1 : 0;
}

} // namespace vh::ui
