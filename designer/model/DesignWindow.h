#pragma once
#include <QString>
#include <QStringList>

class TImpost;

// A row of a design window's element list as the construction model edits it: a caption and
// sub-items (profile description, length, radius, arc height).
class TListItem {
public:
    virtual void SetCaption(const QString &caption) = 0;
    virtual QStringList SubItems() const = 0;
    virtual void SetSubItems(const QStringList &subItems) = 0;
    // Removes the row from its list, releasing its item description; the item is gone afterwards.
    virtual void Delete() = 0;

protected:
    ~TListItem() = default;
};

// What the construction model uses of a design window.
class TDesignWindow {
public:
    // Adds a row for the bar to the element list, with an item description that refers to the
    // bar; none when the window shows no element list.
    virtual TListItem *AddElementItem(TImpost *bar) = 0;

protected:
    ~TDesignWindow() = default;
};

// Set by the main window while it shuts down: the model then leaves the windows' lists alone.
extern bool MainFormClosing;
