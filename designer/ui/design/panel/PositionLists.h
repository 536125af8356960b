#pragma once
#include "designer/data/UnprojRecords.h"
#include "designer/model/DesignWindow.h"

#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>
#include <memory>

class QMenu;
class TImpost;
struct TGlassDescr;

// The records behind the entries of a position's profile list (ListView1) and glass list
// (ListView4). An entry is either designed, made by the construction model for its own bar or
// openings, or unprojected, typed in by the user and owning its description.

// The data of a profile-list entry: exactly one of the two is set.
struct TImpItemDescr {
    TImpost *Bar = nullptr;                    // designed entry; the bar points back at it
    std::unique_ptr<TUnprojImpostDescr> Descr; // unprojected entry
};

// A row of the profile list: caption "Положение", then the sub-items "Профиль", "L", "R", "H".
// It owns its record; a bar adds and removes its own row through the model's list item.
class TImpListItem final : public QTreeWidgetItem, public TListItem {
public:
    explicit TImpListItem(QTreeWidget *list);

    void SetCaption(const QString &caption) override;
    QStringList SubItems() const override { return m_subItems; }
    void SetSubItems(const QStringList &subItems) override;
    void Delete() override;

    TImpItemDescr Record;

private:
    QStringList m_subItems; // shown in the columns after the caption
};

// The record of an unprojected glass entry: the model's glass record, marked as the window's own,
// with the description it owns.
struct TGlassItemDescr final : TGlassItemRecord {
    explicit TGlassItemDescr(TUnprojGlassDescr descr) : Descr(std::move(descr)) { Own = 1; }
    TUnprojGlassDescr Descr;
};

// The description of an unprojected glass entry; none for a designed one.
TUnprojGlassDescr *UnprojGlassDescrOf(const TGlassListItem *item);

// A row of the glass list: it shows one entry of the window's glass-unit list.
class TGlassViewItem final : public QTreeWidgetItem {
public:
    TGlassViewItem(QTreeWidget *list, TGlassListItem *entry);
    TGlassListItem *Entry; // the window's, not owned
};

// The caption of a glass unit as the lists show it: the sandwich text for a sandwich panel, else
// the glass-unit description of the reference module; empty for none or without the module.
QString GetUnprojGlassCaption(const TGlassDescr *glass);

// Sets the sub-item at the index; a row with fewer sub-items first gets "-" for each missing one
// below it.
void SetListSubItem(TListItem &item, int index, const QString &text);

// A length as the profile list shows it: the general form with up to 15 significant digits, "-"
// for 0.
QString SizeText(double value);

// The first selected row from the top; none when no row is selected.
QTreeWidgetItem *FirstSelectedItem(const QTreeWidget *list);

// Every item of a list's menu shown, or on a designed row only "Добавить".
void ShowListMenuItems(QMenu *menu, bool designedRow);
