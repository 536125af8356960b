/*
 * Edits a caller's parameter list through a tree whose parameter rows carry their index in that
 * list. Fill stores a pointer to the list and a snapshot, then builds the rows. Each committed
 * edit passes from the delegate to InspEdited, which writes straight into the caller's list. OK
 * drops pointer and snapshot, while reject() copies the snapshot back. Because rows are bound by
 * index, the list must not be resized or reordered while the dialog is in use.
 */
#include "designer/orders/forms/SetOrdPrmFrm.h"

#include "designer/util/MessageUtils.h"
#include "designer/util/MoneyText.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

// The entry a parameter row edits; category rows have none.
constexpr int EntryRole = Qt::UserRole;

// Reports every committed edit, also one that leaves the text as it was (an empty row confirmed
// empty still takes the value 0).
class CommitReporter : public QStyledItemDelegate {
public:
    CommitReporter(QObject *parent, std::function<void(const QModelIndex &)> committed)
        : QStyledItemDelegate(parent), FCommitted(std::move(committed))
    {}
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The base class has to write the text first, since the callback reads it back from the
        // item.
        QStyledItemDelegate::setModelData(editor, model, index);
        FCommitted(index);
    }

private:
    std::function<void(const QModelIndex &)> FCommitted;
};

// Climbs to the top-level row and comes back down by row numbers: row 2 under top row 0 becomes
// topLevelItem(0)->child(2). Returns null if a parent is not found.
QTreeWidgetItem *ItemAt(QTreeWidget &tree, const QModelIndex &index)
{
    if (!index.parent().isValid())
        return tree.topLevelItem(index.row());
    QTreeWidgetItem *parent = ItemAt(tree, index.parent());
    return parent ? parent->child(index.row()) : nullptr;
}

} // namespace

TSetOrdPrmFrm::TSetOrdPrmFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetOrdPrmFrm"));
    setWindowTitle(QStringLiteral("Параметры заказа"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Insp = new QTreeWidget(this);
    Insp->setObjectName(QStringLiteral("Insp"));
    Insp->setColumnCount(2);
    Insp->setHeaderHidden(true);
    Insp->setColumnWidth(0, 332);
    Insp->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The editable flag covers a whole row, so the column is checked here: only column 1 holds a
    // value.
    Insp->setItemDelegate(new CommitReporter(Insp, [this](const QModelIndex &index) {
        if (index.column() == 1)
            InspEdited(ItemAt(*Insp, index));
    }));
    cxButton1 = new QPushButton(QStringLiteral("OK"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton2 = new QPushButton(QStringLiteral("Отмена"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    connect(cxButton1, &QPushButton::clicked, this, &TSetOrdPrmFrm::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TSetOrdPrmFrm::cxButton2Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Insp);
    layout->addLayout(buttons);
    resize(520, 420);
}

// An index of -1 makes a heading, with no entry bound to it and no editing. For a parameter, an
// empty cell means "not entered", which differs from an entered 0.
QTreeWidgetItem *TSetOrdPrmFrm::AddRow(QTreeWidgetItem *parent, const TStageParam &entry, int index)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Insp);
    item->setText(0, entry.Descr);
    if (index >= 0) {
        item->setData(0, EntryRole, index);
        item->setText(1, entry.Entered ? QString::number(entry.Val) : QString());
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    } else {
        item->setFirstColumnSpanned(true);
    }
    return item;
}

int TSetOrdPrmFrm::Fill(std::vector<TStageParam> &list)
{
    const QSignalBlocker blocker(Insp);
    Insp->clear();
    FList = &list;
    FCopy = list;
    if (list.empty())
        return 0;
    int rows = 0;
    int32_t group = list[0].Group;
    char material = 0;
    QTreeWidgetItem *groupRow = AddRow(nullptr, list[0], -1);
    QTreeWidgetItem *parent = groupRow;
    ++rows;
    // An entry that starts a new group or material becomes the heading itself; the others become
    // parameters below it. Group and material pairs (1,0), (1,0), (1,5), (1,5), (2,0) give a group
    // heading, parameter 1, a material heading, parameter 3 and a second group heading, so 5 rows.
    // Entries that belong together must be adjacent, or their heading is repeated.
    for (std::size_t i = 1; i < list.size(); ++i) {
        const TStageParam &entry = list[i];
        if (entry.Group != group) {
            groupRow = AddRow(nullptr, entry, -1);
            parent = groupRow;
            group = entry.Group;
            material = 0;
        } else if (entry.Material == material) {
            AddRow(parent, entry, static_cast<int>(i));
        } else {
            parent = AddRow(groupRow, entry, -1);
            material = entry.Material;
        }
        ++rows;
    }
    Insp->expandAll();
    return rows;
}

void TSetOrdPrmFrm::InspEdited(QTreeWidgetItem *item)
{
    const QVariant bound = item ? item->data(0, EntryRole) : QVariant();
    // Headings have no bound entry, and after OK there is no list, so both are ignored.
    if (!FList || !bound.isValid())
        return;
    TStageParam &entry = (*FList)[bound.toInt()];
    const double typed = std::trunc(ParseFloat(item->text(1)));
    const QSignalBlocker blocker(Insp);
    // Checked before the cast, because converting an out-of-range double to int32_t is undefined.
    // Truncation comes earlier still, so 2147483647.5 is accepted as 2147483647.
    if (!std::isfinite(typed) || typed < INT32_MIN || typed > INT32_MAX) {
        ShowMsg(QStringLiteral("Значение параметра \"%1\" вне допустимого диапазона.").arg(entry.Descr),
                vh::ui::MbOk | vh::ui::MbIconError);
        item->setText(1, entry.Entered ? QString::number(entry.Val) : QString());
        return;
    }
    entry.Val = static_cast<int32_t>(typed);
    entry.Entered = true;
    // Shows what was stored: a typed 12.9 turns into 12.
    item->setText(1, QString::number(entry.Val));
}

void TSetOrdPrmFrm::cxButton1Click()
{
    // With the pointer gone, a later reject() can no longer undo the accepted edits.
    FList = nullptr;
    FCopy.clear();
    done(vh::ui::mrOk);
}

void TSetOrdPrmFrm::cxButton2Click() { reject(); }

void TSetOrdPrmFrm::reject()
{
    // Restores the whole list, including the Entered marks, so a row that was empty before is
    // empty again.
    if (FList)
        *FList = FCopy;
    QDialog::reject();
}
