#pragma once
#include "platform/ui/Deferred.h"

#include <QStringList>
#include <vector>

class QListWidget;
class QListWidgetItem;

namespace vh::ui {

// A list widget of a window's deferred parts with its items: until the widget is made the items
// are kept here, with the list's visibility, and the made widget takes them over. The item calls
// below answer from the kept items before and from the widget after; any other use of the
// widget (->, conversion) makes the parts first.
class DeferredList {
public:
    explicit DeferredList(DeferredParts &parts) : m_widget(parts) {}
    ~DeferredList();
    DeferredList(const DeferredList &) = delete;
    DeferredList &operator=(const DeferredList &) = delete;

    // The made widget: it takes the kept items and visibility.
    DeferredList &operator=(QListWidget *widget);
    QListWidget *get() const { return m_widget.get(); }
    QListWidget *operator->() const { return get(); }
    operator QListWidget *() const { return get(); }
    QListWidget *ifBuilt() const { return m_widget.ifBuilt(); }

    int count() const;
    QListWidgetItem *item(int row) const;
    // -1 for an item not in the list.
    int row(const QListWidgetItem *item) const;
    // The list takes the item.
    void addItem(QListWidgetItem *item);
    void addItem(const QString &text);
    void addItems(const QStringList &texts);
    // The caller takes the item; none for a row out of range.
    QListWidgetItem *takeItem(int row);
    void clear();
    // None before the widget is made: nothing can be chosen in a list never shown.
    QListWidgetItem *currentItem() const;
    void setVisible(bool visible);
    void hide() { setVisible(false); }
    void show() { setVisible(true); }

private:
    Deferred<QListWidget> m_widget;
    std::vector<QListWidgetItem *> m_kept;
    int m_visible = -1; // -1: as made
};

} // namespace vh::ui
