#include "platform/ui/DeferredList.h"

#include <QListWidget>
#include <algorithm>

namespace vh::ui {

DeferredList::~DeferredList() { qDeleteAll(m_kept); }

DeferredList &DeferredList::operator=(QListWidget *widget)
{
    m_widget = widget;
    if (!widget)
        return *this;
    for (QListWidgetItem *kept : m_kept)
        widget->addItem(kept);
    m_kept.clear();
    if (m_visible >= 0)
        widget->setVisible(m_visible != 0);
    return *this;
}

QListWidget *DeferredList::get() const
{
    if (!m_widget)
        m_parts->build();
    return m_widget;
}

int DeferredList::count() const { return m_widget ? m_widget->count() : int(m_kept.size()); }

QListWidgetItem *DeferredList::item(int row) const
{
    if (m_widget)
        return m_widget->item(row);
    return row >= 0 && row < int(m_kept.size()) ? m_kept[size_t(row)] : nullptr;
}

int DeferredList::row(const QListWidgetItem *item) const
{
    if (m_widget)
        return m_widget->row(item);
    const auto found = std::find(m_kept.begin(), m_kept.end(), item);
    return found != m_kept.end() ? int(found - m_kept.begin()) : -1;
}

void DeferredList::addItem(QListWidgetItem *item)
{
    if (m_widget)
        m_widget->addItem(item);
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
    if (m_widget)
        return m_widget->takeItem(row);
    if (row < 0 || row >= int(m_kept.size()))
        return nullptr;
    QListWidgetItem *taken = m_kept[size_t(row)];
    m_kept.erase(m_kept.begin() + row);
    return taken;
}

void DeferredList::clear()
{
    if (m_widget) {
        m_widget->clear();
        return;
    }
    qDeleteAll(m_kept);
    m_kept.clear();
}

QListWidgetItem *DeferredList::currentItem() const { return m_widget ? m_widget->currentItem() : nullptr; }

void DeferredList::setVisible(bool visible)
{
    if (m_widget)
        m_widget->setVisible(visible);
    else
        m_visible = visible ? 1 : 0;
}

} // namespace vh::ui
